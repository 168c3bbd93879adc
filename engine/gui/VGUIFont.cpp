#include "engine/gui/VGUIFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long rasterizeCount = 0;
constexpr int kMaxTextSize = 4096;  // px each way: within the texture limit of the GL ES drivers we run on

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

void VGUIFont::Rasterize(const VGUITextKey& key, VGUITextImage& image) const
{
    if (image.IsMadeFrom(key))
        return;
    // The GPU name is kept: the new pixels go into the same texture.
    image.pixels.clear();
    image.width = image.height = 0;
    image.key = key;
    image.made = true;
    if (key.text.empty())
        return;
    TTF_Font* font = static_cast<TTF_Font*>(OpenSize(key.pixelSize));
    if (!font)
        return;
    const int aligns[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, aligns[key.align]);
    const SDL_Color white = {255, 255, 255, 255};
    // Wrapping at 0 still breaks at line feeds.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                           static_cast<Uint32>(std::max(0, key.wrapWidth)));
    if (!rendered)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return;
    ++rasterizeCount;
    // A text longer than a texture can be is cut at the texture's limit.
    image.width = std::min(rgba->w, kMaxTextSize);
    image.height = std::min(rgba->h, kMaxTextSize);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    SDL_LockSurface(rgba);
    for (int row = 0; row < image.height; ++row)
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * rowBytes],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    image.gpu.MarkChanged();
}
