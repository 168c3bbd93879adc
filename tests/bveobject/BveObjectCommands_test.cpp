// The mesh-builder commands fed line by line to ParseCommand: faces, vertices
// in both syntaxes, colours, textures, coordinates, transforms and the
// builder checks. Shapes are in BveObjectShapes_test.cpp.
#include "BveObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One run of commands in a single syntax; the flag goes to ParseCommand with each line.
struct SLines
{
    std::vector<const char*> lines;  // fed in order
    bool b3d = false;                // B3D syntax instead of CSV
};

class BveCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogManager::Instance().Clear();
        // Texture names are stored relative to this folder, so the folder and the mesh file are
        // set before any command runs.
        parser.SetObjectFolder("railway\\object");
        parser.BeginMeshFile("railway\\object\\a.csv");
    }
    void TearDown() override { LogManager::Instance().Clear(); }

    // The results of ParseCommand are dropped here; a refused command shows only in the log or in
    // the builder's data.
    void Run(const SLines& input)
    {
        for (const char* line : input.lines)
            parser.ParseCommand(String(line), input.b3d);
    }
    // Index 0 is the first builder created, not the current one; commands act on the builder
    // created last.
    const CBveObjectParser::SMeshData& Builder(int i = 0) { return parser.GetMeshes()[i]; }

    CBveObjectParser parser;
};

// Four vertices of a unit square to hang faces on.
const std::vector<const char*> kSquare = {"CreateMeshBuilder", "AddVertex, 0, 0, 0", "AddVertex, 1, 0, 0",
                                          "AddVertex, 1, 1, 0", "AddVertex, 0, 1, 0"};

// A face of n vertices becomes n - 2 triangles that share its first vertex: 0, 1, 2, 3 gives (0,
// 1, 2) and (0, 2, 3). The two-sided commands put the reversed copy right after each triangle, so
// (0, 1, 2) is followed by (2, 1, 0) before the fan goes on.
TEST_F(BveCommands, FacesBecomeFansOfTriangles)
{
    struct SCase
    {
        const char* face;              // one face command after the square
        bool b3d;
        std::vector<int> indices;      // expected builder indices
        std::vector<std::string> log;  // expected message texts
    } cases[] = {
        {"AddFace, 0, 1, 2, 3", false, {0, 1, 2, 0, 2, 3}, {}},
        {"AddFace2, 0, 1, 2", false, {0, 1, 2, 2, 1, 0}, {}},
        {"AddFace2, 0, 1, 2, 3", false, {0, 1, 2, 2, 1, 0, 0, 2, 3, 3, 2, 0}, {}},
        {"Face 3, 2, 1", true, {3, 2, 1}, {}},
        {"Face2 0, 1, 2", true, {0, 1, 2, 2, 1, 0}, {}},
        {"face, 0, 1, 2", false, {0, 1, 2}, {}},  // names ignore case
        {"AddFace, 0, 1, 2, , ", false, {0, 1, 2}, {}},
        {"AddFace, 0, 1", false, {}, {"Invalid face index."}},
        {"AddFace", false, {}, {"Invalid face index."}},
        // Values that name no vertex of the builder are refused, face and all.
        {"AddFace, 0, 1, 4", false, {}, {"Invalid face index."}},
        {"AddFace, 0, -1, 2", false, {}, {"Invalid face index."}},
        {"AddFace2, 65536, 1, 2", false, {}, {"Invalid face index."}},
        {"AddFace, 0, 1, 2, 3, 9", false, {}, {"Invalid face index."}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.face);
        // Each case starts with its own square, so the valid indices are 0 to 3 and the expected
        // list holds only this face.
        CBveObjectParser fresh;
        LogManager::Instance().Clear();
        // The square is fed as CSV even for the B3D cases, since the syntax is chosen line by
        // line.
        for (const char* line : kSquare)
            fresh.ParseCommand(String(line), false);
        fresh.ParseCommand(String(c.face), c.b3d);
        // A refused face must leave no index behind. In "0, 1, 2, 3, 9" the first four values are
        // good, yet no triangle is kept; 65536 must be refused as it stands, because cut to 16
        // bits it would pass as vertex 0.
        EXPECT_EQ(IndicesOf(fresh.GetMeshes()[0]), c.indices);
        EXPECT_EQ(LoggedTexts(), c.log);
    }
}

