/*
 * Splits a route command into a prefix and functions with arguments. Parse walks the line from the
 * first '.', and each ParseFunction call appends one function and returns where the next starts.
 * The getters answer an index out of range with an empty text or 0.
 */
#include "parser/CFunctionBve2Style.h"

#include "parser/StatementPieces.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void CFunctionBve2Style::Parse(String& line, const char* defaultPrefix, char separator)
{
    line.Trim();
    const int dot = line.FindFirstOf(".");
    prefix.AssignMid(line, 0, dot);
    if (prefix.IsEmpty())
        prefix = defaultPrefix;
    const int length = line.GetLength();
    // Without a '.', dot equals the length and nothing is read. 'Track.FreeObj(0;3).Height(1)' is
    // read from 5 to 18, then from 18 to 28.
    for (int p = dot; p < length;)
        p = ParseFunction(line, p, separator);
}

int CFunctionBve2Style::ParseFunction(const String& line, int start, char separator)
{
    const int length = line.GetLength();
    const bool dotted = line[start] == '.';

    // Only a '.' introduces a name; any other leading character is dropped
    // and what follows it is argument text.
    const int nameBegin = start + 1;
    int nameEnd = nameBegin;
    if (dotted)
        while (nameEnd < length && !IsBlank(line[nameEnd]) && line[nameEnd] != '(')
            ++nameEnd;

    int q = nameEnd;
    while (q < length && IsBlank(line[q]))
        ++q;
    const bool parenthesised = q < length && line[q] == '(';

    // Without parentheses the function takes the rest of the line, later dots included: '.Pitch
    // 5.5' keeps 5.5 whole.
    int end = length;
    if (dotted && parenthesised)
        for (int i = nameEnd; i < length; ++i)
            if (line[i] == ')')
            {
                end = i + 1;
                break;
            }

    SFunction& function = functions.PushBack(SFunction());
    function.name.AssignMid(line, nameBegin, nameEnd);
    function.name.Trim();

    // Trimming drops blanks before the '(', so it stands at index 0: '(0;3)' leaves the range 1 to
    // 4, and '()' leaves 1 to 1, one empty argument.
    String text(line, nameEnd, end);
    text.Trim();
    int from = 0;
    int to = text.GetLength();
    if (parenthesised)
    {
        // A lone '(' at the end of the line is an empty list: no arguments.
        // Unparenthesised text always gives at least one argument ('.Pitch 5').
        if (to < 2)
            return end;
        from = 1;
        to -= 1;
    }
    AppendStatementPieces(text, from, to, separator, function.args);
    return end;
}

String CFunctionBve2Style::GetFunctionName(int i) const
{
    if (i < 0 || i >= functions.GetCount())
        return String();
    return functions[i].name;
}

int CFunctionBve2Style::GetArgCount(int i) const
{
    if (i < 0 || i >= functions.GetCount())
        return 0;
    return functions[i].args.GetCount();
}

String CFunctionBve2Style::GetArg(int i, int j) const
{
    if (i < 0 || i >= functions.GetCount())
        return String();
    return GetStatementPiece(functions[i].args, j);
}
