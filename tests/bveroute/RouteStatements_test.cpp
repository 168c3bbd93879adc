// The route reader's statement scanner and its classes other than Track:
// comments, "$" lines, positions, With classes, the dispatch by class and
// every message with the line it is filed under.
#include "RouteTestSupport.h"

#include "world/SceneManager.h"

#include <gtest/gtest.h>

using namespace routetest;

namespace {

// One row of the message table. The file name is left out because the messages are fetched for the
// route path alone.
struct SMessageCase
{
    const char* route;                  // the route file
    // Compared as a whole list, so a missing, extra or reordered message fails the row, and an
    // empty list demands that the route loads silently.
    std::vector<std::string> expected;  // "line|text" under the route file
};

class RouteStatements : public testing::Test
{
protected:
    // Built anew for each test, because googletest makes a fresh fixture object per test. The
    // table tests add another one per row, so that no row sees what the row before it logged or
    // loaded.
    FreshWorld world;
};

TEST_F(RouteStatements, EachStatementReportsItsOwnMessage)
{
    // The rows also pin the order of the checks. Structure.Foo(5) is a "Syntax error.", but
    // Structure.Foo(300) is an "Invalid structure function.", so the index range is judged before
    // the unknown name. The line filed is the number of line feeds read when the statement is
    // reported: in the comma row Foo gets 0, Bar 1 and Baz 2.
    const SMessageCase cases[] = {
        {"; comment, With Track\n.Pitch 5\n", {}},
        {"$Include(x.txt)\n$ anything at all\n", {}},
        {"-50\n", {"1|Invalid class."}},
        {"1e3\n", {}},
        {"With Track\nRail 1;2\n", {"2|Invalid class."}},
        {"With Track\n.Rail 1;2\n", {}},
        {"Signal(3).Load s.csv\n", {"1|Invalid class."}},
        {"Signal.Load s.csv\nSignal.Foo\nSignal\n", {"2|Invalid signal function.", "3|Syntax error."}},
        {"Foo.Bar\n", {"1|Invalid class."}},
        {"route.comment Hello\nRoute.Gauge 1067\nRoute.Foo\n", {"3|Invalid route function."}},
        {"Route\n", {"1|Syntax error."}},
        {"Train.Folder\n", {"1|Invalid train filename."}},
        {"Train.Run(3)\n", {"1|Invalid structure index."}},
        {"Train.Run(256).Set 1\n", {"1|Invalid structure index."}},
        {"Train.Run(3).Set 8\n", {"1|Invalid sound index."}},
        {"Train.Flange(3).Foo 1\n", {"1|Syntax error."}},
        {"Train.Run(3).Set 2\nTrain.Flange(4) 7\nTrain.Timetable x\nTrain.Foo\n", {"4|Invalid train function."}},
        {"Structure.Object(70000) a.csv\n", {"1|Invalid structure function."}},
        {"Structure.Object(5) a.csv\n", {"1|Syntax error."}},
        {"Structure.Foo(5) a.csv\n", {"1|Syntax error."}},
        {"Structure.Foo(300) a.csv\n", {"1|Invalid structure function."}},
        {"Structure.RoofL(0) a.csv\n", {"1|Invalid structure function."}},
        {"Structure.Pole(16;0) a.csv\n", {"1|Invalid structure index."}},
        {"Structure.Pole(15;256) a.csv\n", {"1|Invalid structure function."}},
        {"Structure.Rail(1)\n", {"1|Invalid structure function."}},
        {"Structure.Rail(1).Foo a.csv\n", {"1|Syntax error."}},
        {"Structure.Rail(1).Load\n", {"1|Invalid object filename."}},
        {"Structure.Beacon(1) a.csv\nStructure.FreeObj(65535).Load a.csv\n", {}},
        {"Texture.Foo(0) a.bmp\n", {"1|Invalid texture function."}},
        {"Texture.Background(256) a.bmp\nTexture.Background(0)\n",
         {"1|Invalid texture index.", "2|Invalid texture index."}},
        {"Texture.Background(0).Load\n", {"1|Invalid texture filename."}},
        {"Texture.Background(0).X 1\nTexture.Background(0).Y 1\n", {"2|Syntax error."}},
        {"Cycle.Foo(0) 1\n", {"1|Invalid cycle function."}},
        {"Cycle.Ground(256) 1\nCycle.Ground(1)\n", {"1|Invalid structure index.", "2|Invalid structure index."}},
        {"Cycle.Ground(1).Foo 1\n", {"1|Syntax error."}},
        {"Cycle.Ground(1).Params 1;300;2\n", {"1|Invalid structure index."}},
        {"Track\n", {"1|Syntax error."}},
        // A statement ended by "," is reported before its line feed is read.
        {"Route.Foo,Route.Bar\nRoute.Baz\n",
         {"0|Invalid route function.", "1|Invalid route function.", "2|Invalid route function."}},
        {"\n\n  Route.Foo  \r\n", {"3|Invalid route function."}},
    };
    for (const SMessageCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        const auto route = LoadRoute(c.route);
        // A refused statement costs only a message. The load itself still succeeds, in contrast to
        // a missing or too large file.
        EXPECT_TRUE(route->loaded);
        EXPECT_EQ(RouteMessages(kRoutePath), c.expected);
    }
}

TEST_F(RouteStatements, AMissingRouteFileIsReportedAndLoadFails)
{
    PackageFiles files;
    CBveRouteParser parser;
    EXPECT_FALSE(parser.Load("railway\\route\\Missing.csv"));
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"railway\\route\\missing.csv|0|File does not exist."}));
}

