// Loading, caching and freeing sound resources.
#include "SoundTestSupport.h"

#include <map>
#include <string>

namespace soundtest {
namespace {

using SoundResources = LoopbackTest;

// Covers the life of a resource: bytes are turned down or decoded, kept in the manager's cache,
// played through objects and freed by DisposeAll. Files are built in memory and handed to the
// manager directly, except in the file reader test, which loads by path. Decoding is judged by the
// getters and by the level of a rendered mix, sharing by comparing the returned pointers. The
// manager is global, so what a test installs in it, such as the file reader, has to be taken out
// again.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A valid file with one field overwritten (little-endian 16-bit at offset).
std::vector<unsigned char> Patched(std::vector<unsigned char> bytes, size_t offset, uint16_t value)
{
    // bytes is a copy, so the caller's valid file stays intact for the next row.
    bytes[offset] = value & 0xff;
    bytes[offset + 1] = value >> 8;
    return bytes;
}

TEST_F(SoundResources, InvalidBytesGiveNull)
{
    const std::vector<unsigned char> valid = Wav(Sine(440.0, 0.1));
    // The offsets follow WavFile's layout: 12 bytes of RIFF header, then the 24-byte fmt chunk
    // with the encoding at 20 and the channels at 22, then the data chunk at 36. Cutting at 12
    // leaves no fmt chunk, and cutting at 36 leaves a complete one with no data after it. "no
    // frames" is well formed, with a data length of 0.
    const struct { const char* name; std::vector<unsigned char> bytes; } rows[] = {
        {"empty", {}},
        {"text", Bytes("this is not a sound file at all, just some text")},
        {"header only", std::vector<unsigned char>(valid.begin(), valid.begin() + 12)},
        {"no data chunk", std::vector<unsigned char>(valid.begin(), valid.begin() + 36)},
        {"no frames", Wav({})},
        {"zero channels", Patched(valid, 22, 0)},
        {"unknown encoding", Patched(valid, 20, 0x1234)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(manager.LoadSoundResourceFromMemory(row.name, row.bytes.data(), row.bytes.size(), 0),
                  nullptr);
    }
    EXPECT_EQ(manager.LoadSoundResourceFromMemory("null", nullptr, 100, 0), nullptr);
    // A failed load must leave no entry behind in the cache.
    EXPECT_EQ(manager.GetResourceCount(), 0u);
}

TEST_F(SoundResources, ADataChunkLongerThanTheFileKeepsWhatIsThere)
{
    // 0.1 s of frames whose data chunk claims nearly 4 GB; the 32-bit length
    // sits at byte 40, after the 36-byte header and the chunk's name.
    std::vector<unsigned char> bytes = Wav(Sine(440.0, 0.1));
    // Little-endian 0xffffff00, against the 4410 bytes that are really there.
    const unsigned char huge[] = {0x00, 0xff, 0xff, 0xff};
    std::copy(huge, huge + 4, bytes.begin() + 40);
    VFmodSoundResource* resource =
        manager.LoadSoundResourceFromMemory("truncated.wav", bytes.data(), bytes.size(), 0);
    ASSERT_NE(resource, nullptr);
    // 2205 frames at 22050 per second; the claimed length plays no part.
    EXPECT_FLOAT_EQ(resource->GetDuration(), 0.1f);
}

TEST_F(SoundResources, GettersDescribeTheFile)
{
    // Duration is frames over rate, not samples over rate: the stereo row holds 8820 samples but
    // lasts 4410 / 44100 = 0.1 s.
    const struct { int channels; int rate; size_t frames; float duration; } rows[] = {
        {1, 22050, 11025, 0.5f},
        {2, 44100, 4410, 0.1f},
        {1, 8000, 24000, 3.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rate);
        const std::vector<unsigned char> bytes =
            Wav(std::vector<int16_t>(row.frames * row.channels, 1000), row.channels, row.rate);
        // The rate serves as the name, so that a row is not answered with an earlier row's cached
        // resource.
        VFmodSoundResource* resource =
            manager.LoadSoundResourceFromMemory(std::to_string(row.rate).c_str(), bytes.data(), bytes.size(), 0);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->GetChannels(), row.channels);
        EXPECT_EQ(resource->GetSampleRate(), row.rate);
        EXPECT_FLOAT_EQ(resource->GetDuration(), row.duration);
    }
}

TEST_F(SoundResources, StereoIsAveragedToMono)
{
    const std::vector<int16_t> sine = Sine(440.0, 0.5);
    // The object is disposed when the lambda returns, so each level is that of one sound alone.
    auto level = [&](VFmodSoundResource* resource) {
        ObjectPtr object = Instance(resource, LoopedFlags);
        object->Play();
        return Render(0.1).Rms(2, 0.02, 0.1);
    };
    VFmodSoundResource* mono = Load(sine);
    ASSERT_NE(mono, nullptr);
    const double monoLevel = level(mono);
    ASSERT_GT(monoLevel, 0.1);

    const struct { const char* name; int rightSign; double levelRatio; } rows[] = {
        {"same", 1, 1.0},      // both channels alike: the mono sine
        {"opposed", -1, 0.0},  // opposite phases cancel
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int16_t> stereo;
        for (int16_t s : sine) {
            stereo.push_back(s);
            // The sine peaks at half of full scale, so the negated sample fits 16 bits. The
            // average is then (s - s) / 2 = 0, while the row with equal signs gives (s + s) / 2 =
            // s.
            stereo.push_back(static_cast<int16_t>(row.rightSign * s));
        }
        const std::vector<unsigned char> bytes = Wav(stereo, 2);
        VFmodSoundResource* resource =
            manager.LoadSoundResourceFromMemory(row.name, bytes.data(), bytes.size(), 0);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->GetChannels(), 2);
        EXPECT_NEAR(level(resource) / monoLevel, row.levelRatio, 0.005);
    }
}

TEST_F(SoundResources, EightBitDataPlaysAsLoudAsSixteenBit)
{
    const std::vector<int16_t> sine = Sine(440.0, 0.5);
    const std::vector<unsigned char> wide = Wav(sine);
    const std::vector<unsigned char> narrow = Wav8(sine);
    // The two loads need different names, or the second would get the first one's resource from
    // the cache and compare it with itself.
    auto level = [&](const char* name, const std::vector<unsigned char>& bytes) {
        VFmodSoundResource* resource =
            manager.LoadSoundResourceFromMemory(name, bytes.data(), bytes.size(), 0);
        EXPECT_NE(resource, nullptr);
        if (!resource)
            return 0.0;
        // One byte per frame: 11025 bytes are 0.5 s, where reading them as 16-bit samples would
        // halve the duration.
        EXPECT_FLOAT_EQ(resource->GetDuration(), 0.5f);
        ObjectPtr object = Instance(resource, LoopedFlags);
        object->Play();
        return Render(0.1).Rms(2, 0.02, 0.1);
    };
    const double wideLevel = level("16", wide);
    ASSERT_GT(wideLevel, 0.1);
    EXPECT_NEAR(level("8", narrow) / wideLevel, 1.0, 0.02);  // 8 bits quantise by 1/256
}

TEST_F(SoundResources, TheCacheSharesByFoldedNameAndFlags)
{
    const std::vector<unsigned char> bytes = Wav(Sine(440.0, 0.1));
    // The same bytes are used throughout, so only the name and the flags can tell the resources
    // apart.
    auto load = [&](const char* name, int flags) {
        return manager.LoadSoundResourceFromMemory(name, bytes.data(), bytes.size(), flags);
    };
    VFmodSoundResource* first = load("sounds\\horn.wav", 0);
    ASSERT_NE(first, nullptr);
    const struct { const char* name; int flags; bool same; } rows[] = {
        {"sounds\\horn.wav", 0, true},
        {"Sounds\\HORN.wav", 0, true},    // case is folded
        {"sounds\\horn.wav", 4, false},   // other flags
        {"sounds\\bell.wav", 0, false},   // other name
        {"sounds\\horn.wav", VFMOD_RESOURCEFLAG_NO_SHARING, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + std::to_string(row.flags));
        EXPECT_EQ(load(row.name, row.flags) == first, row.same);
    }
    VFmodSoundResource* unshared = load("x.wav", VFMOD_RESOURCEFLAG_NO_SHARING);
    EXPECT_NE(load("x.wav", VFMOD_RESOURCEFLAG_NO_SHARING), unshared);  // never shared, even with itself
    // An unshared resource is not handed to a later sharing load of its name either.
    EXPECT_NE(load("x.wav", 0), unshared);
}

TEST_F(SoundResources, LoadReadsThroughTheFileReaderOnlyOnAMiss)
{
    const std::map<std::string, std::vector<unsigned char>> files = {
        {"a.wav", Wav(Sine(440.0, 0.1))},
        {"junk.wav", Bytes("junk")},
    };
    std::map<std::string, int> reads;
    // The lambda refers to the local files and reads but is stored outside this test, so it must
    // be removed before they go out of scope. The checks up to that point are EXPECTs, so a
    // failure does not return early and leave it installed.
    VFmodManager::SetFileReader([&](const char* path, std::vector<unsigned char>& out) {
        ++reads[path];
        const auto found = files.find(path);
        if (found == files.end())
            return false;
        out = found->second;
        return true;
    });
    VFmodSoundResource* a = manager.LoadSoundResource("a.wav", 0);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(manager.LoadSoundResource("a.wav", 0), a);
    EXPECT_EQ(reads["a.wav"], 1);
    EXPECT_NE(manager.LoadSoundResource("a.wav", VFMOD_RESOURCEFLAG_NO_SHARING), nullptr);
    // NO_SHARING passes over the cached entry and reads the file again.
    EXPECT_EQ(reads["a.wav"], 2);
    // Three ways to fail: the reader returns false, the bytes it delivers are no sound, and there
    // is no path.
    EXPECT_EQ(manager.LoadSoundResource("missing.wav", 0), nullptr);
    EXPECT_EQ(manager.LoadSoundResource("junk.wav", 0), nullptr);
    EXPECT_EQ(manager.LoadSoundResource(nullptr, 0), nullptr);

    // Without a reader an uncached name gives null, while a cached one needs no reading.
    VFmodManager::SetFileReader({});
    EXPECT_EQ(manager.LoadSoundResource("b.wav", 0), nullptr);
    EXPECT_EQ(manager.LoadSoundResource("a.wav", 0), a);  // still cached
}

TEST_F(SoundResources, DisposeAllFreesResourcesAndLeavesObjectsDisposable)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.5));
    ASSERT_NE(resource, nullptr);
    ObjectPtr object = Instance(resource, LoopedFlags);
    object->Play();
    // The object is still owned by the test and outlives its resource: it loses the pointer,
    // stops, and ignores Play from then on. Its own disposal comes later, at the end of the test,
    // and must still work.
    manager.DisposeAll();
    EXPECT_EQ(manager.GetResourceCount(), 0u);
    EXPECT_EQ(object->GetResource(), nullptr);
    EXPECT_FALSE(object->IsPlaying());
    object->Play();
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_LT(Render(0.1).Rms(2, 0.0, 0.1), 0.001);
    EXPECT_NE(Load(Sine(440.0, 0.5)), nullptr);  // the cache starts afresh
}

TEST_F(SoundResources, MoreObjectsThanTheLibraryDefaultAreAllHeard)
{
    VFmodSoundResource* resource = Load(Sine(440.0, 0.1));
    ASSERT_NE(resource, nullptr);
    std::vector<ObjectPtr> objects;
    for (int i = 0; i < 300; ++i)  // the audio library defaults to 256 sources
        objects.push_back(Instance(resource, OnceFlags));
    EXPECT_EQ(manager.GetObjectCount(), 300u);
    // IsAudible already holds before any Play, so all 300 objects are checked without rendering.
    for (const ObjectPtr& object : objects)
        EXPECT_TRUE(object->IsAudible());
    // Clearing disposes each object, and the count must drop at once.
    objects.clear();
    EXPECT_EQ(manager.GetObjectCount(), 0u);
}

} // namespace
} // namespace soundtest
