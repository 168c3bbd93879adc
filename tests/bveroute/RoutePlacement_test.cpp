// Repeaters and placement records: what each Track command emits, and where
// the finished route puts the instances once the rails are built.
#include "RouteTestSupport.h"

#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

using namespace routetest;

namespace {

class RoutePlacement : public testing::Test
{
protected:
    FreshWorld world;
};

// Object indices of a and b after a route that loads a.csv first.
constexpr int kA = 0;
constexpr int kB = 1;

std::vector<int> PlacementObjects(const CBveRouteParser& parser)
{
    std::vector<int> out;
    for (const CBveRouteParser::SPlacement& placement : parser.GetPlacements())
        out.push_back(placement.object);
    return out;
}

TEST_F(RoutePlacement, RepeatersEmitBelowWhereTheyAreClosed)
{
    struct SCase
    {
        const char* route;
        std::vector<int> positions;  // m
        std::vector<int> objects;
    };
    const char* kObjects = "Structure.WallL(1) a.csv\nStructure.WallR(1) b.csv\nStructure.DikeL(2) a.csv\n"
                           "Structure.DikeR(2) b.csv\nStructure.Pole(0;3) a.csv\nStructure.Rail(4) b.csv\n";
    const SCase cases[] = {
        {"100\nTrack.Wall 0;0;1\n175\nTrack.WallEnd 0\n", {100, 125, 150, 100, 125, 150}, {kA, kA, kA, kB, kB, kB}},
        {"100\nTrack.Wall 0;-7;1\n150\nTrack.WallEnd 0\n", {100, 125}, {kA, kA}},
        {"100\nTrack.Dike 2;1;2\n150\nTrack.DikeEnd 2\n", {100, 125}, {kB, kB}},
        {"100\nTrack.Wall 0;1;1\nTrack.Wall 0;1;1\n50\nTrack.Wall 0;1;1\n", {}, {}},
        {"100\nTrack.Pole 0;0;0;50;3\n250\nTrack.PoleEnd 0\n", {100, 150, 200}, {kA, kA, kA}},
        {"100\nTrack.Pole 0;0;0;49;3\n150\nTrack.PoleEnd 0\n", {100, 125}, {kA, kA}},
        {"Track.RailType 0;4\n60\nTrack.RailType 0;0\n", {0, 25}, {kB, kB}},
        {"100\nTrack.Rail 1;3;0;4\n150\nTrack.RailEnd 1\n", {100, 125}, {kB, kB}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.route);
        FreshWorld fresh;
        const auto route = LoadRoute(std::string(kObjects) + c.route);
        EXPECT_EQ(PlacementPositions(*route->parser), c.positions);
        EXPECT_EQ(PlacementObjects(*route->parser), c.objects);
    }
}

TEST_F(RoutePlacement, PolesAreMirroredOrMovedByTypeAndDirection)
{
    struct SCase
    {
        const char* command;
        float xAxisX;  // X of the matrix's X axis
        float moveX;   // m, translation along X
    };
    const SCase cases[] = {
        {"Track.Pole 0;0;1;25;0\n", -1.0f, 0.0f},
        {"Track.Pole 0;0;-1;25;0\n", 1.0f, 0.0f},
        {"Track.Pole 0;2;-1;25;0\n", 1.0f, 7.6f},
        {"Track.Pole 0;2;1;25;0\n", 1.0f, -7.6f},
        {"Track.Pole 0;2;0;25;0\n", 1.0f, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        FreshWorld fresh;
        const auto route = LoadRoute(std::string("Structure.Pole(0;0) a.csv\nStructure.Pole(2;0) a.csv\n") + c.command +
                                     "25\nTrack.PoleEnd 0\n");
        ASSERT_EQ(route->parser->GetPlacements().GetCount(), 1);
        const hkvMat4& m = route->parser->GetPlacements()[0].matrix;
        EXPECT_FLOAT_EQ(m(0, 0), c.xAxisX);
        EXPECT_NEAR(m(0, 3), c.moveX, 1e-5f);
    }
}

TEST_F(RoutePlacement, AFullCycleRestartsAfterItsLastStep)
{
    std::string steps = "0";
    for (int i = 1; i < 25; ++i)
        steps += ";" + std::to_string(i % 2);
    const auto route = LoadRoute("Structure.Ground(0) a.csv\nStructure.Ground(1) b.csv\nCycle.Ground(7) " + steps +
                                 "\nTrack.Ground 7\n650\nTrack.Ground 0\n");
    std::vector<int> expected;
    for (int i = 0; i < 26; ++i)
        expected.push_back(i % 25 % 2 ? kB : kA);
    EXPECT_EQ(PlacementObjects(*route->parser), expected);
}

TEST_F(RoutePlacement, FormsPlaceOnTheirRailOrBetweenTwoRails)
{
    const auto route = LoadRoute(
        "Structure.FormL(3) a.csv\nStructure.FormCL(3) b.csv\nStructure.FormR(3) a.csv\nStructure.FormCR(3) b.csv\n"
        "Structure.RoofL(1) a.csv\n"
        "110\nTrack.Form 1;L;0;3\nTrack.Form 1;2;1;3\n");
    const CBveRouteParser& p = *route->parser;
    ASSERT_EQ(p.GetPlacements().GetCount(), 2);
    EXPECT_EQ(p.GetPlacements()[0].position, 100);
    EXPECT_TRUE(p.GetPlacements()[0].free);
    EXPECT_EQ(p.GetPlacements()[0].length, 0);
    EXPECT_EQ(PlacementObjects(p), (std::vector<int>{kA, kB}));
    ASSERT_EQ(p.GetCrossPlacements().GetCount(), 6);
    const CBveRouteParser::SCrossPlacement& mirror = p.GetCrossPlacements()[1];
    EXPECT_EQ(mirror.railA, 2);
    EXPECT_EQ(mirror.railB, 1);
    EXPECT_FALSE(mirror.deform);
    EXPECT_TRUE(p.GetCrossPlacements()[2].deform);
    EXPECT_EQ(p.GetCrossPlacements()[3].objectL, kA);  // RoofL 1
    EXPECT_EQ(p.GetCrossPlacements()[3].objectR, -1);  // RoofR 1 was never given
}

// The finished route: a station at 1000 and a train, so the rails are built
// from 500 to 1500 on a straight level line along +Y, route position 500
// lying at the world's origin.
std::string Finished(const std::string& body)
{
    return "Structure.FreeObj(0) a.csv\nStructure.Ground(5) b.csv\n" + body +
           "\n1000\nTrack.Sta S;10\nTrack.Stop\nTrain.Folder t\n";
}

TEST_F(RoutePlacement, AFreeObjectSitsInItsBlockMovedAlongTheRail)
{
    const auto route = LoadRoute(Finished("1010\nTrack.FreeObj 0;0;2;1;90"));
    CObject* object = SceneManager::Instance().GetObject(kA);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->GetInstanceCount(), 1);
    const hkvMat4& world = object->GetInstance(0)->GetTransform();
    EXPECT_NEAR(world(0, 3), 2.0f, 1e-4f);
    EXPECT_NEAR(world(1, 3), 510.0f, 1e-3f);
    EXPECT_NEAR(world(2, 3), 1.0f, 1e-4f);
    // Turned by -90 degrees about the vertical: its X axis now points along -Y.
    EXPECT_NEAR(world(1, 0), -1.0f, 1e-4f);
    EXPECT_EQ(route->parser->GetPlacements().GetCount(), 0);  // released after placing
}

TEST_F(RoutePlacement, OnlyStructuresInsideTheBuiltRailsArePlaced)
{
    // Ground 5 from 0 to the end (1500): only the blocks 500 to 1475 have both end points.
    const auto route = LoadRoute(Finished("Track.Ground 5\n1000\nTrack.FreeObj 0;0;0;0;0\n100\nTrack.FreeObj 0;0"));
    CObject* ground = SceneManager::Instance().GetObject(kB);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetInstanceCount(), (1475 - 500) / 25 + 1);
    EXPECT_EQ(SceneManager::Instance().GetObject(kA)->GetInstanceCount(), 1);
}

