// Look-ups the game's dialogs share: a control of a dialog by its ID name,
// and the image states of a control whatever its class. Both give null for a
// control that is missing from the dialog's file or has no image, so a
// hand-edited GUI file that lacks a control leaves its step undone.
#pragma once

#include "engine/gui/VColorRef.h"

class VDialog;
class VImageStates;
class VListControl;
class VWindowBase;

// The first top-level control with that ID name, or null.
VWindowBase* FindControl(const VDialog& dialog, const char* idName);
// The control as a list, or null when it is missing or not a list.
VListControl* FindList(const VDialog& dialog, const char* idName);
// The four image states of an image control or a push button; null for
// other classes and for null.
VImageStates* GetImageStates(VWindowBase* control);
// The colour of the four image states; nothing for a control without them.
void SetImageColor(VWindowBase* control, VColorRef color);
// The alpha of a fade out that runs from start to end s of a timer: 255 -
// the integer part of 255 times the share of the fade gone, while timer <=
// end; 0 after. Timers before start give more than 255: callers begin at start.
int FadeOutAlpha(float timer, float start, float end);
