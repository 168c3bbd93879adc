/*
 * Splits statements through the assignment parser and builds the paths of files named inside a
 * file.
 */
#include "formats/own/OwnStatement.h"

#include "parser/CAssignmentStyle.h"
#include "parser/CCorvaneDataParser.h"

bool SplitStatement(CCorvaneDataParser& reader, const String& statement, CAssignmentStyle& split)
{
    split.Parse(statement, "=", ',');
    // Only a missing value is reported here; judging the key is left to the caller.
    if (split.GetValueCount() > 0)
        return true;
    reader.Error("Syntax error.");
    return false;
}

String InFolder(const char* directory, const String& name)
{
    String file;
    file.Format("%s\\%s", directory, name.GetBuffer());
    return file;
}
