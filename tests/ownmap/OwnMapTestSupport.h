// Shared set-up of the own map and mesh reader tests: a temporary folder
// mounted as the first search path, the bundle behind it (for the shader
// library), the world reset around every test, and writers of the
// tiny binary files the tests craft (moxo meshes, WAV sounds, BMP images).
#pragma once

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"
#include "formats/own/CMoxObjectParser.h"
#include "support/WorldReset.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// One message as the log holds it.
struct SLogged
{
    int line;
    std::string text;
    bool operator==(const SLogged& o) const { return line == o.line && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& out, const SLogged& m)
{
    return out << "{" << m.line << ", \"" << m.text << "\"}";
}

// Every message of the log, in order, whatever file it is filed under.
inline std::vector<SLogged> LoggedMessages()
{
    std::vector<SLogged> all;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            all.push_back({m.line, m.text.GetBuffer()});
    return all;
}

// Little-endian writer of the binary mesh format.
class CMoxoWriter
{
public:
    CMoxoWriter& Magic(const char* magic = "MoxObj10") { bytes.append(magic, std::strlen(magic)); return *this; }
    CMoxoWriter& Token(const std::string& token)
    {
        bytes.push_back(static_cast<char>(token.size()));
        bytes += token;
        return *this;
    }
    CMoxoWriter& U8(unsigned v) { bytes.push_back(static_cast<char>(v)); return *this; }
    CMoxoWriter& U32(uint32_t v) { return Raw(&v, 4); }
    CMoxoWriter& F32(float v) { return Raw(&v, 4); }
    CMoxoWriter& Text(const std::string& text) { U8(static_cast<unsigned>(text.size())); bytes += text; return *this; }
    CMoxoWriter& Raw(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); return *this; }
    CMoxoWriter& Vertices(const std::vector<hkvVec3>& v)
    {
        Token("Vertices").U32(static_cast<uint32_t>(v.size()));
        for (const hkvVec3& p : v)
            F32(p.x).F32(p.y).F32(p.z);
        return *this;
    }
    CMoxoWriter& Triangles(const std::vector<uint32_t>& corners)
    {
        Token("Indices").U32(static_cast<uint32_t>(corners.size() / 3));
        for (uint32_t c : corners)
            U32(c);
        return *this;
    }
    // A material of one triangle at the origin, 1 m wide.
    CMoxoWriter& TriangleMaterial()
    {
        Token("[Material]").Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}).Triangles({0, 1, 2});
        return *this;
    }

    std::string bytes;  // the file so far
};

// A mono 8-bit WAV of a few samples.
inline std::string TinyWav()
{
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t samples = 8;
    u32(36 + samples);
    w += "WAVEfmt ";
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(8000);   // samples per second
    u32(8000);   // bytes per second
    u16(1);      // block align
    u16(8);      // bits per sample
    w += "data";
    u32(samples);
    w.append(samples, static_cast<char>(128));
    return w;
}

// A 1x1 24-bit BMP of one grey pixel.
inline std::string TinyBmp()
{
    std::string b = "BM";
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    u32(58);  // file size
    u32(0);
    u32(54);  // pixel offset
    u32(40);  // header size
    u32(1);   // width
    u32(1);   // height
    u16(1);   // planes
    u16(24);  // bits per pixel
    u32(0);   // no compression
    u32(4);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    b += std::string("\x80\x80\x80\x00", 4);  // one pixel and its row padding
    return b;
}

class OwnFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "railux-ownmap-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp = pattern;
        ResetWorld();
    }
    void TearDown() override
    {
        ::ResetWorld();
        std::error_code error;
        std::filesystem::remove_all(temp, error);
    }

    // The world reset, then the bundle and the test folder mounted again.
    void ResetWorld()
    {
        ::ResetWorld();
        Vision::File.AddFileSystem("havok_sdk", RAILUX_BUNDLE_DIR);
        Vision::File.AddSearchPath(":havok_sdk/Data/Vision/Samples/Engine/Railux1.2");
        Vision::File.AddFileSystem("test", temp.c_str());
        Vision::File.AddSearchPath(":test");
    }

    // Writes a file below the mounted folder, making its folders, and mounts
    // the folder again, since a mounted folder caches its listings.
    void Write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path native = temp / relative;
        std::filesystem::create_directories(native.parent_path());
        std::ofstream(native, std::ios::binary) << content;
        Vision::File.AddFileSystem("test", temp.c_str());
    }

    std::filesystem::path temp;  // removed after the test
};
