#include "gui/GUIManager.h"

#include "sim/GameController.h"

#include <cstring>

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
}

void GUIManager::ClearTexts()
{
    for (Array<SLocalizeText>& table : texts)
        table.Release();
}

void GUIManager::AddText(int language, const String& key, const String& text)
{
    if (language < 0 || language >= kLanguageCount)
        return;
    texts[language].PushBack(SLocalizeText{key, text});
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
    int language = GameController::Instance().GetSettings()->language;
    // The settings loader keeps the language in range; this guards a block
    // handed in through SetSettings.
    if (language < 0 || language >= kLanguageCount)
        language = 0;
    if (const char* text = FindText(language, key))
        return text;
    if (language != 0)
        return FindText(0, key);
    return nullptr;
}

void GUIManager::Update(float)
{
}
