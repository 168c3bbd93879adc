#include "gui/GUIManager.h"

#include <cstring>

namespace
{
const char kLanguageFile[] = "gui_language.txt";
bool IsLanguage(int language) { return language >= 0 && language < GUIManager::kLanguageCount; }
}

GUIManager& GUIManager::Instance()
{
    static GUIManager manager;
    return manager;
}

void GUIManager::Init()
{
}

void GUIManager::LoadLanguage()
{
    ClearTexts();
    gravity = hkvVec3();
    // Without the file the tables stay empty.
    if (languageFileReader)
        languageFileReader(kLanguageFile);
    loadingImage = nullptr;
}

void GUIManager::ClearTexts()
{
    for (Array<SLocalizeText>& table : texts)
        table.Release();
}

void GUIManager::AddText(int language, const String& key, const String& text)
{
    if (!IsLanguage(language))
        return;
    texts[language].PushBack(SLocalizeText{key, text});
}

int GUIManager::GetTextCount(int language) const
{
    return IsLanguage(language) ? texts[language].GetCount() : 0;
}

const GUIManager::SLocalizeText* GUIManager::GetTextEntry(int language, int i) const
{
    if (i < 0 || i >= GetTextCount(language))
        return nullptr;
    return &texts[language][i];
}

const char* GUIManager::FindText(int language, const char* key) const
{
    for (const SLocalizeText& entry : texts[language])
        if (std::strcmp(entry.key.GetBuffer(), key) == 0)
            return entry.text.GetBuffer();
    return nullptr;
}

const char* GUIManager::GetText(const char* key) const
{
    if (key == nullptr)
        return nullptr;
    int language = languageSource ? languageSource() : 0;
    // The settings loader keeps the language in range; this guards a block
    // handed in through SetSettings.
    if (!IsLanguage(language))
        language = 0;
    if (const char* text = FindText(language, key))
        return text;
    if (language != 0)
        return FindText(0, key);
    return nullptr;
}

void GUIManager::Update(float)
{
    // The loading dialog has taken the picture by the first frame of a game.
    loadingImage = nullptr;
}
