#include "ui/CustomDialog.h"

#include "engine/gui/VGUIManager.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "gui/GUIManager.h"
#include "ui/CustomListCtrl.h"

#include <cstring>

V_IMPLEMENT_DYNCREATE(CustomDialog, VDialog)

namespace {

constexpr float kEdgeBand = 0.18f;  // of the authored width at scale: controls centred in it keep to that edge

// The text states of an exact VPushButton or VTextLabel, else null: other
// classes (images, lists, derived buttons) get neither texts nor scaling.
VTextStateSet* ExactTextStates(VWindowBase& control)
{
    const VType* type = control.GetClassType();
    if (type != &V_RUNTIME_CLASS(VPushButton) && type != &V_RUNTIME_CLASS(VTextLabel))
        return nullptr;
    return control.FindTextStates();
}

void Localize(VWindowBase& control, VTextStateSet& states)
{
    // The control's ID name is the key of its text; when the look-up gives null, the control keeps
    // the text it has.
    if (const char* text = GUIManager::Instance().GetText(VGUIManager::GetIDName(control.GetID())))
        states.SetText(text);
}

// The x of a control scaled by g, anchored to the edge band it lies in (or
// centred) on a screen of width W.
float AnchoredX(float x, float w, float g, float W)
{
    const float D = VGUIManager::kAuthoredWidth * g;
    const float B = kEdgeBand * D;
    const float E = (D - W) / 2.0f;
    const float c = x + w / 2.0f;
    if (c > D - B)
        return W - (D - x);
    if (c <= B)
        return x;
    return x - E;
}

// The fonts of a dialog just built: the texts of buttons and labels scaled
// by g from their mouse-over state's scaling, and localised.
void ScaleFontsToScreen(VWindowBase& control, float g)
{
    VTextStateSet* states = ExactTextStates(control);
    if (states == nullptr)
        return;
    states->SetFontScaling(g * states->GetState(VWS_MOUSEOVER).fontScaling);
    Localize(control, *states);
}

// The fonts after a resize: those of buttons and labels, and of lists (their
// items too), multiplied by factor, the ratio of the new screen height to the old.
void RescaleFonts(VWindowBase& control, float factor)
{
    if (VTextStateSet* states = ExactTextStates(control))
        for (int i = 0; i < VWS_STATE_COUNT; ++i)
        {
            VTextState& state = states->GetState(static_cast<VWindowState>(i));
            state.fontScaling *= factor;
            state.layoutValid = false;
        }
    else if (control.IsOfType(&V_RUNTIME_CLASS(CustomListCtrl)))
        static_cast<CustomListCtrl&>(control).ScaleItemFonts(factor);  // its items and rows follow
}

}  // namespace

void CustomDialog::LayOutControls(void (*scaleFonts)(VWindowBase& control, float factor), float factor)
{
    const float H = GUIManager::Instance().GetScreenHeight();
    const float W = GUIManager::Instance().GetScreenWidth();
    const float g = H / VGUIManager::kAuthoredHeight;
    for (const auto& item : Items())
    {
        VWindowBase& control = *item;
        scaleFonts(control, factor);
        const hkvVec2 p = control.GetFilePosition();
        const hkvVec2 s = control.GetFileSize();
        const float x = g * p.x, y = g * p.y, w = g * s.x, h = g * s.y;
        control.SetPosition(AnchoredX(x, w, g, W), y);
        control.SetSize(w, h);
    }
}

void CustomDialog::OnDialogReady()
{
    VDialog::OnDialogReady();
    LayOutControls(ScaleFontsToScreen, GUIManager::Instance().GetScreenHeight() / VGUIManager::kAuthoredHeight);
}

hkvVec2 CustomDialog::PlacePoint(float x, float y, float width, float height)
{
    const float g = height / VGUIManager::kAuthoredHeight;
    return hkvVec2(AnchoredX(g * x, 0.0f, g, width), g * y);
}

void CustomDialog::Relocalize()
{
    for (const auto& item : Items())
        if (VTextStateSet* states = ExactTextStates(*item))
            Localize(*item, *states);
}

void CustomDialog::AddGroup(const String& name, float x, float y)
{
    SDialog& group = groups.PushBack(SDialog{});
    group.name = name;
    group.targetX = group.curX = x;
    group.targetY = group.curY = y;
    const char* prefix = name.GetBuffer();
    const std::size_t length = std::strlen(prefix);
    for (const auto& item : Items())
    {
        const char* idName = VGUIManager::GetIDName(item->GetID());
        // A prefix match that respects case; an empty name takes in every item.
        if (std::strlen(idName) < length || std::strncmp(idName, prefix, length) != 0)
            continue;
        const hkvVec2 at = item->GetPosition();
        // The offset is stored before the control moves; read afterwards it would already contain
        // the group position, which OnTick adds again.
        group.controls.PushBack(SControl{at.x, at.y, item.get()});
        item->SetPosition(x + at.x, y + at.y);
    }
}

void CustomDialog::SlideGroup(const String& name, float x, float y, float seconds)
{
    for (SDialog& group : groups)
    {
        if (std::strcmp(group.name.GetBuffer(), name.GetBuffer()) != 0)
            continue;
        // A slide that interrupts another begins where the earlier one was to end, not where the
        // members are at that moment.
        group.curX = group.targetX;
        group.curY = group.targetY;
        group.targetX = x;
        group.targetY = y;
        group.elapsed = 0.0f;
        group.duration = seconds;
        return;
    }
}

void CustomDialog::OnTick(float dt)
{
    VDialog::OnTick(dt);
    for (SDialog& group : groups)
    {
        // Skips groups at rest, and also keeps a duration of 0 away from the division below.
        if (!(group.elapsed < group.duration))
            continue;
        const float t = std::min(group.elapsed / group.duration, 1.0f);
        // t is a share of the distance still left, not of the whole path: with 100 px left and t
        // at 0.25, this tick covers 25 px.
        group.curX += t * (group.targetX - group.curX);
        group.curY += t * (group.targetY - group.curY);
        for (const SControl& member : group.controls)
            member.control->SetPosition(group.curX + member.offsetX, group.curY + member.offsetY);
        group.elapsed += dt;
    }
}

void CustomDialog::OnScreenSizeChanged(const VRectanglef& oldRect)
{
    const float oldW = oldRect.GetSizeX(), oldH = oldRect.GetSizeY();
    const float W = GUIManager::Instance().GetScreenWidth();
    const float H = GUIManager::Instance().GetScreenHeight();
    if (!(oldW > 0.0f) || !(oldH > 0.0f) || !(W > 0.0f) || !(H > 0.0f))
        return;
    LayOutControls(RescaleFonts, H / oldH);
    // Groups keep their place relative to the screen: a panel waiting one
    // screen width to the right still waits there.
    const float sx = W / oldW, sy = H / oldH;
    for (SDialog& group : groups)
    {
        group.targetX *= sx;
        group.targetY *= sy;
        group.curX *= sx;
        group.curY *= sy;
        const bool sliding = group.elapsed < group.duration;
        for (SControl& member : group.controls)
        {
            const hkvVec2 at = member.control->GetPosition();
            member.offsetX = at.x;
            member.offsetY = at.y;
            const float gx = sliding ? group.curX : group.targetX;
            const float gy = sliding ? group.curY : group.targetY;
            member.control->SetPosition(gx + at.x, gy + at.y);
        }
    }
}
