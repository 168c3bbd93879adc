// The game's list control: the engine list whose item font is scaled to the
// screen height when its dialog is ready (items added later take it).
#pragma once

#include "engine/gui/VListControl.h"

class CustomListCtrl : public VListControl
{
    V_DECLARE_DYNCREATE(CustomListCtrl)

public:
    void OnDialogReady() override;
};
