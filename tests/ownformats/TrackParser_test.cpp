/*
 * Checks what CMoxTrackParser puts into a CTrack when it reads a track text file: rail spans,
 * stations, events and the messages it logs. The tests write a short text, load it into a newly
 * added track and compare the contents with expected numbers. Rails, interface texts and media
 * files named in a text must be in place before the load, because the loaded track already holds
 * the results of those look-ups. The managers are singletons shared by reader and tests, so the
 * test that expects messages row by row clears the log before each row.
 */
#include "formats/own/CMoxTrackParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"
#include "world/Sound.h"

namespace {

// Loads "maps/t/track.txt" into a new track.
CTrack* LoadTrack(bool* result)
{
    CTrack* track = TrackManager::Instance().AddTrack("T");
    CMoxTrackParser reader;
    // The file is written in lower case with forward slashes and asked for in mixed case with
    // backslashes, so each load also depends on the reader treating both spellings as one path.
    const bool loaded = reader.Load("Maps\\T\\Track.txt", track);
    if (result)
        *result = loaded;
    return track;
}

// Joins the fields as position/value/value2, so one string comparison covers a whole event. value2
// is a floating-point number, which std::to_string prints with six decimals: 0.5 becomes
// "0.500000". The event is used without a null check, so i must be below GetEventCount(type).
std::string EventText(CTrack* track, int type, int i)
{
    const CTrack::STrackEvent* e = track->GetEvent(type, i);
    return std::to_string(e->position) + "/" + std::to_string(e->value) + "/" + std::to_string(e->value2);
}

// A kind without events gives an empty list. Comparing whole lists catches surplus events as well
// as wrong ones.
std::vector<std::string> Events(CTrack* track, int type)
{
    std::vector<std::string> all;
    for (int i = 0; i < track->GetEventCount(type); ++i)
        all.push_back(EventText(track, type, i));
    return all;
}

class TrackFileTest : public OwnFormatsTest
{
protected:
    CTrack* Load(const std::string& text, bool* result = nullptr)
    {
        Write("maps/t/track.txt", text);
        return LoadTrack(result);
    }
};

TEST_F(TrackFileTest, SpansStationsAndEveryEventKind)
{
    // Both rails must exist before Load, since a span keeps the rail found under its name and gets
    // a null pointer when there is none.
    RailManager::Instance().AddFreeRail("Main", hkvMat4());
    RailManager::Instance().AddFreeRail("Side", hkvMat4());
    Write("maps/t/sky.bmp", TinyBmp());
    Write("maps/t/hello.wav", TinyWav());
    GUIManager::Instance().AddText(0, "$STA", "Central");
    bool result = false;
    CTrack* track = Load(
        "#Track {\n"
        "  #Rail { Name = Main; Section = 100, 600; }\n"
        "  #Rail { Name = Side; Section = 900, 700; }\n"
        "}\n"
        "#Diagram {\n"
        "  #Station { Name = $STA; Position = 350; Range = 20, 30; Door = Right; Time = 08:00:00, 08:00:30; }\n"
        "  #Station { Name = West; Position = 580; Door = left; Time = 08:05:00, 08:06:00; }\n"
        "}\n"
        "#Events {\n"
        "  #Switch { Position = 150; }\n"
        "  #Brightness { Position = 200; Brightness = 0.5; }\n"
        "  #RunSound { Position = 110; Sound = 2; }\n"
        "  #Sky { Position = 120; File = Sky.bmp; }\n"
        "  #Fog { Position = 130; Distance = 400.5; Color = 10, 20, 30; }\n"
        "  #Limit { Position = 140; Speed = 80; }\n"
        "  #Announce { Position = 160; File = hello.wav; }\n"
        "}\n",
        &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(Logged().empty());

    // Spans are laid end to end in track distance. Main runs from 100 to 600, so it covers 0 to
    // 500; Side runs backwards from 900 to 700 and adds its length of 200, which gives 500 to 700.
    ASSERT_EQ(track->GetSpanCount(), 2);
    EXPECT_EQ(track->GetSpan(0).rail, RailManager::Instance().Find("Main"));
    EXPECT_EQ(track->GetSpan(0).trackStart, 0);
    EXPECT_EQ(track->GetSpan(0).trackEnd, 500);
    EXPECT_EQ(track->GetSpan(1).rail, RailManager::Instance().Find("Side"));
    EXPECT_EQ(track->GetSpan(1).from, 900);
    EXPECT_EQ(track->GetSpan(1).to, 700);
    EXPECT_EQ(track->GetSpan(1).trackEnd, 700);

    ASSERT_EQ(track->GetStationCount(), 2);
    const CTrack::SStation* first = track->GetStation(0);
    EXPECT_STREQ(first->name.GetBuffer(), "Central");
    // Distances count from the start of the first rail's section: 350 - 100 = 250, and 580 - 100 =
    // 480 for the second station.
    EXPECT_EQ(first->stopPosition, 250);
    EXPECT_EQ(first->range1, 20);
    EXPECT_EQ(first->range2, 30);
    // Doors are 1 for right, -1 for left and 0 when no side is given or recognised.
    EXPECT_EQ(first->doors, 1);
    // Times are seconds since midnight: 8 * 3600 = 28800, and five minutes later 29100.
    EXPECT_EQ(first->arrival, 28800);
    EXPECT_EQ(first->departure, 28830);
    const CTrack::SStation* second = track->GetStation(1);
    EXPECT_STREQ(second->name.GetBuffer(), "West");
    EXPECT_EQ(second->stopPosition, 480);
    EXPECT_EQ(second->range1, 0);
    EXPECT_EQ(second->doors, -1);
    EXPECT_EQ(second->arrival, 29100);

    SceneManager& scene = SceneManager::Instance();
    // The sky and announce events store scene indices, not file names. The test loads the same
    // paths itself to learn the expected numbers, which works because the scene gives back the
    // same resource for them.
    const int skyIndex = scene.GetTextureIndex(scene.LoadTexture("maps\\t\\sky.bmp", 1));
    CSound* announce = scene.LoadSound("maps\\t\\hello.wav", 512, false);
    ASSERT_GE(skyIndex, 0);
    ASSERT_NE(announce, nullptr);
    EXPECT_EQ(announce->GetInstanceFlags(), CSound::kPlainInstanceFlags);
    EXPECT_EQ(announce->GetLoadFlags(), 512);
    // Red is in the lowest byte, then green and blue, with 255 in the top byte. The sum is built
    // unsigned because 255 << 24 does not fit a positive int32_t; the cast then matches the signed
    // event value.
    const int32_t colour = static_cast<int32_t>(10u | 20u << 8 | 30u << 16 | 255u << 24);
    EXPECT_EQ(Events(track, CTrack::Switch), (std::vector<std::string>{"50/0/0.000000"}));
    EXPECT_EQ(Events(track, CTrack::Brightness), (std::vector<std::string>{"100/0/0.500000"}));
    // One #RunSound statement produces two events, a RunSound and a FlangeSound, with the same
    // position (110 - 100 = 10) and the same sound number.
    EXPECT_EQ(Events(track, CTrack::RunSound), (std::vector<std::string>{"10/2/0.000000"}));
    EXPECT_EQ(Events(track, CTrack::FlangeSound), (std::vector<std::string>{"10/2/0.000000"}));
    EXPECT_EQ(Events(track, CTrack::Sky), (std::vector<std::string>{"20/" + std::to_string(skyIndex) + "/0.000000"}));
    EXPECT_EQ(Events(track, CTrack::Fog), (std::vector<std::string>{"30/" + std::to_string(colour) + "/400.500000"}));
    EXPECT_EQ(Events(track, CTrack::Limit), (std::vector<std::string>{"40/80/0.000000"}));
    EXPECT_EQ(Events(track, CTrack::Announce),
              (std::vector<std::string>{"60/" + std::to_string(scene.GetSoundIndex(announce)) + "/0.000000"}));
}

// Positions become |p - from of the first rail|.
TEST_F(TrackFileTest, PositionsBecomeDistancesFromTheFirstRail)
{
    struct SCase
    {
        const char* label;
        const char* rails;  // the "Track" node's content
        int position;       // in the file
        int expected;       // track distance
    };
    // Without a rail the origin is 0, so -50 becomes 50. With a backwards section from 1000,
    // position 800 gives |800 - 1000| = 200. Position 90 before a start at 100 gives 10, the same
    // distance as 110 would. In the row with two rails 600 lies inside the second section, yet the
    // result is |600 - 20| = 580. No rail called A is added here: the conversion needs only the
    // Section numbers.
    const SCase cases[] = {
        {"no rail: unchanged", "", 640, 640},
        {"no rail: absolute value", "", -50, 50},
        {"backwards span, inside", "#Rail { Name = A; Section = 1000, 0; }", 800, 200},
        {"backwards span, at its start", "#Rail { Name = A; Section = 1000, 0; }", 1000, 0},
        {"forward span", "#Rail { Name = A; Section = 100, 600; }", 350, 250},
        {"forward span, before its start: mirrored", "#Rail { Name = A; Section = 100, 600; }", 90, 10},
        {"only the first rail counts", "#Rail { Name = A; Section = 20, 30; } #Rail { Section = 500, 900; }", 600,
         580},
        {"rail without Section", "#Rail { Name = A; }", 75, 75},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        const std::string p = std::to_string(row.position);
        // The same position goes into a station and an event, so both must pass through the same
        // conversion.
        CTrack* track = Load("#Track { " + std::string(row.rails) + " } #Diagram { #Station { Position = " + p +
                             "; } } #Events { #Limit { Position = " + p + "; } }");
        ASSERT_EQ(track->GetStationCount(), 1);
        EXPECT_EQ(track->GetStation(0)->stopPosition, row.expected);
        EXPECT_EQ(track->GetEvent(CTrack::Limit, 0)->position, row.expected);
        EXPECT_TRUE(Logged().empty());
    }
}

TEST_F(TrackFileTest, StationValues)
{
    struct SCase
    {
        // Written without the final semicolon, which the loop adds.
        const char* statement;
        int doors, arrival, departure, stop, range1, range2;
        const char* name;
    };
    // A Time statement sets both times, and a part left empty or out becomes -1; without any Time
    // statement both stay 0. So "Time = , 00:01:05" gives -1 and 65. Fractions are cut off (12.5
    // becomes 12), text that is no number counts as 0, the last of two equal keys wins, and
    // surplus arguments are ignored. A name starting with "$" is looked up among the interface
    // texts and ends up empty when the key is unknown.
    const SCase cases[] = {
        {"Door = Left", -1, 0, 0, 0, 0, 0, ""},
        {"Door = RIGHT", 1, 0, 0, 0, 0, 0, ""},
        {"Door = up", 0, 0, 0, 0, 0, 0, ""},
        {"Door =", 0, 0, 0, 0, 0, 0, ""},
        {"Time = 08:00:00", 0, 28800, -1, 0, 0, 0, ""},
        {"Time = , 00:01:05", 0, -1, 65, 0, 0, 0, ""},
        {"Time =", 0, -1, -1, 0, 0, 0, ""},
        {"Position = 12.5", 0, 0, 0, 12, 0, 0, ""},
        {"Position = abc", 0, 0, 0, 0, 0, 0, ""},
        {"Position = 5; Position = 9", 0, 0, 0, 9, 0, 0, ""},
        {"Range = 7", 0, 0, 0, 0, 7, 0, ""},
        {"Range = 7, 8, 9", 0, 0, 0, 0, 7, 8, ""},
        {"Name = $NONE", 0, 0, 0, 0, 0, 0, ""},
        {"Name = $KNOWN", 0, 0, 0, 0, 0, 0, "Known"},
        {"Name = Plain, ignored", 0, 0, 0, 0, 0, 0, "Plain"},
    };
    GUIManager::Instance().AddText(0, "$KNOWN", "Known");
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.statement);
        CTrack* track = Load("#Diagram { #Station { " + std::string(row.statement) + "; } }");
        ASSERT_EQ(track->GetStationCount(), 1);
        const CTrack::SStation* s = track->GetStation(0);
        EXPECT_EQ(s->doors, row.doors);
        EXPECT_EQ(s->arrival, row.arrival);
        EXPECT_EQ(s->departure, row.departure);
        EXPECT_EQ(s->stopPosition, row.stop);
        EXPECT_EQ(s->range1, row.range1);
        EXPECT_EQ(s->range2, row.range2);
        EXPECT_STREQ(s->name.GetBuffer(), row.name);
        EXPECT_TRUE(Logged().empty());
    }
}

