// The assembly of builders into one engine mesh: material groups and their
// surfaces, the change of axes and winding, sort keys and shader tags, the
// texture paths, and the vertex limit.
#include "BveObjectFiles.h"
#include "BveObjectTestSupport.h"

#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisionTextureManager.h"
#include "engine/scene/VisWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A 1 x 1 BMP of one grey.
Bytes OnePixelBmp() { return Bmp24(1, 1, {{128, 128, 128}}); }

// Serves the engine data of the source bundle and one-pixel images for the
// names in `present`, and records every path asked for.
class BveAssembly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages left by an earlier test would break the checks that expect an empty or exact
        // log.
        LogManager::Instance().Clear();
        // The callback captures the fixture, so TearDown has to take it off before the fixture is
        // destroyed.
        VisFileReader::SetFileReader([this](const char* path, Bytes& bytes) {
            // Recorded before the lookup, so a path that fails to load is listed as well; the
            // missing-texture test relies on this.
            requested.push_back(path);
            std::string name = path;
            // Only the copy used for the disk lookup gets forward slashes. The lookup in `present`
            // uses the path exactly as the engine passed it, so its entries need the same
            // backslashes and the same case.
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c == '\\' ? '/' : c; });
            if (present.count(path))
            {
                bytes = OnePixelBmp();
                return true;
            }
            // Any path that is not a listed image is tried in the source bundle, which lets
            // BuildMesh find real engine data there. If it is not there either, the read fails
            // like a missing file.
            std::ifstream in(std::string(RAILUX_SOURCE_DIR) + "/data/bundle/Data/Vision/Samples/Engine/Railux1.2/" +
                                 name,
                             std::ios::binary);
            if (!in)
                return false;
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return true;
        });
        // The mesh file lies directly in the object folder, so its sub-folder part is empty and
        // the stored texture names begin with a single backslash.
        parser.SetObjectFolder("railway\\object\\tree");
        parser.BeginMeshFile("railway\\object\\tree\\a.csv");
    }
    void TearDown() override
    {
        Vision::DeInitWorld();  // the meshes and textures built here
        // The callback holds a pointer to this fixture; a read after the test would otherwise go
        // through a dead object.
        VisFileReader::SetFileReader(nullptr);
        LogManager::Instance().Clear();
    }

    // Feeds the lines as CSV commands to the fixture's parser. Calls add up: each one continues
    // with the builders left by the one before.
    void Run(const std::vector<const char*>& lines)
    {
        for (const char* line : lines)
            parser.ParseCommand(String(line), false);
    }

    std::set<std::string> present;       // image paths that load
    std::vector<std::string> requested;  // every path the engine read
    CBveObjectParser parser;
};

// A triangle builder with the given material lines after its faces.
std::vector<const char*> Triangle(std::vector<const char*> material)
{
    // The face indices count from the builder's own first vertex, so the same lines can be fed
    // twice and give two separate triangles. The material lines come last and act on the builder
    // just created.
    std::vector<const char*> lines = {"CreateMeshBuilder", "AddVertex, 0, 0, 0", "AddVertex, 1, 0, 0",
                                      "AddVertex, 0, 1, 0", "AddFace, 0, 1, 2"};
    lines.insert(lines.end(), material.begin(), material.end());
    return lines;
}

