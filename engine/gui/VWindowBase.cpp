/*
 * Supplies the geometry, status bits and file attributes that the controls share. Positions are
 * relative to the parent, and absolute ones are worked out on demand by walking up the parent
 * chain, so moving a parent moves its children without updating them. Derived controls call Build
 * here first and stop if it fails.
 */
#include "engine/gui/VWindowBase.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIBuildContext.h"
#include "engine/gui/VGUIManager.h"

#include <pugixml.hpp>

V_IMPLEMENT_DYNAMIC(VWindowBase, IVRenderableItem)

hkvVec2 VWindowBase::GetAbsPosition() const
{
    hkvVec2 at = position;
    // A control at (10, 5) in a parent at (100, 50) ends up at (110, 55).
    for (const VWindowBase* up = parent; up; up = up->parent)
        at = at + up->position;
    return at;
}

VRectanglef VWindowBase::GetBoundingBox() const
{
    const hkvVec2 at = GetAbsPosition();
    return VRectanglef(at.x, at.y, at.x + size.x, at.y + size.y);
}

VWindowState VWindowBase::GetCurrentState() const
{
    // Tested first, so a disabled control looks disabled even while it is selected or touched.
    if (!IsEnabled())
        return VWS_DISABLED;
    if (IsStatusSet(ITEMSTATUS_SELECTED))
        return VWS_SELECTED;
    if (IsStatusSet(ITEMSTATUS_HASFOCUS))
        return VWS_MOUSEOVER;
    return VWS_NORMAL;
}

VDialog* VWindowBase::GetParentDialog() const
{
    // The search begins at the parent, so this version does not return the object itself.
    for (VWindowBase* up = parent; up; up = up->parent)
        if (up->IsOfType(&V_RUNTIME_CLASS(VDialog)))
            return static_cast<VDialog*>(up);
    return nullptr;
}

bool VWindowBase::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    id = VGUIManager::GetID(node.attribute("ID").as_string());
    if (!build.ReadRect(node, position, size))
        return false;
    // Kept apart from the live values, which SetPosition and SetSize overwrite.
    filePosition = position;
    fileSize = size;
    SetStatus(ITEMSTATUS_VISIBLE, node.attribute("visible").as_bool(true));
    SetStatus(ITEMSTATUS_ENABLED, node.attribute("enabled").as_bool(true));
    SetStatus(ITEMSTATUS_SELECTED, node.attribute("selected").as_bool(false));
    return true;
}

VWindowBase* VWindowBase::TestHit(const hkvVec2& point)
{
    // Only visibility is tested, so a disabled control is still hit.
    return IsVisible() && GetBoundingBox().IsInside(point) ? this : nullptr;
}

void VWindowBase::OnPointerDown(const VGUIPointer&) { SetStatus(ITEMSTATUS_HASFOCUS, true); }
void VWindowBase::OnPointerMove(const VGUIPointer&) {}
void VWindowBase::OnPointerUp(const VGUIPointer&) { SetStatus(ITEMSTATUS_HASFOCUS, false); }
void VWindowBase::OnClick(const VGUIPointer&) {}
