/*
 * Cuts a statement at its first key separator into a trimmed name and a list of values.
 */
#include "parser/CAssignmentStyle.h"

#include "parser/StatementPieces.h"

void CAssignmentStyle::Parse(const String& statement, const char* keySeparators, char valueSeparator)
{
    const int key = statement.FindFirstOf(keySeparators);
    name.AssignTrimmedMid(statement, 0, key);
    const int length = statement.GetLength();
    // 'Key =' has key 4 and length 5, so it passes and gets one empty value.
    if (key >= length)
        return;
    AppendStatementPieces(statement, key + 1, length, valueSeparator, values);
}

String CAssignmentStyle::GetValue(int i) const
{
    return GetStatementPiece(values, i);
}

void CAssignmentStyle::DropTrailingEmptyValues()
{
    while (!values.IsEmpty() && values.Last().IsEmpty())
        values.PopBack();
}
