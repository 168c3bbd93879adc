/*
 * Ties dialogs, language tables and device input together around one GUI context. Init makes that
 * context, and ShowDialog refuses every change until it exists. The language, the language file
 * and the handle positions come through installed function pointers, so the reader must be
 * installed before LoadLanguage runs. Update then advances gravity and the touch list from the
 * devices that Init fetched. Release drops the context and the devices but leaves texts, touches
 * and gravity as they are.
 */
#include "gui/GUIManager.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIContext.h"
#include "engine/gui/VGUIManager.h"
#include "engine/input/VInputManager.h"
#include "gui/DialogFiles.h"

#include <cstdio>
#include <cstring>

namespace
{
const char kLanguageFile[] = "gui_language.txt";
const char* const kSystemFile = DialogFile::kSystem;
const char* const kLaunchFile = DialogFile::kLaunch;
constexpr float kGravityRate = 2.0f;      // per second: the smoothing's speed

bool IsLanguage(int language) { return language >= 0 && language < GUIManager::kLanguageCount; }
}

GUIManager& GUIManager::Instance()
{
    static GUIManager manager;
    return manager;
}

GUIManager::~GUIManager() = default;

bool GUIManager::Init()
{
    // Stays true when Init runs again: the resource file is read only together with making the
    // context.
    bool resources = true;
    if (context)
        context->CloseAllDialogs();
    else
    {
        context = std::make_unique<VGUIMainContext>(nullptr);
        context->SetActivate(true);
        resources = VGUIManager::GlobalManager().LoadResourceFile(kSystemFile);
    }
    context->SetListDragScrolling(true);
    context->SetDragMomentum(true);
    context->SetDragThreshold(IVGUIContext::kDefaultDragThreshold);
    context->SetShowCursor(false);
    // Cleared before the launch dialog is asked for; otherwise an earlier failure of that file
    // from a null dialog would make ShowDialog refuse it unread.
    failedChange = SFailedChange{};
    const bool launched = ShowDialog(kLaunchFile, nullptr) != nullptr;
    touchInput = static_cast<IVMultiTouchInput*>(VInputManager::GetInputDevice(INPUT_DEVICE_TOUCHSCREEN));
    motionInput = static_cast<VMotionInput*>(VInputManager::GetInputDevice(INPUT_DEVICE_MOTION_SENSOR));
    motionInput->SetEnabled(true);
    return resources && launched;
}

void GUIManager::DecodeLaunchImagesAhead()
{
    VGUIManager::GlobalManager().DecodeImagesAhead(kLaunchFile);
}

void GUIManager::LoadLanguage()
{
    // Must come before the reader runs: AddText only appends and the first match wins, so old
    // entries left in place would hide the new ones.
    ClearTexts();
    // Without the file the tables stay empty.
    if (languageFileReader)
        languageFileReader(kLanguageFile);
    loadingImage = nullptr;
    touches.Release();
    gravity = hkvVec3();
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
    // Covers a bad language too: its count is 0, so no i passes.
    if (i < 0 || i >= GetTextCount(language))
        return nullptr;
    return &texts[language][i];
}

// Linear search from the front. The language must already be in range, as it indexes the tables
// unchecked.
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
    // An entry with an empty text counts as found, so it does not fall back to English.
    if (const char* text = FindText(language, key))
        return text;
    // With language 1 and a key only in table 0, the first search fails and this one finds it. For
    // language 0 it would repeat the same search.
    if (language != 0)
        return FindText(0, key);
    return nullptr;
}

VDialog* GUIManager::ShowDialog(const char* fileName, VDialog* current)
{
    if (!context)
        return nullptr;
    const std::string file = fileName ? fileName : "";
    // Reported already; a dialog asking again every frame would report it
    // every frame.
    if (failedChange.file && *failedChange.file == file && failedChange.from == current)
        return nullptr;
    if (VDialog* shown = context->ShowDialog(fileName, current))
    {
        failedChange = SFailedChange{};
        return shown;
    }
    failedChange = SFailedChange{file, current};
    if (current)
        std::fprintf(stderr, "GUI: '%s' cannot be shown; '%s' stays open\n", file.c_str(), current->GetFileName().c_str());
    else
        std::fprintf(stderr, "GUI: '%s' cannot be shown\n", file.c_str());
    return nullptr;
}

const char* GUIManager::GetFailedDialogFile() const
{
    return failedChange.file ? failedChange.file->c_str() : nullptr;
}

float GUIManager::GetScreenWidth() const
{
    if (!context)
        return static_cast<float>(VGUIManager::GlobalManager().GetScreenWidth());
    return context->GetClientRect().GetSizeX();
}

float GUIManager::GetScreenHeight() const
{
    if (!context)
        return static_cast<float>(VGUIManager::GlobalManager().GetScreenHeight());
    return context->GetClientRect().GetSizeY();
}

const GUIManager::STouch* GUIManager::GetTouch(int i) const
{
    if (i < 0 || i >= touches.GetCount())
        return nullptr;
    return &touches[i];
}

void GUIManager::Update(float dt)
{
    const hkvVec3 a = motionInput ? motionInput->GetAcceleration() : hkvVec3();
    // Closes dt * 2 of the gap to the negated acceleration: a dt of 0.05 s closes a tenth of it.
    // Without a sensor the target is zero and gravity fades out.
    gravity += (-a - gravity) * (dt * kGravityRate);

    const SHandlePositions handles = handlePositionSource ? handlePositionSource() : SHandlePositions{};
    TrackTouches(handles.power, handles.brake);
    loadingImage = nullptr;
}

void GUIManager::TrackTouches(int power, int brake)
{
    if (!touchInput)
        return;
    // Walked from the end, so that removing an entry leaves the ones still
    // to visit where they were.
    for (int i = touches.GetCount() - 1; i >= 0; --i)
    {
        STouch& touch = touches[i];
        if (touchInput->IsTouchActive(touch.id))
        {
            // The old position must be saved before the new one is read, so that cur minus prev is
            // this update's movement.
            touch.prevX = touch.curX;
            touch.prevY = touch.curY;
            touch.curX = touchInput->GetTouchValue(touch.id, CT_TOUCH_ABS_X);
            touch.curY = touchInput->GetTouchValue(touch.id, CT_TOUCH_ABS_Y);
        }
        else
            touches.RemoveAt(i);
    }
    // Runs after lifted touches are gone and adds active slots not yet in the list, which keeps
    // one entry per slot.
    for (int slot = 0; slot < touchInput->GetMaxTouchPoints(); ++slot)
    {
        if (!touchInput->IsTouchActive(slot))
            continue;
        bool tracked = false;
        for (const STouch& touch : touches)
            tracked = tracked || touch.id == slot;
        if (tracked)
            continue;
        const float x = touchInput->GetTouchValue(slot, CT_TOUCH_ABS_X);
        const float y = touchInput->GetTouchValue(slot, CT_TOUCH_ABS_Y);
        // Start, previous and current are all the same point, so a new touch shows no movement in
        // its first update. The notches are stored here only; later updates leave them alone, so a
        // drag can be measured from where the handle stood.
        touches.PushBack(STouch{x, y, x, y, x, y, slot, power, brake});
    }
}

void GUIManager::Release()
{
    motionInput = nullptr;
    touchInput = nullptr;
    context.reset();
    loadingImage = nullptr;
    // Forgets the dialog pointer kept from a failed change, since the dialogs went with the
    // context.
    failedChange = SFailedChange{};
}
