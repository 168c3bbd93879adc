// Transparent colours of whole object files: the group's day texture is the
// colour-keyed twin of the file (key texels transparent), while a group
// without a transparent colour keeps the plain texture of the same file.
#include "BveObjectFiles.h"
#include "BveObjectTestSupport.h"

#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kLeaf = {40, 120, 30};

// A 2 x 1 texture: a magenta texel, then a leaf-green one.
std::string LeafBmp()
{
    const std::vector<unsigned char> bytes = Bmp24(2, 1, {kMagenta, kLeaf});
    return std::string(bytes.begin(), bytes.end());
}

// Red, green, blue and alpha of every texel of the texture.
std::vector<std::vector<int>> Texels(const VTextureObject* texture)
{
    std::vector<std::vector<int>> out;
    const std::vector<std::uint8_t>& p = texture->GetPixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        out.push_back({p[i], p[i + 1], p[i + 2], p[i + 3]});
    return out;
}

// One CSV builder with one triangle; its material lines follow.
const std::string kTriangle =
    "CreateMeshBuilder\nAddVertex, 0, 0, 0\nAddVertex, 1, 0, 0\nAddVertex, 0, 1, 0\nAddFace, 0, 1, 2\n";

const std::vector<std::vector<int>> kKeyed = {{40, 120, 30, 0}, {40, 120, 30, 255}};  // magenta cut out
const std::vector<std::vector<int>> kPlain = {{255, 0, 255, 255}, {40, 120, 30, 255}};

class BveColourKey : public ::testing::Test
{
protected:
    void SetUp() override { LogManager::Instance().Clear(); }
    void TearDown() override
    {
        Vision::DeInitWorld();  // the meshes and textures built here
        LogManager::Instance().Clear();
    }

    // Reads and builds the object; the diffuse texture of each surface.
    std::vector<VTextureObject*> BuildDiffuse(const char* path)
    {
        CBveObjectParser parser;
        EXPECT_TRUE(parser.ReadFiles(path));
        VisStaticMesh_cl* mesh = parser.BuildMesh();
        std::vector<VTextureObject*> out;
        if (!mesh)
            return out;
        for (int s = 0; s < mesh->GetSurfaceCount(); ++s)
            out.push_back(mesh->GetSurface(s)->GetTexture(VTT_Diffuse));
        return out;
    }
};

TEST_F(BveColourKey, TheTransparentColourKeysTheDayTextureInBothSyntaxes)
{
    struct SCase
    {
        const char* file;
        std::string contents;
    } cases[] = {
        {"Tree\\tree.csv", kTriangle + "LoadTexture, leaf.bmp\nSetDecalTransparentColor, 255, 0, 255\n"},
        {"Tree\\tree.b3d",
         "[MeshBuilder]\nVertex 0, 0, 0\nVertex 1, 0, 0\nVertex 0, 1, 0\nFace 0, 1, 2\n"
         "Load leaf.bmp\nTransparent 255, 0, 255\n"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        BveObjectFiles files({{c.file, c.contents}, {"Tree\\leaf.bmp", LeafBmp()}});
        const std::vector<VTextureObject*> diffuse = BuildDiffuse(c.file);
        ASSERT_EQ(diffuse.size(), 1u);
        ASSERT_NE(diffuse[0], nullptr);
        EXPECT_EQ(Texels(diffuse[0]), kKeyed);
        // The scene manager's texture of the same path stays the plain one.
        VTextureObject* plain = SceneManager::Instance().LoadTexture(diffuse[0]->GetFilename(), 1);
        ASSERT_NE(plain, nullptr);
        EXPECT_NE(plain, diffuse[0]);
        EXPECT_EQ(Texels(plain), kPlain);
        EXPECT_TRUE(LoggedTexts().empty());
        Vision::DeInitWorld();  // the next file's texture starts uncached
    }
}

TEST_F(BveColourKey, EachGroupGetsTheKeyedOrThePlainTextureOfTheFile)
{
    using Texels_t = std::vector<std::vector<int>>;
    struct SCase
    {
        const char* name;
        std::string contents;             // of "Obj\\obj.csv", next to "Obj\\leaf.bmp"
        std::vector<Texels_t> surfaces;   // diffuse texels per surface; empty for no texture
    } cases[] = {
        {"a keyed and an unkeyed group share the file but not the texture",
         kTriangle + "LoadTexture, leaf.bmp\n" + kTriangle +
             "LoadTexture, leaf.bmp\nSetDecalTransparentColor, 255, 0, 255\n",
         {kPlain, kKeyed}},
        // The key values take no part in the grouping: one group, keyed by
        // the first builder's magenta; the second builder's green is unused.
        {"a group takes the key of its first member",
         kTriangle + "LoadTexture, leaf.bmp\nSetDecalTransparentColor, 255, 0, 255\n" + kTriangle +
             "LoadTexture, leaf.bmp\nSetDecalTransparentColor, 40, 120, 30\n",
         {kKeyed}},
        {"a key without a loaded texture leaves the slot empty",
         kTriangle + "LoadTexture, gone.bmp\nSetDecalTransparentColor, 0, 0, 0\n", {{}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BveObjectFiles files({{"Obj\\obj.csv", c.contents}, {"Obj\\leaf.bmp", LeafBmp()}});
        const std::vector<VTextureObject*> diffuse = BuildDiffuse("Obj\\obj.csv");
        ASSERT_EQ(diffuse.size(), c.surfaces.size());
        for (std::size_t s = 0; s < diffuse.size(); ++s)
        {
            SCOPED_TRACE(s);
            if (c.surfaces[s].empty())
            {
                EXPECT_EQ(diffuse[s], nullptr);
                continue;
            }
            ASSERT_NE(diffuse[s], nullptr);
            EXPECT_EQ(Texels(diffuse[s]), c.surfaces[s]);
            // Only a plain texture is the scene manager's own.
            const bool plain = c.surfaces[s] == kPlain;
            EXPECT_EQ(SceneManager::Instance().LoadTexture(diffuse[s]->GetFilename(), 1) == diffuse[s], plain);
        }
        EXPECT_TRUE(LoggedTexts().empty());
        Vision::DeInitWorld();
    }
}

}  // namespace
