/*
 * Turns the load-message log into list items, file by file, shrinking each message item after it
 * is added.
 */
#include "gui/LogList.h"

#include "core/LogManager.h"
#include "engine/gui/VListControl.h"

namespace {

constexpr float kMessageScale = 0.85f;  // message items are smaller than their file's

// Multiplies the current scale, so it must run once per item: 1.0 becomes 0.85, a second call
// would give 0.7225. Each window state has its own scale and layout, hence the loop.
void ScaleText(VListControlItem& item)
{
    VTextStateSet& states = item.GetTextStates();
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
    {
        VTextState& state = states.GetState(static_cast<VWindowState>(s));
        state.fontScaling *= kMessageScale;
        state.layoutValid = false;
    }
}

}  // namespace

void FillLogList(VListControl& list, const LogManager& log)
{
    for (int f = 0; f < log.GetFileCount(); ++f)
    {
        const LogManager::SFileMessage& file = log.GetFile(f);
        list.AddItem(file.file.GetBuffer());
        for (const LogManager::SMessage& message : file.messages)
        {
            String text;
            if (message.line > 0)
                text.Format(" - Line %d : %s", message.line, message.text.GetBuffer());
            else
                text.Format(" - %s", message.text.GetBuffer());
            ScaleText(*list.AddItem(text.GetBuffer()));
        }
    }
}
