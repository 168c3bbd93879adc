// Helpers of the engine scene and render tests: a file reader over in-memory
// files and the source bundle, tiny images written by hand, and meshes built
// the way the game's mesh builders build them.
#pragma once

#include "engine/scene/VisionScene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scenetest {

using Bytes = std::vector<unsigned char>;

// Installs a reader that serves the files added here first, then the
// engine data folder of the source bundle ('\' read as '/'). Uninstalls it
// and de-initialises the world on destruction.
class TestFiles
{
public:
    TestFiles();
    ~TestFiles();
    void Add(const std::string& path, Bytes bytes) { files[path] = std::move(bytes); }
    int ReadCount(const std::string& path) const;

private:
    std::map<std::string, Bytes> files;   // in-memory files by exact path
    std::map<std::string, int> reads;     // reads by path
};

struct Rgba
{
    std::uint8_t r, g, b, a;
};

// An uncompressed 24-bit BMP of width x height pixels, all of one colour.
Bytes SolidBmp(int width, int height, Rgba colour);
// An uncompressed 24-bit BMP of width x height pixels (alpha ignored), the
// top row first.
Bytes PixelBmp(int width, int height, const std::vector<Rgba>& pixels);
// A 2 x 2 BMP in 8-bit run-length encoding, all of one colour.
Bytes SolidRle8Bmp(Rgba colour);
// An uncompressed 24-bit TGA (no magic number) of one colour.
Bytes SolidTga(int width, int height, Rgba colour);

// file with values written from byte at on (the file grown as needed).
Bytes Patched(Bytes file, std::size_t at, const std::vector<std::uint8_t>& values);

// What the platform's image decoder makes of a file of the type ("BMP",
// "GIF", ...), as RGBA rows: the reference our own image readers match.
// False when it decodes nothing.
bool DecodeWithPlatform(const Bytes& file, const char* type, int& width, int& height, Bytes& pixels);
// One of our image readers (bytes, count, largest side, width, height, RGBA).
using ImageReader = bool (*)(const std::uint8_t*, std::size_t, int, int&, int&, std::vector<std::uint8_t>&);
// Fails fatally unless read gives file what the platform decoder gives it.
void ExpectReadAsThePlatformDoes(const Bytes& file, const char* type, ImageReader read);

// One material of a test mesh.
struct Material
{
    VTextureObject* texture = nullptr;  // diffuse, or null
    std::uint8_t colour[4] = {255, 255, 255, 255};  // vertex colour, red first
    bool alphaTest = false;             // asks for the alpha-test technique
};

// The material rules of the game's mesh builders for one surface: diffuse,
// three auxiliary slots (slot 2 plain white), full bright, sort key and the
// technique from the tags of the default shader library.
void ApplyMaterial(VisSurface_cl& surface, const Material& material);

// A mesh of quads, one submesh per quad: corner, corner + u, corner + u + v,
// corner + v, facing along u x v, texture coordinates 0 to 1.
struct Quad
{
    hkvVec3 corner, u, v;  // m
    Material material;
};
// A quad facing up from (x0, y0) to (x1, y1) at height z.
Quad Floor(float x0, float y0, float x1, float y1, float z, const Material& material = {});
VisStaticMesh_cl* BuildQuadMesh(const std::vector<Quad>& quads);
// An axis-aligned box from lo to hi with all six faces facing out, one material.
VisStaticMesh_cl* BuildBoxMesh(const hkvVec3& lo, const hkvVec3& hi, const Material& material);

// A shown instance at the transform, with open clip distances.
VisStaticMeshInstance_cl* PlaceShown(VisStaticMesh_cl* mesh, const hkvMat4& transform = hkvMat4());
hkvMat4 Translation(float x, float y, float z);

}  // namespace scenetest