// Components wrap instead of being clamped: 300 - 256 = 44, -1 becomes 255 and 256 becomes 0. The
// top byte is 255 whatever the file says.
TEST_F(TrackFileTest, FogColourTakesEachComponentModulo256)
{
    CTrack* track = Load("#Events { #Fog { Color = 300, -1, 256; } }");
    const uint32_t bytes = static_cast<uint32_t>(track->GetEvent(CTrack::Fog, 0)->value);
    EXPECT_EQ(bytes & 0xFF, 44u);
    EXPECT_EQ(bytes >> 8 & 0xFF, 255u);
    EXPECT_EQ(bytes >> 16 & 0xFF, 0u);
    EXPECT_EQ(bytes >> 24, 255u);
}

// The events are still added, with -1 in place of a scene index, and the track reader logs nothing
// about it. Code that uses these values must expect -1.
TEST_F(TrackFileTest, FilesThatDoNotLoadGiveIndexMinusOne)
{
    CTrack* track = Load("#Events { #Sky { File = none.png; } #Announce { File = none.wav; } }");
    EXPECT_EQ(track->GetEvent(CTrack::Sky, 0)->value, -1);
    EXPECT_EQ(track->GetEvent(CTrack::Announce, 0)->value, -1);
    EXPECT_TRUE(Logged().empty());
}

