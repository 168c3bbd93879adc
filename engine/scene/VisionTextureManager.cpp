#include "engine/scene/VisionTextureManager.h"

#include "engine/scene/VBmpReader.h"
#include "engine/scene/VGifDecoder.h"
#include "engine/scene/VImageSizeProbe.h"
#include "engine/scene/VSdlAllocationLimit.h"
#include "engine/scene/VTextureColorKey.h"
#include "engine/scene/VTexturePrefetch.h"
#include "engine/scene/VisFileReader.h"
#include "engine/text/VAsciiCase.h"
#include "engine/thread/VWorkerPool.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Larger images are refused rather than decoded into gigabytes.
constexpr int kMaxTextureSize = 8192;  // pixels
static_assert(kSdlAllocationLimit > std::size_t(kMaxTextureSize) * kMaxTextureSize * 4);

// Installed while the program starts, before any thread decodes.
const bool kSdlAllocationLimitInstalled = (InstallSdlAllocationLimit(), true);

std::unordered_map<std::string, VTextureObject*>& Cache()
{
    static std::unordered_map<std::string, VTextureObject*> cache;
    return cache;
}

std::string CacheKey(const char* path, int flags)
{
    return FoldCase(path) + '\n' + std::to_string(flags);
}

// Unkeyed keys end in the flags, so the key colour after them cannot collide.
std::string KeyedCacheKey(const char* path, int flags, std::uint32_t keyRGB)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "\n#%06x", static_cast<unsigned>(keyRGB & 0xFFFFFFu));
    return CacheKey(path, flags) + colour;
}

// Paths and flags (as cache keys) that could not be read or decoded; they are
// not tried again until the world is de-initialised, as the file would fail
// the same way at every reference.
std::unordered_set<std::string>& Failures()
{
    static std::unordered_set<std::string> failures;
    return failures;
}

using ImageSizeReader = bool (*)(const std::uint8_t*, std::size_t, SImageSize&);

// The image kinds with a magic number that textures may have, each with the
// SDL2_image test of its magic (which leaves the stream where it was).
struct SImageKind
{
    int (*matches)(SDL_RWops*);                      // non-zero when the bytes begin with the magic
    const char* type;                                // the type name IMG_LoadTyped_RW takes
    ImageSizeReader readSize;                        // the size its header declares
    bool (*isWhole)(const std::uint8_t*, std::size_t);  // the decoder can read it to its end; null: always
};
const SImageKind kImageKinds[] = {
    {IMG_isBMP, "BMP", ReadBmpImageSize, nullptr},  // including run-length encoded ones
    {IMG_isPNG, "PNG", ReadPngImageSize, HasCompletePngChunks},  // a cut one would hang its decoder
    {IMG_isJPG, "JPG", ReadJpegImageSize, nullptr},
};

// A decoder allocates what the header declares, so a few bytes could ask for
// gigabytes: the size is checked before any decoding.
bool DeclaresAcceptedSize(ImageSizeReader readSize, const void* bytes, std::size_t size)
{
    SImageSize declared;
    return readSize(static_cast<const std::uint8_t*>(bytes), size, declared) && declared.width > 0 &&
           declared.height > 0 && declared.width <= kMaxTextureSize && declared.height <= kMaxTextureSize;
}

SDL_Surface* Decode(const void* bytes, std::size_t size)
{
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw)
        return nullptr;
    // Only the kinds the game's content uses reach a decoder: SDL2_image would
    // otherwise pick any of its readers by the bytes, some of which (SVG) leak
    // memory on a broken file, and a texture file is untrusted input.
    const SImageKind* kind = nullptr;
    for (const SImageKind& candidate : kImageKinds)
        if (candidate.matches(rw))
        {
            kind = &candidate;
            break;
        }
    SDL_Surface* surface = nullptr;
    if (kind && DeclaresAcceptedSize(kind->readSize, bytes, size) &&
        (!kind->isWhole || kind->isWhole(static_cast<const std::uint8_t*>(bytes), size)))
        surface = IMG_LoadTyped_RW(rw, 0, kind->type);
    if (!surface && DeclaresAcceptedSize(ReadTgaImageSize, bytes, size))
    {
        // TGA has no magic number, so SDL2_image only reads it when told.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        surface = IMG_LoadTyped_RW(rw, 0, "TGA");
    }
    SDL_RWclose(rw);
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = nullptr;
    if (surface->w > 0 && surface->h > 0 && surface->w <= kMaxTextureSize && surface->h <= kMaxTextureSize)
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// A persistent texture's file, decoded by a job of the worker pool.
struct SDecodedAhead
{
    std::vector<unsigned char> bytes;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool decoded = false;
    VWorkerPool::JobPtr job;
};

