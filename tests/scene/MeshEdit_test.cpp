// Mesh copies and the stretch of deformed box instances.
#include "SceneTestSupport.h"
#include "world/MeshEdit.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// Keeps vertex order, because the stretch picks the corners it writes by their index.
std::vector<float> XOf(const VisStaticMesh_cl* mesh)
{
    std::vector<float> x;
    for (const VisMeshVertex_t& v : mesh->GetMeshBuffer()->GetVertices())
        x.push_back(v.pos[0]);
    return x;
}

// A mesh of n vertices whose x values are given; y and z are the index.
VisStaticMesh_cl* MeshWithX(const std::vector<float>& x)
{
    std::vector<hkvVec3> vertices;
    for (std::size_t i = 0; i < x.size(); ++i)
        vertices.push_back({x[i], static_cast<float>(i), static_cast<float>(i)});
    return BuildMesh(vertices);
}

}  // namespace

TEST(StretchBoxMesh, WritesTheCornersThatExist)
{
    // Vertex 0 becomes a minus x3 and vertex 1 becomes b minus x2; from eight vertices on, 4 and 5
    // follow from 7 and 6 in the same way. In "nine" that gives 3 - 1 = 2, 4 - 1 = 3, 3 - 2 = 1
    // and 4 - 2 = 2, and the ninth vertex keeps its 7.
    const struct
    {
        const char* name;
        std::vector<float> before;
        std::vector<float> after;
    } cases[] = {
        // x3 = x7 = -1 and x2 = x6 = -1, a = 3, b = 4: x0 = x4 = 4, x1 = x5 = 5.
        {"eight", {0, 0, -1, -1, 0, 0, -1, -1}, {4, 5, -1, -1, 4, 5, -1, -1}},
        {"four", {9, 9, -1, 2}, {1, 5, -1, 2}},
        {"six", {9, 9, -1, 2, 9, 9}, {1, 5, -1, 2, 9, 9}},  // only 0 and 1 written below eight
        {"three", {9, 9, 2}, {3, 2, 2}},                    // missing vertex 3 reads as 0
        {"one", {9}, {3}},                                  // vertex 1 does not exist: not written
        {"nine", {0, 0, 1, 1, 0, 0, 2, 2, 7}, {2, 3, 1, 1, 1, 2, 2, 2, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VisStaticMesh_cl* mesh = MeshWithX(c.before);
        ASSERT_TRUE(StretchBoxMesh(mesh, 3.0f, 4.0f));
        EXPECT_EQ(XOf(mesh), c.after);
    }
}

TEST(StretchBoxMesh, TheBoxGrowsAlongXOnly)
{
    VisStaticMesh_cl* mesh = BuildBox({-1, 0, 0}, {1, 25, 3});
    ASSERT_TRUE(StretchBoxMesh(mesh, 10.0f, -6.0f));
    // x0 = 10 - (-1) = 11, x1 = -6 - 1 = -7; x4 = 11, x5 = -7.
    const hkvAlignedBBox& box = mesh->GetBoundingBox();
    EXPECT_EQ(box.m_vMin, hkvVec3(-7, 0, 0));
    EXPECT_EQ(box.m_vMax, hkvVec3(11, 25, 3));
    // The submesh has a bounding box of its own, which must follow the stretch as well.
    EXPECT_EQ(mesh->GetSubmesh(0)->GetBoundingBox(), box);

    // Narrowing never shrinks the box.
    ASSERT_TRUE(StretchBoxMesh(mesh, 0.0f, 0.0f));
    // The second stretch puts the written corners at x0 = 0 - (-1) = 1 and x1 = 0 - 1 = -1, yet
    // the upper bound stays at the 11 reached before.
    EXPECT_EQ(mesh->GetBoundingBox().m_vMax.x, 11.0f);
}

TEST(StretchBoxMesh, NullMeshFails)
{
    EXPECT_FALSE(StretchBoxMesh(nullptr, 1.0f, 2.0f));
}

TEST(CopyToStaticMesh, CopiesDataSurfacesAndSubmeshes)
{
    VisStaticMesh_cl* source = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});  // one whole triangle
    VisStaticMesh_cl* copy = nullptr;
    ASSERT_TRUE(CopyToStaticMesh(copy, source));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->GetMeshBuffer()->GetVertexCount(), 4);
    // Three indices cannot refer to all four vertices, so the vertex count shows that unused
    // vertices are copied too.
    EXPECT_EQ(copy->GetMeshBuffer()->GetIndexCount(), 3);
    EXPECT_EQ(XOf(copy), XOf(source));
    EXPECT_EQ(copy->GetSurfaceCount(), 1);
    EXPECT_EQ(copy->GetSubmeshCount(), 1);
    // The copied submesh must point to the copy's surface; one still pointing to the source's
    // would tie the two meshes together.
    EXPECT_EQ(copy->GetSubmesh(0)->GetSurface(), copy->GetSurface(0));
    EXPECT_EQ(copy->GetSubmesh(0)->GetIndexCount(), 3);
    EXPECT_EQ(copy->GetBoundingBox(), source->GetBoundingBox());
    // Without auxiliary slots, a deformed instance has no place for a brightness texture.
    EXPECT_EQ(copy->GetSurface(0)->GetAuxiliaryTextureCount(), 0);

    // A failed copy leaves the caller's pointer as it was.
    VisStaticMesh_cl* untouched = nullptr;
    EXPECT_FALSE(CopyToStaticMesh(untouched, nullptr));
    EXPECT_EQ(untouched, nullptr);
}

TEST(DeformedInstance, DrawsItsOwnStretchedCopy)
{
    CObject object;
    VisStaticMesh_cl* shared = MeshWithX({0, 0, -1, -1, 0, 0, -1, -1});
    object.AddMesh("wall", shared, nullptr);
    // These are the mesh and widths of the "eight" row above, so the same corner values are
    // expected.
    CObjectInstance* instance = object.AddDeformedInstance(hkvMat4(), 3.0f, 4.0f);
    EXPECT_EQ(instance->GetKind(), CObjectInstance::Deformed);
    EXPECT_EQ(instance->GetWidthStart(), 3.0f);
    EXPECT_EQ(instance->GetWidthEnd(), 4.0f);
    VisStaticMesh_cl* drawn = instance->GetMeshInstance(0).instance->GetMesh();
    ASSERT_NE(drawn, shared);
    EXPECT_EQ(XOf(drawn), (std::vector<float>{4, 5, -1, -1, 4, 5, -1, -1}));
    // Other instances draw the shared mesh, so stretching must leave its vertices alone.
    EXPECT_EQ(XOf(shared), (std::vector<float>{0, 0, -1, -1, 0, 0, -1, -1}));

    // Added after the deformed one to show that the object still hands its original mesh to plain
    // instances.
    CObjectInstance* plain = object.AddInstance(hkvMat4());
    EXPECT_EQ(plain->GetKind(), CObjectInstance::Plain);
    EXPECT_EQ(plain->GetMeshInstance(0).instance->GetMesh(), shared);
}