// The span of an unknown rail keeps its place with a null rail pointer. Its 300 m still push Main
// to 300, and Main's own 100 m end at 400; dropping the span would shift what follows.
TEST_F(TrackFileTest, MissingRailStillTakesItsLength)
{
    RailManager::Instance().AddFreeRail("Main", hkvMat4());
    CTrack* track = Load("#Track { #Rail { Name = Gone; Section = 0, 300; } #Rail { Name = Main; Section = 50, 150; } }");
    ASSERT_EQ(track->GetSpanCount(), 2);
    EXPECT_EQ(track->GetSpan(0).rail, nullptr);
    EXPECT_EQ(track->GetSpan(1).rail, RailManager::Instance().Find("Main"));
    EXPECT_EQ(track->GetSpan(1).trackStart, 300);
    EXPECT_EQ(track->GetSpan(1).trackEnd, 400);
    EXPECT_TRUE(Logged().empty());
}

// Lines count from 0, and a problem does not stop the reading: Load returns true and later
// problems are still reported. A refused node is skipped with its content, so the row with #Deep
// gives one message although "X;" and #Deeper inside it would be wrong too. Keys are checked
// against the node they stand in, which is why Speed is refused in #Fog.
TEST_F(TrackFileTest, ProblemsAreReportedWithTheirLine)
{
    struct SCase
    {
        const char* label;
        const char* text;
        Messages expected;
    };
    // Messages name the file in lower case, although it was asked for in mixed case.
    const char* file = "maps\\t\\track.txt|";
    const SCase cases[] = {
        {"unknown top-level node on the first line", "#Route { Name = x; }", {"0|Invalid node."}},
        {"child of the wrong top-level node", "#Track {\n#Station { Name = x; }\n}", {"1|Invalid node."}},
        {"unknown event", "#Events {\n\n#Horn { Position = 1; }\n}", {"2|Invalid node."}},
        {"node at depth 2, its content skipped", "#Events { #Limit {\n#Deep { X; #Deeper { } }\n} }",
         {"1|Invalid node."}},
        {"statement in a top-level node", "#Diagram {\nName = x;\n}", {"1|Invalid function."}},
        {"no '='", "#Diagram { #Station {\nPosition 10;\n} }", {"1|Syntax error."}},
        {"unknown key", "#Events { #Limit { Position = 1;\nSound = 2; } }", {"1|Invalid function."}},
        {"key of another event", "#Events { #Fog { Speed = 2; } }", {"0|Invalid function."}},
        {"key of a station in a rail", "#Track { #Rail { Position = 2; } }", {"0|Invalid function."}},
        {"stray character", "}\n\n", {"0|Node not found."}},
        {"messages in file order", "#Diagram {\nx;\n#Bad {}\n}", {"1|Invalid function.", "2|Invalid node."}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        // Without this the messages of earlier rows would be compared again with this row's list.
        LogManager::Instance().Clear();
        bool result = false;
        Load(row.text, &result);
        EXPECT_TRUE(result);
        Messages expected;
        for (const std::string& message : row.expected)
            expected.push_back(file + message);
        EXPECT_EQ(Logged(), expected);
    }
}

TEST_F(TrackFileTest, MissingFileLeavesTheTrackAsItWas)
{
    CTrack* track = TrackManager::Instance().AddTrack("T");
    CMoxTrackParser reader;
    EXPECT_FALSE(reader.Load("Maps\\None.txt", track));
    EXPECT_EQ(Logged(), (Messages{"maps\\none.txt|0|File does not exist."}));
    EXPECT_EQ(track->GetSpanCount(), 0);
    EXPECT_EQ(track->GetStationCount(), 0);
}

// One reader reads two files: the second starts from empty lists.
TEST_F(TrackFileTest, ReaderStartsEachFileEmpty)
{
    // The first file has both a station and an event, the second only a station, so anything left
    // over in the reader would show in b as a second station or a Limit event.
    Write("a.txt", "#Diagram { #Station { Position = 1; } } #Events { #Limit { Speed = 5; } }");
    Write("b.txt", "#Diagram { #Station { Position = 2; } }");
    CTrack* a = TrackManager::Instance().AddTrack("A");
    CTrack* b = TrackManager::Instance().AddTrack("B");
    CMoxTrackParser reader;
    reader.Load("a.txt", a);
    reader.Load("b.txt", b);
    ASSERT_EQ(b->GetStationCount(), 1);
    EXPECT_EQ(b->GetStation(0)->stopPosition, 2);
    EXPECT_EQ(b->GetEventCount(CTrack::Limit), 0);
}

}  // namespace
