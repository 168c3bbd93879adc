// SceneManager::Update over a large world: 20,000 placed instances of 200
// objects and 500 positional sound sources along a 20 km line, with the
// camera travelling the line. Prints microseconds per frame. A second case
// walks every instance with CObjectInstance::Update for comparison.
#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisMeshBuffer_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/sound/VFmodManager.h"
#include "world/Object.h"
#include "world/ObjectInstance.h"
#include "world/ObjectReaders.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kObjects = 200;
constexpr int kInstances = 20000;
constexpr int kSounds = 50;
constexpr int kSourcesPerSound = 10;  // 500 sources
constexpr float kLineLength = 20000.0f;  // m
// At 1 m a frame the 40000 iterations below cover 40 km, one whole trip out and back, so the three
// numbers belong together.
constexpr float kStep = 1.0f;            // m the camera travels per frame

// A unit box, as every object of the bench world.
bool ReadBox(const String& path, CObject& object)
{
    auto* buffer = new VisMeshBuffer_cl(8, 36);
    VisMeshVertex_t* v = buffer->LockVertices();
    // The three low bits of i choose x, y and z, so i = 5 (binary 101) is the corner (1, 0, 1).
    for (int i = 0; i < 8; ++i)
        v[i] = VisMeshVertex_t{{float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)}, {0, 0, 0, 0}, {255, 255, 255, 255}};
    buffer->UnlockVertices();
    buffer->UnlockIndices();
    auto* mesh = new VisStaticMesh_cl();
    mesh->SetMeshBuffer(buffer);
    mesh->SetSurfaceCount(1);
    mesh->AllocateSubmeshes(1);
    mesh->GetSubmesh(0)->SetSurface(mesh->GetSurface(0));
    mesh->GetSubmesh(0)->SetRenderRange(0, 36);
    const hkvAlignedBBox box({0, 0, 0}, {1, 1, 1});
    mesh->GetSubmesh(0)->SetBoundingBox(box);
    mesh->SetBoundingBox(box);
    object.AddMesh(path, mesh, nullptr);
    return true;
}

