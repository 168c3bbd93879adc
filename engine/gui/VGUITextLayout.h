// A text laid out in lines from a font's measurements alone, so that a
// control knows how much room a text takes before anything is drawn. Lines
// break at every '\n'; a wrapped line also breaks where it would grow wider
// than the wrap width: after a word (the blanks at the break are dropped) or
// after a '\', '/' or '_'. Only a run without such a place that is wider than
// the whole line is cut between two of its characters, never inside a UTF-8
// character.
#pragma once

#include "engine/gui/VGUITextImage.h"

#include <cstddef>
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
    std::size_t length = 0;  // bytes
    int width = 0;           // px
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

    bool IsMadeFrom(const VGUITextKey& other) const { return made && key == other; }
    std::string_view GetLine(std::size_t i) const
    {
        return std::string_view(key.text).substr(lines[i].start, lines[i].length);
    }
};

// Breaks text into at most maxLines lines (the rest of the text is left
// out): at each '\n', and, when wrapWidth is above 0, wherever a line would
// grow wider than wrapWidth px. Every line gets its measured width; an
// empty text has no lines.
std::vector<VGUITextLine> BreakTextLines(std::string_view text, int wrapWidth, int maxLines,
                                         const IVGUITextMeasure& measure);
