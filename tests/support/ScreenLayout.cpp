#include "support/ScreenLayout.h"

#include "engine/gui/VDialog.h"
#include "engine/gui/VGUIFont.h"
#include "engine/gui/VGUIManager.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/gui/VListControl.h"
#include "engine/gui/VTextStateSet.h"
#include "ui/DialogControls.h"

#include <algorithm>
#include <cstdio>

namespace {

// Texts are put on whole pixels, so a text that fits exactly may stand half
// a pixel out on either side; overlaps and overhangs up to this are not faults.
constexpr float kSlackPixels = 1.0f;

std::string Describe(const VRectanglef& r)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%.0f,%.0f)-(%.0f,%.0f)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string Describe(const SShownText& t)
{
    return t.owner + " \"" + t.text + "\" " + Describe(t.laidOut.ink);
}

std::string IdName(const VWindowBase& control)
{
    const char* name = VGUIManager::GetIDName(control.GetID());
    return name != nullptr ? name : "(no ID)";
}

// inner stands out of outer by more than the slack on some side.
bool StandsOut(const VRectanglef& inner, const VRectanglef& outer)
{
    return inner.left < outer.left - kSlackPixels || inner.top < outer.top - kSlackPixels ||
           inner.right > outer.right + kSlackPixels || inner.bottom > outer.bottom + kSlackPixels;
}

// Both overlap by more than the slack in both directions.
bool Meet(const VRectanglef& a, const VRectanglef& b)
{
    const VRectanglef overlap = a.Intersect(b);
    return overlap.GetSizeX() > kSlackPixels && overlap.GetSizeY() > kSlackPixels;
}

// The control draws an image that is not fully transparent.
bool DrawsImage(VWindowBase& control)
{
    const VImageStates* states = ImageStatesOf(&control);
    if (states == nullptr)
        return false;
    const VImageState& state = states->GetState(control.GetCurrentState());
    return state.defined && state.color.a > 0;
}

// The state a list draws item i in.
VWindowState ItemState(const VListControl& list, int i)
{
    if (!list.IsEnabled())
        return VWS_DISABLED;
    return list.GetSelectedItem() == list.GetItem(i) ? VWS_SELECTED : VWS_NORMAL;
}

// A text laid out within box, seen through clip, when it is drawn at all.
void AddText(std::vector<SShownText>& texts, std::string owner, int index, const VTextState& state,
             const SLaidOutText& laidOut, const VRectanglef& box, const VRectanglef& clip)
{
    if (state.text.empty() || state.color.a == 0 || laidOut.ink.IsEmpty())
        return;
    texts.push_back({std::move(owner), state.text, index, laidOut, box, laidOut.ink.Intersect(clip)});
}

// The rectangle of the raster's pixels that are not fully transparent,
// relative to its top left corner; empty when there are none.
VRectanglef InkOf(const VGUITextImage& image)
{
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    return right > left ? VRectanglef(left, top, right, bottom) : VRectanglef();
}

}  // namespace

SLaidOutText LaidOutText(VTextStateSet& states, VWindowState which, const VRectanglef& rect)
{
    // The state's own layout and place, as its control paints it; drawn
    // here into an image of the checker's own, so the state's is untouched.
    const VRectanglef placed = states.GetTextRect(rect, which);
    const VGUITextLayout& layout = states.GetState(which).layout;
    if (layout.key.font == nullptr || layout.lines.empty())
        return {};
    VGUITextImage image;
    layout.key.font->Rasterize(layout, image);
    if (!image.HasPixels())
        return {};
    const float x = placed.left, y = placed.top;
    const VRectanglef raster(x, y, x + static_cast<float>(image.width), y + static_cast<float>(image.height));
    const VRectanglef ink = InkOf(image);
    if (ink.IsEmpty())
        return {raster, {}};
    return {raster, {x + ink.left, y + ink.top, x + ink.right, y + ink.bottom}};
}

std::vector<SListRow> LaidOutListRows(const VListControl& list)
{
    std::vector<SListRow> rows;
    for (const VListItemRects& rects : list.GetVisibleItemRects())
        rows.push_back({rects.index, rects.row,
                        LaidOutText(list.GetItem(rects.index)->GetTextStates(), ItemState(list, rects.index), rects.row)});
    return rows;
}

bool IsShown(const VWindowBase& control, const VRectanglef& screen)
{
    const VRectanglef box = control.GetBoundingBox();
    return control.IsVisible() && !box.IsEmpty() && !box.Intersect(screen).IsEmpty();
}

std::vector<SShownText> ShownTexts(const VDialog& dialog, const VRectanglef& screen)
{
    std::vector<SShownText> texts;
    int index = 0;
    for (const auto& control : dialog.Items())
    {
        const int at = index++;
        if (!IsShown(*control, screen))
            continue;
        const VRectanglef box = control->GetBoundingBox();
        if (control->IsOfType(&V_RUNTIME_CLASS(VListControl)))
        {
            const VListControl& list = static_cast<const VListControl&>(*control);
            for (const SListRow& row : LaidOutListRows(list))
                AddText(texts, IdName(list) + "[" + std::to_string(row.item) + "]", at,
                        list.GetItem(row.item)->GetTextStates().GetState(ItemState(list, row.item)), row.text, row.row,
                        box.Intersect(screen));
        }
        else if (VTextStateSet* states = TextStatesOf(control.get()))
        {
            // Labels and buttons do not clip their texts.
            const VWindowState which = control->GetCurrentState();
            const SLaidOutText laidOut = LaidOutText(*states, which, box);
            const VTextState& state = states->GetState(which);
            AddText(texts, IdName(*control), at, state, laidOut, box, laidOut.ink);
        }
    }
    return texts;
}

std::vector<std::string> FindTextLayoutFaults(const VDialog& dialog, const VRectanglef& screen)
{
    std::vector<std::string> faults;
    const std::vector<SShownText> texts = ShownTexts(dialog, screen);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const SShownText& t = texts[i];
        const bool item = t.owner.back() == ']';
        if (StandsOut(t.laidOut.ink, t.box))
            faults.push_back(Describe(t) + " leaves its " + (item ? "row " : "control ") + Describe(t.box));
        if (StandsOut(t.shown, screen))
            faults.push_back(Describe(t) + " leaves the screen " + Describe(screen));
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Meet(t.shown, texts[j].shown))
                faults.push_back(Describe(t) + " meets " + Describe(texts[j]));
        // Controls drawn after the text's own control lie over it.
        int index = 0;
        for (const auto& control : dialog.Items())
        {
            if (index++ > t.control && IsShown(*control, screen) && DrawsImage(*control) &&
                Meet(t.shown, control->GetBoundingBox()))
                faults.push_back(Describe(t) + " lies under " + IdName(*control) + " " +
                                 Describe(control->GetBoundingBox()));
        }
    }
    return faults;
}

std::vector<std::string> FindControlsBesidePanel(const VDialog& dialog, const VRectanglef& screen, const char* prefix)
{
    std::vector<std::string> strays;
    const std::vector<SShownText> texts = ShownTexts(dialog, screen);
    int index = 0;
    for (const auto& control : dialog.Items())
    {
        const int at = index++;
        const std::string name = IdName(*control);
        if (!IsShown(*control, screen) || name.rfind(prefix, 0) == 0)
            continue;
        const bool drawsText = std::any_of(texts.begin(), texts.end(), [at](const SShownText& t) { return t.control == at; });
        if (DrawsImage(*control) || drawsText)
            strays.push_back(name + " " + Describe(control->GetBoundingBox()) + " is shown beside the " + prefix +
                             " panel");
    }
    return strays;
}
