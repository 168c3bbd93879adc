// "Cube" and "Cylinder": their sizes, vertex and triangle counts, the builder
// each one lands in, and the refused segment counts.
#include "BveObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct SShapeRun
{
    CBveObjectParser parser;

    explicit SShapeRun(const std::vector<const char*>& lines)
    {
        LogManager::Instance().Clear();
        for (const char* line : lines)
            parser.ParseCommand(String(line), false);
    }
    const CBveObjectParser::SMeshData& Last() const { return parser.GetMeshes().Last(); }
};

TEST(BveShapes, CubeHalfSizes)
{
    struct SCase
    {
        const char* line;
        hkvVec3 half;  // expected half-sizes x, y, z
    } cases[] = {
        {"Cube, 1", {1, 1, 1}},
        {"Cube, 1, -1, 2", {1, 1, 2}},
        {"Cube, 2, 3", {2, 3, 2}},
        {"Cube, 2, , 0.5", {2, 2, 0.5f}},
        {"Cube", {0, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        SShapeRun run({c.line});
        ASSERT_EQ(run.parser.GetMeshes().GetCount(), 1);
        const CBveObjectParser::SMeshData& b = run.Last();
        ASSERT_EQ(b.vertices.GetCount(), 8);
        ASSERT_EQ(b.texCoords.GetCount(), 8);
        const hkvVec3 h = c.half;
        EXPECT_TRUE(b.vertices[0] == hkvVec3(h.x, h.y, -h.z));
        EXPECT_TRUE(b.vertices[2] == hkvVec3(-h.x, -h.y, -h.z));
        EXPECT_TRUE(b.vertices[5] == hkvVec3(h.x, -h.y, h.z));
        EXPECT_TRUE(b.vertices[7] == hkvVec3(-h.x, h.y, h.z));
        const std::vector<int> triangles = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 0, 3, 7, 0, 7, 4,
                                            6, 5, 4, 6, 4, 7, 6, 7, 3, 6, 3, 2, 6, 2, 1, 6, 1, 5};
        EXPECT_EQ(IndicesOf(b), triangles);
        EXPECT_TRUE(LoggedTexts().empty());
    }
}

TEST(BveShapes, AShapeStartsANewBuilderOnlyAfterAFinishedOne)
{
    struct SCase
    {
        const char* name;
        std::vector<const char*> before;  // lines before "Cube, 1"
        int builders;                     // builders afterwards
        int vertices;                     // vertices of the last builder
        int firstCubeIndex;               // the cube's first index in the last builder
    } cases[] = {
        {"no builder", {}, 1, 8, 0},
        {"an empty builder", {"CreateMeshBuilder"}, 1, 8, 0},
        {"a finished builder",
         {"CreateMeshBuilder", "AddVertex", "AddVertex", "AddVertex", "AddFace, 0, 1, 2"}, 2, 8, 0},
        // The cube's faces are numbered from its own first vertex, after the
        // vertices already there.
        {"a builder without faces", {"CreateMeshBuilder", "AddVertex", "AddVertex"}, 1, 10, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<const char*> lines = c.before;
        lines.push_back("Cube, 1");
        SShapeRun run(lines);
        EXPECT_EQ(run.parser.GetMeshes().GetCount(), c.builders);
        const CBveObjectParser::SMeshData& b = run.Last();
        EXPECT_EQ(b.vertices.GetCount(), c.vertices);
        ASSERT_GE(b.indices.GetCount(), 36);
        const int first = b.indices.GetCount() - 36;
        EXPECT_EQ(b.indices[first], c.firstCubeIndex);
        EXPECT_EQ(b.indices[first + 2], c.firstCubeIndex + 2);
    }
}

TEST(BveShapes, CylinderSegmentCounts)
{
    struct SCase
    {
        const char* line;
        int vertices;   // expected vertex count
        int triangles;  // expected triangle count
        bool reported;  // "Invalid cylinder segment."
    } cases[] = {
        {"Cylinder, 4, 1, 1, 2", 8, 8 + 2 * 2, false},
        {"Cylinder, 3, 1, 1, 2", 6, 6 + 2 * 1, false},
        {"Cylinder, 2, 1, 1, 2", 0, 0, true},
        {"Cylinder, -4, 1, 1, 2", 0, 0, true},
        {"Cylinder", 0, 0, true},
        // 2 x 32767 = 65534 vertices still fit the 16-bit indices; one more
        // segment would not.
        {"Cylinder, 32767, 1, 1, 1", 65534, 65534 + 2 * 32765, false},
        {"Cylinder, 32768, 1, 1, 1", 0, 0, true},
        {"Cylinder, 2147483647, 1, 1, 1", 0, 0, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        SShapeRun run({c.line});
        // The builder decision comes before the count check.
        ASSERT_EQ(run.parser.GetMeshes().GetCount(), 1);
        EXPECT_EQ(run.Last().vertices.GetCount(), c.vertices);
        EXPECT_EQ(run.Last().indices.GetCount(), 3 * c.triangles);
        EXPECT_EQ(LoggedTexts(), c.reported ? std::vector<std::string>{"Invalid cylinder segment."}
                                            : std::vector<std::string>{});
    }
}

TEST(BveShapes, CylinderRingsAndTriangles)
{
    // Four segments: t = 0, pi/2, pi, 3 pi/2; upper radius 1 (the sign is
    // dropped), lower radius 2, height 2.
    SShapeRun run({"Cylinder, 4, -1, 2, 2"});
    const CBveObjectParser::SMeshData& b = run.Last();
    const hkvVec3 expected[8] = {{1, 1, 0}, {2, -1, 0}, {0, 1, 1}, {0, -1, 2},
                                 {-1, 1, 0}, {-2, -1, 0}, {0, 1, -1}, {0, -1, -2}};
    ASSERT_EQ(b.vertices.GetCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(b.vertices[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(b.vertices[i].y, expected[i].y, 1e-6);
        EXPECT_NEAR(b.vertices[i].z, expected[i].z, 1e-6);
    }
    const std::vector<int> triangles = {
        2, 3, 1, 2, 1, 0, 4, 5, 3, 4, 3, 2, 6, 7, 5, 6, 5, 4, 0, 1, 7, 0, 7, 6,  // sides
        0, 4, 2, 1, 3, 5, 0, 6, 4, 1, 5, 7,                                      // caps
    };
    EXPECT_EQ(IndicesOf(b), triangles);
}

}  // namespace
