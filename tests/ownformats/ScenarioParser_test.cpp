/*
 * Loads whole scenarios through CMoxScenarioParser and checks the rails, tracks and trains that
 * end up in the manager singletons, as well as the messages in the log. The fixture writes the
 * map, track and train files once; a test supplies only the scenario text and the train picked in
 * the menu. Managers and log keep their content between loads, so the table tests reset the world
 * before each row, while the files in the folder stay. Line numbers in messages count from 0, and
 * expected messages are written without the file name, which the tests put in front before
 * comparing.
 */
#include "formats/own/CMoxScenarioParser.h"

#include "OwnFormatsTest.h"
#include "WorldProbe.h"

namespace {

// A scenario folder "maps/line" with a map, two tracks (one with stations)
// and three train files; each test writes its own scenario file. The map's
// blocks show which defines reached it: "Night" lengthens the rail Main to
// 600 m, "Snow" and "Rain" each add a rail of that name, "Fog" would
// lengthen Main to 3000 m.
class ScenarioTest : public OwnFormatsTest
{
protected:
    void SetUp() override
    {
        // Must come first: it creates and mounts the folder into which Write puts the files below.
        OwnFormatsTest::SetUp();
        Write("maps/line/map.txt", "<Map>\n[Main]\n#Night\n600\n#\n#Fog\n3000\n#\n"
                                   "#Snow\n[Snow]\n#\n#Rain\n[Rain]\n#\n");
        Write("maps/line/main.trk", "#Track { #Rail { Name = Main; Section = 0, 600; } } "
                                    "#Diagram { #Station { Name = A; Time = 08:00:00, 08:00:30; } "
                                    "#Station { Name = B; Position = 500; } }");
        // Has neither rail nor station. Its single speed limit is what shows that the file was
        // read.
        Write("maps/line/empty.trk", "#Events { #Limit { Speed = 40; } }");
        // The three train files have one, two and three cars, so the car count of a train tells
        // which file it was built from.
        Write("maps/line/local.trn", "#TrainSet { #Car { } }");
        Write("maps/line/express.trn", "#TrainSet { #Car { } #Car { } }");
        Write("maps/line/chosen.trn", "#TrainSet { #Car { } #Car { } #Car { } }");
    }

    // Writes the scenario, then loads it by a path with backslashes and capitals, which must still
    // find the lower-case file. menuTrain is the train file used for a "MyTrain" that names none
    // itself.
    bool Load(const std::string& text, const char* menuTrain = "chosen.trn")
    {
        Write("maps/line/scenario.txt", text);
        CMoxScenarioParser reader;
        return reader.Load("Maps\\Line\\Scenario.txt", menuTrain);
    }

    // One text per train in the manager's order, such as "chosen.trn cars=3 track=Main offset=0
    // player". " ai" and " player" come from two separate sources, the train's own flag and the
    // manager's player train, so a disagreement between them would show.
    static std::vector<std::string> Trains()
    {
        std::vector<std::string> all;
        const TrainManager& trains = TrainManager::Instance();
        for (int i = 0; i < trains.GetTrainCount(); ++i)
        {
            const CTrain* t = trains.GetTrain(i);
            all.push_back(std::string(t->GetName().GetBuffer()) + " cars=" + std::to_string(t->GetCarCount()) +
                          " track=" + (t->GetTrack() ? t->GetTrack()->GetName().GetBuffer() : "-") +
                          " offset=" + RouteOffset(*t) + (t->IsAI() ? " ai" : "") +
                          (trains.GetPlayerTrain() == t ? " player" : ""));
        }
        return all;
    }

