/*
 * Turns ID names into controls and controls into their state sets, passing null along at every
 * step. Dialog code can thus chain a look-up and a colour or text change without checking in
 * between.
 */
#include "ui/DialogControls.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VImageStates.h"
#include "engine/gui/VListControl.h"
#include "ui/CGUIBase.h"

VWindowBase* FindControl(const VDialog& dialog, const char* idName)
{
    return dialog.Items().FindItemById(VGUIManager::GetID(idName));
}

VListControl* FindList(const VDialog& dialog, const char* idName)
{
    VWindowBase* control = FindControl(dialog, idName);
    // The type test must come before the static_cast, which checks nothing itself.
    if (!control || !control->IsOfType(&V_RUNTIME_CLASS(VListControl)))
        return nullptr;
    return static_cast<VListControl*>(control);
}

VImageStates* ImageStatesOf(VWindowBase* control)
{
    return control != nullptr ? control->FindImageStates() : nullptr;
}

VTextStateSet* TextStatesOf(VWindowBase* control)
{
    return control != nullptr ? control->FindTextStates() : nullptr;
}

void SetImageColor(VWindowBase* control, VColorRef color)
{
    if (VImageStates* states = ImageStatesOf(control))
        states->SetColor(color);
}

VColorRef NormalImageColor(VWindowBase* control)
{
    const VImageStates* states = ImageStatesOf(control);
    return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef();
}

VColorRef NormalTextColor(VWindowBase* control)
{
    const VTextStateSet* states = TextStatesOf(control);
    return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef();
}

void ShowText(CGUIBase& animator, const char* text)
{
    if (animator.control != nullptr)
        animator.control->SetText(text);
}

int FadeOutAlpha(float timer, float start, float end)
{
    // Past the end the formula would go below 0, so the result is pinned here.
    if (timer > end)
        return 0;
    // Needs end greater than start. From 1 to 2, a timer of 1.5 gives 255 - 127 = 128, because the
    // cast drops the fraction of 127.5.
    return 255 - static_cast<int>((timer - start) * (255.0f / (end - start)));
}
