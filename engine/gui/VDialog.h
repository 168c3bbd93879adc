// A dialog: a window of controls built from one GUI file, its top-level
// controls kept in file order (drawn in that order, so later ones lie above
// earlier ones). Game dialogs derive from it and override OnInitDialog,
// OnTick and OnItemClicked.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VWindowBase.h"

#include <memory>
#include <string>
#include <vector>

class IVGUIContext;
class VDialog;

// The event of a click: which dialog and control, and where.
struct VMenuEventDataObject
{
    VDialog* dialog = nullptr;     // the dialog that owns the control
    VWindowBase* item = nullptr;   // the clicked control
    int slot = 0;                  // the touch slot that clicked
    hkvVec2 position;              // absolute px of the release
};

// The controls of a dialog in file order; owns them.
class VItemCollection
{
public:
    int Count() const { return static_cast<int>(items.size()); }
    // Control i, or null out of range.
    VWindowBase* GetAt(int i) const;
    // The first control with that ID, or null (also for ID 0).
    VWindowBase* FindItemById(int id) const;
    void Add(std::unique_ptr<VWindowBase> item) { items.push_back(std::move(item)); }
    void Clear() { items.clear(); }

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<std::unique_ptr<VWindowBase>> items;
};

class VDialog : public VWindowBase
{
    V_DECLARE_DYNCREATE(VDialog)

public:
    VItemCollection& Items() { return items; }
    const VItemCollection& Items() const { return items; }

    // Once after OnDialogReady, before the first tick.
    virtual void OnInitDialog();
    // A control of this dialog was clicked; overrides call the base first.
    virtual void OnItemClicked(VMenuEventDataObject* event);
    // The context's client rectangle changed from oldRect to the current
    // one; the dialog lays itself out again. The base does nothing.
    virtual void OnScreenSizeChanged(const VRectanglef& oldRect);

    // Ticks the controls in file order.
    void OnTick(float dt) override;
    // Draws the background and the visible controls in file order.
    void OnPaint(VGUIDrawList& list) override;
    // The topmost visible control under the point, or null.
    VWindowBase* TestHit(const hkvVec2& point) override;
    VDialog* GetParentDialog() const override { return const_cast<VDialog*>(this); }
    bool Build(const pugi::xml_node& node, VGUIBuildContext& build) override;

    IVGUIContext* GetContext() const { return context; }
    void SetContext(IVGUIContext* value) { context = value; }
    // The GUI file it was built from.
    const std::string& GetFileName() const { return fileName; }
    void SetFileName(const char* name) { fileName = name ? name : ""; }
    VImageStates& GetBackground() { return background; }

private:
    VItemCollection items;            // top-level controls, file order
    VImageStates background;          // behind the controls; undefined: none
    IVGUIContext* context = nullptr;  // the context it is open in; not owned
    std::string fileName;             // as given to ShowDialog
};