TEST_F(RoutePlacement, GroundOnASlopeStaysLevel)
{
    const auto route = LoadRoute(Finished("Track.Ground 5\nTrack.Pitch 40"));
    CObject* ground = SceneManager::Instance().GetObject(kB);
    ASSERT_NE(ground, nullptr);
    ASSERT_GT(ground->GetInstanceCount(), 0);
    const hkvMat4& world = ground->GetInstance(0)->GetTransform();
    EXPECT_NEAR(world(2, 1), 0.0f, 1e-5f);  // its Y axis has no height
}

TEST_F(RoutePlacement, APlatformUsesTheSideWhereTheOtherRailLies)
{
    const auto route = LoadRoute(Finished(
        "Structure.FormL(0) a.csv\nStructure.FormR(0) b.csv\n"
        "500\nTrack.Rail 1;0\nTrack.Rail 2;4\n1000\nTrack.Form 1;2;0;0\n1100\nTrack.RailEnd 1\nTrack.RailEnd 2"));
    SceneManager& scene = SceneManager::Instance();
    // FormR on rail 1 (rail 2 lies right of it) and FormL on rail 2; the stretched edges are -1.
    EXPECT_EQ(scene.GetObject(kA)->GetInstanceCount(), 1);
    EXPECT_EQ(scene.GetObject(kB)->GetInstanceCount(), 1);
    EXPECT_NEAR(scene.GetObject(kA)->GetInstance(0)->GetTransform()(0, 3), 4.0f, 1e-3f);
    EXPECT_NEAR(scene.GetObject(kB)->GetInstance(0)->GetTransform()(0, 3), 0.0f, 1e-3f);
}

}  // namespace