TEST_F(BveCommands, VertexNamesWorkInBothSyntaxes)
{
    // Either name is accepted in either syntax; what differs is the end of the name, a comma in
    // CSV and a space in B3D. Missing coordinates and text that is no number count as 0, so "x, 2"
    // gives (0, 2, 0).
    struct SCase
    {
        const char* line;
        bool b3d;
        hkvVec3 expected;
    } cases[] = {
        {"Vertex 1, 2, 3", true, {1, 2, 3}},
        {"AddVertex, 1, 2, 3", false, {1, 2, 3}},
        {"Vertex, 1, 2, 3", false, {1, 2, 3}},
        {"AddVertex 1, 2, 3", true, {1, 2, 3}},
        {"AddVertex, 1.5", false, {1.5f, 0, 0}},
        {"AddVertex, 1, 2, 3, 0, 1, 0", false, {1, 2, 3}},  // the normal is ignored
        {"AddVertex, x, 2", false, {0, 2, 0}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        CBveObjectParser fresh;
        // The two syntaxes have different commands for opening a builder.
        fresh.ParseCommand(String(c.b3d ? "[MeshBuilder]" : "CreateMeshBuilder"), c.b3d);
        fresh.ParseCommand(String(c.line), c.b3d);
        const CBveObjectParser::SMeshData& b = fresh.GetMeshes()[0];
        ASSERT_EQ(b.vertices.GetCount(), 1);
        EXPECT_TRUE(b.vertices[0] == c.expected);
        // Each new vertex brings a zeroed texture coordinate entry, which keeps both arrays the
        // same length; SetTextureCoordinates then needs only the vertex index.
        ASSERT_EQ(b.texCoords.GetCount(), 1);
        EXPECT_TRUE(b.texCoords[0] == hkvVec4());
    }
}

TEST_F(BveCommands, ColoursAreClampedBytesWithMissingValuesOpaque)
{
    // Values are clamped to 0 to 255 and missing ones become 255: "300, -5" gives red 255, green
    // 0, and blue and alpha 255.
    struct SCase
    {
        const char* line;
        bool b3d;
        int color[4];        // red, green, blue, alpha of color
        // The last byte is 0 until a transparent colour is set and 255 afterwards, so a black key
        // (0, 0, 0, 255) differs from no key at all (0, 0, 0, 0). A fourth value on the line has
        // no effect on it.
        int transparent[4];  // of transparentColor
    } cases[] = {
        {"SetColor, 300, -5", false, {255, 0, 255, 255}, {0, 0, 0, 0}},
        {"SetColor, 10, 20, 30, 40", false, {10, 20, 30, 40}, {0, 0, 0, 0}},
        {"SetColor", false, {255, 255, 255, 255}, {0, 0, 0, 0}},
        {"Color 1, 2, 3", true, {1, 2, 3, 255}, {0, 0, 0, 0}},
        // An empty value inside the list is the number 0; only values past
        // its end (trailing empty ones included) are missing.
        {"SetColor, abc, 255, , 0", false, {0, 255, 0, 0}, {0, 0, 0, 0}},
        {"SetColor, 10, , 30", false, {10, 0, 30, 255}, {0, 0, 0, 0}},
        {"Color 10, , 30", true, {10, 0, 30, 255}, {0, 0, 0, 0}},
        {"SetColor, 10, 20, , ", false, {10, 20, 255, 255}, {0, 0, 0, 0}},
        {"Color 10, 20, , ", true, {10, 20, 255, 255}, {0, 0, 0, 0}},
        {"SetDecalTransparentColor, 0, 0, 300", false, {255, 255, 255, 255}, {0, 0, 255, 255}},
        {"Transparent 1, 2", true, {255, 255, 255, 255}, {1, 2, 255, 255}},
        {"SetDecalTransparentColor, 10, , 30", false, {255, 255, 255, 255}, {10, 0, 30, 255}},
        {"Transparent , 20", true, {255, 255, 255, 255}, {0, 20, 255, 255}},
        {"Transparent 10, , 30", true, {255, 255, 255, 255}, {10, 0, 30, 255}},
        {"SetDecalTransparentColor, 0, 0, 0, 7", false, {255, 255, 255, 255}, {0, 0, 0, 255}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        CBveObjectParser fresh;
        fresh.ParseCommand(String("CreateMeshBuilder"), false);
        fresh.ParseCommand(String(c.line), c.b3d);
        const CBveObjectParser::SMeshData& b = fresh.GetMeshes()[0];
        // Both colours are checked in every case, which also shows that setting one leaves the
        // other at its default.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(CBveObjectParser::ColorByte(b.color, i), c.color[i]) << "byte " << i;
            EXPECT_EQ(CBveObjectParser::ColorByte(b.transparentColor, i), c.transparent[i]) << "byte " << i;
        }
    }
}

// The stored name is the part of the mesh file's path between the object folder and the file name,
// then a backslash and the texture name. For railway\object\tree\a.csv that part is "\tree", so
// day.bmp becomes "\tree\day.bmp". A forward slash inside it is kept.
TEST_F(BveCommands, TextureNamesAreJoinedToTheFilesSubFolder)
{
    struct SCase
    {
        const char* file;  // the mesh file below railway\object
        const char* line;
        bool b3d;
        const char* texture;
        const char* dark;
        const char* lightMap;
    } cases[] = {
        {"railway\\object\\a.csv", "LoadTexture, leaf.png", false, "\\leaf.png", "", ""},
        {"railway\\object\\a.csv", "LoadTexture, day.bmp, night.bmp", false, "\\day.bmp", "\\night.bmp", ""},
        {"railway\\object\\tree\\a.csv", "Load day.bmp", true, "\\tree\\day.bmp", "", ""},
        {"railway\\object\\tree/x\\a.csv", "LoadLightMap, lm.png", false, "", "", "\\tree/x\\lm.png"},
        {"railway\\object\\a.csv", "LoadTexture", false, "", "", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        CBveObjectParser fresh;
        fresh.SetObjectFolder("railway\\object");
        // Has to come before the load command, since the sub-folder is already part of the name
        // the builder stores.
        fresh.BeginMeshFile(c.file);
        fresh.ParseCommand(String("CreateMeshBuilder"), false);
        fresh.ParseCommand(String(c.line), c.b3d);
        const CBveObjectParser::SMeshData& b = fresh.GetMeshes()[0];
        // A command without a file name must leave the field empty and not store a lone sub-folder
        // or backslash.
        EXPECT_STREQ(b.texture.GetBuffer(), c.texture);
        EXPECT_STREQ(b.darkTexture.GetBuffer(), c.dark);
        EXPECT_STREQ(b.lightMap.GetBuffer(), c.lightMap);
    }
}

TEST_F(BveCommands, TextureCoordinatesReplaceTheWholeEntryOfAnExistingVertex)
{
    // Five vertices at the origin, so the valid indices are 0 to 4. The cases below share this
    // builder and depend on their order: the second one fills entry 2 and the third shows that a
    // shorter command sets the rest back to 0.
    Run({{"CreateMeshBuilder", "AddVertex", "AddVertex", "AddVertex", "AddVertex", "AddVertex"}});
    struct SCase
    {
        const char* line;
        bool b3d;
        int index;        // entry to check, -1 for none
        hkvVec4 entry;    // its expected value
        // A command without an index is reported too; the missing value is not taken as vertex 0.
        bool reported;    // "Invalid vertex index."
    } cases[] = {
        {"SetTextureCoordinates, 4, 0.5, 0.25", false, 4, {0.5f, 0.25f, 0, 0}, false},
        {"Coordinates 2, 1, 2, 3, 4", true, 2, {1, 2, 3, 4}, false},
        {"SetTextureCoordinates, 2, 0.5", false, 2, {0.5f, 0, 0, 0}, false},  // clears the second pair
        {"SetTextureCoordinates, 5, 0.5, 0.5", false, -1, {}, true},
        {"SetTextureCoordinates, -1, 0.5, 0.5", false, -1, {}, true},
        {"SetTextureCoordinates", false, -1, {}, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The parser is shared by the cases, so the log is emptied to leave just this line's
        // message.
        LogManager::Instance().Clear();
        parser.ParseCommand(String(c.line), c.b3d);
        if (c.index >= 0)
        {
            EXPECT_TRUE(Builder().texCoords[c.index] == c.entry);
        }
        EXPECT_EQ(LoggedTexts(), c.reported ? std::vector<std::string>{"Invalid vertex index."}
                                            : std::vector<std::string>{});
    }
}

TEST_F(BveCommands, BuilderCommandsWithoutABuilderReport)
{
    // The commands for all builders simply find none to work on and stay silent. A Rotate by 0
    // degrees is silent as well, though the same command with 90 reports.
    struct SCase
    {
        const char* line;
        bool reported;  // "Mesh builder not found."
    } cases[] = {
        {"AddVertex, 1, 2, 3", true},   {"AddFace, 0, 1, 2", true},     {"AddFace2, 0, 1, 2", true},
        {"GenerateNormals", true},      {"SetColor, 1, 2, 3", true},    {"SetDecalTransparentColor", true},
        {"LoadTexture, a.png", true},   {"LoadLightMap, a.png", true},  {"SetTextureCoordinates, 0", true},
        {"Translate, 1, 2, 3", true},   {"Scale, 1, 1, 1", true},       {"Rotate, 1, 0, 0, 90", true},
        {"Rotate, 1, 0, 0, 0", false},  {"TranslateAll, 1, 2, 3", false}, {"ScaleAll, 2, 2, 2", false},
        {"RotateAll, 0, 1, 0, 45", false}, {"[Texture]", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        CBveObjectParser fresh;
        LogManager::Instance().Clear();
        // True means that the line held a command name, not that the command worked.
        EXPECT_TRUE(fresh.ParseCommand(String(c.line), false));
        EXPECT_EQ(LoggedTexts(), c.reported ? std::vector<std::string>{"Mesh builder not found."}
                                            : std::vector<std::string>{});
        // None of these commands opens a builder by itself.
        EXPECT_EQ(fresh.GetMeshes().GetCount(), 0);
    }
}

TEST_F(BveCommands, UnknownNamesReportAndNamelessLinesAreIgnored)
{
    // An unknown name still returns true and is only reported; false is for lines with nothing
    // before the separator.
    EXPECT_TRUE(parser.ParseCommand(String("AddWheel, 1"), false));
    // In CSV the name is what stands before the first comma, here nothing. The next line does the
    // same for B3D with a leading space.
    EXPECT_FALSE(parser.ParseCommand(String(", 1, 2"), false));
    EXPECT_FALSE(parser.ParseCommand(String(" 1, 2"), true));
    // In B3D the name ends at the first space, so a CSV-style line is one name.
    EXPECT_TRUE(parser.ParseCommand(String("Vertex,1,2,3"), true));
    // The two messages belong to AddWheel and to the CSV-style line; the nameless lines add none.
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"Invalid function.", "Invalid function."}));
}

TEST_F(BveCommands, TranslateAndScaleMoveTheCurrentBuilderOnly)
{
    // The second builder is the current one when Translate runs: (1, 2, 3) moves to (2, 1, 3), and
    // the factors 2, 3 and 0 make it (4, 3, 0). The first builder must stay as it was.
    Run({{"CreateMeshBuilder", "AddVertex, 1, 1, 1", "CreateMeshBuilder", "AddVertex, 1, 2, 3", "Translate, 1, -1",
          "Scale, 2, 3"}});
    EXPECT_TRUE(Builder(0).vertices[0] == hkvVec3(1, 1, 1));
    // Translate adds (1, -1, 0); Scale's missing factor counts as 0.
    EXPECT_TRUE(Builder(1).vertices[0] == hkvVec3(4, 3, 0));
    // These go on from the values above and reach both builders: (1, 1, 1) becomes (1, 1, 6), then
    // (2, 2, 12), and (4, 3, 0) becomes (4, 3, 5), then (8, 6, 10).
    Run({{"TranslateAll, 0, 0, 5", "ScaleAll, 2, 2, 2"}});
    EXPECT_TRUE(Builder(0).vertices[0] == hkvVec3(2, 2, 12));
    EXPECT_TRUE(Builder(1).vertices[0] == hkvVec3(8, 6, 10));
}

TEST_F(BveCommands, RotationUsesTheFilesDegreeFactor)
{
    // 90 degrees are 90 x 0.01745 = 1.5705 rad, a little short of a right
    // angle: cos 1.5705 = sin(0.00029633) = 0.00029633.
    const float nearZero = 0.00029633f;
    // A positive angle turns x towards y about the z axis, y towards z about x, and z towards x
    // about y. The axis (0, 5, 0) must act like (0, 1, 0), or its length would distort the result.
    // In the RotateAll case the vertex lies 2 from the axis, so the small remainder doubles too.
    struct SCase
    {
        const char* line;
        hkvVec3 vertex;    // before
        hkvVec3 expected;  // after
    } cases[] = {
        {"Rotate, 0, 0, 0, 90", {0, 1, 0}, {0, nearZero, 1}},  // no axis: the x axis
        {"Rotate, 1, 0, 0, 90", {0, 0, 1}, {0, -1, nearZero}},
        {"Rotate, 0, 5, 0, 90", {1, 0, 0}, {nearZero, 0, -1}},  // the axis is normalised
        {"Rotate, 0, 0, 1, 90", {1, 0, 0}, {nearZero, 1, 0}},
        {"Rotate, 0, 0, 1, -90", {1, 0, 0}, {nearZero, -1, 0}},
        {"RotateAll, 0, 0, 1, 90", {0, 2, 0}, {-2, 2 * nearZero, 0}},
        {"Rotate, 0, 0, 1, 0", {3, 4, 5}, {3, 4, 5}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        CBveObjectParser fresh;
        fresh.ParseCommand(String("CreateMeshBuilder"), false);
        String vertex;
        // The coordinates are small whole numbers, so %g writes them exactly and the parser gets
        // the same values back.
        vertex.Format("AddVertex, %g, %g, %g", c.vertex.x, c.vertex.y, c.vertex.z);
        fresh.ParseCommand(vertex, false);
        fresh.ParseCommand(String(c.line), false);
        const hkvVec3& v = fresh.GetMeshes()[0].vertices[0];
        // The tolerance is far below 0.000296, so a more exact degree factor, which would bring
        // these components to almost 0, fails the test.
        EXPECT_NEAR(v.x, c.expected.x, 2e-6);
        EXPECT_NEAR(v.y, c.expected.y, 2e-6);
        EXPECT_NEAR(v.z, c.expected.z, 2e-6);
    }
}

}  // namespace
