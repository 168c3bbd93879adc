// A BVE map package of the content that real packages bring and the bundled
// samples do not: a route list of long names with folders in them, a route
// whose limits reach three digits, whose stations are many and far apart
// with long names (Korean and German among them), and whose load files
// dozens of messages under several long file paths, and a small train
// folder. Written as a zip file by the test that needs it.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace hardpackage {

// The files of the package, (path in the zip, content).
std::vector<std::pair<std::string, std::string>> Entries();
// Writes the package to path; false when the zip cannot be written.
bool Write(const std::filesystem::path& path);

// Places in the route list (routes.txt) and what the loaded route holds.
constexpr int kRouteCount = 12;           // lines that name a route
constexpr int kHardRoute = 0;             // the route of limits, stations and messages
constexpr int kHardRouteStations = 14;    // its stations, all given to the track
constexpr int kSecondsToShowcase = 30;    // s after the first departure: 300 km/h, 144 ahead, 12 km to the stop

}  // namespace hardpackage
