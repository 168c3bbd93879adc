// The game's front to the engine GUI and the input devices. This is the part
// the game controller and the texts need today: the three language tables
// with their look-up, the loading image of a map package, and the lifecycle
// calls of a reset and a frame. The
// dialogs, the touch tracking and the motion sensor come with the engine GUI;
// until then Init and Update touch nothing.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvVec3.h"

class VTextureObject;

class GUIManager
{
public:
    static constexpr int kLanguageCount = 3;  // 0 English, 1 Korean, 2 German

    struct SLocalizeText
    {
        String key;   // compared exactly
        String text;  // may be empty
    };

    static GUIManager& Instance();

    // The reader of the language file and the settings' language live above
    // this layer; the game's start-up installs them. Without a reader
    // LoadLanguage leaves the tables empty; without a source the language is
    // English.
    using LanguageFileReader = void (*)(const char* file);
    using LanguageSource = int (*)();
    void SetLanguageFileReader(LanguageFileReader reader) { languageFileReader = reader; }
    void SetLanguageSource(LanguageSource source) { languageSource = source; }

    // Opens the GUI context and the launch dialog and takes the input devices
    // (once, at start-up). Without the engine GUI it does nothing.
    void Init();
    // Empties the three tables, reads "gui_language.txt" into them again and
    // forgets the gravity and the loading image. A missing file leaves the
    // tables empty and reports nothing.
    void LoadLanguage();
    // Every entry of the three tables destroyed, each table left empty.
    void ClearTexts();
    // Appends {key, text} to the table of one language; never replaces an
    // entry, so a key added again is shadowed by the earlier one. A language
    // outside 0..2 adds nothing.
    void AddText(int language, const String& key, const String& text);
    // The text of the first entry whose key equals this one exactly in the
    // table of the settings' language, else in the English table; null when
    // neither has it (or for a null key).
    const char* GetText(const char* key) const;
    // The entries of one language's table in the order they were added:
    // 0 entries and null for a language outside 0..2, null for i outside
    // 0..count-1. Valid until the next AddText or ClearTexts.
    int GetTextCount(int language) const;
    const SLocalizeText* GetTextEntry(int language, int i) const;
    // The picture a map package names for its loading dialog, shown by the
    // menu and the loading dialog; null for none. Not owned: the scene
    // manager's texture cache keeps it. LoadLanguage and Update clear it.
    void SetLoadingImage(VTextureObject* texture) { loadingImage = texture; }
    VTextureObject* GetLoadingImage() const { return loadingImage; }
    // One frame of a running game (touches and gravity smoothing, not yet);
    // forgets the loading image.
    void Update(float dt);
    // The smoothed gravity of the motion sensor; (0, 0, 0) after LoadLanguage.
    hkvVec3 GetGravity() const { return gravity; }
    // Hands a gravity reading over as if the sensor had been smoothed to it;
    // the cab camera's tilt look is driven this way until the sensor exists.
    void SetGravity(const hkvVec3& value) { gravity = value; }

private:
    const char* FindText(int language, const char* key) const;

    Array<SLocalizeText> texts[kLanguageCount];  // language tables, by language index
    hkvVec3 gravity;                             // smoothed gravity, accelerometer units
    VTextureObject* loadingImage = nullptr;      // the package's loading image; not owned
    LanguageFileReader languageFileReader = nullptr;
    LanguageSource languageSource = nullptr;
};