namespace {

// The lateral offsets (m) of b's instances, in placing order.
std::vector<float> OffsetsOfB()
{
    std::vector<float> out;
    CObject* object = SceneManager::Instance().GetObject(kB);
    for (int i = 0; object && i < object->GetInstanceCount(); ++i)
        out.push_back(object->GetInstance(i)->GetTransform()(0, 3));
    return out;
}

TEST_F(RoutePlacement, ASideRailPiecePlacesOnTheFirstSegmentThatHoldsIt)
{
    struct SCase
    {
        const char* body;            // side rail 1 with rail type 4 (object b)
        std::vector<float> offsets;  // m, of the pieces placed, in order
    };
    std::vector<float> overlapping(8, 3.0f);    // segment 800..1000: 800..975
    overlapping.insert(overlapping.end(), 8, -3.0f);  // segment 600..900 alone: 600..775
    overlapping.insert(overlapping.end(), 4, 3.0f);   // 800..875 lie on the first segment too
    const SCase cases[] = {
        // One segment before the built range (nothing), then 600..700 and 900..1000.
        {"100\nTrack.Rail 1;3;0;4\n200\nTrack.RailEnd 1\n600\nTrack.Rail 1;3;0;4\n700\nTrack.RailEnd 1\n"
         "900\nTrack.Rail 1;3\n1000\nTrack.RailEnd 1",
         {3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f}},
        // Positions running backwards: the second segment overlaps the first.
        {"800\nTrack.Rail 1;3;0;4\n1000\nTrack.RailEnd 1\n600\nTrack.Rail 1;-3;0;4\n900\nTrack.RailEnd 1",
         overlapping},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.body);
        FreshWorld fresh;
        const auto route = LoadRoute(Finished(std::string("Structure.Rail(4) b.csv\n") + c.body));
        const std::vector<float> offsets = OffsetsOfB();
        ASSERT_EQ(offsets.size(), c.offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], c.offsets[i], 1e-3f) << i;
    }
}

}  // namespace
