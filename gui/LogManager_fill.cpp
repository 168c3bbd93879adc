// The log's one use of the engine GUI lives with the GUI code, so the log
// itself stays below the layers that read files.
#include "core/LogManager.h"

#include "engine/gui/VListControl.h"

namespace {

constexpr float kMessageScale = 0.85f;  // message items are smaller than their file's

}  // namespace

void LogManager::Fill(VListControl& list) const
{
    for (const SFileMessage& file : files)
    {
        list.AddItem(file.file.GetBuffer());
        for (const SMessage& message : file.messages)
        {
            String text;
            if (message.line > 0)
                text.Format(" - Line %d : %s", message.line, message.text.GetBuffer());
            else
                text.Format(" - %s", message.text.GetBuffer());
            VListControlItem* item = list.AddItem(text.GetBuffer());
            VTextStateSet& states = item->GetTextStates();
            for (int s = 0; s < VWS_STATE_COUNT; ++s)
            {
                VTextState& state = states.GetState(static_cast<VWindowState>(s));
                state.fontScaling *= kMessageScale;
                state.layoutValid = false;
            }
        }
    }
}
