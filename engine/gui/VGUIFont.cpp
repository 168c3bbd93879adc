#include "engine/gui/VGUIFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long rasterizeCount = 0;
long layOutCount = 0;
constexpr int kMaxTextSize = VGUIFont::kMaxTextSize;
constexpr Uint32 kEllipsisCodePoint = 0x2026;  // what kEllipsis encodes

// Where Debian's fonts-noto-cjk puts the collection, and older layouts.
const char* const kDefaultFontPaths[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
};

bool StartTtf()
{
    static const bool started = TTF_WasInit() || TTF_Init() == 0;
    return started;
}

// A font file mapped into memory, as FreeType maps the files it opens by
// name: it reads the tables in place, where a file stream costs a seek and a
// read for each, and every size of a file shares the one mapping. Null data
// when the file cannot be mapped.
struct SMappedFile
{
    const void* data = nullptr;
    int size = 0;
};

const SMappedFile& MappedFontFile(const std::string& path)
{
    // Never unmapped: the fonts opened on a mapping read it while they are open.
    static std::map<std::string, SMappedFile> mapped;
    const auto found = mapped.find(path);
    if (found != mapped.end())
        return found->second;
    SMappedFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size <= INT_MAX)
    {
        void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED)
        {
            file.data = data;
            file.size = static_cast<int>(status.st_size);
        }
    }
    if (fd >= 0)
        close(fd);
    return mapped.emplace(path, file).first->second;
}

// The face at size from the mapped file; null when it is not mapped or no
// font (the caller then opens it by name, which reports why).
TTF_Font* OpenMappedFont(const std::string& path, int size, int face)
{
    const SMappedFile& file = MappedFontFile(path);
    SDL_RWops* stream = file.data ? SDL_RWFromConstMem(file.data, file.size) : nullptr;
    return stream ? TTF_OpenFontIndexRW(stream, 1, size, face) : nullptr;
}

// The widths of an opened font at its size, as SDL2_ttf draws one line.
class CTtfMeasure : public IVGUITextMeasure
{
public:
    explicit CTtfMeasure(TTF_Font* opened) : font(opened) {}
    int GetWidth(std::string_view run) const override
    {
        if (run.empty())
            return 0;
        scratch.assign(run);
        int width = 0, height = 0;
        return TTF_SizeUTF8(font, scratch.c_str(), &width, &height) == 0 ? std::max(0, width) : 0;
    }

private:
    TTF_Font* font;               // not owned
    mutable std::string scratch;  // the run with its terminating zero
};

// Gives image that many pixels, white and fully transparent: the colour of
// the glyphs' edges where no glyph is.
void FillTransparentWhite(VGUITextImage& image, std::size_t pixels)
{
    image.pixels.resize(pixels * 4);
    if (pixels == 0)
        return;
    const std::uint8_t clear[4] = {255, 255, 255, 0};
    std::memcpy(image.pixels.data(), clear, sizeof clear);
    // Doubling the filled part copies whole blocks at a time.
    for (std::size_t done = 4; done < image.pixels.size(); done *= 2)
        std::memcpy(&image.pixels[done], image.pixels.data(), std::min(done, image.pixels.size() - done));
}

