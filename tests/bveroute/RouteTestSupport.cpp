/*
 * Builds the small worlds in which the route tests run and turns their results into plain vectors
 * for comparison. A temporary folder is mounted as a file root, fixture files are written into it,
 * and a parser then loads the route through the engine's file layer. Mounting happens in the
 * constructor of PackageFiles and unmounting in its destructor, so the package must stay alive
 * while files are read. The message readers work on the process-wide log and see whatever was
 * logged since its last reset.
 */
#include "RouteTestSupport.h"

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"

#include <cstdint>
#include <fstream>

#include <unistd.h>

namespace routetest {

namespace {

// Puts the low byte first whatever the host's byte order: 58 in 4 bytes becomes 3A 00 00 00. At
// most 4 bytes may be asked for, since shifting a 32-bit value by 32 or more is undefined.
std::string LittleEndian(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    return out;
}

}  // namespace

PackageFiles::PackageFiles()
{
    // The object's address keeps two packages apart that are alive in one process.
    folder = std::filesystem::temp_directory_path() /
             ("railux_bveroute_" + std::to_string(getpid()) + "_" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));  // ctest runs cases in parallel processes
    // Process ids and addresses can recur, so a folder left by an aborted run is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Vision::File.AddFileSystem("bveroute_test", folder.c_str());
    Vision::File.AddSearchPath(":bveroute_test");
}

PackageFiles::~PackageFiles()
{
    // Undone in reverse order, and the folder goes last so that no mounted root points at a
    // deleted one.
    Vision::File.RemoveSearchPath(":bveroute_test");
    Vision::File.RemoveFileSystem("bveroute_test");
    std::filesystem::remove_all(folder);
}

void PackageFiles::Add(const std::string& path, const std::string& contents)
{
    // On Linux a backslash is an ordinary character in a file name, so without this the whole path
    // would become one oddly named file.
    std::string native = path;
    for (char& c : native)
        if (c == '\\')
            c = '/';
    const std::filesystem::path full = folder / native;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of the statement, so the contents are on disk before
    // a parser opens the file.
    std::ofstream(full, std::ios::binary) << contents;
}

std::string TriangleCsv()
{
    return "CreateMeshBuilder\nAddVertex, 0, 0, 0\nAddVertex, 1, 0, 0\nAddVertex, 0, 1, 0\nAddFace, 0, 1, 2\n";
}

std::string SolidBmp(unsigned char red, unsigned char green, unsigned char blue)
{
    // 14-byte file header, 40-byte info header, one pixel padded to 4 bytes.
    std::string out = "BM" + LittleEndian(58, 4) + LittleEndian(0, 4) + LittleEndian(54, 4);
    out += LittleEndian(40, 4) + LittleEndian(1, 4) + LittleEndian(1, 4) + LittleEndian(1, 2) +
           LittleEndian(24, 2) + LittleEndian(0, 4) + LittleEndian(4, 4) + LittleEndian(2835, 4) +
           LittleEndian(2835, 4) + LittleEndian(0, 4) + LittleEndian(0, 4);
    // BMP stores a pixel as blue, green, red; the fourth byte pads the 3-byte row to a multiple of
    // 4.
    out.push_back(static_cast<char>(blue));
    out.push_back(static_cast<char>(green));
    out.push_back(static_cast<char>(red));
    out.push_back(0);
    return out;
}

std::string ShortWav()
{
    const int samples = 64;
    std::string data;
    for (int i = 0; i < samples; ++i)
        data.push_back(static_cast<char>(i % 2 ? 0xA0 : 0x60));
    // The RIFF size leaves out its own 8-byte header: 36 + 64 = 100 for a file of 108 bytes. The
    // format is PCM, one channel, 8000 samples a second, 8 bits. Samples of that width are
    // unsigned around 128, so 0x60 and 0xA0 swing by 32 to either side.
    return "RIFF" + LittleEndian(36 + samples, 4) + "WAVEfmt " + LittleEndian(16, 4) + LittleEndian(1, 2) +
           LittleEndian(1, 2) + LittleEndian(8000, 4) + LittleEndian(8000, 4) + LittleEndian(1, 2) +
           LittleEndian(8, 2) + "data" + LittleEndian(samples, 4) + data;
}

std::vector<std::string> LoggedMessages()
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    // Messages come out grouped by file, so those of two files are not interleaved by time.
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back(std::string(log.GetFile(f).file.GetBuffer()) + "|" + std::to_string(m.line) + "|" +
                          m.text.GetBuffer());
    return out;
}

std::vector<std::string> RouteMessages(const char* routePath)
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
    {
        if (!log.GetFile(f).file.Equals(routePath, 0))
            continue;
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            if (!m.text.Equals("Not found any stations.", 0) && !m.text.Equals("Not found train.", 0))
                out.push_back(std::to_string(m.line) + "|" + m.text.GetBuffer());
    }
    return out;
}

std::unique_ptr<LoadedRoute> LoadRoute(const std::string& text,
                                       const std::vector<std::pair<std::string, std::string>>& extra)
{
    // Lives on the heap because PackageFiles can be neither copied nor moved.
    auto route = std::make_unique<LoadedRoute>();
    route->files.Add(kRoutePath, text);
    route->files.Add("railway/object/a.csv", TriangleCsv());
    route->files.Add("railway/object/b.csv", TriangleCsv());
    route->files.Add("train/t/train.dat", "");
    // Added last, so an extra file with the path of a standard one replaces it.
    for (const auto& [path, contents] : extra)
        route->files.Add(path, contents);
    // The result is stored and not asserted here, which leaves the check to the test.
    route->loaded = route->parser->Load(kRoutePath);
    return route;
}

std::vector<int> PlacementPositions(const CBveRouteParser& parser)
{
    std::vector<int> out;
    for (const CBveRouteParser::SPlacement& placement : parser.GetPlacements())
        out.push_back(placement.position);
    return out;
}

}  // namespace routetest
