#include "ui/MenuDialog.h"

#include "engine/app/VisionApp_cl.h"
#include "engine/gui/VGUIManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/gui/VListControl.h"
#include "gui/GUIManager.h"
#include "gui/GameFolder.h"
#include "sim/GameController.h"
#include "ui/DialogControls.h"

V_IMPLEMENT_DYNCREATE(MenuDialog, CustomDialog)

namespace {

const char kMain[] = "MAIN";
const char kStartMap[] = "START-MAP";
const char kStartTrack[] = "START-TRACK";
const char kOption[] = "OPTION";
const char kCredits[] = "CREDITS";
const char kMapList[] = "START-MAP_LIST";

constexpr float kSlideSeconds = 1.0f;  // every panel change

// The option buttons' faces: the setting in force stands out, the others
// are dimmed and half transparent.
const VColorRef kChosen(170, 120, 200, 255);
const VColorRef kNotChosen(60, 60, 60, 120);

// What a click does in a panel; which panel is left and which one comes.
enum EMenuAction
{
    GoForward,      // slide `from` out to the left, `to` in
    GoBack,         // slide `from` out to the right, `to` in
    OpenMap,        // with a selected package: mount it, then forward if it can be played
    PickMap,        // a package chosen in the list: its message goes
    Depart,         // with a scenario and a train: the loading dialog
    Quit,           // end the process after this frame
    ConfirmOptions  // back to the main panel, then the option step
};

// One click rule; it applies only while state names its panel. to is null for Quit and Depart,
// which slide no panel.
struct SMenuRow
{
    const char* state;  // the panel shown
    const char* id;     // the control clicked
    EMenuAction action;
    const char* to;     // the panel that comes, where one does
};

const SMenuRow kNavigation[] = {
    {kMain, "MAIN_BUTTON_START", GoForward, kStartMap},
    {kMain, "MAIN_BUTTON_OPTION", GoForward, kOption},
    {kMain, "MAIN_BUTTON_CREDITS", GoForward, kCredits},
    {kMain, "MAIN_BUTTON_EXIT", Quit, nullptr},
    {kStartMap, "START-MAP_BUTTON_NEXT", OpenMap, kStartTrack},
    {kStartMap, kMapList, PickMap, nullptr},
    {kStartMap, "START-MAP_BUTTON_PREV", GoBack, kMain},
    {kStartTrack, "START-TRACK_BUTTON_NEXT", Depart, nullptr},
    {kStartTrack, "START-TRACK_BUTTON_PREV", GoBack, kStartMap},
    {kOption, "OPTION_BUTTON_CONFIRM", ConfirmOptions, kMain},
    {kCredits, "CREDITS_BUTTON_CONFIRM", GoBack, kMain},
};

// The option buttons: the setting each one writes.
enum EOptionKind
{
    OptionLanguage,
    OptionVisibility,
    OptionGyroView
};

// value is both what a click writes and what ChosenValue is compared with, so the two must agree
// exactly.
struct SOptionButton
{
    const char* id;
    EOptionKind kind;
    float value;  // language index, metres, or gyro view 0/1
};

// The settings' language indices: those of the GUI manager's language tables.
constexpr float kEnglish = 0.0f;
constexpr float kKorean = 1.0f;
constexpr float kGerman = 2.0f;
// The view distances the options offer, m.
constexpr float kNearView = 200.0f;
constexpr float kMiddleView = 400.0f;
constexpr float kFarView = 600.0f;
// A stored visibility shows as the button nearest to it, and one half-way
// between two as the nearer of them: the middle button above 300 m, the far
// one above 500 m.
constexpr float kMiddleViewAbove = (kNearView + kMiddleView) / 2.0f;  // m
constexpr float kFarViewAbove = (kMiddleView + kFarView) / 2.0f;      // m
// The settings' gyro view flag.
constexpr float kGyroViewOn = 1.0f;
constexpr float kGyroViewOff = 0.0f;

const SOptionButton kOptionButtons[] = {
    {"OPTION_BUTTON_LANGUAGE_ENG", OptionLanguage, kEnglish},
    {"OPTION_BUTTON_LANGUAGE_KOR", OptionLanguage, kKorean},
    {"OPTION_BUTTON_LANGUAGE_GER", OptionLanguage, kGerman},
    {"OPTION_BUTTON_VISIBILITY_200", OptionVisibility, kNearView},
    {"OPTION_BUTTON_VISIBILITY_400", OptionVisibility, kMiddleView},
    {"OPTION_BUTTON_VISIBILITY_600", OptionVisibility, kFarView},
    {"OPTION_BUTTON_GYROVIEW_ENABLE", OptionGyroView, kGyroViewOn},
    {"OPTION_BUTTON_GYROVIEW_DISABLE", OptionGyroView, kGyroViewOff},
};

// Which button of a kind shows the settings: the value it stands for.
float ChosenValue(EOptionKind kind, const GameController::SSettings& settings)
{
    switch (kind)
    {
    case OptionLanguage:
        return static_cast<float>(settings.language);
    case OptionVisibility:
        return settings.visibility > kFarViewAbove      ? kFarView
               : settings.visibility > kMiddleViewAbove ? kMiddleView
                                                        : kNearView;
    case OptionGyroView:
        return settings.gyroView != 0 ? kGyroViewOn : kGyroViewOff;
    }
    return -1.0f;  // no button stands for it
}

}  // namespace

