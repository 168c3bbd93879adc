// Look-ups and small accessors the game's dialogs share: a control of a
// dialog by its ID name, its image and text states whatever its class, the
// colours its GUI file gave it. A control that is missing from the dialog's
// file, or of a class without the asked-for states, gives null (or white, or
// nothing done), so a hand-edited GUI file that lacks a control leaves its
// step undone.
#pragma once

#include "engine/gui/VColorRef.h"

class CGUIBase;
class VDialog;
class VImageStates;
class VListControl;
class VTextStateSet;
class VWindowBase;

// The first top-level control with that ID name, or null.
VWindowBase* FindControl(const VDialog& dialog, const char* idName);
// The control as a list, or null when it is missing or not a list.
VListControl* FindList(const VDialog& dialog, const char* idName);

// The control's image (text) states, as VWindowBase gives them; null for a
// control without them and for null.
VImageStates* ImageStatesOf(VWindowBase* control);
VTextStateSet* TextStatesOf(VWindowBase* control);
// The colour of the four image states; nothing for a control without them.
void SetImageColor(VWindowBase* control, VColorRef color);
// The colour of the normal state as the GUI file gave it; white without states.
VColorRef NormalImageColor(VWindowBase* control);
VColorRef NormalTextColor(VWindowBase* control);

// The text of an animator's control; nothing without one.
void ShowText(CGUIBase& animator, const char* text);

// The alpha of a fade out that runs from start to end s of a timer: 255 -
// the integer part of 255 times the share of the fade gone, while timer <=
// end; 0 after. Timers before start give more than 255: callers begin at start.
int FadeOutAlpha(float timer, float start, float end);
