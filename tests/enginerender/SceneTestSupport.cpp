/*
 * Supplies the engine tests with files, images and meshes whose contents are known exactly. A
 * TestFiles object routes the engine's file reading to an in-memory map and then to the data
 * folder, so it has to exist before anything is loaded by path. The image writers assemble BMP and
 * TGA bytes by hand, and SDL2_image's reading of a file serves as the reference for other readers.
 * Quads and boxes become parts, which BuildMesh packs into one shared vertex and index buffer,
 * giving each part its own surface and submesh.
 */
#include "SceneTestSupport.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace scenetest {

namespace {

// The closing slash is needed because the requested path is appended directly.
const std::string kEngineData = std::string(RAILUX_SOURCE_DIR) + "/data/bundle/Data/Vision/Samples/Engine/Railux1.2/";

// Low byte first, as BMP and TGA store numbers whatever the machine: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(Bytes& b, unsigned v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

// File header and BITMAPINFOHEADER of a bottom-up BMP.
Bytes BmpHeaders(int width, int height, int bits, unsigned compression, unsigned paletteEntries, unsigned dataSize)
{
    Bytes b = {'B', 'M'};
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry: 54 without a palette, 62 with two entries.
    const unsigned offset = 14 + 40 + paletteEntries * 4;
    Put32(b, offset + dataSize);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<unsigned>(width));
    // A positive height declares the rows bottom-up, so the pixel data has to begin with the last
    // row.
    Put32(b, static_cast<unsigned>(height));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bits));
    Put32(b, compression);
    Put32(b, dataSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, paletteEntries);
    Put32(b, 0);
    return b;
}

}  // namespace

// The reader captures this, so the object must stay where it is while installed. Use one at a
// time: a second replaces the first one's reader, and destroying either removes whichever is
// installed.
TestFiles::TestFiles()
{
    VisFileReader::SetFileReader([this](const char* path, std::vector<unsigned char>& bytes) {
        // Counted before the lookup, so requests for files that do not exist count too. The tests
        // of remembered failures depend on that.
        ++reads[path];
        // The match is exact, including case and slash direction, so Trees\Leaf.BMP and
        // trees\leaf.bmp are two files here.
        if (auto file = files.find(path); file != files.end())
        {
            bytes = file->second;
            return true;
        }
        std::string relative = path;
        // Slashes are changed for the disk lookup alone; the read count stays under the path as it
        // was asked for.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        std::ifstream in(kEngineData + relative, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    });
}

TestFiles::~TestFiles()
{
    // The reader points into this object and would dangle after it is gone.
    VisFileReader::SetFileReader(nullptr);
    // Ending the world also forgets remembered texture failures, so they do not reach the next
    // test.
    Vision::DeInitWorld();
}

int TestFiles::ReadCount(const std::string& path) const
{
    // find leaves the map unchanged, where operator[] would insert an entry and is not available
    // in a const method. A path never asked for gives 0.
    const auto entry = reads.find(path);
    return entry == reads.end() ? 0 : entry->second;
}

Bytes SolidBmp(int width, int height, Rgba colour)
{
    return PixelBmp(width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, colour));
}

Bytes PixelBmp(int width, int height, const std::vector<Rgba>& pixels)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 4 needs exactly 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    Bytes b = BmpHeaders(width, height, 24, 0, 0, static_cast<unsigned>(rowBytes * height));
    for (int y = height - 1; y >= 0; --y)  // bottom row first
    {
        for (int x = 0; x < width; ++x)
        {
            const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
            b.insert(b.end(), {p.b, p.g, p.r});
        }
        // Adds the 0 to 3 padding bytes. Without them a decoder would read each following row from
        // a shifted position.
        b.insert(b.end(), static_cast<std::size_t>(rowBytes - width * 3), 0);
    }
    return b;
}

