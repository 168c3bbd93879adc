/*
 * Finds dialog controls by ID name and reaches their list or image side only after checking the
 * class, so callers can pass a missing control straight on to SetImageColor. FadeOutAlpha is
 * separate arithmetic on a timer.
 */
#include "ui/DialogControls.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VImageControl.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VPushButton.h"

VWindowBase* FindControl(const VDialog& dialog, const char* idName)
{
    return dialog.Items().FindItemById(VGUIManager::GetID(idName));
}

VListControl* FindList(const VDialog& dialog, const char* idName)
{
    VWindowBase* control = FindControl(dialog, idName);
    if (!control || !control->IsOfType(&V_RUNTIME_CLASS(VListControl)))
        return nullptr;
    return static_cast<VListControl*>(control);
}

VImageStates* GetImageStates(VWindowBase* control)
{
    if (!control)
        return nullptr;
    if (control->IsOfType(&V_RUNTIME_CLASS(VImageControl)))
        return &static_cast<VImageControl*>(control)->GetImageStates();
    if (control->IsOfType(&V_RUNTIME_CLASS(VPushButton)))
        return &static_cast<VPushButton*>(control)->GetImageStates();
    return nullptr;
}

void SetImageColor(VWindowBase* control, VColorRef color)
{
    if (VImageStates* states = GetImageStates(control))
        states->SetColor(color);
}

int FadeOutAlpha(float timer, float start, float end)
{
    if (timer > end)
        return 0;
    // The cast drops the fraction before the subtraction: from 1 to 3 s, a timer of 2 gives 127.5,
    // cut to 127, and so an alpha of 128.
    return 255 - static_cast<int>((timer - start) * (255.0f / (end - start)));
}
