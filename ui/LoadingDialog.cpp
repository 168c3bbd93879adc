#include "ui/LoadingDialog.h"

#include "engine/gui/VImageStates.h"
#include "engine/scene/VisWorldUpload.h"
#include "formats/bve/CBveRouteParser.h"
#include "formats/own/CMoxMapInfoParser.h"
#include "formats/own/CMoxScenarioParser.h"
#include "gui/DialogFiles.h"
#include "gui/GUIManager.h"
#include "ui/DialogControls.h"
#include "ui/MenuSelection.h"

V_IMPLEMENT_DYNCREATE(LoadingDialog, CustomDialog)

namespace {

const char kImage[] = "LOADING_IMAGE";

constexpr float kWait = 0.5f;       // s before the load, so the screen is drawn first
constexpr float kFadeStart = 1.0f;  // the timer right after the load
constexpr float kFadeEnd = 2.0f;    // the image is gone; the game follows

}  // namespace

void LoadingDialog::OnDialogReady()
{
    CustomDialog::OnDialogReady();
    timer = 0.0f;
    VTextureObject* image = GUIManager::Instance().GetLoadingImage();
    VImageStates* states = ImageStatesOf(FindControl(*this, kImage));
    if (image && states)
        states->SetTexture(image);
}

void LoadingDialog::OnTick(float dt)
{
    CustomDialog::OnTick(dt);
    const float before = timer;
    timer += dt;
    if (before <= kWait && timer > kWait)
    {
        Load();
        timer = kFadeStart;
        return;
    }
    if (timer < kFadeStart)
        return;
    const int alpha = FadeOutAlpha(timer, kFadeStart, kFadeEnd);
    SetImageColor(FindControl(*this, kImage), VColorRef(255, 255, 255, static_cast<uint8_t>(alpha)));
    if (timer > kFadeEnd)
        GUIManager::Instance().ShowDialog(DialogFile::kGame, this);  // this dialog is closed now
}

void LoadingDialog::Load()
{
    CMoxMapInfoParser& lists = MapInfoParser;
    if (lists.HasScenarios())
    {
        CMoxScenarioParser scenario;
        scenario.Load(SelectedScenarioFile.GetBuffer(), SelectedTrainFile.GetBuffer());
    }
    else if (lists.HasRoutes())
    {
        CBveRouteParser route;
        route.Load(SelectedScenarioFile);
    }
    // Everything the scene uses goes to the GPU now, so the first frame of
    // the run costs what every other frame costs.
    Vision::UploadWorldResources();
}
