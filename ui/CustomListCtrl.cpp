/*
 * Prepares the list's item template with one font scaling shared by all window states.
 */
#include "ui/CustomListCtrl.h"

#include "engine/gui/VGUIManager.h"
#include "gui/GUIManager.h"

V_IMPLEMENT_DYNCREATE(CustomListCtrl, VListControl)

void CustomListCtrl::OnDialogReady()
{
    const float g = GUIManager::Instance().GetScreenHeight() / VGUIManager::kAuthoredHeight;
    VTextStateSet& states = GetItemTemplate();
    // Read before the loop, which overwrites the mouse-over state too; read inside it, later
    // states would be scaled twice.
    const float scaling = g * states.GetState(VWS_MOUSEOVER).fontScaling;
    for (int i = 0; i < VWS_STATE_COUNT; ++i)
    {
        VTextState& state = states.GetState(static_cast<VWindowState>(i));
        state.fontScaling = scaling;
        state.textWrap = true;
        state.layoutValid = false;
    }
}