TEST_F(BveAssembly, AxesSwapAndTrianglesTurn)
{
    // The cube brings 8 vertices and 12 triangles, the second builder 3 vertices and one triangle:
    // 8 + 3 = 11 vertices and 36 + 3 = 39 indices.
    Run({"Cube, 1", "CreateMeshBuilder", "AddVertex, 1, 2, 3", "AddVertex, 0, 0, 0", "AddVertex, 0, 0, 1",
         "AddFace, 0, 1, 2", "SetTextureCoordinates, 0, 0.25, 0.5, 0.75, 1", "SetColor, 10, 20, 30"});
    VisStaticMesh_cl* mesh = parser.BuildMesh();
    ASSERT_NE(mesh, nullptr);
    const VisMeshBuffer_cl* buffer = mesh->GetMeshBuffer();
    ASSERT_EQ(buffer->GetVertexCount(), 11);
    ASSERT_EQ(buffer->GetIndexCount(), 39);
    // Vertex 8 is the first one after the cube's 0 to 7, the only vertex given texture
    // coordinates.
    const VisMeshVertex_t& v = buffer->GetVertices()[8];
    // Y and z change places: (1, 2, 3) in the file becomes (1, 3, 2) in the mesh.
    EXPECT_EQ(std::vector<float>(v.pos, v.pos + 3), (std::vector<float>{1, 3, 2}));
    EXPECT_EQ(std::vector<float>(v.texCoord, v.texCoord + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(std::vector<int>(v.color, v.color + 4), (std::vector<int>{10, 20, 30, 255}));
    // The cube's first triangle (0, 1, 2) and the second builder's (0, 1, 2),
    // whose vertices start at 8.
    const std::vector<std::uint16_t>& indices = buffer->GetIndices();
    // Exchanging two axes mirrors the shape, so the last two indices of each triangle are
    // exchanged too; otherwise its front would face the other way.
    EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + 3), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(std::vector<int>(indices.end() - 3, indices.end()), (std::vector<int>{8, 10, 9}));
    // The cube spans -1 to 1 on each axis. The swapped vertex (1, 3, 2) raises the upper y to 3
    // and the upper z to 2, so the box is taken after the change of axes.
    EXPECT_TRUE(mesh->GetBoundingBox() == hkvAlignedBBox({-1, -1, -1}, {1, 3, 2}));
    // The colours differ only in red, green and blue: one group.
    EXPECT_EQ(mesh->GetSubmeshCount(), 1);
    // The cube has no SetColor and stays opaque white: builders merged into one group still keep
    // their own vertex colours.
    EXPECT_EQ(std::vector<int>(buffer->GetVertices()[0].color, buffer->GetVertices()[0].color + 4),
              (std::vector<int>{255, 255, 255, 255}));
}

// Feeds two triangle builders per case and checks how many groups result. Groups stand in the
// order of their first builders, which is why an alpha-tested builder followed by a plain one
// gives 5, 10 and an opaque one followed by a translucent one gives 10, 0.
TEST_F(BveAssembly, BuildersGroupByTextureLightMapTranslucencyAndAlphaTest)
{
    present = {"railway\\object\\tree\\\\leaf.png", "railway\\object\\tree\\\\night.png",
               "railway\\object\\tree\\\\other.png"};
    struct SCase
    {
        const char* name;
        std::vector<const char*> first;   // material lines of the first builder
        std::vector<const char*> second;  // of the second
        // 10 is an opaque group, 5 an alpha-tested one and 0 a translucent one. The alpha rows fix
        // the border: 252 still joins a builder with 255, while 251 falls in with alpha 0.
        std::vector<int> sortKeys;        // one per expected group
    } cases[] = {
        {"texture names ignore case", {"LoadTexture, Leaf.png"}, {"LoadTexture, leaf.png"}, {10}},
        {"translucent and opaque", {"LoadTexture, leaf.png"}, {"LoadTexture, leaf.png", "SetColor, 1, 1, 1, 128"}, {10, 0}},
        {"dark textures take no part", {"LoadTexture, leaf.png, night.png"}, {"LoadTexture, leaf.png, other.png"}, {10}},
        {"alpha 252 is opaque", {"SetColor, 1, 2, 3, 252"}, {}, {10}},
        {"alpha 251 is translucent", {"SetColor, 1, 2, 3, 251"}, {"SetColor, 9, 9, 9, 0"}, {0}},
        {"alpha test", {"SetDecalTransparentColor, 0, 0, 255"}, {}, {5, 10}},
        {"transparent colour values take no part", {"SetDecalTransparentColor, 0, 0, 255"},
         {"SetDecalTransparentColor, 1, 1, 1"}, {5}},
        {"light maps", {"LoadLightMap, a.png"}, {"LoadLightMap, b.png"}, {10, 10}},
        {"textures", {"LoadTexture, leaf.png"}, {"LoadTexture, other.png"}, {10, 10}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Builders pile up in a parser, so each case needs its own.
        CBveObjectParser fresh;
        fresh.SetObjectFolder("railway\\object\\tree");
        fresh.BeginMeshFile("railway\\object\\tree\\a.csv");
        for (const auto* lines : {&c.first, &c.second})
            for (const char* line : Triangle(*lines))
                fresh.ParseCommand(String(line), false);
        VisStaticMesh_cl* mesh = fresh.BuildMesh();
        ASSERT_NE(mesh, nullptr);
        // Both counts must hold before the loop, which indexes sortKeys by submesh.
        ASSERT_EQ(mesh->GetSubmeshCount(), static_cast<int>(c.sortKeys.size()));
        ASSERT_EQ(mesh->GetSurfaceCount(), static_cast<int>(c.sortKeys.size()));
        for (int g = 0; g < mesh->GetSubmeshCount(); ++g)
        {
            SCOPED_TRACE(g);
            EXPECT_EQ(mesh->GetSurface(g)->GetSortingKey(), c.sortKeys[g]);
            // Groups, submeshes and surfaces share one numbering: submesh g uses surface g.
            EXPECT_EQ(mesh->GetSubmesh(g)->GetSurface(), mesh->GetSurface(g));
            EXPECT_EQ(mesh->GetSubmesh(g)->GetSurfaceIndex(), g);
        }
    }
}

TEST_F(BveAssembly, SubmeshesCoverTheirGroupsAndTheWholeBox)
{
    // Builders 0 and 2 share a group, 1 is translucent.
    Run(Triangle({}));
    // Alpha 100 makes the cube translucent and puts it in a group of its own between the two
    // triangles.
    Run({"Cube, 1", "SetColor, 255, 255, 255, 100"});
    Run(Triangle({}));
    VisStaticMesh_cl* mesh = parser.BuildMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetSubmeshCount(), 2);
    const VisStaticSubmesh_cl* opaque = mesh->GetSubmesh(0);
    const VisStaticSubmesh_cl* blended = mesh->GetSubmesh(1);
    // Vertices and indices are laid out group by group, not in file order. The two triangles fill
    // vertices 0 to 5 and indices 0 to 5; the cube, though read second, starts at 6 in both and
    // adds 8 vertices and 36 indices.
    EXPECT_EQ(opaque->GetFirstIndex(), 0);
    EXPECT_EQ(opaque->GetIndexCount(), 6);
    EXPECT_EQ(opaque->GetFirstVertex(), 0);
    EXPECT_EQ(opaque->GetVertexCount(), 6);
    EXPECT_EQ(blended->GetFirstIndex(), 6);
    EXPECT_EQ(blended->GetIndexCount(), 36);
    EXPECT_EQ(blended->GetFirstVertex(), 6);
    EXPECT_EQ(blended->GetVertexCount(), 8);
    // Each submesh carries the box of the whole mesh, not a tight one: the triangles alone would
    // not reach the cube's -1.
    EXPECT_TRUE(opaque->GetBoundingBox() == mesh->GetBoundingBox());
    EXPECT_TRUE(blended->GetBoundingBox() == mesh->GetBoundingBox());
    // The second triangle builder follows the first inside its group.
    const std::vector<std::uint16_t>& indices = mesh->GetMeshBuffer()->GetIndices();
    // Its vertices start at 3, so the turned triangle (0, 2, 1) becomes (3, 5, 4).
    EXPECT_EQ(std::vector<int>(indices.begin() + 3, indices.begin() + 6), (std::vector<int>{3, 5, 4}));
    // The cube's first index is its own vertex 0, moved by the 6 vertices of the group before it.
    EXPECT_EQ(indices[6], 6);
}

TEST_F(BveAssembly, TexturesLoadBelowTheObjectFolderAndPickTheTags)
{
    present = {"railway\\object\\tree\\\\leaf.png", "railway\\object\\tree\\\\lm.png"};
    // The stored names begin with the file's sub-folder and a "\", so the
    // paths hold two backslashes after the object's folder.
    const char* const leaf = "railway\\object\\tree\\\\leaf.png";
    const char* const lightMap = "railway\\object\\tree\\\\lm.png";
    struct SCase
    {
        const char* name;
        std::vector<const char*> material;
        const char* diffuse;            // file of the diffuse texture, "" for none
        const char* dark;               // of auxiliary slot 1
        const char* lightMap;           // of auxiliary slot 0
        // Compared as a whole list, so the order of the tags counts as well. A texture that failed
        // to load adds no tag.
        std::vector<std::string> tags;  // tags of the chosen technique
    } cases[] = {
        {"plain", {}, "", "", "", {}},
        {"day texture", {"LoadTexture, leaf.png"}, leaf, "", "", {"ZMATERIAL_TEXTURE"}},
        {"missing texture", {"LoadTexture, gone.png"}, "", "", "", {}},
        {"dark texture", {"LoadTexture, gone.png, Leaf.png"}, "", leaf, "", {"ZMATERIAL_DARKTEXTURE"}},
        {"alpha test", {"LoadTexture, leaf.png", "SetDecalTransparentColor, 0, 0, 0"}, leaf, "", "",
         {"ZMATERIAL_TEXTURE", "ZMATERIAL_ALPHATEST"}},
        {"light map", {"LoadLightMap, lm.png"}, "", "", lightMap, {"ZMATERIAL_LIGHTMAP"}},
    };
    // An empty slot reads as "", which lets one comparison cover both a loaded and a missing
    // texture.
    auto fileOf = [](VTextureObject* texture) { return std::string(texture ? texture->GetFilename() : ""); };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBveObjectParser fresh;
        fresh.SetObjectFolder("railway\\object\\tree");
        fresh.BeginMeshFile("railway\\object\\tree\\a.csv");
        for (const char* line : Triangle(c.material))
            fresh.ParseCommand(String(line), false);
        VisStaticMesh_cl* mesh = fresh.BuildMesh();
        ASSERT_NE(mesh, nullptr);
        VisSurface_cl* surface = mesh->GetSurface(0);
        EXPECT_EQ(fileOf(surface->GetTexture(VTT_Diffuse)), c.diffuse);
        // Stops the case before the three slots are read if the surface has another number of
        // them.
        ASSERT_EQ(surface->GetAuxiliaryTextureCount(), 3);
        EXPECT_EQ(fileOf(surface->GetAuxiliaryTexture(VAUX_DARK)), c.dark);
        EXPECT_EQ(fileOf(surface->GetAuxiliaryTexture(VAUX_LIGHTMAP)), c.lightMap);
        // The brightness slot is filled with plain white in every case, whatever the builder's
        // material.
        EXPECT_EQ(surface->GetAuxiliaryTexture(VAUX_BRIGHTNESS), VisionTextureManager::GetPlainWhiteTexture());
        EXPECT_EQ(surface->GetLightingMode(), 0);
        ASSERT_NE(surface->GetTechnique(), nullptr);
        EXPECT_EQ(surface->GetTechnique()->GetTags(), c.tags);
    }
    // Shows that the missing file was really asked for, so the empty slot comes from a failed load
    // and not from a skipped one. The list covers all the cases above.
    EXPECT_NE(std::find(requested.begin(), requested.end(), "railway\\object\\tree\\\\gone.png"), requested.end());
    // No message for textures that do not load.
    EXPECT_TRUE(LoggedTexts().empty());
}

