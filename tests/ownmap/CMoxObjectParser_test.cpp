// The own binary mesh reader: its file layout, the engine mesh it builds, its
// messages, and the checks on counts and indices read from the file.
#include "OwnMapTestSupport.h"

#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisionTextureManager.h"
#include "world/Object.h"

namespace {

// gtest builds a fresh fixture for each test, so object starts empty in every TEST_F but is shared
// by all rows of a loop inside one test. Loops whose rows build meshes therefore clear it
// themselves.
class MoxObjectTest : public OwnFormatTest
{
protected:
    // Loads bytes written as "mesh.moxo" into object; returns Load's result.
    bool LoadBytes(const std::string& bytes)
    {
        // Write also mounts the folder again, so the load that follows sees the new bytes and not
        // a cached listing.
        Write("mesh.moxo", bytes);
        CMoxObjectParser reader;
        return reader.Load("mesh.moxo", &object);
    }
    // Gives null when there is no mesh at i. The tests use the result without a check, so they
    // assert GetMeshCount first.
    VisStaticMesh_cl* Mesh(int i) { return object.GetMesh(i) ? object.GetMesh(i)->GetEngineMesh() : nullptr; }

    CObject object;
};

// Only a missing file or a wrong magic makes Load return false. A mesh without a material, or a
// material without vertices, loads with true and no message but adds no mesh.
TEST_F(MoxObjectTest, FailsOnlyWithoutFileOrMagic)
{
    struct Row
    {
        const char* name;
        bool write;
        std::string bytes;
        bool result;
        std::vector<SLogged> messages;
    } rows[] = {
        {"no file", false, "", false, {{0, "File does not exist."}}},
        {"short file", true, "MoxObj", false, {{0, "Version does not match."}}},
        {"other magic", true, "MoxObj11", false, {{0, "Version does not match."}}},
        {"magic only", true, "MoxObj10", true, {}},
        {"lower-case magic", true, "moxobj10", true, {}},
        {"mesh without material", true, CMoxoWriter().Magic().Token("<Mesh>").Token("Name").Text("a").bytes, true, {}},
        {"material without vertices", true, CMoxoWriter().Magic().Token("<Mesh>").Token("[Material]").Token("Color").U32(1).bytes, true, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetWorld();
        // The temporary folder lives for the whole test, and ResetWorld does not empty it. Without
        // this, a row that writes nothing would find the file of an earlier row.
        std::filesystem::remove(temp / "mesh.moxo");
        if (row.write)
            Write("mesh.moxo", row.bytes);
        CMoxObjectParser reader;
        // The capital M differs from the written name on purpose: the lookup has to ignore case
        // even where the disk does not.
        EXPECT_EQ(reader.Load("Mesh.moxo", &object), row.result);
        EXPECT_EQ(object.GetMeshCount(), 0);
        EXPECT_EQ(LoggedMessages(), row.messages);
        if (!row.messages.empty())
        {
            // The log files the message under the lower-case name although "Mesh.moxo" was asked
            // for. The row without a file expects this too, so the spelling cannot come from the
            // disk.
            EXPECT_STREQ(LogManager::Instance().GetFile(0).file.GetBuffer(), "mesh.moxo");
        }
    }
}

TEST_F(MoxObjectTest, SwapsAxesAndReversesWinding)
{
    CMoxoWriter file;
    file.Magic().Token("<Mesh>").Token("Name").Text("Door");
    file.Token("KeyFrames").U32(1);
    // One key frame is nine floats: translation 1 2 3, rotation 4 5 6, scale 7 8 9. The second and
    // third of each triple change places, so the translation is expected as (1, 3, 2).
    for (int i = 1; i <= 9; ++i)
        file.F32(static_cast<float>(i));
    file.Token("[Material]").Vertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).Triangles({0, 1, 2});
    // Three u, v pairs, one for each vertex. Only the first pair is non-zero, because only vertex
    // 0 is looked at below.
    file.Token("UV0").U32(3).F32(0.5f).F32(0.25f).F32(0).F32(0).F32(0).F32(0);
    file.Token("UV1").U32(3).F32(0.75f).F32(1).F32(0).F32(0).F32(0).F32(0);
    ASSERT_TRUE(LoadBytes(file.bytes));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    ASSERT_EQ(object.GetMeshCount(), 1);
    EXPECT_STREQ(object.GetMesh(0)->GetName().GetBuffer(), "Door");
    const auto& keys = object.GetMesh(0)->GetKeyFrames();
    ASSERT_EQ(keys.GetCount(), 1);
    EXPECT_EQ(keys[0].translation, hkvVec3(1, 3, 2));
    EXPECT_EQ(keys[0].rotation, hkvVec3(4, 6, 5));
    EXPECT_EQ(keys[0].scale, hkvVec3(7, 9, 8));

    VisMeshBuffer_cl* buffer = Mesh(0)->GetMeshBuffer();
    const VisMeshVertex_t& v = buffer->GetVertices()[0];
    EXPECT_EQ(hkvVec3(v.pos[0], v.pos[1], v.pos[2]), hkvVec3(1, 3, 2));
    // Both coordinate sets share one four-part field: UV0 fills the first two parts and UV1 the
    // last two.
    EXPECT_EQ(hkvVec4(v.texCoord[0], v.texCoord[1], v.texCoord[2], v.texCoord[3]), hkvVec4(0.5f, 0.25f, 0.75f, 1));
    // The file has no "Color" key, so the vertex falls back to opaque white.
    EXPECT_EQ(std::vector<int>(v.color, v.color + 4), (std::vector<int>{255, 255, 255, 255}));
    // Swapping two axes mirrors the mesh, which would turn every triangle's front to the back.
    // Reversing the corners from 0, 1, 2 to 0, 2, 1 undoes that.
    EXPECT_EQ(buffer->GetIndices(), (std::vector<uint16_t>{0, 2, 1}));
    EXPECT_EQ(Mesh(0)->GetBoundingBox(), hkvAlignedBBox(hkvVec3(1, 3, 2), hkvVec3(7, 9, 8)));
}

TEST_F(MoxObjectTest, TwoMeshesOfTwoMaterialsShareOneBufferEach)
{
    CMoxoWriter file;
    file.Magic();
    for (int mesh = 0; mesh < 2; ++mesh)
    {
        // Both meshes get the same bytes, so the second must give the same numbers as the first.
        // Indices or offsets that ran on from mesh to mesh would fail in the second pass.
        file.Token("<Mesh>").TriangleMaterial();
        file.Token("[Material]").Vertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}).Triangles({0, 1, 2, 0, 2, 3});
    }
    ASSERT_TRUE(LoadBytes(file.bytes));
    ASSERT_EQ(object.GetMeshCount(), 2);
    for (int mesh = 0; mesh < 2; ++mesh)
    {
        SCOPED_TRACE(mesh);
        VisStaticMesh_cl* engine = Mesh(mesh);
        ASSERT_EQ(engine->GetSubmeshCount(), 2);
        EXPECT_EQ(engine->GetSurfaceCount(), 2);
        // The second material's triangles 0 1 2 and 0 2 3 become 0 2 1 and 0 3 2 when reversed.
        // Adding the 3 vertices of the first material gives 3 5 4 and 3 6 5.
        EXPECT_EQ(engine->GetMeshBuffer()->GetIndices(), (std::vector<uint16_t>{0, 2, 1, 3, 5, 4, 3, 6, 5}));
        const VisStaticSubmesh_cl* second = engine->GetSubmesh(1);
        EXPECT_EQ(second->GetFirstIndex(), 3);
        EXPECT_EQ(second->GetIndexCount(), 6);
        EXPECT_EQ(second->GetFirstVertex(), 3);
        EXPECT_EQ(second->GetVertexCount(), 4);
        EXPECT_EQ(second->GetSurface(), engine->GetSurface(1));
        // Triangle and square both reach from 0 to 1 along the same two axes, so the boxes agree
        // whether they are taken per material or over the whole mesh.
        EXPECT_EQ(second->GetBoundingBox(), engine->GetBoundingBox());
    }
}

