// Reading whole object files: prepared lines and comments, messages with
// their files and line numbers, B3D files, animated lists with their
// per-file offsets, and the files that are skipped or refused.
#include "BveObjectFiles.h"
#include "BveObjectTestSupport.h"

#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "world/Object.h"

#include <gtest/gtest.h>

namespace {

// Each test writes its object files through BveObjectFiles, runs a CBveObjectParser over them and
// compares the builders and the logged messages with what the text should give. ReadFiles leaves
// the builders in the parser for inspection, while Load goes on to the finished mesh and frees
// them. The messages gather in the one LogManager of the process, so the fixture empties it around
// each test. The files are declared before the parser, which keeps their folder mounted until the
// parser is gone.
class BveLoad : public ::testing::Test
{
protected:
    void SetUp() override { LogManager::Instance().Clear(); }
    void TearDown() override { LogManager::Instance().Clear(); }
};

TEST_F(BveLoad, CsvLinesLoseTheirCommentsAndReportWithTheirLineNumbers)
{
    BveObjectFiles files({{"Obj\\Mixed.csv",
                           "CreateMeshBuilder\n"
                           "AddVertex, 0, 0, 0 ; origin\n"
                           "AddFace, 0, 1, 2\n"
                           "Foo\n"
                           "; only a comment\n"
                           "\n"
                           "  AddVertex, 1, 2, 3 ; top\r\n"
                           "SetColor, 1, 2, 3;"}});
    CBveObjectParser parser;
    // The extension is asked for in another case than the file was written with, and the messages
    // below carry the path in lower case.
    ASSERT_TRUE(parser.ReadFiles("Obj\\Mixed.CSV"));
    ASSERT_EQ(parser.GetMeshes().GetCount(), 1);
    const CBveObjectParser::SMeshData& b = parser.GetMeshes()[0];
    ASSERT_EQ(b.vertices.GetCount(), 2);
    // This vertex comes from the line with leading blanks, a comment and a CR LF ending; none of
    // them may spoil the last value, 3.
    EXPECT_TRUE(b.vertices[1] == hkvVec3(1, 2, 3));
    EXPECT_EQ(CBveObjectParser::ColorByte(b.color, 2), 3);
    // The last line has no line feed, so it keeps the count of the one before.
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"obj\\mixed.csv|3|Invalid face index.",
                                                           "obj\\mixed.csv|4|Invalid function."}));
}

TEST_F(BveLoad, B3dFilesUseTheSpaceAfterTheName)
{
    // The last line repeats the face in its CSV form. It must be reported and add nothing, so the
    // indices checked below stay at one triangle.
    BveObjectFiles files({{"a.b3d",
                           "[MeshBuilder]\n"
                           "Vertex 0, 0, 0\n"
                           "Vertex 1, 0, 0\n"
                           "Vertex 0, 1, 0\n"
                           "Face 0, 1, 2\n"
                           "Color 10, 20, 30\n"
                           "AddFace, 0, 1, 2\n"}});
    CBveObjectParser parser;
    ASSERT_TRUE(parser.ReadFiles("a.b3d"));
    ASSERT_EQ(parser.GetMeshes().GetCount(), 1);
    EXPECT_EQ(parser.GetMeshes()[0].vertices.GetCount(), 3);
    EXPECT_EQ(IndicesOf(parser.GetMeshes()[0]), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CBveObjectParser::ColorByte(parser.GetMeshes()[0].color, 1), 20);
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"a.b3d|7|Invalid function."}));
}

