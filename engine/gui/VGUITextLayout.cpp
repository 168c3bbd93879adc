#include "engine/gui/VGUITextLayout.h"

#include <algorithm>

namespace {

// A glyph is at least a quarter pixel wide and a character at most four
// bytes, so a line of w px never holds more than this many bytes per px; a
// longer run is measured only as far as this.
constexpr std::size_t kMaxBytesPerPixel = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// A wrapped line may end right after these (path and name separators).
bool IsBreakAfter(char c) { return c == '\\' || c == '/' || c == '_'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the character that starts at p.
std::size_t CharEnd(std::string_view run, std::size_t p)
{
    for (++p; p < run.size() && IsContinuation(run[p]); ++p)
    {
    }
    return p;
}

// p moved back to the start of the character it lies in.
std::size_t CharStart(std::string_view run, std::size_t p)
{
    while (p > 0 && p < run.size() && IsContinuation(run[p]))
        --p;
    return p;
}

// Bytes of the longest start of run, in whole characters, no wider than
// width px; the first character is taken even when it is wider.
std::size_t FittingBytes(std::string_view run, int width, const IVGUITextMeasure& measure)
{
    const auto fits = [&](std::size_t bytes) { return measure.GetWidth(run.substr(0, bytes)) <= width; };
    std::size_t lo = CharEnd(run, 0);
    std::size_t hi = CharStart(run, std::min(run.size(), kMaxBytesPerPixel * static_cast<std::size_t>(width) + lo));
    if (hi <= lo)
        return lo;
    if (fits(hi))
        return hi;
    // lo is taken, hi is too wide; both start characters.
    for (;;)
    {
        std::size_t mid = CharStart(run, lo + (hi - lo) / 2);
        if (mid <= lo)
            mid = CharEnd(run, lo);
        if (mid >= hi)
            return lo;
        (fits(mid) ? lo : hi) = mid;
    }
}

struct SBreak
{
    std::size_t lineEnd;  // bytes of the line
    std::size_t next;     // where the next line starts
};

// Where a line of rest that may hold fit bytes ends: at the last blank or
// after the last separator within them; without one, inside the run.
SBreak FindBreak(std::string_view rest, std::size_t fit)
{
    for (std::size_t end = fit; end > 0; --end)
    {
        if (end < rest.size() && IsBlank(rest[end]))
        {
            std::size_t lineEnd = end;
            while (lineEnd > 0 && IsBlank(rest[lineEnd - 1]))
                --lineEnd;
            if (lineEnd > 0)
                return {lineEnd, end};
        }
        if (IsBreakAfter(rest[end - 1]))
            return {end, end};
    }
    return {fit, fit};
}

// Widths of runs with a suffix after them, as they are drawn together.
class CWithSuffix : public IVGUITextMeasure
{
public:
    CWithSuffix(const IVGUITextMeasure& measure, std::string_view suffix) : inner(measure), suffix(suffix) {}
    int GetWidth(std::string_view run) const override
    {
        joined.assign(run);
        joined += suffix;
        return inner.GetWidth(joined);
    }

private:
    const IVGUITextMeasure& inner;  // measures the joined text
    std::string_view suffix;        // drawn after every run
    mutable std::string joined;     // the run and the suffix
};

}  // namespace

int LeastFitPixelSize(int pixelSize)
{
    return std::max(1, (pixelSize * kLeastFitPercent + 99) / 100);
}

int FitPixelSize(int pixelSize, int width, const std::function<int(int size)>& widestAt)
{
    const int widest = widestAt(pixelSize);
    if (widest <= width)
        return pixelSize;
    const int least = LeastFitPixelSize(pixelSize);
    if (least >= pixelSize)
        return least;
    const auto fits = [&](int size) { return widestAt(size) <= width; };
    // Widths grow about in proportion to the size: the proportional guess is
    // a step or two from the size sought.
    const long guess = static_cast<long>(pixelSize) * std::max(0, width) / widest;
    int size = static_cast<int>(std::clamp<long>(guess, least, pixelSize - 1));
    if (fits(size))
    {
        while (size + 1 < pixelSize && fits(size + 1))
            ++size;
        return size;
    }
    while (size > least && !fits(size - 1))
        --size;
    return size > least ? size - 1 : least;
}

VGUITextLine CutLine(std::string_view text, const VGUITextLine& line, int width, std::string_view ellipsis,
                     const IVGUITextMeasure& measure)
{
    if (line.width <= width)
        return line;
    const std::string_view run = text.substr(line.start, line.length);
    const CWithSuffix withEllipsis(measure, ellipsis);
    std::size_t kept = run.empty() ? 0 : FittingBytes(run, width, withEllipsis);
    // FittingBytes takes the first character even when it does not fit.
    if (kept > 0 && withEllipsis.GetWidth(run.substr(0, kept)) > width)
        kept = 0;
    while (kept > 0 && IsBlank(run[kept - 1]))
        --kept;
    return {line.start, kept, withEllipsis.GetWidth(run.substr(0, kept)), true};
}

std::vector<VGUITextLine> BreakTextLines(std::string_view text, int wrapWidth, int maxLines,
                                         const IVGUITextMeasure& measure)
{
    std::vector<VGUITextLine> lines;
    if (text.empty())
        return lines;
    const auto full = [&] { return static_cast<int>(lines.size()) >= maxLines; };
    std::size_t start = 0;
    while (!full())
    {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::size_t at = start;
        for (bool first = true; !full(); first = false)
        {
            while (!first && at < end && IsBlank(text[at]))
                ++at;
            if (!first && at == end)
                break;
            const std::string_view rest = text.substr(at, end - at);
            const bool measurable = rest.size() <= kMaxBytesPerPixel * static_cast<std::size_t>(std::max(0, wrapWidth));
            const int width = wrapWidth > 0 && !measurable ? wrapWidth + 1 : measure.GetWidth(rest);
            if (wrapWidth <= 0 || width <= wrapWidth)
            {
                lines.push_back({at, rest.size(), width});
                break;
            }
            const SBreak cut = FindBreak(rest, FittingBytes(rest, wrapWidth, measure));
            lines.push_back({at, cut.lineEnd, measure.GetWidth(rest.substr(0, cut.lineEnd))});
            at += cut.next;
        }
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    return lines;
}