TEST_F(BveAssembly, NoMeshWithoutVerticesAndFaces)
{
    // BuildMesh gives null when either vertices or faces are lacking. AddVertex without numbers
    // still adds a vertex, and a cylinder of two sides yields a builder with no geometry.
    struct SCase
    {
        const char* name;
        std::vector<const char*> lines;
    } cases[] = {
        {"no builder", {}},
        {"vertices without faces", {"CreateMeshBuilder", "AddVertex", "AddVertex", "AddVertex"}},
        {"empty builders", {"CreateMeshBuilder", "CreateMeshBuilder", "Cylinder, 2, 1, 1, 1"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBveObjectParser fresh;
        for (const char* line : c.lines)
            fresh.ParseCommand(String(line), false);
        EXPECT_EQ(fresh.BuildMesh(), nullptr);
    }
}

TEST_F(BveAssembly, AnEmptyBuilderMayFormAnEmptySubmesh)
{
    // The degenerate cylinder leaves an empty opaque builder. Alpha 10 keeps the triangle out of
    // its group; an opaque triangle would join it and leave one submesh instead of two.
    Run({"Cylinder, 2, 1, 1, 1"});
    Run(Triangle({"SetColor, 255, 255, 255, 10"}));
    VisStaticMesh_cl* mesh = parser.BuildMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetSubmeshCount(), 2);
    EXPECT_EQ(mesh->GetSubmesh(0)->GetIndexCount(), 0);
    EXPECT_EQ(mesh->GetSubmesh(1)->GetIndexCount(), 3);
}

TEST_F(BveAssembly, ABuilderPastTheVertexLimitIsDroppedAndEndsTheReading)
{
    // 65534 vertices, then a cube that would pass 65535; what follows is not
    // read (the unknown command would be reported, the vertex would fit).
    BveObjectFiles files({{"Big.csv", "Cylinder, 32767, 1, 1, 1\nCube, 1\nNoSuchCommand\nCreateMeshBuilder\n"
                                      "AddVertex, 0, 0, 0\n"}});
    CBveObjectParser big;
    ASSERT_TRUE(big.ReadFiles("Big.csv"));
    // The cylinder and the cube each count as one entry, but CreateMeshBuilder after them was not
    // reached, or there would be three.
    EXPECT_EQ(big.GetMeshes().GetCount(), 2);
    VisStaticMesh_cl* mesh = big.BuildMesh();
    ASSERT_NE(mesh, nullptr);
    // A cylinder of n sides has 2n vertices: 2 x 32767 = 65534. The cube's 8 would make 65542, so
    // none of them is in the mesh.
    EXPECT_EQ(mesh->GetMeshBuffer()->GetVertexCount(), 65534);
    // The wall takes two triangles per side, 65534 in all, and each of the two caps is a fan of
    // 32767 - 2 = 32765 triangles.
    EXPECT_EQ(mesh->GetMeshBuffer()->GetIndexCount(), 3 * (65534 + 2 * 32765));
    // With 16-bit indices so close to their range, a wrapped or leftover cube index would show up
    // here as a value past the last vertex.
    for (std::uint16_t index : mesh->GetMeshBuffer()->GetIndices())
        ASSERT_LT(index, 65534);
    // Exactly one message: the unknown command after the cube would have added a second.
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"big.csv|0|Too many vertices."}));
}

}  // namespace