void MenuDialog::OnDialogReady()
{
    CustomDialog::OnDialogReady();
    float width = GUIManager::Instance().GetScreenWidth();
    AddGroup(kMain, 0.0f, 0.0f);
    for (const char* panel : {kStartMap, kStartTrack, kOption, kCredits})
        AddGroup(panel, width, 0.0f);
    state = kMain;
    ShowPackageMessage(false);
    if (VListControl* maps = FindList(*this, kMapList))
    {
        const std::string bundleMaps =
            Vision::File.GetBundleDir() + "/" + GameFolder::kPath + "/" + GameFolder::kMaps + "/";
        AddZipFilesToList(bundleMaps.c_str(), maps, kBundlePackage);
        AddZipFilesToList(Vision::File.GetDocumentsDir().c_str(), maps, kDocumentsPackage);
    }
    UpdateOptionButtons();
}

void MenuDialog::OnItemClicked(VMenuEventDataObject* event)
{
    CustomDialog::OnItemClicked(event);
    if (!event || !event->item)
        return;
    const int clicked = event->item->GetID();
    const float width = GUIManager::Instance().GetScreenWidth();
    const SMenuRow* row = nullptr;
    for (const SMenuRow& candidate : kNavigation)
        if (state.Equals(candidate.state, 1) && clicked == VGUIManager::GetID(candidate.id))
            row = &candidate;
    if (!row)
    {
        if (state.Equals(kOption, 1))
            ApplyOption(clicked);
        return;
    }
    switch (row->action)
    {
    case GoForward:
        SwitchPanel(row->state, -width, row->to);
        break;
    case GoBack:
        SwitchPanel(row->state, width, row->to);
        break;
    case OpenMap:
    {
        VListControl* maps = FindList(*this, kMapList);
        VListControlItem* item = maps ? maps->GetSelectedItem() : nullptr;
        if (!item)
            return;
        if (!OpenPackage(item->GetIndex()))
        {
            ShowPackageMessage(true);
            return;
        }
        SwitchPanel(row->state, -width, row->to);
        break;
    }
    case PickMap:
        ShowPackageMessage(false);
        break;
    case Depart:
    {
        VListControl* scenarios = FindList(*this, "START-TRACK_SCENARIO_LIST");
        VListControl* trains = FindList(*this, "START-TRACK_TRAIN_LIST");
        VListControlItem* scenario = scenarios ? scenarios->GetSelectedItem() : nullptr;
        VListControlItem* train = trains ? trains->GetSelectedItem() : nullptr;
        if (scenario && train)
            StartRun(scenario->GetIndex(), train->GetIndex());  // this dialog is closed now
        return;
    }
    case Quit:
        Vision::GetApplication()->Quit();
        break;
    case ConfirmOptions:
        SwitchPanel(row->state, width, row->to);
        ApplyOption(clicked);
        break;
    }
}

void MenuDialog::SwitchPanel(const char* from, float outX, const char* to)
{
    ShowPackageMessage(false);
    SlideGroup(from, outX, 0.0f, kSlideSeconds);
    SlideGroup(to, 0.0f, 0.0f, kSlideSeconds);
    state = to;
}

void MenuDialog::ApplyOption(int clickedId)
{
    GameController& game = GameController::Instance();
    GameController::SSettings settings = *game.GetSettings();
    // Kept for the comparison below, so the texts are rebuilt only when the language really
    // changed.
    const int languageBefore = settings.language;
    for (const SOptionButton& button : kOptionButtons)
    {
        if (clickedId != VGUIManager::GetID(button.id))
            continue;
        switch (button.kind)
        {
        case OptionLanguage:
            settings.language = static_cast<int32_t>(button.value);
            break;
        case OptionVisibility:
            settings.visibility = button.value;
            break;
        case OptionGyroView:
            settings.gyroView = static_cast<uint8_t>(button.value);
            break;
        }
    }
    // Stored first: Relocalize runs with the new language in place, and SaveSettings writes what
    // GetSettings returns.
    game.SetSettings(settings);
    if (settings.language != languageBefore)
        Relocalize();
    game.SaveSettings(game.GetSettings());
    UpdateOptionButtons();
}

void MenuDialog::UpdateOptionButtons()
{
    const GameController::SSettings& settings = *GameController::Instance().GetSettings();
    // A stored language outside the language tables leaves the language buttons as they are.
    const bool knownLanguage = settings.language >= 0 && settings.language < GUIManager::kLanguageCount;
    for (const SOptionButton& button : kOptionButtons)
    {
        if (button.kind == OptionLanguage && !knownLanguage)
            continue;
        bool chosen = ChosenValue(button.kind, settings) == button.value;
        SetImageColor(FindControl(*this, button.id), chosen ? kChosen : kNotChosen);
    }
}
