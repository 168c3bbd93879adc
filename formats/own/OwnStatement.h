// Helpers the node-format readers of the own files share: splitting a
// statement into key and values, and naming a file found inside a file.
#pragma once

#include "core/NamedHandler.h"
#include "core/String.h"

class CAssignmentStyle;
class CCorvaneDataParser;

// Splits 'key = value, value, ...' into split (which starts empty). False,
// with "Syntax error." reported through the reader, when the statement has
// no "=" and so no value.
bool SplitStatement(CCorvaneDataParser& reader, const String& statement, CAssignmentStyle& split);

// "%s\%s" of a reader's folder and a file name read from its file.
String InFolder(const char* directory, const String& name);

// A row of a reader's table of statement keys (see core/NamedHandler.h).
template <class Target>
using SKeyHandler = SNamedHandler<Target, CAssignmentStyle>;
