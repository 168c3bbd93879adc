// Any bytes as a BVE train folder: the input, cut at the first two record
// separators (0x1E), becomes "Train.dat", "Sound.cfg" and "Extensions.cfg"
// of a folder that the reader loads into a fresh train, with its sounds and
// car objects going through the scene manager.
#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/sound/VFmodManager.h"
#include "formats/bve/CBveObjectParser.h"
#include "formats/bve/CBveTrainParser.h"
#include "sim/Train.h"
#include "world/ObjectReaders.h"
#include "world/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / ("fuzz_bve_train_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "train");
        Vision::File.AddFileSystem("fuzz", root.c_str());
        Vision::File.AddSearchPath(":fuzz");
        VFmodManager::GlobalManager().InitSilent();
        SetObjectReader(ObjectReaderBve, &CBveObjectParser::LoadObject);
        return root / "train";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* names[] = {"Train.dat", "Sound.cfg", "Extensions.cfg"};
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    for (int i = 0; i < 3; ++i)
    {
        const size_t end = i < 2 ? input.find('\x1e', from) : std::string::npos;
        const std::filesystem::path file = Folder() / names[i];
        if (from > input.size())
            std::filesystem::remove(file);  // a folder without the file
        else
            std::ofstream(file, std::ios::binary) << input.substr(from, end == std::string::npos ? end : end - from);
        from = end == std::string::npos ? input.size() + 1 : end + 1;
    }
    {
        CTrain train("fuzz");
        CBveTrainParser().Load("train", &train);
    }
    SceneManager::Instance().Unload();
    LogManager::Instance().Clear();
    return 0;
}
