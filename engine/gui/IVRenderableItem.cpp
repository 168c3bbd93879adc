/*
 * Empty defaults, so a derived item overrides only the hooks it needs.
 */
#include "engine/gui/IVRenderableItem.h"

V_IMPLEMENT_DYNAMIC(IVRenderableItem, VTypedObject)

void IVRenderableItem::OnTick(float) {}
void IVRenderableItem::OnDialogReady() {}
void IVRenderableItem::OnPaint(VGUIDrawList&) {}