// By path, as LoadPersistent2DTexture is given it; main thread only.
std::unordered_map<std::string, std::unique_ptr<SDecodedAhead>>& DecodedAhead()
{
    static std::unordered_map<std::string, std::unique_ptr<SDecodedAhead>> decoding;
    return decoding;
}

// The decoding ahead of path, finished and no longer listed; null when none.
std::unique_ptr<SDecodedAhead> TakeDecodedAhead(const char* path)
{
    const auto found = DecodedAhead().find(path);
    if (found == DecodedAhead().end())
        return nullptr;
    std::unique_ptr<SDecodedAhead> ahead = std::move(found->second);
    DecodedAhead().erase(found);
    VWorkerPool::Wait(ahead->job);
    return ahead;
}

}  // namespace

VTextureObject* VisionTextureManager::Load2DTexture(const char* path, int flags)
{
    if (!path || !*path)
        return nullptr;
    const std::string key = CacheKey(path, flags);
    const auto cached = Cache().find(key);
    if (cached != Cache().end())
        return cached->second;
    if (Failures().count(key))
        return nullptr;
    VTexturePrefetch::SImage ahead;
    if (VTexturePrefetch::Take(path, flags, ahead))
    {
        if (!ahead.read)
        {
            SDL_Log("Texture '%s' cannot be read.", path);
            Failures().insert(key);
            return nullptr;
        }
        if (!ahead.decoded)
        {
            SDL_Log("Texture '%s' is no readable image.", path);
            Failures().insert(key);
            return nullptr;
        }
        auto* texture = new VTextureObject(false, path, flags);
        texture->width = ahead.width;
        texture->height = ahead.height;
        texture->pixels = std::move(ahead.pixels);
        texture->mipLevels = std::move(ahead.mipLevels);
        texture->mipLevelsMade = true;
        texture->cacheKey = key;
        Cache()[key] = texture;
        return texture;
    }
    std::vector<unsigned char> bytes;
    if (!VisFileReader::ReadFile(path, bytes))
    {
        SDL_Log("Texture '%s' cannot be read.", path);
        Failures().insert(key);
        return nullptr;
    }
    return Load2DTextureFromMemory(path, bytes.data(), bytes.size(), flags);
}

VTextureObject* VisionTextureManager::Load2DTextureKeyed(const char* path, int flags, std::uint32_t keyRGB)
{
    if (!path || !*path)
        return nullptr;
    const std::string key = KeyedCacheKey(path, flags, keyRGB);
    const auto cached = Cache().find(key);
    if (cached != Cache().end())
        return cached->second;
    const VTextureObject* plain = Load2DTexture(path, flags);
    if (!plain)
        return nullptr;
    auto* texture = new VTextureObject(false, plain->name, flags);
    texture->width = plain->width;
    texture->height = plain->height;
    // Keyed ahead from the same file's pixels, as long as the plain texture
    // was made from that same decoding.
    if (VTexturePrefetch::TakeKeyed(path, flags, keyRGB, texture->pixels, texture->mipLevels))
        texture->mipLevelsMade = true;
    else
    {
        texture->pixels = plain->pixels;
        ApplyTextureColorKey(texture->pixels, texture->width, texture->height, keyRGB);
    }
    texture->cacheKey = key;
    Cache()[key] = texture;
    return texture;
}

VTextureObject* VisionTextureManager::Load2DTextureFromMemory(const char* name, const void* bytes, std::size_t size,
                                                              int flags)
{
    const std::string key = name && *name ? CacheKey(name, flags) : std::string();
    if (!key.empty())
    {
        const auto cached = Cache().find(key);
        if (cached != Cache().end())
            return cached->second;
        if (Failures().count(key))
            return nullptr;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!DecodePixels(bytes, size, width, height, pixels))
    {
        SDL_Log("Texture '%s' is no readable image.", name ? name : "");
        if (!key.empty())
            Failures().insert(key);
        return nullptr;
    }
    auto* texture = new VTextureObject(false, name ? name : "", flags);
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(pixels);
    if (!key.empty())
    {
        texture->cacheKey = key;
        Cache()[key] = texture;
    }
    return texture;
}

