/*
 * Builds a dialog from its GUI file element and passes frame and pointer calls on to its controls.
 * Build reads the rectangle and background first, then creates each control by class name through
 * the type registry, and stops at the first error. A control enters the list, which owns it, only
 * once its own Build has succeeded.
 */
#include "engine/gui/VDialog.h"

#include "engine/gui/VGUIBuildContext.h"
#include "engine/gui/VGUIManager.h"

#include <pugixml.hpp>

#include <cstring>

V_IMPLEMENT_DYNCREATE(VDialog, VWindowBase)

VWindowBase* VItemCollection::GetAt(int i) const { return i >= 0 && i < Count() ? items[i].get() : nullptr; }

// Searches the top-level controls only, not what a control may hold inside itself.
VWindowBase* VItemCollection::FindItemById(int id) const
{
    if (id == 0)
        return nullptr;
    for (const auto& item : items)
        if (item->GetID() == id)
            return item.get();
    return nullptr;
}

void VDialog::OnInitDialog() {}
void VDialog::OnItemClicked(VMenuEventDataObject*) {}
void VDialog::OnScreenSizeChanged(const VRectanglef&) {}

void VDialog::OnTick(float dt)
{
    VWindowBase::OnTick(dt);
    // Hidden controls are ticked too, unlike in OnPaint. A tick must not add or clear items, since
    // the loop holds iterators into the vector.
    for (const auto& item : items)
        item->OnTick(dt);
}

void VDialog::OnPaint(VGUIDrawList& list)
{
    background.Paint(list, GetBoundingBox(), VWS_NORMAL);
    for (const auto& item : items)
        if (item->IsVisible())
            item->OnPaint(list);
}

VWindowBase* VDialog::TestHit(const hkvVec2& point)
{
    if (!IsVisible())
        return nullptr;
    // Later controls are drawn above earlier ones, so they are hit first.
    for (int i = items.Count() - 1; i >= 0; --i)
        if (VWindowBase* hit = items.GetAt(i)->TestHit(point))
            return hit;
    // The background is no hit: IVGUIContext then tries the dialog below, so a press can pass
    // through the gaps between controls.
    return nullptr;
}

bool VDialog::Build(const pugi::xml_node& node, VGUIBuildContext& build)
{
    id = VGUIManager::GetID(node.attribute("ID").as_string());
    // Set before ReadRect, which leaves absent attributes alone: a dialog without width and height
    // takes the full authored size.
    size = {static_cast<float>(VGUIManager::kAuthoredWidth), static_cast<float>(VGUIManager::kAuthoredHeight)};
    if (!build.ReadRect(node, position, size))
        return false;
    filePosition = position;
    fileSize = size;
    build.ReadPrefixedImageStates(node, "background", background);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        // Skips comments and loose text between the elements.
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "control") != 0)
        {
            build.Report(std::string("unknown element <") + child.name() + "> (only <control> is allowed here)");
            return false;
        }
        const char* className = child.attribute("class").as_string();
        const VType* type = VTypeManager::FindType(className);
        // The null test must come first. A dialog cannot be a control of another dialog, and a
        // type without a factory cannot be created.
        if (!type || !type->IsDerivedFrom(&V_RUNTIME_CLASS(VWindowBase)) ||
            type->IsDerivedFrom(&V_RUNTIME_CLASS(VDialog)) || !type->factory)
        {
            build.Report(std::string("control '") + child.attribute("ID").as_string() + "' has the unknown class '" +
                         className + "'");
            return false;
        }
        std::unique_ptr<VWindowBase> item(static_cast<VWindowBase*>(type->CreateInstance()));
        // The parent is set first, so it is already there while the control builds itself.
        item->SetParent(this);
        if (!item->Build(child, build))
            return false;
        items.Add(std::move(item));
    }
    return true;
}
