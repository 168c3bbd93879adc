/*
 * Reads text states and normal-state colours from engine controls, checking the runtime class
 * before each cast, and sets an animator's text through its bound control.
 */
#include "ui/GameDialogControls.h"

#include "engine/gui/VImageStates.h"
#include "engine/gui/VPushButton.h"
#include "engine/gui/VTextLabel.h"
#include "ui/CGUIBase.h"

VTextStateSet* TextStatesOf(VWindowBase* control)
{
    // Null is accepted, so NormalTextColor can pass on a failed lookup and return the default
    // colour.
    if (control == nullptr)
        return nullptr;
    if (control->IsOfType(&V_RUNTIME_CLASS(VTextLabel)))
        return &static_cast<VTextLabel*>(control)->GetTextStates();
    if (control->IsOfType(&V_RUNTIME_CLASS(VPushButton)))
        return &static_cast<VPushButton*>(control)->GetTextStates();
    return nullptr;
}

VColorRef NormalImageColor(VWindowBase* control)
{
    const VImageStates* states = GetImageStates(control);
    return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef();
}

VColorRef NormalTextColor(VWindowBase* control)
{
    const VTextStateSet* states = TextStatesOf(control);
    return states != nullptr ? states->GetState(VWS_NORMAL).color : VColorRef();
}

void ShowText(CGUIBase& animator, const char* text)
{
    // A binding whose ID matched nothing leaves this null.
    if (animator.control != nullptr)
        animator.control->SetText(text);
}
