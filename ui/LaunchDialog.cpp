/*
 * Steps through the launch sequence by the name held in state. OnTick hands each tick to TickLogo
 * while a logo is up, and TickLogo moves state on and restarts timer, which counts within the
 * step. Once state names the language panel, ticks no longer change it and OnItemClicked takes the
 * player's choice. Both ways to the menu pass this dialog to ShowDialog as their last act on it.
 */
#include "ui/LaunchDialog.h"

#include "engine/gui/VGUIManager.h"
#include "gui/DialogFiles.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "ui/DialogControls.h"

V_IMPLEMENT_DYNCREATE(LaunchDialog, CustomDialog)

namespace {

const char kLogoEngine[] = "LOGO_ANARCHY";
const char kLogoTitle[] = "LOGO_CORVANE";
const char kLanguage[] = "LANGUAGE";

constexpr float kLogoShown = 2.5f;  // s a logo stands before it fades
constexpr float kLogoEnd = 3.0f;    // s: the fade is over, the next step follows
constexpr float kPanelSlide = 1.0f; // s the language panel takes to come down

// The language buttons and the settings' language index each one sets.
struct SLanguageButton
{
    const char* id;
    int language;
};
const SLanguageButton kLanguageButtons[] = {
    {"LANGUAGE_BUTTON_ENG", 0},
    {"LANGUAGE_BUTTON_KOR", 1},
    {"LANGUAGE_BUTTON_GER", 2},
};

}  // namespace

void LaunchDialog::OnDialogReady()
{
    CustomDialog::OnDialogReady();
    // Parked one screen height above its place, e.g. at y = -1080 on a screen 1080 high, until
    // TickLogo slides it to 0.
    AddGroup(kLanguage, 0.0f, -GUIManager::Instance().GetScreenHeight());
    state = "LOGO_ANARCHY";
    timer = 0.0f;
}

void LaunchDialog::OnTick(float dt)
{
    CustomDialog::OnTick(dt);
    // One step per tick: a state changed inside TickLogo is first acted on in the next tick.
    if (state.Equals(kLogoEngine, 1))
        TickLogo(kLogoEngine, false, dt);
    else if (state.Equals(kLogoTitle, 1))
        TickLogo(kLogoTitle, true, dt);
}

bool LaunchDialog::TickLogo(const char* logoId, bool lastLogo, float dt)
{
    timer += dt;
    if (timer >= kLogoShown)
    {
        const int alpha = FadeOutAlpha(timer, kLogoShown, kLogoEnd);
        SetImageColor(FindControl(*this, logoId), VColorRef(255, 255, 255, static_cast<uint8_t>(alpha)));
    }
    // The end is exclusive: at exactly 3.0 s the logo has one more tick.
    if (timer <= kLogoEnd)
        return false;
    if (!lastLogo)
    {
        state = kLogoTitle;
        timer = 0.0f;
        return false;
    }
    GameController& game = GameController::Instance();
    if (game.LoadSettings(game.GetSettings()))
    {
        GUIManager::Instance().ShowDialog(DialogFile::kMenu, this);
        return true;
    }
    SlideGroup(kLanguage, 0.0f, 0.0f, kPanelSlide);
    // Set as the slide starts, so a button can be clicked while the panel is still moving.
    state = kLanguage;
    timer = 0.0f;
    return false;
}

void LaunchDialog::OnItemClicked(VMenuEventDataObject* event)
{
    CustomDialog::OnItemClicked(event);
    if (!state.Equals(kLanguage, 1) || !event || !event->item)
        return;
    GameController& game = GameController::Instance();
    // A copy, so that the settings other than the language go back unchanged.
    GameController::SSettings settings = *game.GetSettings();
    const SLanguageButton* chosen = nullptr;
    for (const SLanguageButton& button : kLanguageButtons)
        if (event->item->GetID() == VGUIManager::GetID(button.id))
            chosen = &button;
    // A click on anything else leaves the panel waiting.
    if (!chosen)
        return;
    settings.language = chosen->language;
    game.SetSettings(settings);
    game.SaveSettings(game.GetSettings());
    GUIManager::Instance().ShowDialog(DialogFile::kMenu, this);
}
