// Helpers of the route reader tests: a throw-away package folder mounted as a
// file root, fresh process-wide managers around each test, tiny object,
// texture and sound files, and the load-message log as plain texts.
#pragma once

#include "core/String.h"
#include "formats/bve/CBveRouteParser.h"
#include "support/WorldReset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace routetest {

// A folder of files written by the test, mounted as the root "bveroute_test"
// with its own search path, so that every path is found as in a package.
class PackageFiles
{
public:
    PackageFiles();
    ~PackageFiles();
    PackageFiles(const PackageFiles&) = delete;
    PackageFiles& operator=(const PackageFiles&) = delete;

    // path with '\' or '/', relative to the package root.
    void Add(const std::string& path, const std::string& contents);

private:
    std::filesystem::path folder;  // native folder of the files
};

// A CSV object of one triangle.
std::string TriangleCsv();
// A 1x1 24-bit BMP of one colour.
std::string SolidBmp(unsigned char red, unsigned char green, unsigned char blue);
// A short 8-bit mono WAV.
std::string ShortWav();

using ::FreshWorld;

// Every logged message as "file|line|text", in log order.
std::vector<std::string> LoggedMessages();
// "line|text" of the messages filed under the route file, without the
// finish's "Not found any stations." and "Not found train.".
std::vector<std::string> RouteMessages(const char* routePath);

// A package whose route file "railway\route\test.csv" holds text, with the
// objects "a.csv" and "b.csv" and a train folder "t" (Train.Dat only); the
// route is loaded by a reader kept for inspection.
struct LoadedRoute
{
    PackageFiles files;
    std::unique_ptr<CBveRouteParser> parser = std::make_unique<CBveRouteParser>();
    bool loaded = false;  // Load's result
};
static constexpr const char* kRoutePath = "railway\\route\\test.csv";
std::unique_ptr<LoadedRoute> LoadRoute(const std::string& text,
                                       const std::vector<std::pair<std::string, std::string>>& extra = {});

// The positions of a placement list, in order.
std::vector<int> PlacementPositions(const CBveRouteParser& parser);

}  // namespace routetest