    static const char* file;  // the scenario file as filed in the log
};

// Ends with the "|" that separates file and line, so putting it before "1|Invalid node." gives a
// complete log entry.
const char* ScenarioTest::file = "maps\\line\\scenario.txt|";

const char* const kTracks = "#Map { File = map.txt; #Track { Name = Main; File = main.trk; } "
                            "#Track { Name = Empty; File = empty.trk; } }\n";

TEST_F(ScenarioTest, LoadsMapTracksAndTrains)
{
    // The defines stand in a different "Map" node from the file name and in two statements; all of
    // them must be gathered before the map is read. The empty items around "Rain" do no harm.
    const bool loaded = Load(std::string("#Map { Defines = Night, Snow; Defines = , Rain,; }\n") + kTracks +
                             "#Trains {\n"
                             "  #Train { File = local.trn; Track = Main; DepartTime = 00:10:00; }\n"
                             "  #MyTrain { Track = Main; }\n"
                             "  #Train { File = express.trn; Track = Empty; }\n"
                             "}\n");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(Logged().empty());
    // The map of the scenario's folder, read with every define of both lines.
    const RailManager& rails = RailManager::Instance();
    CRail* mainRail = rails.Find("Main");
    ASSERT_NE(mainRail, nullptr);
    // 600 shows that "Night" reached the map and that "Fog", which was not defined, did not.
    EXPECT_EQ(mainRail->GetLastPosition(), 600);
    EXPECT_NE(rails.Find("Snow"), nullptr);
    EXPECT_NE(rails.Find("Rain"), nullptr);
    // Main, Snow and Rain, counted over free and bound rails together, so an extra rail of either
    // kind would be noticed.
    EXPECT_EQ(rails.GetFreeRails().GetCount() + rails.GetBindRails().GetCount(), 3);

    ASSERT_EQ(TrackManager::Instance().GetTrackCount(), 2);
    CTrack* main = TrackManager::Instance().Find("Main");
    ASSERT_NE(main, nullptr);
    // The track runs along the map's rail, which existed when it was read.
    ASSERT_EQ(main->GetSpanCount(), 1);
    EXPECT_EQ(main->GetSpan(0).rail, mainRail);
    EXPECT_EQ(main->GetSpan(0).trackEnd, 600);
    ASSERT_EQ(main->GetStationCount(), 2);
    EXPECT_STREQ(main->GetStation(1)->name.GetBuffer(), "B");
    EXPECT_EQ(TrackManager::Instance().Find("Empty")->GetEventCount(CTrack::Limit), 1);

    // The trains keep the order of the file. DepartTime 00:10:00 becomes 10 * 60 = 600 s, and a
    // missing one becomes 0. "MyTrain" has no file of its own and gets the menu's. On "Empty",
    // without stations, there is no offset to show.
    EXPECT_EQ(Trains(), (std::vector<std::string>{"local.trn cars=1 track=Main offset=600 ai",
                                                  "chosen.trn cars=3 track=Main offset=0 player",
                                                  "express.trn cars=2 track=Empty offset=- ai"}));
}

TEST_F(ScenarioTest, TrainEntries)
{
    struct SCase
    {
        const char* label;
        const char* trains;  // content of the "Trains" node
        std::vector<std::string> expected;
    };
    // Track names are matched with their case, so "main" does not find "Main" and that train is
    // skipped. With two "MyTrain" nodes the earlier one stays in the list but becomes an AI train.
    // A train file that cannot be found still leaves its train, with no cars.
    const SCase cases[] = {
        {"MyTrain with its own file", "#MyTrain { File = express.trn; Track = Main; }",
         {"express.trn cars=2 track=Main offset=0 player"}},
        {"empty DepartTime gives -1", "#MyTrain { Track = Main; DepartTime = ; }",
         {"chosen.trn cars=3 track=Main offset=-1 player"}},
        {"the last MyTrain is the player's",
         "#MyTrain { Track = Main; } #MyTrain { File = local.trn; Track = Main; }",
         {"chosen.trn cars=3 track=Main offset=0 ai", "local.trn cars=1 track=Main offset=0 player"}},
        {"same file, same name", "#MyTrain { Track = Main; } #Train { File = chosen.trn; Track = Main; }",
         {"chosen.trn cars=3 track=Main offset=0 player", "chosen.trn cars=3 track=Main offset=0 ai"}},
        {"unknown track skipped", "#MyTrain { Track = Main; } #Train { File = local.trn; Track = main; }",
         {"chosen.trn cars=3 track=Main offset=0 player"}},
        {"empty file skipped", "#MyTrain { Track = Main; } #Train { Track = Main; }",
         {"chosen.trn cars=3 track=Main offset=0 player"}},
        {"missing train file leaves a train without cars",
         "#MyTrain { Track = Main; } #Train { File = none.trn; Track = Main; }",
         {"chosen.trn cars=3 track=Main offset=0 player", "none.trn cars=0 track=Main offset=0 ai"}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        // Without this the trains of earlier rows would still be listed. The fixture's version is
        // needed, as it also mounts the folder again.
        ResetWorld();
        Load(std::string(kTracks) + "#Trains { " + row.trains + " }");
        EXPECT_EQ(Trains(), row.expected);
    }
}

TEST_F(ScenarioTest, FailuresAfterTheMap)
{
    struct SCase
    {
        const char* label;
        std::string text;
        // Given per row because one case needs an empty menu train, so that "MyTrain" gets a file
        // from neither side.
        const char* menuTrain;
        Messages expected;   // without the file name
        std::vector<std::string> trains;
    };
    // These faults are found only after parsing, so the message carries the number of line breaks
    // in the text, not the line of the node. In the first row kTracks brings one and the row's own
    // text another, which gives 2; the last row has none and gives 0.
    const SCase cases[] = {
        {"MyTrain on an unknown track, others loaded",
         std::string(kTracks) + "#Trains { #Train { File = local.trn; Track = Main; } #MyTrain { Track = Side; } }\n",
         "chosen.trn", {"2|MyTrain does not exist."}, {"local.trn cars=1 track=Main offset=0 ai"}},
        {"no MyTrain", std::string(kTracks) + "#Trains { }", "chosen.trn", {"1|MyTrain does not exist."}, {}},
        {"MyTrain without a file", std::string(kTracks) + "#Trains { #MyTrain { Track = Main; } }", "",
         {"1|MyTrain does not exist."}, {}},
        {"player's track without stations", std::string(kTracks) + "#Trains { #MyTrain { Track = Empty; } }\n\n",
         "chosen.trn", {"3|Not found any stations."}, {"chosen.trn cars=3 track=Empty offset=- player"}},
        {"track without a file is not made",
         "#Map { File = map.txt; #Track { Name = Main; } } #Trains { #MyTrain { Track = Main; } }", "chosen.trn",
         {"0|MyTrain does not exist."}, {}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        ResetWorld();
        // A failed load takes nothing back: trains made before the failure stay in the manager, as
        // the comparison below requires.
        EXPECT_FALSE(Load(row.text, row.menuTrain));
        Messages expected;
        for (const std::string& message : row.expected)
            expected.push_back(file + message);
        EXPECT_EQ(Logged(), expected);
        EXPECT_EQ(Trains(), row.trains);
    }
}

TEST_F(ScenarioTest, WithoutAMapFileNothingIsLoaded)
{
    // The message carries the line count at which parsing ended.
    struct SCase
    {
        const char* text;
        Messages expected;
    };
    const SCase cases[] = {
        {"#Trains { #MyTrain { Track = Main; } }\n#Other { }", {"1|Invalid node.", "1|Invalid map filename."}},
        {"#Map { #Track { Name = Main; File = main.trk; } }\n#Trains { #MyTrain { Track = Main; } }\n",
         {"2|Invalid map filename."}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.text);
        ResetWorld();
        EXPECT_FALSE(Load(row.text));
        // Reading a map, even an empty one, makes the rail Main.
        EXPECT_EQ(RailManager::Instance().Find("Main"), nullptr);
        EXPECT_EQ(TrackManager::Instance().GetTrackCount(), 0);
        EXPECT_EQ(TrainManager::Instance().GetTrainCount(), 0);
        Messages expected;
        for (const std::string& message : row.expected)
            expected.push_back(file + message);
        EXPECT_EQ(Logged(), expected);
    }
}

TEST_F(ScenarioTest, ProblemsAreReportedWithTheirLine)
{
    struct SCase
    {
        const char* label;
        const char* text;
        // Lines count from the start of this row's own text, not of the whole scenario file.
        Messages expected;
    };
    // The faulty part of each row is reported and passed over. The rest, with a valid "MyTrain",
    // must still load.
    const SCase cases[] = {
        {"statement in Trains", "#Trains {\nTrack = Main; #MyTrain { Track = Main; } }", {"1|Invalid function."}},
        {"Train nested in MyTrain", "#Trains { #MyTrain { Track = Main;\n#Train { File = local.trn; } } }",
         {"1|Invalid node."}},
        {"unknown top-level node", "#Settings { }\n#Trains { #MyTrain { Track = Main; } }", {"0|Invalid node."}},
        {"Track under Trains", "#Trains { #Track { } #MyTrain { Track = Main; } }", {"0|Invalid node."}},
        {"unknown key in Map", "#Trains { #MyTrain { Track = Main; } }\n#Map { Name = x; }", {"1|Invalid function."}},
        {"unknown key in a train", "#Trains { #MyTrain { Track = Main;\n\nSpeed = 3; } }", {"2|Invalid function."}},
        {"unknown key in a track", "#Map { #Track {\nTrack = Main; } } #Trains { #MyTrain { Track = Main; } }",
         {"1|Invalid function."}},
        {"no '='", "#Trains { #MyTrain { Track = Main;\nFile; } }", {"1|Syntax error."}},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        ResetWorld();
        // kTracks comes first and supplies the map and both tracks, so a row needs only its fault
        // and the player's train.
        EXPECT_TRUE(Load(std::string(kTracks) + row.text));
        Messages expected;
        for (const std::string& message : row.expected)
        {
            // kTracks takes the first line.
            const int line = std::stoi(message) + 1;
            // stoi stops at the "|", so "1|Invalid node." yields 1 and then 2, and the part from
            // the "|" on is attached again: "maps\line\scenario.txt|2|Invalid node.".
            expected.push_back(file + std::to_string(line) + message.substr(message.find('|')));
        }
        EXPECT_EQ(Logged(), expected);
    }
}

TEST_F(ScenarioTest, MissingScenarioLoadsNothing)
{
    CMoxScenarioParser reader;
    EXPECT_FALSE(reader.Load("Maps\\None.txt", "chosen.trn"));
    // Nothing was parsed, so the line is 0. The path appears in lower case although it was passed
    // with capitals.
    EXPECT_EQ(Logged(), (Messages{"maps\\none.txt|0|File does not exist."}));
    EXPECT_EQ(RailManager::Instance().Find("Main"), nullptr);
    EXPECT_EQ(TrackManager::Instance().GetTrackCount(), 0);
}

}  // namespace
