/*
 * Cuts a call-like statement into its name and argument list.
 */
#include "parser/CFunctionStyle.h"

#include "parser/StatementPieces.h"

void CFunctionStyle::Parse(const String& statement, const char* opening, const char* closing, char separator)
{
    const int open = statement.FindFirstOf(opening);
    const int close = statement.FindLastOf(closing);
    name.AssignMid(statement, 0, open);
    name.Trim();
    // 'F()' passes with open 1 and close 2; without an opening character open is the length, so no
    // arguments are read.
    if (open >= close)
        return;
    AppendStatementPieces(statement, open + 1, close, separator, args);
}

String CFunctionStyle::GetArg(int i) const
{
    return GetStatementPiece(args, i);
}
