// Checks of what a dialog shows, made from its laid-out controls as the GUI
// would draw them now (not from pixels), so that a failure names the
// controls, their texts and their rectangles. A control is shown when its
// visible bit is set and its rectangle meets the screen (a panel slid off
// the screen is not shown); a text is shown when its control is, the text
// is not empty and its colour is not fully transparent. Rectangles are
// absolute screen pixels.
#pragma once

#include "engine/gui/VRectanglef.h"
#include "engine/gui/VTextStateSet.h"

#include <string>
#include <vector>

class VDialog;
class VListControl;
class VWindowBase;

// A text as the GUI draws it.
struct SLaidOutText
{
    VRectanglef raster;  // the text's raster: its lines at the font's full line height
    VRectanglef ink;     // the part of the raster the glyphs cover; what the player sees
};
// Where the GUI draws the state's text within rect: the raster of the
// state's own layout for rect (at its scaled pixel size, wrapped or fitted
// to the rectangle's width as the state says) at the place the state gives
// it in rect (aligned, moved by its offset, on whole pixels). Empty
// rectangles for an empty text or when the font cannot be opened.
SLaidOutText LaidOutText(VTextStateSet& states, VWindowState state, const VRectanglef& rect);

// One item row of a list as it is drawn now.
struct SListRow
{
    int item = 0;       // index of the item
    VRectanglef row;    // the row the item is drawn in
    SLaidOutText text;  // its text within the row
};
// The rows of the list that are drawn now (those that meet the list's
// rectangle, after its scroll), in item order. The one place that knows how
// a list lays its items out.
std::vector<SListRow> LaidOutListRows(const VListControl& list);

// The control is shown on a screen of that rectangle.
bool IsShown(const VWindowBase& control, const VRectanglef& screen);

// One shown text of a dialog.
struct SShownText
{
    std::string owner;   // the control's ID name; "LIST[3]" for item 3 of a list
    std::string text;    // UTF-8
    int control = 0;     // index of the control in the dialog's drawing order
    SLaidOutText laidOut; // where the text is drawn
    VRectanglef box;     // the control's rectangle, or the item's row
    VRectanglef shown;   // the part of the ink that can show (a list clips its rows)
};
// Every shown text of the dialog in drawing order: captions of buttons,
// texts of labels and the drawn items of lists.
std::vector<SShownText> ShownTexts(const VDialog& dialog, const VRectanglef& screen);

// The faults of the dialog's shown texts, one readable line each, empty
// when there is none: a text that leaves its control (a list item its row)
// or the screen, two texts that meet, and a text that a shown, not
// transparent control drawn later lies over. Texts are judged by their ink,
// so the empty space of a font's line height above and below the glyphs
// may reach past a control; the lines give the ink's rectangles.
std::vector<std::string> FindTextLayoutFaults(const VDialog& dialog, const VRectanglef& screen);

// The shown controls whose ID names do not begin with prefix, one line each
// with the rectangle: what stays on the screen beside the panel of that
// prefix. Controls that draw nothing (transparent images, empty or
// transparent texts) are not counted.
std::vector<std::string> FindControlsBesidePanel(const VDialog& dialog, const VRectanglef& screen, const char* prefix);