bool VisionTextureManager::DecodePixels(const void* bytes, std::size_t size, int& width, int& height,
                                        std::vector<std::uint8_t>& pixels)
{
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    if (data && IsGifImage(data, size))
        return DecodeGifImage(data, size, kMaxTextureSize, width, height, pixels);
    if (data && (DecodePlainBmp(data, size, kMaxTextureSize, width, height, pixels) ||
                 DecodePalettedBmp(data, size, kMaxTextureSize, width, height, pixels)))
        return true;
    SDL_Surface* surface = Decode(bytes, size);
    if (!surface)
        return false;
    width = surface->w;
    height = surface->h;
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    SDL_LockSurface(surface);
    const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
    if (static_cast<std::size_t>(surface->pitch) == rowBytes)  // rows packed: one copy, no zero-fill first
    {
        pixels.assign(rows, rows + rowBytes * surface->h);
    }
    else
    {
        pixels.resize(rowBytes * surface->h);
        for (int row = 0; row < surface->h; ++row)
            std::memcpy(&pixels[row * rowBytes], rows + static_cast<std::size_t>(row) * surface->pitch, rowBytes);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

VTextureObject* VisionTextureManager::CreateEmpty2DTexture(const char* name, int width, int height, int /*levels*/,
                                                           int format, int flags)
{
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        return nullptr;
    auto* texture = new VTextureObject(false, name ? name : "", flags);
    texture->width = width;
    texture->height = height;
    texture->format = format == VTF_B8G8R8A8 ? VTF_B8G8R8A8 : VTF_R8G8B8A8;
    texture->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 3; i < texture->pixels.size(); i += 4)
        texture->pixels[i] = 255;
    return texture;
}

VTextureObject* VisionTextureManager::LoadPersistent2DTexture(const char* path)
{
    if (!path || !*path)
        return nullptr;
    // A file that did not decode ahead is read and decoded again here, so
    // that its failure is reported as always.
    if (const std::unique_ptr<SDecodedAhead> ahead = TakeDecodedAhead(path); ahead && ahead->decoded)
        return MakePersistent(path, ahead->width, ahead->height, ahead->pixels);
    std::vector<unsigned char> bytes;
    if (!VisFileReader::ReadFile(path, bytes))
        return nullptr;
    VTextureObject* decoded = Load2DTextureFromMemory(nullptr, bytes.data(), bytes.size(), 0);
    if (!decoded)
        return nullptr;
    VTextureObject* texture = MakePersistent(path, decoded->width, decoded->height, decoded->pixels);
    decoded->Release();
    return texture;
}

VTextureObject* VisionTextureManager::MakePersistent(const char* path, int width, int height,
                                                     std::vector<std::uint8_t>& pixels)
{
    auto* texture = new VTextureObject(true, path, 0);
    texture->width = width;
    texture->height = height;
    texture->pixels.swap(pixels);
    return texture;
}

void VisionTextureManager::DecodePersistentAhead(const char* path)
{
    if (!path || !*path || VWorkerPool::GetThreadCount() <= 1 || DecodedAhead().count(path))
        return;
    auto ahead = std::make_unique<SDecodedAhead>();
    // Read here: the search paths may change while the job runs.
    if (!VisFileReader::ReadFile(path, ahead->bytes))
        return;
    // SDL2_image sets up its decoders on first use; do that here, once.
    static const bool imageReadersStarted = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)imageReadersStarted;
    SDecodedAhead* target = ahead.get();
    ahead->job = VWorkerPool::Submit([target] {
        target->decoded = DecodePixels(target->bytes.data(), target->bytes.size(), target->width, target->height,
                                       target->pixels);
        target->bytes = {};
    });
    if (ahead->job)
        DecodedAhead().emplace(path, std::move(ahead));
}

void VisionTextureManager::DropPersistentAhead()
{
    for (auto& [path, ahead] : DecodedAhead())
        VWorkerPool::Drop(ahead->job);
    DecodedAhead().clear();
}

std::string VisionTextureManager::GetCacheKey(const char* path, int flags) { return CacheKey(path, flags); }

std::string VisionTextureManager::GetKeyedCacheKey(const char* path, int flags, std::uint32_t keyRGB)
{
    return KeyedCacheKey(path, flags, keyRGB);
}

VTextureObject* VisionTextureManager::GetPlainWhiteTexture()
{
    static VTextureObject* white = [] {
        auto* texture = new VTextureObject(true, "PlainWhite", 0);
        texture->width = texture->height = 1;
        texture->pixels.assign(4, 255);
        return texture;
    }();
    return white;
}

void VisionTextureManager::ForgetFailures()
{
    Failures().clear();
}

void VisionTextureManager::Forget(const VTextureObject& texture)
{
    if (texture.cacheKey.empty())
        return;
    const auto entry = Cache().find(texture.cacheKey);
    if (entry != Cache().end() && entry->second == &texture)
        Cache().erase(entry);
}
