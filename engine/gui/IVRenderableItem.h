// Base of everything a GUI context shows: ticked every frame while its dialog
// is open, told once when its dialog is ready, and painted into the frame's
// GUI draw list.
#pragma once

#include "engine/gui/VType.h"

class VGUIDrawList;

class IVRenderableItem : public VTypedObject
{
    V_DECLARE_DYNAMIC(IVRenderableItem)

public:
    // One frame, dt in seconds. Overrides call the base first.
    virtual void OnTick(float dt);
    // Once, after the dialog and all its controls are built and before the
    // first tick and draw (a control before its dialog).
    virtual void OnDialogReady();
    // Adds the item's quads to the frame's list.
    virtual void OnPaint(VGUIDrawList& list);
};
