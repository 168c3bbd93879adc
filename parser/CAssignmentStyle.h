// Splits statements of the form "name <key separator> value, value, ...": the
// node format's statements, the key lines of the BVE configuration files and
// the BVE mesh builder's commands. Names and values are trimmed of spaces and
// tabs only. Nothing is ever reported: the readers judge what they get.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class CAssignmentStyle
{
public:
    // name = the text before the first of keySeparators (trimmed; the whole
    // statement when there is none). Without a key separator there are no
    // values; otherwise the rest is cut at every valueSeparator, so there is
    // one more value than separators ('Key =' has one empty value). A
    // valueSeparator of 0 makes the whole rest one value. Values are appended
    // to those of an earlier Parse; parse into a fresh or cleared object.
    void Parse(const String& statement, const char* keySeparators, char valueSeparator);

    String GetName() const { return name; }
    int GetValueCount() const { return values.GetCount(); }
    // The empty text when i is not in 0..count - 1.
    String GetValue(int i) const;
    // Removes empty values from the end, stopping at the last non-empty one.
    void DropTrailingEmptyValues();
    // Releases every value; the name stays.
    void Clear() { values.Release(); }

private:
    String name;           // text before the first key separator, trimmed
    Array<String> values;  // trimmed values in statement order
};
