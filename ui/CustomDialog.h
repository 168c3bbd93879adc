// The base of every game dialog. When the engine has built a dialog from its
// GUI file (authored for 1920 x 1080) it scales the controls to the screen
// height and anchors them to the left edge, the right edge or the centre,
// puts the localised texts of their ID names on its buttons and labels, and
// moves named groups of controls (slides). Main thread only.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/gui/VDialog.h"

class CustomDialog : public VDialog
{
    V_DECLARE_DYNCREATE(CustomDialog)

public:
    struct SControl
    {
        float offsetX = 0.0f;           // px from the group position, at joining
        float offsetY = 0.0f;
        VWindowBase* control = nullptr; // not owned (the dialog's control list owns it)
    };

    struct SDialog
    {
        String name;              // ID-name prefix of the members
        float targetX = 0.0f;     // px, where the group moves to
        float targetY = 0.0f;
        float curX = 0.0f;        // px, where it is
        float curY = 0.0f;
        float elapsed = 0.0f;     // s since the slide began
        float duration = 0.0f;    // s the slide lasts; 0: never slid
        Array<SControl> controls;
    };

    // Layout and localisation; derived dialogs call it first.
    void OnDialogReady() override;
    // The base tick, then the slides; derived dialogs call it first.
    void OnTick(float dt) override;
    // A group of the top-level controls whose ID names start with name
    // (exact, an ID name shorter than name never matches), placed at (x, y)
    // plus each member's current position.
    void AddGroup(const String& name, float x, float y);
    // Moves the first group of that name to (x, y) over seconds, starting
    // from its previous target; nothing without such a group.
    void SlideGroup(const String& name, float x, float y, float seconds);
    // The texts of the current language on the buttons and labels again; the
    // font scaling is kept.
    void Relocalize();
    // Lays the controls out again from their file positions for the new
    // screen, rescales the fonts of its buttons, labels and lists (their
    // items too) with the screen height, and moves the groups' positions and
    // targets with it.
    void OnScreenSizeChanged(const VRectanglef& oldRect) override;

    // Where a point of the authored 1920 x 1080 screen lies on a screen of
    // width x height px, laid out as a control of no size there would be:
    // scaled by the height, kept to the edge band it lies in, else centred.
    static hkvVec2 PlacePoint(float x, float y, float width, float height);

    int GetGroupCount() const { return groups.GetCount(); }
    const SDialog* GetGroup(int i) const { return i >= 0 && i < groups.GetCount() ? &groups[i] : nullptr; }

protected:
    Array<SDialog> groups;  // in the order AddGroup made them

private:
    // Places every top-level control at its file rectangle scaled by the
    // screen height and anchored to its edge band (or centred), after
    // scaleFonts (control, factor) has set its fonts.
    void LayOutControls(void (*scaleFonts)(VWindowBase& control, float factor), float factor);
};
