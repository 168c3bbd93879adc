// A text laid out in lines from a font's measurements alone, so that a
// control knows how much room a text takes before anything is drawn. Lines
// break at every '\n'; a wrapped line also breaks where it would grow wider
// than the wrap width: after a word (the blanks at the break are dropped) or
// after a '\', '/' or '_'. Only a run without such a place that is wider than
// the whole line is cut between two of its characters, never inside a UTF-8
// character. An unwrapped text that is fitted to a width is drawn at the
// largest smaller pixel size at which its widest line fits, but never below
// 70 % of its own size; a line still too wide there is cut at its end, at a
// character boundary, and an ellipsis drawn after it.
#pragma once

#include "engine/gui/VGUITextImage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width of texts in one font at one size.
class IVGUITextMeasure
{
public:
    virtual ~IVGUITextMeasure() = default;
    // Width in px of a run of UTF-8 text drawn on one line (0 for an empty run).
    virtual int GetWidth(std::string_view run) const = 0;
};

struct VGUITextLine
{
    std::size_t start = 0;   // byte offset of the line in the text
    std::size_t length = 0;  // bytes shown of the text
    int width = 0;           // px, with the ellipsis of a cut line
    bool cut = false;        // the rest of the line is left out and an ellipsis drawn after length bytes
};

struct VGUITextLayout
{
    VGUITextKey key;                  // what was laid out
    bool made = false;                // key is valid
    std::vector<VGUITextLine> lines;  // top down; none for an empty text or without a font
    int width = 0;                    // px: the widest line
    int height = 0;                   // px: a line's height plus a line skip for every further line
    int lineHeight = 0;               // px of one line (ascent and descent)
    int lineSkip = 0;                 // px from the top of a line to the top of the next
    int pixelSize = 0;                // px the lines are measured and drawn at: key.pixelSize, less when shrunk to fit
    std::string_view ellipsis;        // what a cut line ends with (a literal)

    bool IsMadeFrom(const VGUITextKey& other) const { return made && key == other; }
    // The bytes of the text that line i shows, without the ellipsis of a cut line.
    std::string_view GetLine(std::size_t i) const
    {
        return std::string_view(key.text).substr(lines[i].start, lines[i].length);
    }
    // Line i as it is drawn: its bytes, and the ellipsis when it was cut.
    std::string GetShownLine(std::size_t i) const
    {
        std::string shown(GetLine(i));
        if (lines[i].cut)
            shown += ellipsis;
        return shown;
    }
};

// The ellipsis a cut line ends with: U+2026 in UTF-8, or three full stops
// in a font without that glyph or whose glyph is no baseline ellipsis.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kEllipsisFallback = "...";

// A text fitted to a width is never drawn smaller than this share of its size.
constexpr int kLeastFitPercent = 70;
// The least pixel size a text of that size is shrunk to: kLeastFitPercent of
// it, rounded up, at least 1 px.
int LeastFitPixelSize(int pixelSize);
// The pixel size from LeastFitPixelSize(pixelSize) to pixelSize at which a
// text is drawn to fit width px, given widestAt(size), the px of its widest
// line at a size: pixelSize when the text fits there; otherwise the largest
// smaller size at which it fits (widths growing with the size); the least
// size when it fits at none.
int FitPixelSize(int pixelSize, int width, const std::function<int(int size)>& widestAt);
// The line cut to fit width px with the ellipsis after it: the longest
// start of the line, in whole characters and without the blanks it ends
// with, that fits with the ellipsis; no bytes, only the ellipsis, when not
// even its first character fits. The line is returned unchanged when it fits.
VGUITextLine CutLine(std::string_view text, const VGUITextLine& line, int width, std::string_view ellipsis,
                     const IVGUITextMeasure& measure);

// Breaks text into at most maxLines lines (the rest of the text is left
// out): at each '\n', and, when wrapWidth is above 0, wherever a line would
// grow wider than wrapWidth px. Every line gets its measured width; an
// empty text has no lines.
std::vector<VGUITextLine> BreakTextLines(std::string_view text, int wrapWidth, int maxLines,
                                         const IVGUITextMeasure& measure);
