// The game's front to the engine GUI and the input devices: the GUI context
// every dialog opens in and the change from one dialog file to the next, the
// three language tables with their look-up, the fingers on the screen for
// the in-game display, the accelerometer smoothed into a gravity vector, and
// the loading image of a map package. One instance; main thread only.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/input/VInputMap.h"
#include "engine/math/hkvVec3.h"

#include <memory>
#include <optional>
#include <string>

class IVMultiTouchInput;
class VDialog;
class VGUIMainContext;
class VMotionInput;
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

    // One tracked touch, in screen pixels as the multi-touch device gives them.
    struct STouch
    {
        float startX, startY;  // where it was first seen
        float prevX, prevY;    // at the previous update
        float curX, curY;      // at the last update
        int id;                // the device's touch slot
        int powerAtStart;      // the player's power notch when first seen (0 without a train)
        int brakeAtStart;      // the player's brake notch when first seen (0 without a train)
    };

    // Where the player's handles stand.
    struct SHandlePositions
    {
        int power = 0;  // the power notch; 0 without a player's train
        int brake = 0;  // the brake notch; 0 without a player's train
    };

    static GUIManager& Instance();
    ~GUIManager();

    // The reader of the language file and the settings' language live above
    // this layer; the game's start-up installs them. Without a reader
    // LoadLanguage leaves the tables empty; without a source the language is
    // English.
    using LanguageFileReader = void (*)(const char* file);
    using LanguageSource = int (*)();
    void SetLanguageFileReader(LanguageFileReader reader) { languageFileReader = reader; }
    void SetLanguageSource(LanguageSource source) { languageSource = source; }
    // The player's train lives above this layer as well; the start-up
    // installs the source of its handle positions, which Update records in
    // every new touch. Without a source both notches are 0.
    using HandlePositionSource = SHandlePositions (*)();
    void SetHandlePositionSource(HandlePositionSource source) { handlePositionSource = source; }

    // At start-up: makes and activates the GUI context, reads "GUI\System.xml",
    // switches the context's behaviours on (list drag scrolling, momentum,
    // the engine's default drag distance, no cursor), opens "GUI\Launch.xml"
    // and takes the touch and motion devices. Called again (a test's second
    // reset), it closes the context's dialogs and opens the launch dialog anew.
    // False when either file cannot be read (standard error names the file
    // and what is wrong with it); the other steps run all the same.
    bool Init();
    // Before the window opens: starts decoding the images of
    // "GUI\Launch.xml", which Init's launch dialog draws first.
    void DecodeLaunchImagesAhead();
    // Empties the three tables, reads "gui_language.txt" into them again and
    // forgets the touches, the gravity and the loading image. A missing file
    // leaves the tables empty and reports nothing.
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

    // Builds the dialog of fileName; once it is built, closes current (when
    // not null; it may be destroyed at the end of the frame, so a caller
    // passing itself touches nothing of itself after a change) and opens the
    // new one: the new dialog. Null when the file cannot be shown: current
    // stays open, and standard error names the file and what is wrong. The
    // same change asked again from the same dialog is refused at once,
    // without reading the file or reporting again. Null also before Init.
    VDialog* ShowDialog(const char* fileName, VDialog* current);
    // The file of the last dialog change when it failed (the game stands on
    // the dialog it was to leave); null when it succeeded or none was asked
    // since Init.
    const char* GetFailedDialogFile() const;
    // The context's client rectangle, px (the engine's screen before Init).
    float GetScreenWidth() const;
    float GetScreenHeight() const;
    // The GUI context, owned here; null before Init and after Release.
    VGUIMainContext* GetContext() const { return context.get(); }

    // The picture a map package names for its loading dialog, shown by the
    // menu and the loading dialog; null for none. Not owned: the scene
    // manager's texture cache keeps it. LoadLanguage and Update clear it.
    void SetLoadingImage(VTextureObject* texture) { loadingImage = texture; }
    VTextureObject* GetLoadingImage() const { return loadingImage; }

    // One frame of a running game: gravity smoothing, the touch list (lifted
    // touches removed, new ones appended with the handle notches the handle
    // position source gives this frame), and the loading image forgotten.
    void Update(float dt);
    // Touches tracked, in the order first seen.
    int GetTouchCount() const { return touches.GetCount(); }
    // Touch i, or null for i outside 0..count-1.
    const STouch* GetTouch(int i) const;
    // The smoothed gravity of the motion sensor; (0, 0, 0) after LoadLanguage.
    hkvVec3 GetGravity() const { return gravity; }
    // Hands a gravity reading over as if the sensor had been smoothed to it
    // (tests of the cab camera's tilt look).
    void SetGravity(const hkvVec3& value) { gravity = value; }
    // Deletes the context (its dialogs with it) and forgets the devices and
    // the loading image; the next Init makes a new context.
    void Release();

private:
    // A dialog change that failed: the file it was to open, from which dialog.
    struct SFailedChange
    {
        std::optional<std::string> file;  // none: the last change succeeded
        const VDialog* from = nullptr;    // the dialog that asked; null at start-up
    };

    static constexpr int kInputMapTriggers = 16;
    static constexpr int kInputMapAlternatives = 16;

    const char* FindText(int language, const char* key) const;
    void TrackTouches(int power, int brake);

    VInputMap inputMap{kInputMapTriggers, kInputMapAlternatives};  // the game binds nothing to it
    VMotionInput* motionInput = nullptr;     // the engine's; not owned
    IVMultiTouchInput* touchInput = nullptr; // the engine's; not owned
    std::unique_ptr<VGUIMainContext> context;  // made by Init, deleted by Release
    VTextureObject* loadingImage = nullptr;  // the package's loading image; not owned
    Array<SLocalizeText> texts[kLanguageCount];  // language tables, by language index
    Array<STouch> touches;                   // in the order first seen
    hkvVec3 gravity;                         // smoothed gravity, accelerometer units
    SFailedChange failedChange;              // the last change, when it failed
    LanguageFileReader languageFileReader = nullptr;
    LanguageSource languageSource = nullptr;
    HandlePositionSource handlePositionSource = nullptr;  // null: both notches 0
};
