// Small accessors of the in-game dialog's engine controls beside those all
// dialogs share (DialogControls.h): the text states of a control whatever its
// class, its normal-state colours, and the display's colours as engine
// colours. A control of another class than expected gives null (or white),
// never a wrong cast.
#pragma once

#include "engine/gui/VColorRef.h"
#include "ui/DialogControls.h"
#include "ui/GameDialogRules.h"

class VTextStateSet;
class CGUIBase;
class VWindowBase;

// The text states of a label or a push button; null otherwise.
VTextStateSet* TextStatesOf(VWindowBase* control);
// The colour of the normal state as the GUI file gave it; white without states.
VColorRef NormalImageColor(VWindowBase* control);
VColorRef NormalTextColor(VWindowBase* control);

// The text of an animator's control; nothing without one.
void ShowText(CGUIBase& animator, const char* text);

inline VColorRef ToColor(const SGameColor& c) { return VColorRef(c.r, c.g, c.b, c.a); }
inline VColorRef ToColor(EGameColor c) { return ToColor(kGameColors[c]); }
inline VColorRef ToColor(EGameColor c, uint8_t alpha) { return ToColor(WithAlpha(c, alpha)); }
