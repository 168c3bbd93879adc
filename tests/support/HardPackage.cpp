#include "support/HardPackage.h"

#include "support/ZipWriter.h"

#include <cstdio>

namespace hardpackage {
namespace {

// The hard route's file, below "railway\route": a folder path as real route
// lists name them, long enough to wrap in the error list.
const char kHardRouteFile[] =
    "Hard_Line_North\\Express_300\\Capital_Central_to_Harbour_Terminal_via_Riverside_Loop_Spring_2016_0515.csv";

// The other routes: names of the form real packages use (line, time of day,
// number, season, year, date, weather, options), each a small route.
const char* const kLongRouteNames[] = {
    "Example_Line_South\\Day\\321_Spring_2005_1128_Rain_Overcast_NO_3D_RAIN",
    "Example_Line_South\\Night\\322_Winter_2006_0214_Snow_Heavy_NO_3D_SNOW",
    "Example_Line_North\\Dawn\\101_Summer_2007_0630_Clear_Sunny_WITH_3D_TREES",
    "Example_Line_North\\Dusk\\102_Autumn_2008_1031_Fog_Dense_NO_3D_FOG",
    "Example_Line_East\\Day\\455_Spring_2009_0405_Rain_Light_WITH_3D_RAIN",
    "Example_Line_East\\Rush_Hour\\456_Summer_2010_0812_Clear_Hot_NO_3D",
    "Example_Line_West\\Day\\789_Winter_2011_1224_Snow_Light_WITH_3D_SNOW",
    "Example_Line_West\\Night\\790_Autumn_2012_0918_Wind_Storm_NO_3D_RAIN",
    "Example_Line_Circle\\Day\\001_Spring_2013_0321_Overcast_Mild_NO_3D_CLOUDS",
    "Example_Line_Circle\\Holiday\\002_Summer_2014_0704_Clear_Fireworks_WITH_3D",
    "Example_Line_Airport\\Day\\900_Winter_2015_0101_Sleet_Freezing_NO_3D_SLEET",
};
static_assert(sizeof(kLongRouteNames) / sizeof(kLongRouteNames[0]) + 1 == kRouteCount);

const char kTrainFolder[] = "Hard_Express_300";

// The stations of the hard route: the first two 13.8 km apart, the rest
// every 600 m after them.
struct SStation
{
    const char* name;
    int position;  // m of the Track.Sta; the stop mark lies 45 m on
};
const SStation kStations[] = {
    {"Capital Central", 500},
    {"Hollow Creek Junction for the Harbour Ferry Terminal", 14300},
    {"Riverside Loop North Junction for the Harbour Ferry Terminal", 14900},
    {"Old Town Market Square and Cathedral Close - Upper Level", 15500},
    {"University Science Park East Gate / Teaching Hospital", 16100},
    {"Kingsbridge_Parkway_Interchange_for_Airport_Express_Coaches", 16700},
    {"\xED\x95\x9C\xEA\xB0\x95 \xEC\xB2\xA0\xEA\xB5\x90 \xEB\xB6\x81\xEC\xAA\xBD \xED\x99\x98\xEC\x8A\xB9\xEC\x97\xAD "
     "\xEC\xA7\x80\xED\x95\x98 3\xEC\xB8\xB5 \xEC\x8A\xB9\xEA\xB0\x95\xEC\x9E\xA5",  // a Korean interchange
     17300},
    {"Bahnhof Gro\xC3\x9F" "enhain S\xC3\xBC" "d Wendeschleife und Stra\xC3\x9F" "enbahnhaltestelle", 17900},
    {"Stadium Road - Event Days Only - Extra Platform 5", 18500},
    {"Northern Industrial Estate Goods Yard and Freight Sidings", 19100},
    {"Greenfield Garden Village and Botanical Gardens South Lodge", 19700},
    {"Lakeside Promenade Pier Head Tram and Ferry Interchange", 20300},
    {"Hillcrest Observatory Summit Cable Car Lower Station", 20900},
    {"Harbour Terminal", 21500},
};
static_assert(sizeof(kStations) / sizeof(kStations[0]) == kHardRouteStations);
constexpr int kStopMark = 45;          // m from a Track.Sta to its Track.Stop
constexpr int kFirstDeparture = 36000; // s: 10:00
constexpr int kFirstTravel = 300;      // s from the first departure to the second arrival
constexpr int kLaterTravel = 90;       // s between later stations
constexpr int kDwell = 30;             // s at each station

// The speed limits of the hard route: three digits, a lower one ahead of
// the train where the running display is shown.
const std::pair<int, int> kLimits[] = {{0, 300}, {3000, 144}, {6000, 300}, {14000, 95}, {16000, 130}};

// Statements that each file one message under the route file, of every
// class the reader knows and some it does not.
const char* const kBadStatements[] = {
    "Route.Colour 10",        "Route.Elevation 120",   "Train.Interval 10",      "Train.Velocity 80",
    "Structure.Rail(300) x.csv", "Structure.Beacon(0)",  "Texture.Background(300) sky.bmp", "Texture.Foreground(0) a",
    "Signal.Define(3) a",     "Cycle.Rail(0) 1;2",     "Sound.Load(0) bell.wav", "Options.UnitOfLength 1",
    "Station.Name Capital",   "Track.Signal 2",        "Track.Beacon 0;1",       "Track.Transponder 0",
    "Track.Section 0;2;4",    "Track.Marker a.png;100", "Track.PreTrain 100",    "Track.Accuracy 2",
    "Track.Adhesion 100",     "Timetable.Day 1",       "Weather.Rain 50",        "Camera.Position 1",
};

// The object files: a rail, the ground, a canopy of broken faces, and
// objects the route names that are missing from the package.
const char kRailCsv[] =
    "CreateMeshBuilder\nAddVertex, -1.6, 0, 0\nAddVertex, 1.6, 0, 0\nAddVertex, 1.6, 0, 25\nAddVertex, -1.6, 0, 25\n"
    "AddFace, 0, 3, 2, 1\nSetColor, 120, 112, 104\n";
const char kGroundCsv[] =
    "CreateMeshBuilder\nAddVertex, -60, -0.01, 0\nAddVertex, 60, -0.01, 0\nAddVertex, 60, -0.01, 25\n"
    "AddVertex, -60, -0.01, 25\nAddFace, 0, 3, 2, 1\nSetColor, 70, 110, 55\n";
const char kBrokenCanopyCsv[] =
    "AddVertex, 0, 0, 0\nCreateMeshBuilder\nAddVertex, -3, 4, 0\nAddVertex, 3, 4, 0\nAddVertex, 3, 4, 25\n"
    "AddFace, 0, 1, 7\nAddFace, 0, 9, 2\nAddFace, 4, 5, 6\nSetColor, 80, 60, 60\nMakeItShine, 1\n";
const char* const kMissingObjects[] = {
    "Northern_Approach\\Signal_Gantry_Track_2_Spring_2016_Overcast_with_Lamps.csv",
    "Northern_Approach\\Overhead_Line_Portal_Type_B_Double_Track_Galvanised.csv",
    "Harbour_Terminal\\Platform_Canopy_Victorian_Cast_Iron_Columns_Long.b3d",
    "Riverside_Loop\\Bridge_Girder_Section_Steel_Truss_Rusty_25m.csv",
};

std::string TrainDat()
{
    std::string dat = "BVE2000000\n#ACCELERATION\n";
    char line[96];
    for (int notch = 0; notch < 8; ++notch)
    {
        std::snprintf(line, sizeof(line), "%.2f\n%.2f\n30\n%d\n2.0\n", 2.2 + 0.1 * notch, 2.6 + 0.1 * notch,
                      60 + 5 * notch);
        dat += line;
    }
    dat += "#PERFORMANCE\n4.0\n0\n0\n0\n#DELAY\n0.3\n0.1\n0.2\n0.2\n#MOVE\n100\n150\n100\n150\n300\n200\n"
           "#BRAKE\n0\n0\n5\n#PRESSURE\n440\n490\n#HANDLE\n0\n4\n7\n#COCKPIT\n-500\n2400\n9000\n"
           "#CAR\n30\n2\n30\n2\n20\n2.8\n3.6\n18\n0.3\n";
    return dat;
}

const char kCarCsv[] =
    "CreateMeshBuilder\nCube, 1.4, 1.65, 10\nTranslate, 0, 1.95, 0\nSetColor, 230, 230, 230\n"
    "CreateMeshBuilder\nCube, 1.42, 0.6, 10\nTranslate, 0, 2.3, 0\nSetColor, 40, 70, 160\n";
// Four cars; the last section names a car the train does not have.
const char kExtensionsCfg[] =
    "[Exterior]\n0 = car.csv\n1 = car.csv\n2 = car.csv\n3 = car.csv\n[Car0]\nLength = 20\n[Car9]\nLength = 20\n";

std::string Time(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The head of a route: its train and structures.
std::string RouteHead()
{
    return std::string("With Route\n.Comment A route of the screens' hard content\nWith Train\n.Folder ") +
           kTrainFolder + "\nWith Structure\n.Rail(0) rail.csv\n.Ground(0) ground.csv\n";
}

std::string HardRoute()
{
    std::string route = RouteHead() + ".FreeObj(0) broken_canopy.csv\n";
    for (int i = 0; i < static_cast<int>(sizeof(kMissingObjects) / sizeof(kMissingObjects[0])); ++i)
        route += ".FreeObj(" + std::to_string(i + 1) + ") " + kMissingObjects[i] + "\n";
    for (const char* statement : kBadStatements)
        route += std::string(statement) + "\n";
    route += "With Track\n0,.Height 0.3,.Ground 0,.RailType 0;0\n";
    for (const auto& [position, limit] : kLimits)
        route += std::to_string(position) + ",.Limit " + std::to_string(limit) + "\n";
    int arrival = kFirstDeparture - kDwell;
    for (int i = 0; i < kHardRouteStations; ++i)
    {
        const SStation& station = kStations[i];
        if (i > 0)
            arrival += kDwell + (i == 1 ? kFirstTravel : kLaterTravel);
        route += std::to_string(station.position) + ",.Sta " + station.name + ";" + Time(arrival) + ";" +
                 Time(arrival + kDwell) + ";;-1\n";
        route += std::to_string(station.position + kStopMark) + ",.Stop -1;5;5\n";
        route += std::to_string(station.position + 20) + ",.FreeObj 0;" + std::to_string(i % 5) + ";-4;0;0\n";
    }
    return route;
}

// One of the small routes: two stations 1 km apart.
std::string SmallRoute()
{
    return RouteHead() + "With Track\n0,.Limit 80,.RailType 0;0,.Ground 0\n500,.Sta First;10.0000;10.0030;;-1\n"
                         "545,.Stop -1;5;5\n1500,.Sta Last;10.0200;10.0230;;-1\n1545,.Stop -1;5;5\n";
}

std::string SlashPath(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Entries()
{
    std::string list = std::string("@ The routes of the hard content\n") + kHardRouteFile + "\n\n";
    std::vector<std::pair<std::string, std::string>> entries = {
        {std::string("railway/route/") + SlashPath(kHardRouteFile), HardRoute()},
        {"railway/object/rail.csv", kRailCsv},
        {"railway/object/ground.csv", kGroundCsv},
        {"railway/object/broken_canopy.csv", kBrokenCanopyCsv},
        {std::string("train/") + kTrainFolder + "/Train.dat", TrainDat()},
        {std::string("train/") + kTrainFolder + "/car.csv", kCarCsv},
        {std::string("train/") + kTrainFolder + "/Extensions.cfg", kExtensionsCfg},
    };
    for (const char* name : kLongRouteNames)
    {
        list += std::string(name) + ".csv   @ a small route\n";
        entries.emplace_back(std::string("railway/route/") + SlashPath(name) + ".csv", SmallRoute());
    }
    entries.emplace_back("routes.txt", list);
    return entries;
}

bool Write(const std::filesystem::path& path)
{
    return WriteZipFile(path, Entries());
}

}  // namespace hardpackage
