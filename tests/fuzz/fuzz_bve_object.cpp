// Fuzzes the BVE object reader. The first byte picks the syntax (CSV, B3D or
// an animated list); the rest is the file, read from memory. Builders that
// come out are assembled into an engine mesh, which is released again.
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "formats/bve/CBveObjectParser.h"
#include "world/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const paths[] = {"fuzz\\object.csv", "fuzz\\object.b3d", "fuzz\\object.animated"};
    if (size == 0)
        return 0;
    const int syntax = data[0] % 3;
    CBveObjectParser parser;
    parser.SetObjectFolder("fuzz");
    parser.BeginMeshFile(paths[syntax]);
    if (!parser.OpenStream(paths[syntax], IVFileInStream::FromBytes(std::vector<unsigned char>(data + 1, data + size))))
        return 0;
    if (syntax == 2)
        parser.ParseAnimatedList();
    else
        parser.ParseCommands(syntax == 1);
    if (VisStaticMesh_cl* mesh = parser.BuildMesh())
        mesh->Release();
    // The textures the mesh asked for stay with the scene manager and the world.
    SceneManager::Instance().Unload();
    LogManager::Instance().Clear();
    return 0;
}