TEST_F(RouteStatements, ARouteFileOverTheReadersLimitIsReportedAsTooLarge)
{
    PackageFiles files;
    // Blank lines log nothing when they are read, so the size message can only come from the
    // limit. The file has 16 x 1048576 + 1 = 16777217 bytes.
    files.Add("railway\\route\\Huge.csv", std::string((16u << 20) + 1, '\n'));  // one byte over 16 MiB
    CBveRouteParser parser;
    EXPECT_FALSE(parser.Load("railway\\route\\Huge.csv"));
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"railway\\route\\huge.csv|0|File is too large."}));
}

TEST_F(RouteStatements, PositionsTakeTheNumberBeforeTheSemicolon)
{
    struct SCase
    {
        const char* route;
        int position;   // m
        // The position rounded down to a multiple of 25 m: 1024 / 25 gives 40 whole blocks, hence
        // 1000.
        int block;      // m
        // The highest position reached so far. It does not fall when positions run backwards: 500
        // followed by 300 leaves 500 here. A refused position changes none of the three values.
        int maxPosition;  // m
        std::vector<std::string> messages;
    };
    const SCase cases[] = {
        {"1000;x\n", 1000, 1000, 1000, {}},
        {"1000.9\n", 1000, 1000, 1000, {}},
        {"1024\n", 1024, 1000, 1024, {}},
        {"1e3\n", 0, 0, 0, {}},
        {"500\n300\n", 300, 300, 500, {}},
        {"1000000\n", 1000000, 1000000, 1000000, {}},
        // Beyond 1,000 km a position is refused rather than given rails.
        {"200\n1000001\n", 200, 200, 200, {"2|Syntax error."}},
        {"200\n9999000\n", 200, 200, 200, {"2|Syntax error."}},
        {"99999999999999999999\n", 0, 0, 0, {"1|Syntax error."}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        const auto route = LoadRoute(c.route);
        EXPECT_EQ(route->parser->GetPosition(), c.position);
        EXPECT_EQ(route->parser->GetBlockPosition(), c.block);
        EXPECT_EQ(route->parser->GetMaxPosition(), c.maxPosition);
        EXPECT_EQ(RouteMessages(kRoutePath), c.messages);
    }
}

TEST_F(RouteStatements, WithTakesTheRestUpToTheSemicolonUntrimmed)
{
    struct SCase
    {
        const char* route;
        const char* withClass;
        std::vector<std::string> messages;
    };
    const SCase cases[] = {
        {"With Track\n", "Track", {}},
        {"with Track;comment\n.Pitch 1\n", "Track", {}},
        {"With  Track\n.Pitch 1\n", " Track", {"2|Invalid class."}},
        {"With\n.Pitch 1\n", "", {"2|Invalid class."}},
        {"With Route\n.Comment x\n", "Route", {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        const auto route = LoadRoute(c.route);
        EXPECT_STREQ(route->parser->GetWithClass().GetBuffer(), c.withClass);
        EXPECT_EQ(RouteMessages(kRoutePath), c.messages);
    }
}

TEST_F(RouteStatements, TimesAreHoursThenTwoDigitsEachOfMinutesAndSeconds)
{
    // For "7.3015" the sum is 7 x 3600 + 30 x 60 + 15 = 27015. A single digit after the point
    // counts as whole minutes, not tens: "7.3" is 25200 + 3 x 60 = 25380. Empty text gives -1,
    // which keeps "no time" apart from midnight, 0.
    const std::pair<const char*, int> cases[] = {
        {"7.3015", 27015}, {"7.3", 25380}, {"7", 25200}, {"", -1}, {"10.3000", 37800}, {"0.0001", 1}, {"7.", 25200},
    };
    for (const auto& [text, seconds] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(CBveRouteParser::ParseTime(text), seconds);
    }
}

TEST_F(RouteStatements, TrainSoundsGoToTheirRailTypes)
{
    const auto route = LoadRoute("Train.Run(3).Set 2\nTrain.Flange(4) 7\nTrain.Run(5).Set 9\n");
    EXPECT_EQ(route->parser->GetRunSound(3), 2);
    EXPECT_EQ(route->parser->GetFlangeSound(4), 7);
    // Sound 9 is out of range, so the statement is refused and rail type 5 keeps its default 0.
    EXPECT_EQ(route->parser->GetRunSound(5), 0);
}

// The empty third step ends the list, so the 3 after it is dropped. Were it kept, the walk 1, 2,
// 3, 1 would give a, b, a, a and differ from the expected list only at 75. Track.Ground 0 closes
// the repeater at 100, which itself gets no piece.
TEST_F(RouteStatements, CyclesEndAtTheFirstEmptyStep)
{
    // Cycle 2 = (1, 2): the ground repeater walks 1, 2, 1, 2 from 0.
    const auto route = LoadRoute(
        "Structure.Ground(1) a.csv\nStructure.Ground(2) b.csv\nStructure.Ground(3) a.csv\n"
        "Cycle.Ground(2).Params 1;2;;3\nTrack.Ground 2\n100\nTrack.Ground 0\n");
    SceneManager& scene = SceneManager::Instance();
    const int a = scene.GetObjectIndex(scene.LoadObject("\\railway\\object\\a.csv"));
    const int b = scene.GetObjectIndex(scene.LoadObject("\\railway\\object\\b.csv"));
    std::vector<int> objects;
    for (const CBveRouteParser::SPlacement& p : route->parser->GetPlacements())
        objects.push_back(p.object);
    EXPECT_EQ(objects, (std::vector<int>{a, b, a, b}));
    EXPECT_EQ(PlacementPositions(*route->parser), (std::vector<int>{0, 25, 50, 75}));
}

TEST_F(RouteStatements, FilesAreTakenAgainstTheRouteRoot)
{
    struct SCase
    {
        const char* routePath;  // where the route file lies in the package
        const char* objectPath; // the cache path its object gets
    };
    // A route inside Railway\Route takes its objects from that same Railway folder. One in another
    // folder, as in the last row, uses a railway folder next to its own: maps\line\x leads to
    // maps\line\railway. Cache paths are in lower case.
    const SCase cases[] = {
        {"railway\\route\\r.csv", "\\railway\\object\\a.csv"},
        {"maps\\Line\\Railway\\Route\\r.csv", "maps\\line\\railway\\object\\a.csv"},
        {"maps\\line\\x\\r.csv", "maps\\line\\railway\\object\\a.csv"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.routePath);
        FreshWorld fresh;
        PackageFiles files;
        files.Add(c.routePath, "Structure.FreeObj(0) a.csv\n");
        // Only the first row's cache path begins with '\'. It is cut off because files are added
        // by paths without it, as the route file is.
        files.Add(std::string(c.objectPath[0] == '\\' ? c.objectPath + 1 : c.objectPath), TriangleCsv());
        CBveRouteParser parser;
        ASSERT_TRUE(parser.Load(c.routePath));
        SceneManager& scene = SceneManager::Instance();
        // This has to come before the lookup below: LoadObject could load the file itself and so
        // hide that the route had loaded nothing.
        ASSERT_EQ(scene.GetObjectCount(), 1);
        // Found again by its full path: the cache holds exactly that path.
        EXPECT_EQ(scene.GetObjectIndex(scene.LoadObject(c.objectPath)), 0);
        EXPECT_EQ(scene.GetObjectCount(), 1);
    }
}

}  // namespace