// Draws one line's coverage into image with its top-left corner at (x, y),
// cut at the image's edges. A line that may reach into the one drawn before
// (blend) keeps the stronger coverage of both; otherwise its pixels, white
// with the coverage in the alpha like the image's own, are copied.
void DrawLine(TTF_Font* font, const std::string& line, int x, int y, bool blend, VGUITextImage& image)
{
    if (line.empty() || y >= image.height)
        return;
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), white);
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!rgba)
        return;
    SDL_LockSurface(rgba);
    const int rows = std::min(rgba->h, image.height - y);
    const int left = std::max(0, -x), right = std::min(rgba->w, image.width - x);
    for (int row = 0; row < rows && left < right; ++row)
    {
        const std::size_t fromRow = static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch);
        const std::size_t toRow = static_cast<std::size_t>(y + row) * static_cast<std::size_t>(image.width);
        const Uint8* from = static_cast<const Uint8*>(rgba->pixels) + fromRow + static_cast<std::size_t>(left) * 4;
        std::uint8_t* to = &image.pixels[(toRow + static_cast<std::size_t>(x + left)) * 4];
        const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
        if (!blend)
            std::memcpy(to, from, bytes);
        else
            for (std::size_t alpha = 3; alpha < bytes; alpha += 4)
                to[alpha] = std::max(to[alpha], from[alpha]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

VGUIFont::VGUIFont(std::string fontName, std::string fontFile, int face, int size)
    : name(std::move(fontName)), file(std::move(fontFile)), faceIndex(face), pixelSize(size)
{
}

VGUIFont::~VGUIFont()
{
    for (auto& [size, font] : sizes)
        if (font && TTF_WasInit())
            TTF_CloseFont(static_cast<TTF_Font*>(font));
}

int VGUIFont::ScaledPixelSize(float scaling) const
{
    const float scaled = static_cast<float>(pixelSize) * scaling;
    if (!std::isfinite(scaled) || scaled < 1.0f)
        return 1;
    return std::min(kMaxPixelSize, static_cast<int>(std::lround(scaled)));
}

long VGUIFont::GetRasterizeCount() { return rasterizeCount; }

long VGUIFont::GetLayOutCount() { return layOutCount; }

const std::string& VGUIFont::GetDefaultFontFile()
{
    static const std::string found = [] {
        for (const char* path : kDefaultFontPaths)
            if (access(path, R_OK) == 0)
                return std::string(path);
        return std::string();
    }();
    return found;
}

void* VGUIFont::OpenSize(int size) const
{
    auto found = sizes.find(size);
    if (found != sizes.end())
        return found->second;
    TTF_Font* font = nullptr;
    if (!file.empty() && StartTtf())
    {
        font = OpenMappedFont(file, size, faceIndex);
        if (!font)
            font = TTF_OpenFontIndex(file.c_str(), size, faceIndex);
    }
    if (!font && !reported)
    {
        std::fprintf(stderr, "GUI font '%s': the font file '%s' (face %d) cannot be opened%s%s\n", name.c_str(),
                     file.c_str(), faceIndex, file.empty() ? "" : ": ", file.empty() ? "" : TTF_GetError());
        reported = true;
    }
    sizes[size] = font;
    return font;
}

namespace {

// The ellipsis a cut line of the font ends with: the font's own when its
// dots sit on the baseline as its full stop does, three full stops
// otherwise. A CJK font centres the dots of its ellipsis (a leader between
// ideographs), which after Latin letters reads as a row of middle dots.
std::string_view EllipsisOf(TTF_Font* font)
{
    int minX = 0, maxX = 0, bottom = 0, top = 0, advance = 0;
    int stopBottom = 0, stopTop = 0;
    if (!TTF_GlyphIsProvided32(font, kEllipsisCodePoint) ||
        TTF_GlyphMetrics32(font, kEllipsisCodePoint, &minX, &maxX, &bottom, &top, &advance) != 0 ||
        TTF_GlyphMetrics32(font, '.', &minX, &maxX, &stopBottom, &stopTop, &advance) != 0)
        return kEllipsisFallback;
    return bottom < stopTop ? kEllipsis : kEllipsisFallback;
}

// Lays key's text out at size in font: the font's line metrics and the
// lines, each with its width, but no more lines than the largest raster
// holds (those below it are never drawn).
void LayOutAtSize(TTF_Font* font, int size, const VGUITextKey& key, VGUITextLayout& layout)
{
    layout.pixelSize = size;
    layout.lineHeight = std::max(1, TTF_FontHeight(font));
    layout.lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int maxLines = 1 + std::max(0, (kMaxTextSize - layout.lineHeight) / layout.lineSkip);
    layout.lines = BreakTextLines(layout.key.text, key.wrapWidth, maxLines, CTtfMeasure(font));
    layout.width = 0;
    for (const VGUITextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
}

}  // namespace

void VGUIFont::LayOut(const VGUITextKey& key, VGUITextLayout& layout) const
{
    if (layout.IsMadeFrom(key))
        return;
    layout = VGUITextLayout();
    layout.key = key;
    layout.made = true;
    layout.pixelSize = key.pixelSize;
    TTF_Font* font = key.text.empty() ? nullptr : static_cast<TTF_Font*>(OpenSize(key.pixelSize));
    if (!font)
        return;
    ++layOutCount;
    LayOutAtSize(font, key.pixelSize, key, layout);
    if (key.fitWidth > 0 && key.wrapWidth == 0 && layout.width > key.fitWidth)
        FitLayout(layout);
    if (!layout.lines.empty())
        layout.height = layout.lineHeight + layout.lineSkip * static_cast<int>(layout.lines.size() - 1);
}

void VGUIFont::FitLayout(VGUITextLayout& layout) const
{
    const VGUITextKey& key = layout.key;
    // Sizes that do not open measure as too wide: they are never chosen.
    const int size = FitPixelSize(key.pixelSize, key.fitWidth, [&](int at) {
        if (at == layout.pixelSize)
            return layout.width;
        TTF_Font* opened = static_cast<TTF_Font*>(OpenSize(at));
        if (!opened)
            return INT_MAX;
        LayOutAtSize(opened, at, key, layout);
        return layout.width;
    });
    int drawnSize = size;
    TTF_Font* font = static_cast<TTF_Font*>(OpenSize(drawnSize));
    if (!font)
    {
        // The key's own size opened when the text was first laid out.
        drawnSize = key.pixelSize;
        font = static_cast<TTF_Font*>(OpenSize(drawnSize));
    }
    if (layout.pixelSize != drawnSize)
        LayOutAtSize(font, drawnSize, key, layout);
    if (layout.width <= key.fitWidth)
        return;
    layout.ellipsis = EllipsisOf(font);
    const CTtfMeasure measure(font);
    layout.width = 0;
    for (VGUITextLine& line : layout.lines)
    {
        line = CutLine(key.text, line, key.fitWidth, layout.ellipsis, measure);
        layout.width = std::max(layout.width, line.width);
    }
}

void VGUIFont::Rasterize(const VGUITextKey& key, VGUITextImage& image) const
{
    if (image.IsMadeFrom(key))
        return;
    VGUITextLayout layout;
    LayOut(key, layout);
    Rasterize(layout, image);
}

void VGUIFont::Rasterize(const VGUITextLayout& layout, VGUITextImage& image) const
{
    if (image.IsMadeFrom(layout.key))
        return;
    // The GPU name is kept: the new pixels go into the same texture.
    image.pixels.clear();
    image.width = image.height = 0;
    image.key = layout.key;
    image.made = true;
    TTF_Font* font = layout.width > 0 ? static_cast<TTF_Font*>(OpenSize(layout.pixelSize)) : nullptr;
    if (!font)
        return;
    // A text larger than a texture can be is cut at the texture's limit.
    image.width = std::min(layout.width, kMaxTextSize);
    image.height = std::min(layout.height, kMaxTextSize);
    // White everywhere, the glyphs in the alpha: the draw colour tints it.
    FillTransparentWhite(image, static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
    {
        const VGUITextLine& line = layout.lines[i];
        const int slack = layout.width - line.width;
        const int x = layout.key.align == VTA_CENTER ? slack / 2 : layout.key.align == VTA_RIGHT ? slack : 0;
        const bool reaches = i > 0 && layout.lineSkip < layout.lineHeight;
        DrawLine(font, layout.GetShownLine(i), x, static_cast<int>(i) * layout.lineSkip, reaches, image);
    }
    ++rasterizeCount;
    image.gpu.MarkChanged();
}
