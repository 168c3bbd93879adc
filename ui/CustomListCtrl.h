// The game's list control: the engine list whose item font is scaled to the
// screen height when its dialog is ready (items added later take it), with
// its texts wrapped at the list's width. A resize of the screen rescales the
// template and the items already in the list (CustomDialog does it).
#pragma once

#include "engine/gui/VListControl.h"

class CustomListCtrl : public VListControl
{
    V_DECLARE_DYNCREATE(CustomListCtrl)

public:
    void OnDialogReady() override;
};
