/*
 * Finds the moment a completion panel appears by polling the open dialogs on each check and
 * comparing the answer with the one kept from the check before, so no dialog has to announce it.
 */
#include "app/CompletionWatch.h"

#include "engine/gui/VGUIContext.h"
#include "gui/GUIManager.h"
#include "sim/GameController.h"
#include "ui/GameDialog.h"

namespace
{
const char kCompletePanel[] = "COMPLETE";  // the in-game dialog's state while its completion panel is up

bool CompletionPanelShown()
{
    const VGUIMainContext* context = GUIManager::Instance().GetContext();
    if (context == nullptr)
        return false;
    for (int i = 0; i < context->GetOpenDialogCount(); ++i)
    {
        const VDialog* dialog = context->GetOpenDialog(i);
        if (dialog != nullptr && dialog->IsOfType(&V_RUNTIME_CLASS(GameDialog)) &&
            static_cast<const GameDialog*>(dialog)->GetState().Equals(kCompletePanel, 1))
            return true;
    }
    return false;
}
}  // namespace

bool CCompletionWatch::Check(int& score)
{
    const bool now = CompletionPanelShown();
    // Checks that find the panel hidden, shown, shown, hidden, shown give true at the second and
    // the fifth only.
    const bool completed = now && !shown;
    shown = now;
    if (completed)
        score = GameController::Instance().GetScore()->points;
    return completed;
}
