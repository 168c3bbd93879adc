#include "parser/StatementPieces.h"

void AppendStatementPieces(const String& text, int from, int to, char separator, Array<String>& out)
{
    int start = from;
    for (int i = from; i <= to; ++i)
    {
        if (i < to && text[i] != separator)
            continue;
        out.PushBack(String()).AssignTrimmedMid(text, start, i);
        start = i + 1;
    }
}

String GetStatementPiece(const Array<String>& pieces, int i)
{
    if (i < 0 || i >= pieces.GetCount())
        return String();
    return pieces[i];
}