TEST_F(BveLoad, FilesThatAreSkippedOrMissing)
{
    // Thing.obj and noextension are not written to the folder either, yet they are reported as not
    // compatible, not as missing: the extension is judged before the file is looked for.
    BveObjectFiles files({{"tree.x", "xof 0302txt 0032\n"}, {"list.animated", "[object]\nStates = gone.csv\n"}});
    struct SCase
    {
        const char* path;
        // Only a missing list makes Load fail; a missing or unsuitable object file still counts as
        // loaded.
        bool result;                   // of Load
        std::vector<std::string> log;  // file|line|text
    } cases[] = {
        {"tree.x", true, {}},
        {"Thing.obj", true, {"thing.obj|0|File is not compatible."}},
        {"noextension", true, {"noextension|0|File is not compatible."}},
        {"missing.csv", true, {"missing.csv|0|File does not exist."}},
        {"Missing.animated", false, {"missing.animated|0|File does not exist."}},
        // The list has no folder, so its "States" file begins with "\".
        {"list.animated", true, {"\\gone.csv|0|File does not exist."}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        // The whole log is compared for each row, so messages left from the row before would fail
        // this one.
        LogManager::Instance().Clear();
        CBveObjectParser parser;
        EXPECT_EQ(parser.Load(c.path, nullptr), c.result);
        EXPECT_EQ(LoggedMessages(), c.log);
    }
}

// The keys of a section may come in either order: the first gives States before Position, the
// second Position before States.
TEST_F(BveLoad, AnimatedListsOffsetEachFilesBuildersByItsPosition)
{
    BveObjectFiles files({
        {"train\\car.animated",
         "; two parts\n"
         "[Object]\n"
         "States = a.csv, b.csv\n"
         "Position = 1, 0, 0\n"
         "[object]\n"
         "Position = 0, 2\n"
         "States = sub\\b.csv\n"},
        {"train\\a.csv", "CreateMeshBuilder\nAddVertex, 0, 0, 0\n"},
        {"train\\sub\\b.csv", "CreateMeshBuilder\nAddVertex, 0, 0, 0\nLoadTexture, t.png\nTranslateAll, 0, 0, 3\n"},
    });
    CBveObjectParser parser;
    ASSERT_TRUE(parser.ReadFiles("Train\\car.animated"));
    // Two sections give two files. Only the first name of "a.csv, b.csv" is taken; train\b.csv
    // does not exist, and the empty log at the end shows that nobody asked for it.
    ASSERT_EQ(parser.GetFiles().GetCount(), 2);
    EXPECT_STREQ(parser.GetFiles()[0].file.GetBuffer(), "train\\a.csv");
    EXPECT_STREQ(parser.GetFiles()[1].file.GetBuffer(), "train\\sub\\b.csv");
    ASSERT_EQ(parser.GetMeshes().GetCount(), 2);
    // The vertex at 0, 0, 0 is moved by its section's Position. In the second section "0, 2"
    // leaves z at 0, and the file's own TranslateAll then accounts for the 3.
    EXPECT_TRUE(parser.GetMeshes()[0].vertices[0] == hkvVec3(1, 0, 0));
    // TranslateAll of the second file moves only its own builder.
    EXPECT_TRUE(parser.GetMeshes()[1].vertices[0] == hkvVec3(0, 2, 3));
    // The texture path is relative to the folder of the list, not to that of the CSV file, and
    // keeps its leading "\".
    EXPECT_STREQ(parser.GetMeshes()[1].texture.GetBuffer(), "\\sub\\t.png");
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(BveLoad, AllFilesOfAnObjectBecomeOneMeshNamedAfterTheFirst)
{
    BveObjectFiles files({{"two.animated", "[object]\nStates = a.csv\n[object]\nStates = b.b3d\nPosition = 0, 0, 1\n"},
                          {"a.csv", "Cube, 1\n"},
                          {"b.b3d", "Cube 1\nColor 1, 1, 1, 1\n"}});
    CObject object;
    CBveObjectParser parser;
    ASSERT_TRUE(parser.Load("two.animated", &object));
    ASSERT_EQ(object.GetMeshCount(), 1);
    EXPECT_STREQ(object.GetMesh(0)->GetName().GetBuffer(), "\\a.csv");
    VisStaticMesh_cl* mesh = object.GetMesh(0)->GetEngineMesh();
    // Two cubes of 8 vertices each.
    EXPECT_EQ(mesh->GetMeshBuffer()->GetVertexCount(), 16);
    EXPECT_EQ(mesh->GetSubmeshCount(), 2);  // the second cube is translucent
    // The builders are released with the load.
    EXPECT_EQ(parser.GetMeshes().GetCount(), 0);
    EXPECT_TRUE(LoggedMessages().empty());
    Vision::DeInitWorld();
}

// With a single object the Position 0, 0, 5 is not applied and the vertex stays at 1, 1, 1. The
// order of the keys is not the reason, since a list of two objects accepts Position before States.
TEST_F(BveLoad, ASingleAnimatedObjectStaysWhereItsFilePutsIt)
{
    BveObjectFiles files({{"one.animated", "[Object]\nPosition = 0, 0, 5\nStates = a.csv\n"},
                          {"a.csv", "CreateMeshBuilder\nAddVertex, 1, 1, 1\n"}});
    CBveObjectParser parser;
    ASSERT_TRUE(parser.ReadFiles("one.animated"));
    ASSERT_EQ(parser.GetMeshes().GetCount(), 1);
    EXPECT_TRUE(parser.GetMeshes()[0].vertices[0] == hkvVec3(1, 1, 1));
}

TEST_F(BveLoad, AnimatedListMessages)
{
    BveObjectFiles files({{"anim\\bad.animated",
                           "Position = 1, 2, 3\n"  // 1: before any section
                           "[Include]\n"
                           "Foo = bar\n"
                           "car1.b3d\n"            // a line of any form is ignored here
                           "= cab.csv\n"
                           "Key =\n"
                           "[Object]\n"
                           "States\n"              // 8: no "="
                           "= a.csv\n"             // 9: no name
                           "Unknown = 1\n"
                           "States = missing.csv\n"
                           "[Other]\n"
                           "Key = 1\n"             // 13: another section
                           "[object]\n"
                           "States = c.obj\n"
                           "[object]\n"
                           "States = tree.x\n"
                           "[object]\n"
                           "Position = 1, 1, 1\n"}});  // no States: no file
    CBveObjectParser parser;
    ASSERT_TRUE(parser.ReadFiles("anim\\bad.animated"));
    // One entry for each [object] section, including the last one, which names no file.
    EXPECT_EQ(parser.GetFiles().GetCount(), 4);
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{
                                    "anim\\bad.animated|1|Invalid class.",
                                    "anim\\bad.animated|8|Syntax error.",
                                    "anim\\bad.animated|9|Syntax error.",
                                    "anim\\bad.animated|13|Invalid class.",
                                    "anim\\bad.animated|0|File is not compatible.",
                                    "anim\\bad.animated|0|File is not compatible.",
                                    "anim\\missing.csv|0|File does not exist.",
                                }));
}

}  // namespace
