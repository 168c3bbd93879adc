// Reads a language file: top-level nodes "English", "Korean" and "German"
// whose statements 'KEY = text;' become entries of the GUI manager's
// language tables (0, 1, 2), appended in file order and never replacing an
// entry. Statements of nested nodes are ignored; a top-level node of another
// name keeps the language in force before it.
#pragma once

#include "parser/CCorvaneDataParser.h"

class CMoxLanguageParser : public CCorvaneDataParser
{
public:
    // Reads the whole file into the tables. False when it cannot be opened;
    // nothing is reported then and the tables keep what they held.
    bool Load(const char* path);

protected:
    void OnNodeBegin(const String& name, int depth) override;
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String& node, int depth, const String& statement) override;

private:
    int language = 0;  // table the statements go to: 0 English, 1 Korean, 2 German
};