Bytes SolidRle8Bmp(Rgba colour)
{
    // Per row: a run of 2 pixels of palette entry 1, end of line; then end of bitmap.
    const Bytes data = {2, 1, 0, 0, 2, 1, 0, 0, 0, 1};
    // 8 bits per pixel with compression 1 is the run-length form. Two palette entries put the data
    // at byte 62, and its 10 bytes make a file of 72.
    Bytes b = BmpHeaders(2, 2, 8, 1, 2, static_cast<unsigned>(data.size()));
    // Palette entries are blue, green, red and a reserved zero. Entry 0 is black and no run uses
    // it, so black pixels in a result would point to a decoding error.
    b.insert(b.end(), {0, 0, 0, 0, colour.b, colour.g, colour.r, 0});
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes SolidTga(int width, int height, Rgba colour)
{
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // no id, no colour map, true colour
    Put16(b, static_cast<unsigned>(width));
    Put16(b, static_cast<unsigned>(height));
    b.push_back(24);    // bits per pixel
    b.push_back(0x20);  // top-left origin
    for (int i = 0; i < width * height; ++i)
        b.insert(b.end(), {colour.b, colour.g, colour.r});
    return b;
}

Bytes Patched(Bytes file, std::size_t at, const std::vector<std::uint8_t>& values)
{
    // The file grows but is never cut, and a gap is filled with zeros: writing 2 values at 12 into
    // a 10-byte file gives 14 bytes, with 10 and 11 zero. The file came in by value, so the
    // caller's copy stays unchanged.
    if (file.size() < at + values.size())
        file.resize(at + values.size());
    std::copy(values.begin(), values.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

bool DecodeWithPlatform(const Bytes& file, const char* type, int& width, int& height, Bytes& pixels)
{
    // SDL reads straight from the vector without copying it, so file has to outlive the decoding.
    // The 1 in the next call makes SDL2_image close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, type);
    if (!decoded)
        return false;
    // RGBA32 names the byte order red, green, blue, alpha in memory on either endianness, so the
    // result can be compared byte by byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // A surface row may be longer than width * 4 bytes, so the rows are copied one by one to pack
    // them without gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, width * 4);
    SDL_FreeSurface(rgba);
    return true;
}

void ExpectReadAsThePlatformDoes(const Bytes& file, const char* type, ImageReader read)
{
    int expectedWidth = 0, expectedHeight = 0, width = 0, height = 0;
    Bytes expected, pixels;
    // A fatal failure returns from this helper, not from the calling test. A caller that must stop
    // as well has to check HasFatalFailure.
    ASSERT_TRUE(DecodeWithPlatform(file, type, expectedWidth, expectedHeight, expected));
    ASSERT_TRUE(read(file.data(), file.size(), 8192, width, height, pixels));
    // The sides are compared separately because the byte count cannot tell them apart: 2 x 3 and 3
    // x 2 pixels both take 24 bytes.
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    ASSERT_EQ(pixels, expected);
}

void ApplyMaterial(VisSurface_cl& surface, const Material& material)
{
    surface.SetTexture(VTT_Diffuse, material.texture);
    surface.SetAuxiliaryTextureCount(3);
    surface.SetAuxiliaryTexture(VAUX_BRIGHTNESS, VisionTextureManager::GetPlainWhiteTexture());
    surface.SetLightingMode(VIS_LIGHTING_FULLBRIGHT);
    // Translucency is tested first: alpha 128 gives 0 even with the alpha test on. From alpha 252
    // up, the key is 5 with the alpha test and 10 without.
    surface.SetSortingKey(material.colour[3] <= 251 ? 0 : material.alphaTest ? 5 : 10);
    std::string tags;
    if (material.texture)
        tags += "ZMATERIAL_TEXTURE;";
    if (material.alphaTest)
        tags += "ZMATERIAL_ALPHATEST;";
    VTechniqueConfig config;
    config.SetRequiredTags(tags.c_str());
    config.SetExcludedTags(nullptr);
    // If the library cannot be loaded it is null, and CreateTechnique then gives null too. A
    // TestFiles should therefore be alive when materials are applied.
    surface.SetTechnique(VisShaderFXLibManager_cl::CreateTechnique(
        "Shader", "", &config, 0, VisShaderFXLibManager_cl::LoadShaderLibrary("Shaders\\DefaultMesh", 0)));
}

namespace {

// One submesh per group of vertices: groups[i] vertices with indices[i].
struct Part
{
    std::vector<VisMeshVertex_t> vertices;
    std::vector<std::uint16_t> indices;  // relative to the part's first vertex
    Material material;
};

VisStaticMesh_cl* BuildMesh(const std::vector<Part>& parts)
{
    int vertexCount = 0, indexCount = 0;
    for (const Part& part : parts)
    {
        vertexCount += static_cast<int>(part.vertices.size());
        indexCount += static_cast<int>(part.indices.size());
    }
    // The buffer's size is fixed here and all parts share it, which is why the counts are summed
    // beforehand.
    auto* buffer = new VisMeshBuffer_cl(vertexCount, indexCount);
    VisMeshVertex_t* vertices = buffer->LockVertices();
    std::uint16_t* indices = buffer->LockIndices();
    hkvAlignedBBox box;
    auto* mesh = new VisStaticMesh_cl();
    mesh->SetMeshBuffer(buffer);
    mesh->UpdateStreamMask();
    mesh->SetSurfaceCount(static_cast<int>(parts.size()));
    mesh->AllocateSubmeshes(static_cast<int>(parts.size()));
    int vertexBase = 0, indexBase = 0;
    for (std::size_t p = 0; p < parts.size(); ++p)
    {
        const Part& part = parts[p];
        // Each vertex is taken by value, so the material's colour replaces the white set by Vertex
        // without touching the part.
        for (VisMeshVertex_t v : part.vertices)
        {
            std::copy(part.material.colour, part.material.colour + 4, v.color);
            box.expandToInclude({v.pos[0], v.pos[1], v.pos[2]});
            vertices[vertexBase++] = v;
        }
        // vertexBase has already moved past this part, so its size is taken off again. For the
        // second of two quads, index 2 becomes 2 + 8 - 4 = 6. Indices are 16 bits wide, so a mesh
        // may hold at most 65536 vertices.
        for (std::uint16_t i : part.indices)
            indices[indexBase++] = static_cast<std::uint16_t>(i + vertexBase - part.vertices.size());
        ApplyMaterial(*mesh->GetSurface(static_cast<int>(p)), part.material);
    }
    buffer->UnlockVertices();
    buffer->UnlockIndices();
    mesh->SetBoundingBox(box);
    // Walks the parts again from zero in the same order as the filling, so the ranges match what
    // was written. A second quad gets indices from 6 and vertices from 4.
    vertexBase = indexBase = 0;
    for (std::size_t p = 0; p < parts.size(); ++p)
    {
        VisStaticSubmesh_cl* submesh = mesh->GetSubmesh(static_cast<int>(p));
        submesh->SetSurface(mesh->GetSurface(static_cast<int>(p)));
        submesh->SetSurfaceIndex(static_cast<int>(p));
        submesh->SetRenderRange(indexBase, static_cast<int>(parts[p].indices.size()));
        submesh->SetRenderVertexRange(vertexBase, static_cast<int>(parts[p].vertices.size()));
        // Every submesh gets the box of the whole mesh, not one of its own.
        submesh->SetBoundingBox(box);
        vertexBase += static_cast<int>(parts[p].vertices.size());
        indexBase += static_cast<int>(parts[p].indices.size());
    }
    return mesh;
}

VisMeshVertex_t Vertex(float x, float y, float z, float u, float v)
{
    // The same coordinates go into both pairs, so a second texture would be mapped like the first.
    return VisMeshVertex_t{{x, y, z}, {u, v, u, v}, {255, 255, 255, 255}};
}

}  // namespace

VisStaticMesh_cl* BuildQuadMesh(const std::vector<Quad>& quads)
{
    std::vector<Part> parts;
    for (const Quad& q : quads)
    {
        const hkvVec3 corners[4] = {q.corner, q.corner + q.u, q.corner + q.u + q.v, q.corner + q.v};
        // The second coordinate falls from 1 at the corner to 0 at corner + v.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Part part{{}, {0, 1, 2, 0, 2, 3}, q.material};  // counter-clockwise seen from the front
        for (int i = 0; i < 4; ++i)
            part.vertices.push_back(Vertex(corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1]));
        parts.push_back(part);
    }
    return BuildMesh(parts);
}

Quad Floor(float x0, float y0, float x1, float y1, float z, const Material& material)
{
    // u runs along x and v along y, so u x v points up as long as x0 < x1 and y0 < y1. Swapping
    // one of the pairs would turn the quad face down.
    return {{x0, y0, z}, {x1 - x0, 0, 0}, {0, y1 - y0, 0}, material};
}

VisStaticMesh_cl* BuildBoxMesh(const hkvVec3& lo, const hkvVec3& hi, const Material& material)
{
    // Eight corners are shared by all six faces, so the box takes 36 indices but cannot have
    // texture coordinates per face; they are all 0. Each component of lo has to be below that of
    // hi, since swapping one would turn the faces inward.
    Part part{{}, {}, material};
    for (int i = 0; i < 8; ++i)
        part.vertices.push_back(Vertex((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 0, 0));
    // Corner i has bit 0 = x high, bit 1 = y high, bit 2 = z high; each face
    // counter-clockwise seen from outside.
    part.indices = {0, 2, 3, 0, 3, 1,   // bottom (-z)
                    4, 5, 7, 4, 7, 6,   // top (+z)
                    0, 1, 5, 0, 5, 4,   // front (-y)
                    2, 6, 7, 2, 7, 3,   // back (+y)
                    0, 4, 6, 0, 6, 2,   // left (-x)
                    1, 3, 7, 1, 7, 5};  // right (+x)
    return BuildMesh({part});
}

VisStaticMeshInstance_cl* PlaceShown(VisStaticMesh_cl* mesh, const hkvMat4& transform)
{
    VisStaticMeshInstance_cl* instance = mesh->CreateInstance(transform);
    instance->AssignToZones();
    return instance;
}

hkvMat4 Translation(float x, float y, float z)
{
    hkvMat4 m;
    m.setTranslation({x, y, z});
    return m;
}

}  // namespace scenetest
