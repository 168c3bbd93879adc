#include "parser/StatementPieces.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void AppendStatementPieces(const String& text, int from, int to, char separator, Array<String>& out)
{
    const int length = text.GetLength();
    int start = from;
    for (int i = from; i <= to; ++i)
    {
        if (i < to && text[i] != separator)
            continue;
        // Trimmed on the statement itself, so each piece is written once.
        int begin = start;
        int end = i < length ? i : length;
        while (begin < end && IsBlank(text[begin]))
            ++begin;
        while (end > begin && IsBlank(text[end - 1]))
            --end;
        out.PushBack(String()).AssignMid(text, begin, end);
        start = i + 1;
    }
}

String GetStatementPiece(const Array<String>& pieces, int i)
{
    if (i < 0 || i >= pieces.GetCount())
        return String();
    return pieces[i];
}
