#include "parser/StatementPieces.h"

#include <cstring>

void AppendStatementPieces(const String& text, int from, int to, char separator, Array<String>& out)
{
    if (from > to)
        return;
    if (separator == 0)
    {
        // Past the text's end every character reads as 0, so a separator of
        // 0 cuts there at every position up to the range's end.
        int start = from;
        for (int i = from; i <= to; ++i)
        {
            if (i < to && text[i] != separator)
                continue;
            out.PushBack(String()).AssignTrimmedMid(text, start, i);
            start = i + 1;
        }
        return;
    }
    // Any other separator can only match within the text.
    const char* buffer = text.GetBuffer();
    const int length = text.GetLength();
    const int searched = to < length ? to : length;
    int start = from;
    while (start < searched)
    {
        const void* found = std::memchr(buffer + start, separator, searched - start);
        if (!found)
            break;
        const int at = static_cast<int>(static_cast<const char*>(found) - buffer);
        out.PushBack(String()).AssignTrimmedMid(text, start, at);
        start = at + 1;
    }
    out.PushBack(String()).AssignTrimmedMid(text, start, to);
}

String GetStatementPiece(const Array<String>& pieces, int i)
{
    if (i < 0 || i >= pieces.GetCount())
        return String();
    return pieces[i];
}
