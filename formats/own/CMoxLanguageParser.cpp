/*
 * Load opens the file and lets the inherited Parse walk it; a top-level node picks the language
 * index, and OnStatement files the statements that follow under it in the GUI manager.
 */
#include "formats/own/CMoxLanguageParser.h"

#include "formats/own/OwnReaderWorld.h"
#include "parser/CAssignmentStyle.h"

namespace {

// Node names of the tables, by language index.
const char* const kLanguageNodes[] = {"English", "Korean", "German"};
// OnNodeBegin reads one name per language index, so the build stops if the two counts differ.
static_assert(sizeof(kLanguageNodes) / sizeof(kLanguageNodes[0]) == GUIManager::kLanguageCount);

}  // namespace

bool CMoxLanguageParser::Load(const char* path)
{
    if (!Open(path))
        return false;
    // A parser used twice must not start with the language its last file ended in.
    language = 0;
    Parse();
    Close();
    return true;
}

void CMoxLanguageParser::OnNodeBegin(const String& name, int depth)
{
    if (depth != 0)
        return;
    for (int i = 0; i < GUIManager::kLanguageCount; ++i)
        if (name.Equals(kLanguageNodes[i], 0))
            language = i;
}

void CMoxLanguageParser::OnStatement(const String&, int depth, const String& statement)
{
    if (depth != 0)
        return;
    CAssignmentStyle entry;
    entry.Parse(statement, "=", ',');
    if (entry.GetValueCount() > 0 && !entry.GetName().IsEmpty())
        GUIManager::Instance().AddText(language, entry.GetName(), entry.GetValue(0));
}