std::vector<unsigned char> SilentWav()
{
    // 0.1 s of silence, mono 16-bit at 22050 frames per second.
    const unsigned frames = 2205, data = frames * 2;
    std::vector<unsigned char> out(44 + data, 0);
    // Stores the low byte first, as WAV requires, whatever the host's byte order: 22050 is 0x5622
    // and becomes 22 56 00 00.
    const auto put32 = [&](int at, unsigned v) { for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xff; };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4454 - 8 = 4446.
    put32(4, 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put32(20, 1 | (1 << 16));  // PCM, mono
    put32(24, 22050);
    put32(28, 44100);
    put32(32, 2 | (16 << 16));  // 2 bytes per frame, 16 bits
    std::memcpy(&out[36], "data", 4);
    put32(40, data);
    return out;
}

struct BenchWorld
{
    // Installs the sound, file and object readers before anything is loaded, because the loads
    // further down depend on them.
    BenchWorld()
    {
        VFmodManager::GlobalManager().InitSilent();
        const std::vector<unsigned char> wav = SilentWav();
        // Captured by value, since the reader stays installed after this constructor's local wav
        // is gone.
        VFmodManager::SetFileReader([wav](const char*, std::vector<unsigned char>& out) {
            out = wav;
            return true;
        });
        VisFileReader::SetFileReader([](const char*, std::vector<unsigned char>&) { return false; });
        SetObjectReader(ObjectReaderBve, &ReadBox);

        SceneManager& scene = SceneManager::Instance();
        scene.Unload();
        scene.Init();
        // The fixed seed gives both benchmarks the same world, which makes their figures
        // comparable. Every position comes from this one generator, so an extra draw shifts the
        // positions after it.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> along(0.0f, kLineLength), across(-150.0f, 150.0f);
        for (int i = 0; i < kObjects; ++i)
        {
            String path;
            path.Format("object%d.csv", i);
            objects.push_back(scene.LoadObject(path));
        }
        // Deals the instances out in turn: object 3 gets numbers 3, 203, 403 and so on, 100 in
        // total.
        for (int i = 0; i < kInstances; ++i)
        {
            hkvMat4 at;
            at.setTranslation({along(random), across(random), 0.0f});
            objects[i % kObjects]->AddInstance(at);
        }
        for (int i = 0; i < kSounds; ++i)
        {
            CSoundInstance* instance = scene.LoadSound("hum.wav", 0, true)->GetFirstInstance();
            for (int j = 0; j < kSourcesPerSound; ++j)
                instance->AddSource(along(random), across(random), 0.0f, 80.0f, 1.0f);
        }
        // Set once and not turned at the far end, so on the way back the camera moves backwards
        // while still facing +x.
        scene.GetCamera()->SetDirection({1, 0, 0});
    }
    ~BenchWorld()
    {
        SceneManager::Instance().Unload();
        SetObjectReader(ObjectReaderBve, nullptr);
    }
    // The camera's place in the given frame: back and forth along the line.
    static hkvVec3 CameraAt(long frame)
    {
        // A triangle wave with a period of 40000 m: frame 15000 gives x = 15000, frame 25000 gives
        // 40000 - 25000 = 15000 again, and frame 40000 is back at 0.
        const float travelled = std::fmod(frame * kStep, 2.0f * kLineLength);
        const float x = travelled < kLineLength ? travelled : 2.0f * kLineLength - travelled;
        return {x, 0.0f, 3.0f};
    }

    // Kept for the benchmark that walks the instances itself; the destructor deletes none of these
    // pointers but unloads the scene.
    std::vector<CObject*> objects;
};

// Turns the total into microseconds per frame, so 0.4 s over 40000 frames is 10; no frames gives 0
// rather than a division by zero.
void Report(benchmark::State& state, const char* name, double seconds, long frames)
{
    const double perFrame = frames > 0 ? seconds / frames * 1e6 : 0.0;
    state.counters["us_per_frame"] = perFrame;
    std::printf("%s: %.2f microseconds per frame over %ld frames\n", name, perFrame, frames);
}

void BM_SceneManagerUpdate(benchmark::State& state)
{
    BenchWorld world;
    SceneManager& scene = SceneManager::Instance();
    long frame = 0;
    // Started after the world is built, so loading and placing are not in the figure.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        scene.GetCamera()->SetPosition(BenchWorld::CameraAt(frame++));
        scene.Update(1.0f / 60.0f);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(state, "SceneManager::Update", seconds, frame);
}
BENCHMARK(BM_SceneManagerUpdate)->Unit(benchmark::kMicrosecond)->Iterations(40000);

// The same world updated by walking every instance, as the plain rule reads.
void BM_WalkEveryInstance(benchmark::State& state)
{
    BenchWorld world;
    SceneManager& scene = SceneManager::Instance();
    CCamera& camera = *scene.GetCamera();
    long frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        camera.SetPosition(BenchWorld::CameraAt(frame++));
        // scene.Update is not called here, so the loop updates the camera's view window itself,
        // after the move and before the instances are updated against it.
        camera.UpdateViewWindow();
        // Makes 200 x 100 = 20000 Update calls a frame, however far away an instance is.
        for (CObject* object : world.objects)
            for (int i = 0; i < object->GetInstanceCount(); ++i)
                object->GetInstance(i)->Update(camera);
        for (int i = 0; i < scene.GetSoundCount(); ++i)
            scene.GetSound(i)->Update(camera);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Report(state, "walk every instance", seconds, frame);
}
// The same fixed count as the other case, so both average over the same camera path.
BENCHMARK(BM_WalkEveryInstance)->Unit(benchmark::kMicrosecond)->Iterations(40000);

}  // namespace