TEST_F(MoxObjectTest, MaterialRules)
{
    // Written once before the loop: the files stay in the folder, and each ResetWorld mounts it
    // again.
    Write("day.bmp", TinyBmp());
    Write("light.bmp", TinyBmp());
    struct Row
    {
        const char* name;
        // Written little-endian, so the highest byte comes last and is the alpha: 0xFC000000 is
        // black with alpha 252.
        uint32_t color;          // red, green, blue, alpha bytes
        bool transparent;        // a "Transparent" key
        const char* texture;     // "Texture" value, or null
        const char* lightMap;    // "LightMap" value, or null
        // Alpha decides first: 251 gives 0 even with a "Transparent" key. From 252 on the key
        // makes the difference, 5 with it and 10 without.
        int sortingKey;
        // The alpha test tag follows the "Transparent" key and not the alpha value. A texture that
        // cannot be found leaves out its tag and logs nothing.
        std::vector<std::string> tags;
    } rows[] = {
        {"alpha 252", 0xFC000000u, false, nullptr, nullptr, 10, {}},
        {"alpha 252 transparent", 0xFC000000u, true, nullptr, nullptr, 5, {"ZMATERIAL_ALPHATEST"}},
        {"alpha 251", 0xFB000000u, true, nullptr, nullptr, 0, {"ZMATERIAL_ALPHATEST"}},
        {"light map only", 0xFFFFFFFFu, false, nullptr, "light.bmp", 10, {"ZMATERIAL_LIGHTMAP"}},
        {"missing texture", 0xFFFFFFFFu, false, "none.bmp", nullptr, 10, {}},
        {"texture", 0xFFFFFFFFu, false, "Day.bmp", nullptr, 10, {"ZMATERIAL_TEXTURE"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetWorld();
        CMoxoWriter file;
        file.Magic().Token("<Mesh>").TriangleMaterial().Token("Color").U32(row.color);
        if (row.transparent)
            file.Token("Transparent").U8(1).U8(2).U8(3);
        if (row.texture)
            file.Token("Texture").Text(row.texture);
        if (row.lightMap)
            file.Token("LightMap").Text(row.lightMap);
        ASSERT_TRUE(LoadBytes(file.bytes));
        ASSERT_EQ(object.GetMeshCount(), 1);
        const VisSurface_cl* surface = Mesh(0)->GetSurface(0);
        EXPECT_EQ(surface->GetSortingKey(), row.sortingKey);
        EXPECT_EQ(surface->GetLightingMode(), 0);
        EXPECT_EQ(surface->GetAuxiliaryTextureCount(), 3);
        EXPECT_EQ(surface->GetAuxiliaryTexture(2), VisionTextureManager::GetPlainWhiteTexture());
        // Slot 0 holds the light map and stays null without one, while slot 2 is plain white in
        // every row.
        EXPECT_EQ(surface->GetAuxiliaryTexture(0) != nullptr, row.lightMap != nullptr);
        ASSERT_NE(surface->GetTechnique(), nullptr);
        EXPECT_EQ(surface->GetTechnique()->GetTags(), row.tags);
        EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
        object.Clear();
    }
}

TEST_F(MoxObjectTest, MessagesOfKeysOutOfPlace)
{
    struct Row
    {
        const char* name;
        // A "UV0" count is compared with the vertices read so far. Before any "Vertices" key that
        // number is 0, so a count of 0 passes silently and a count of 1 is reported.
        std::string tokens;  // after the magic
        int meshes;
        std::vector<SLogged> messages;
    } rows[] = {
        // The rejected key's payload, a length byte and "a", is then read as
        // a token of its own.
        {"key before any section", CMoxoWriter().Token("Name").Text("a").Token("<Mesh>").TriangleMaterial().bytes, 1,
         {{0, "Invalid class."}, {0, "Invalid class."}}},
        {"name after a material", CMoxoWriter().Token("<Mesh>").TriangleMaterial().Token("Name").Token("Color").U32(0xFFFFFFFFu).bytes, 1,
         {{0, "Invalid class."}}},
        {"material before any mesh", CMoxoWriter().Token("[Material]").Token("Color").Token("<Mesh>").TriangleMaterial().bytes, 1,
         {{0, "Mesh not found."}}},
        {"UV0 of count 0 before vertices", CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("UV0").U32(0).Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Triangles({0, 1, 2}).bytes, 1,
         {}},
        // The count that was compared is read; the records are not.
        {"UV0 of count 1 before vertices", CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("UV0").U32(1).Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Triangles({0, 1, 2}).bytes, 1,
         {{0, "Vertex size does not match."}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetWorld();
        object.Clear();
        // Keys out of place are logged, but Load still returns true and goes on to the meshes
        // behind them.
        EXPECT_TRUE(LoadBytes(CMoxoWriter().Magic().bytes + row.tokens));
        EXPECT_EQ(object.GetMeshCount(), row.meshes);
        EXPECT_EQ(LoggedMessages(), row.messages);
    }
}

// Counts and indices from the file are checked before they are used.
TEST_F(MoxObjectTest, UntrustedCountsAndIndices)
{
    // Has no magic, since the loop puts it in front. Placed before a bad mesh, it shows that
    // meshes already complete are kept.
    const std::string good = CMoxoWriter().Token("<Mesh>").TriangleMaterial().bytes;
    // The triangle count 0x55555556 times 3 is 0x100000002, which wraps to 2 in 32 bits. The three
    // indices in the file would satisfy a check made on the wrapped product, so the check must not
    // wrap.
    struct Row
    {
        const char* name;
        std::string tokens;  // after the magic
        // The row with cut texture coordinates expects 2 because that material already had its
        // vertices and triangles when reading stopped. The row with a good mesh behind the bad
        // count expects 1, as that mesh is never reached.
        int meshes;
        // A count cut after two bytes keeps zeros in the rest: bytes 0 0 read as 0 and pass
        // without a message, while 1 0 read as 1 and fail for want of data.
        std::vector<SLogged> messages;
    } rows[] = {
        {"vertex count beyond the file", good + CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("Vertices").U32(0xFFFFFFFFu).F32(1).bytes, 1,
         {{0, "Invalid data size."}}},
        {"triangle count whose index count overflows", good + CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("Indices").U32(0x55555556u).U32(0).U32(1).U32(2).bytes, 1,
         {{0, "Invalid data size."}}},
        {"key frame count beyond the file", good + CMoxoWriter().Token("<Mesh>").Token("KeyFrames").U32(1000).F32(0).bytes, 1,
         {{0, "Invalid data size."}}},
        {"texture coordinates cut short", good + CMoxoWriter().Token("<Mesh>").TriangleMaterial().Token("UV1").U32(3).F32(0).bytes, 2,
         {{0, "Invalid data size."}}},
        {"reading stops at the bad count", good + CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("Vertices").U32(100).bytes + good, 1,
         {{0, "Invalid data size."}}},
        {"count cut short starts at 0", good + CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("Vertices").U8(0).U8(0).bytes, 1,
         {}},
        {"count cut short reads no payload", good + CMoxoWriter().Token("<Mesh>").Token("[Material]").Token("Vertices").U8(1).U8(0).bytes, 1,
         {{0, "Invalid data size."}}},
        {"triangle beyond its material", CMoxoWriter().Token("<Mesh>").Token("[Material]").Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Triangles({0, 1, 3}).TriangleMaterial().bytes, 1,
         {}},
        {"index past 16 bits", CMoxoWriter().Token("<Mesh>").Token("[Material]").Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Triangles({0, 1, 65536, 0, 1, 2}).bytes, 1,
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetWorld();
        object.Clear();
        EXPECT_TRUE(LoadBytes(CMoxoWriter().Magic().bytes + row.tokens));
        EXPECT_EQ(object.GetMeshCount(), row.meshes);
        EXPECT_EQ(LoggedMessages(), row.messages);
    }
    // The two triangle rows keep only the triangle that names vertices of
    // its own material.
    ASSERT_EQ(object.GetMeshCount(), 1);
    // The object still holds the mesh of the last row, so "index past 16 bits" has to stay last.
    // Cut to 16 bits, 65536 would become 0 and look valid, so the range check must come before the
    // narrowing.
    EXPECT_EQ(Mesh(0)->GetMeshBuffer()->GetIndices(), (std::vector<uint16_t>{0, 2, 1}));
}

TEST_F(MoxObjectTest, ShortReadsOfColoursFillWithOnes)
{
    CMoxoWriter file;
    // Only red and green are in the file. Unlike a count, which starts at 0, a colour starts with
    // all bits set, so the missing blue and alpha stay 255.
    file.Magic().Token("<Mesh>").TriangleMaterial().Token("Color").U8(0x10).U8(0x20);
    ASSERT_TRUE(LoadBytes(file.bytes)) << testing::PrintToString(LoggedMessages());
    ASSERT_EQ(object.GetMeshCount(), 1);
    const VisMeshVertex_t& v = Mesh(0)->GetMeshBuffer()->GetVertices()[0];
    EXPECT_EQ(std::vector<int>(v.color, v.color + 4), (std::vector<int>{0x10, 0x20, 255, 255}));
}

TEST_F(MoxObjectTest, RefusesMeshesBeyondSixteenBitIndices)
{
    // The largest mesh accepted and the first one refused. The limit counts the vertices of all
    // materials together: 65532 + 3 passes, 65533 + 3 does not.
    for (int vertices : {65535, 65536})
    {
        SCOPED_TRACE(vertices);
        ResetWorld();
        object.Clear();
        CMoxoWriter file;
        file.Magic().Token("<Mesh>").Token("[Material]").Token("Vertices").U32(static_cast<uint32_t>(vertices - 3));
        // Zero bytes stand for vertices at the origin, 12 bytes for three floats each.
        file.bytes.append(static_cast<size_t>(vertices - 3) * 12, '\0');
        file.Triangles({0, 1, 2}).TriangleMaterial();
        // A refused mesh does not fail the load; only the message and the mesh count tell.
        ASSERT_TRUE(LoadBytes(file.bytes));
        const bool fits = vertices <= 65535;
        EXPECT_EQ(object.GetMeshCount(), fits ? 1 : 0);
        const std::vector<SLogged> refused = {{0, "Too many vertices."}};
        EXPECT_EQ(LoggedMessages(), fits ? std::vector<SLogged>() : refused);
    }
}

}  // namespace
