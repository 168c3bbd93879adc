// A train folder written by the test into a temporary folder, mounted as the
// file root "bvetrain" and searched, read with CBveTrainParser into a fresh
// train; the world reset around each test, and the sound manager runs silent. TrainProbe.h reads what the reader filled.
#pragma once

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisWorld.h"
#include "engine/sound/VFmodManager.h"
#include "formats/bve/CBveObjectParser.h"
#include "formats/bve/CBveTrainParser.h"
#include "support/WorldReset.h"
#include "world/ObjectReaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct SLoggedMessage
{
    std::string file;  // as filed
    int line;          // 0 = no line
    std::string text;

    bool operator==(const SLoggedMessage& other) const
    {
        return file == other.file && line == other.line && text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SLoggedMessage& m)
{
    return out << m.file << ":" << m.line << ": " << m.text;
}

// Every message of the log, in filing order.
inline std::vector<SLoggedMessage> LoggedMessages()
{
    std::vector<SLoggedMessage> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back({log.GetFile(f).file.GetBuffer(), m.line, m.text.GetBuffer()});
    return out;
}

class BveTrainFolderTest : public ::testing::Test
{
protected:
    static constexpr const char* kRoot = "bvetrain";
    static constexpr const char* kFolder = "trains\\test";  // the train folder inside the root
    static constexpr const char* kLogged = "trains\\test";  // the folder as the reader files it (lower case)

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        native = std::filesystem::path(::testing::TempDir()) / ("bvetrain_" + name);
        std::filesystem::remove_all(native);
        std::filesystem::create_directories(native / "trains" / "test");
        ResetWorld();
        ASSERT_TRUE(Vision::File.AddFileSystem(kRoot, native.c_str()));
        ASSERT_TRUE(Vision::File.AddSearchPath(":bvetrain"));
        VFmodManager::GlobalManager().InitSilent();
        train = std::make_unique<CTrain>("test");
    }

    void TearDown() override
    {
        train.reset();
        ResetWorld();
        std::filesystem::remove_all(native);
    }

    // Writes a file of the train folder (name may hold '/' for subfolders).
    void Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path file = native / "trains" / "test" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A mono 16-bit WAV of four silent frames.
    static std::string TinyWav()
    {
        const unsigned char header[44] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E',
                                          'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,  // PCM, mono
                                          0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,  // 22050 Hz, 16 bit
                                          'd', 'a', 't', 'a', 8, 0, 0, 0};
        return std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(8, '\0');
    }
    // A CSV object of one triangle.
    static std::string TinyCsv()
    {
        return "CreateMeshBuilder\nAddVertex,0,0,0\nAddVertex,1,0,0\nAddVertex,0,1,0\nAddFace,0,1,2\n";
    }

    // A Train.dat that only makes cars: n motor cars of length 20 m.
    void WriteCars(int n) { Write("Train.dat", "#Car\n0\n" + std::to_string(n) + "\n0\n0\n20\n"); }

    bool Load() { return CBveTrainParser().Load(kFolder, train.get()); }

    // The path the reader files messages of a folder file under.
    static std::string Logged(const char* file) { return std::string(kLogged) + "\\" + file; }

    std::filesystem::path native;   // the temporary folder mounted as the root
    std::unique_ptr<CTrain> train;  // the train filled by Load
};
