// The own map reader: statements and sections, messages with their lines,
// conditional blocks, rails, patterns, free objects and 3D sounds.
#include "OwnMapTestSupport.h"

#include "formats/own/CMoxMapParser.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

namespace {

// Loads short map texts and looks at the results through the rail, scene and log singletons, as
// the reader itself gives back only a bool. Those singletons keep their contents between loads, so
// a test that loads more than one map calls ResetWorld in between.
class MoxMapTest : public OwnFormatTest
{
protected:
    // Loads text as "maps\line.txt" with the defines.
    bool LoadMap(const std::string& text, const std::vector<std::string>& defines = {})
    {
        Write("maps/line.txt", text);
        Array<String> list;
        for (const std::string& d : defines)
            list.PushBack(String(d.c_str()));
        // A new reader for each load, so no section, rail or position can carry over from an
        // earlier text.
        CMoxMapParser reader;
        return reader.Load("maps\\line.txt", list);
    }
    // Writes a one-triangle mesh as maps\<name>.
    void WriteMesh(const std::string& name)
    {
        Write("maps/" + name, CMoxoWriter().Magic().Token("<Mesh>").TriangleMaterial().bytes);
    }
    // World translations of the instances of the object loaded from maps\<name>.
    std::vector<hkvVec3> Placed(const std::string& name)
    {
        // A null object gives an empty list. The order is that of the instances, and comparisons
        // with an expected list rely on it.
        std::vector<hkvVec3> at;
        CObject* object = SceneManager::Instance().LoadObject(String(("maps\\" + name).c_str()));
        for (int i = 0; object && i < object->GetInstanceCount(); ++i)
            at.push_back(object->GetInstance(i)->GetTransform().getTranslation());
        return at;
    }
    CRail* Rail(const char* name) { return RailManager::Instance().Find(String(name)); }
};

TEST_F(MoxMapTest, MissingFile)
{
    Array<String> none;
    CMoxMapParser reader;
    EXPECT_FALSE(reader.Load("maps\\None.txt", none));
    EXPECT_EQ(LoggedMessages(), (std::vector<SLogged>{{0, "File does not exist."}}));
    EXPECT_EQ(Rail("Main"), nullptr);
    EXPECT_STREQ(LogManager::Instance().GetFile(0).file.GetBuffer(), "maps\\none.txt");
}

// A statement ended by ";" is reported before its line feed is read, so it
// carries the count of the lines before it.
TEST_F(MoxMapTest, MessagesWithTheirLines)
{
    struct Row
    {
        const char* text;
        // An unknown section header is not reported itself, but statements under it are. Object
        // numbers run up to 65535, sound numbers up to 255 and pattern numbers up to 99. Only the
        // first argument is the file name, so "Sound[1] = ,a.wav" has an empty one. Curve needs a
        // rail to be chosen first. "-5" is taken for a function because of its sign, while "12abc"
        // and "3dSounds(1)", which begin with a digit, give no message.
        std::vector<SLogged> messages;
    } rows[] = {
        {"Foo\n", {{1, "Invalid class."}}},
        {"<Other>\nFoo\n", {{2, "Invalid class."}}},
        {"<Settings>\nComment = a\nCredits = b\nAuthor = c\n", {{4, "Invalid settings function."}}},
        {"<Structures>\nObject[1]\nObject = a.csv\n", {{2, "Syntax error."}, {3, "Syntax error."}}},
        {"<Structures>\nMesh[1] = a.csv\n", {{2, "Invalid structure type."}}},
        // The one valid entry loads a.csv, which the object reader reports missing.
        {"<Structures>\nObject[65536] = a.csv\nObject[-1] = a.csv\nObject[65535] = a.csv\n",
         {{2, "Invalid object index."}, {3, "Invalid object index."}, {0, "File does not exist."}}},
        {"<Structures>\nSound[256] = a.wav\nSound[255] = a.wav\n", {{2, "Invalid sound index."}}},
        {"<Structures>\nObject[1] =\nSound[1] = ,a.wav\n", {{2, "Invalid object filename."}, {3, "Invalid sound filename."}}},
        {"<Map>\nCurve(600);Pitch(3)\n[Main]\nCurve(600)\n", {{1, "Rail is not set."}, {2, "Rail is not set."}}},
        {"<Map>\n[Main]\nFoo(1)\n-5\n12abc\n3dSounds(1)\n", {{3, "Invalid map function."}, {4, "Invalid map function."}}},
        {"<Map>\n[Main]\nPatternObj(100, 25, 0, 0, 0, 1)\nPatternEnd(-1)\nPatternEnd(99)\n",
         {{3, "Invalid pattern index."}, {4, "Invalid pattern index."}}},
        {"<Map>\n[Main]\nFreeObj(65536, 10)\n3dSound(256)\nPatternObj(0, 10, 10, 0, 0, 1, 70000)\n",
         {{3, "Invalid object index."}, {4, "Invalid sound index."}, {5, "Invalid object index."}}},
        {"<Map>;[Main];Foo();\nBar()\n", {{0, "Invalid map function."}, {2, "Invalid map function."}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // Clears the messages and rails of the row before, which would otherwise be compared
        // again.
        ResetWorld();
        // The load succeeds in spite of the messages: a bad statement is skipped, not fatal.
        EXPECT_TRUE(LoadMap(row.text));
        EXPECT_EQ(LoggedMessages(), row.messages);
    }
}

// A note starting with "@" ends at the next semicolon, not at the end of the line: the 200 after
// "a note;" is still read and becomes the rail's end. The 100 stands before [Main] and still
// applies to the Curve after it, so a position does not need a chosen rail.
TEST_F(MoxMapTest, StatementsSplitAtSemicolonsAndComments)
{
    ASSERT_TRUE(LoadMap("<Map>\n100;[Main];Curve(600, 0)\n[Main] @ a note;200\n  @ only a note\n"));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    // The cast relies on Main being a free rail, while the other rails of a map are bound to it.
    // The map has one Curve but the list has three entries; the one from the file is at index 1.
    const auto& curves = static_cast<CFreeRail*>(Rail("Main"))->GetCurves();
    ASSERT_EQ(curves.GetCount(), 3);
    EXPECT_EQ(curves[1].position, 100);
    EXPECT_EQ(curves[1].value, 600.0f);
    // The main rail ends at the greatest position: the build range clamps
    // the straight entry 25 m further.
    EXPECT_EQ(Rail("Main")->GetFirstPosition(), 0);
    EXPECT_EQ(Rail("Main")->GetLastPosition(), 200);
}

// 1000000 is the greatest position accepted. After the refused 1000001 the position is still 200,
// so the curve lands there. 99999999999 does not fit 32 bits and must be refused as well, not
// wrapped into some smaller number.
TEST_F(MoxMapTest, PositionsBeyondAThousandKilometresAreRefused)
{
    // The refused position neither moves the placements nor lengthens the rail.
    ASSERT_TRUE(LoadMap("<Map>\n[Main]\n200\n1000001\nCurve(600, 0)\n99999999999\n"));
    EXPECT_EQ(LoggedMessages(), (std::vector<SLogged>{{4, "Syntax error."}, {6, "Syntax error."}}));
    const auto& curves = static_cast<CFreeRail*>(Rail("Main"))->GetCurves();
    // Guards the access to index 1 below, which would be out of range with a shorter list.
    ASSERT_GE(curves.GetCount(), 2);
    EXPECT_EQ(curves[1].position, 200);
    EXPECT_EQ(Rail("Main")->GetLastPosition(), 200);

    ResetWorld();
    ASSERT_TRUE(LoadMap("<Map>\n[Main]\n1000000\n"));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    EXPECT_EQ(Rail("Main")->GetLastPosition(), 1000000);
}

TEST_F(MoxMapTest, ConditionalBlocks)
{
    struct Row
    {
        const char* text;
        std::vector<std::string> defines;
        // Main is a free rail and does not appear in the list of bound rails that the loop reads.
        const char* expected;  // the rails made, in order, besides Main
    } rows[] = {
        {"#NIGHT;[A];#else;[B];#;[C]", {"NIGHT"}, "A C"},
        {"#NIGHT;[A];#else;[B];#;[C]", {}, "B C"},
        {"#NIGHT;[A];#else;[B];#;[C]", {"night"}, "B C"},
        {"#NIGHT;[A];#Else;[B];#;[C]", {"NIGHT"}, "A C"},
        {"#NIGHT;[A];#Else;[B];#;[C]", {}, "C"},
        {"#P;[A];#Q;[B];#else;[D];#", {"P", "Q"}, "A B"},
        {"#P;[A];#Q;[B];#else;[D];#", {"Q"}, "B"},
        {"#P;[A];#Q;[B];#else;[D];#", {}, "D"},
        {"# P;[A];#", {"P"}, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        ResetWorld();
        ASSERT_TRUE(LoadMap(std::string("<Map>\n") + row.text + "\n", row.defines));
        std::string made;
        for (CBindRail* rail : RailManager::Instance().GetBindRails())
            made += (made.empty() ? "" : " ") + std::string(rail->GetName().GetBuffer());
        EXPECT_EQ(made, row.expected);
        EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    }
}

TEST_F(MoxMapTest, SectionHeadersCountInsideSkippedBlocks)
{
    ASSERT_TRUE(LoadMap("<Map>\n#X\n<Settings>\n#\nFoo\n"));
    EXPECT_EQ(LoggedMessages(), (std::vector<SLogged>{{5, "Invalid settings function."}}));
}

// The position belongs to the map, not to a rail: the 100 written under [Main] applies to Side,
// and so does the 200 written under [main]. Rail names are case-sensitive, so [main] makes a
// second bound rail beside Side. Leaving out the third argument of Position means not smooth.
TEST_F(MoxMapTest, RailsFollowMain)
{
    ASSERT_TRUE(LoadMap("<Map>\n[Main]\nPosition(3, 1, true)\n100\n[Side]\nPosition(-4, 0, true)\nCurve(300)\n"
                        "[main]\n200\n[Side]\nPosition(-4, 0.5)\n"));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    ASSERT_EQ(RailManager::Instance().GetBindRails().GetCount(), 2);
    CBindRail* side = static_cast<CBindRail*>(Rail("Side"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetBase(), Rail("Main"));
    const auto& entries = side->GetEntries();
    ASSERT_EQ(entries.GetCount(), 2);
    EXPECT_EQ(entries[0].position, 100);
    EXPECT_EQ(entries[0].x, -4.0f);
    EXPECT_TRUE(entries[0].smooth);
    EXPECT_EQ(entries[1].position, 200);
    EXPECT_EQ(entries[1].y, 0.5f);
    EXPECT_FALSE(entries[1].smooth);
    // "Position" on Main and "Curve" on Side have no effect.
    EXPECT_EQ(static_cast<CFreeRail*>(Rail("Main"))->GetCurves().GetCount(), 2);
    EXPECT_NE(Rail("main"), nullptr);
    EXPECT_NE(Rail("main"), Rail("Main"));
}

TEST_F(MoxMapTest, PatternsRepeatAlongTheRail)
{
    for (const char* name : {"s0.moxo", "s3.moxo", "s4.moxo"})
        WriteMesh(name);
    // The arguments of PatternObj are pattern number, interval, span, sideways offset, height and
    // then the structures, which are placed in turn.
    struct Row
    {
        const char* name;
        const char* map;  // after the structures and "[Main]"
        std::vector<float> at3;  // positions (m) of structure 3
        std::vector<float> at4;  // positions (m) of structure 4
        std::vector<float> at0;  // positions (m) of structure 0
    } rows[] = {
        {"ended", "100;PatternObj(0, 25, 0, 2.5, 0, 3, 4);200;PatternEnd(0);300", {100, 150}, {125, 175}, {}},
        {"redefined", "100;PatternObj(0, 25, 0, 2.5, 0, 3);150;PatternObj(0, 25, 0, 2.5, 0, 4);200;PatternEnd(0)",
         {100, 125}, {150, 175}, {}},
        {"left to the end", "PatternObj(7, 50, 0, 2.5, 0, 3);200", {0, 50, 100, 150}, {}, {}},
        {"empty argument ends the list", "PatternObj(0, 10, 10, 2.5, 0, 3, 4, , 0);40;PatternEnd(0)", {0, 20}, {10, 30}, {}},
        {"bad number takes structure 0", "PatternObj(0, 10, 10, 2.5, 0, 3, 4, 3, 4, 3, 70000);60;PatternEnd(0)",
         {0, 20, 40}, {10, 30}, {50}},
        {"interval 0 places nothing", "PatternObj(0, 0, 10, 2.5, 0, 3);100;PatternEnd(0)", {}, {}, {}},
        {"negative interval places nothing", "PatternObj(0, -5, 10, 2.5, 0, 3);100", {}, {}, {}},
        {"beyond the rail is dropped", "PatternObj(0, 30, 30, 2.5, 0, 3);100", {0, 30, 60}, {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetWorld();
        ASSERT_TRUE(LoadMap(std::string("<Structures>\nObject[0] = s0.moxo\nObject[3] = s3.moxo\nObject[4] = s4.moxo\n"
                                        "<Map>\n[Main]\n") + row.map + "\n"));
        // Only the first element names std::pair; the other two braces take their type from it.
        for (auto [name, expected] : {std::pair{"s3.moxo", row.at3}, {"s4.moxo", row.at4}, {"s0.moxo", row.at0}})
        {
            SCOPED_TRACE(name);
            std::vector<hkvVec3> want;
            // Main runs straight along y here, so a rail position is directly the y coordinate.
            // 2.5 is the sideways offset from the map text.
            for (float y : expected)
                want.push_back({2.5f, y, 0.0f});
            EXPECT_EQ(Placed(name), want);
        }
    }
}

// The interval of 25 m is shorter than the span of 50 m, so neighbours overlap. The object at 50 m
// ends exactly at the rail's end, 50 + 50 = 100, and is still placed.
TEST_F(MoxMapTest, PatternObjectsStretchOverTheirSpan)
{
    WriteMesh("s3.moxo");
    ASSERT_TRUE(LoadMap("<Structures>\nObject[3] = s3.moxo\n<Map>\n[Main]\nPatternObj(0, 25, 50, 0, 0, 3);100\n"));
    CObject* object = SceneManager::Instance().LoadObject(String("maps\\s3.moxo"));
    // At 0, 25, 50 and 75 m up to the rail's end at 100 m; the last one's
    // far end (125 m) lies beyond the rail.
    ASSERT_EQ(object->GetInstanceCount(), 3);
    const hkvMat4& world = object->GetInstance(0)->GetTransform();
    EXPECT_EQ(world.getAxis(0), hkvVec3(1, 0, 0));
    EXPECT_EQ(world.getAxis(1), hkvVec3(0, 1, 0));  // 50 m of rail for a span of 50 m
}

// The arguments are structure, length along the rail, sideways offset, height and a turn in
// degrees. A turn of 90 is clockwise seen from above: the x axis ends up pointing along -y. A
// length of 0 or less places nothing, and neither does one reaching past the rail: 50 + 60 = 110
// on a rail of 100. Structure 8 is not defined, so its call leaves the object of structure 7
// without an instance.
TEST_F(MoxMapTest, FreeObjects)
{
    WriteMesh("s7.moxo");
    struct Row
    {
        const char* call;
        int placed;
        hkvVec3 xAxis;
        hkvVec3 yAxis;
        hkvVec3 at;
    } rows[] = {
        {"FreeObj(7, 10, 0, 0, 90)", 1, {0, -1, 0}, {1, 0, 0}, {0, 50, 0}},
        {"FreeObj(7, 10, -3, 1.5)", 1, {1, 0, 0}, {0, 1, 0}, {-3, 50, 1.5f}},
        {"FreeObj(7, 0)", 0, {}, {}, {}},
        {"FreeObj(7, -10)", 0, {}, {}, {}},
        {"FreeObj(7, 60)", 0, {}, {}, {}},
        {"FreeObj(8, 10)", 0, {}, {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.call);
        ResetWorld();
        ASSERT_TRUE(LoadMap(std::string("<Structures>\nObject[7] = s7.moxo\n<Map>\n[Main]\n50\n") + row.call + "\n100\n"));
        CObject* object = SceneManager::Instance().LoadObject(String("maps\\s7.moxo"));
        ASSERT_EQ(object->GetInstanceCount(), row.placed);
        if (row.placed == 0)
            continue;
        const hkvMat4& world = object->GetInstance(0)->GetTransform();
        // A small tolerance is needed because the cosine of 90 degrees is not exactly 0 in
        // floating point. The position is not affected by the turn and is compared exactly.
        EXPECT_NEAR(world.getAxis(0).x, row.xAxis.x, 1e-6f);
        EXPECT_NEAR(world.getAxis(0).y, row.xAxis.y, 1e-6f);
        EXPECT_NEAR(world.getAxis(1).x, row.yAxis.x, 1e-6f);
        EXPECT_NEAR(world.getAxis(1).y, row.yAxis.y, 1e-6f);
        EXPECT_EQ(world.getTranslation(), row.at);
    }
}

TEST_F(MoxMapTest, SoundsAreLoopedAndPlacedBesideTheRail)
{
    Write("maps/sounds/bell.wav", TinyWav());
    // Sound 3 has a file name but no file. Its 3dSound call is passed over without a message,
    // which leaves one sound in the scene.
    ASSERT_TRUE(LoadMap("<Structures>\nSound[2] = sounds\\bell.wav\nSound[3] = missing.wav\n<Map>\n[Main]\n40\n"
                        "3dSound(2, 3, 1.5)\n3dSound(3, 0, 0)\n200\n3dSound(2)\n"));
    EXPECT_EQ(LoggedMessages(), std::vector<SLogged>{});
    ASSERT_EQ(SceneManager::Instance().GetSoundCount(), 1);
    CSound* sound = SceneManager::Instance().GetSound(0);
    EXPECT_EQ(sound->GetInstanceFlags() & 1, 1);  // looped, so it plays while a source is in range
    // The source is looked up in the sound's first instance, which keeps a list of sources with
    // their own positions.
    CSoundInstance* instance = sound->GetFirstInstance();
    // The one at 200 m has no point a metre further on: dropped.
    ASSERT_EQ(instance->GetSourceCount(), 1);
    const CSoundInstance::SSource* source = instance->GetSource(0);
    // The arguments after the sound number are sideways offset and height, so 3dSound(2, 3, 1.5)
    // at position 40 lies at (3, 40, 1.5). Radius and volume are not in the map text; the reader
    // supplies 100 and 1.
    EXPECT_EQ(hkvVec3(source->x, source->y, source->z), hkvVec3(3, 40, 1.5f));
    EXPECT_EQ(source->radius, 100.0f);
    EXPECT_EQ(source->volume, 1.0f);
}

}  // namespace
