// One offscreen 1920 x 1080 frame of 5,000 textured box instances, all in
// view, drawn by the scene renderer on Mesa's llvmpipe with 4 threads. The
// "fps" counter is the figure to watch (aim: 30 or more). Argument 0 runs on
// GL ES 3 (instanced draws), 1 on GL ES 2 (one draw per instance). Skips
// without GL.
#include "engine/render/VRenderer.h"
#include "engine/scene/VisionScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr int kMeshes = 20;         // distinct textured meshes
constexpr int kColumns = 100;       // instances along x
constexpr int kRows = 50;           // instances along y
constexpr float kSpacing = 3.0f;    // m between instance centres

// A 64 x 64 checker texture of two shades of one hue.
VTextureObject* CheckerTexture(int seed)
{
    VTextureObject* texture = VisionTextureManager::CreateEmpty2DTexture("", 64, 64, 1, VTF_R8G8B8A8, 1);
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    for (int i = 0; i < 64 * 64; ++i)
    {
        const bool dark = ((i % 64) / 8 + (i / 64) / 8) % 2 != 0;
        const std::uint8_t shade = dark ? 90 : 230;
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(shade * (seed % 3 == 0 ? 1 : 0.5));
        pixels[i * 4 + 1] = static_cast<std::uint8_t>(shade * (seed % 3 == 1 ? 1 : 0.5));
        pixels[i * 4 + 2] = static_cast<std::uint8_t>(shade * (seed % 3 == 2 ? 1 : 0.5));
        pixels[i * 4 + 3] = 255;
    }
    texture->UpdateRect(0, 0, 0, 64, 64, pixels.data());
    return texture;
}

// A 2 m cube standing on the ground, four vertices per face, one surface.
VisStaticMesh_cl* TexturedCube(VTextureObject* texture, VCompiledTechnique* technique)
{
    auto* buffer = new VisMeshBuffer_cl(24, 36);
    VisMeshVertex_t* v = buffer->LockVertices();
    std::uint16_t* index = buffer->LockIndices();
    hkvAlignedBBox box;
    for (int face = 0; face < 6; ++face)
    {
        const int axis = face / 2;
        const float side = (face % 2) ? 1.0f : -1.0f;
        // Two axes spanning the face, ordered so that u x v points out of the cube.
        hkvVec3 normal, u, w;
        (&normal.x)[axis] = side;
        (&u.x)[(axis + 1) % 3] = 1.0f;
        w = normal.cross(u);
        for (int corner = 0; corner < 4; ++corner)
        {
            const float a = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
            const float b = (corner >= 2) ? 1.0f : -1.0f;
            const hkvVec3 p = normal + u * a + w * b + hkvVec3(0, 0, 1);
            v[face * 4 + corner] = {{p.x, p.y, p.z}, {(a + 1) / 2, (b + 1) / 2, 0, 0}, {255, 255, 255, 255}};
            box.expandToInclude(p);
        }
        const std::uint16_t base = static_cast<std::uint16_t>(face * 4);
        const std::uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k)
            index[face * 6 + k] = static_cast<std::uint16_t>(base + order[k]);
    }
    buffer->UnlockVertices();
    buffer->UnlockIndices();
    auto* mesh = new VisStaticMesh_cl();
    mesh->SetMeshBuffer(buffer);
    mesh->UpdateStreamMask();
    mesh->SetSurfaceCount(1);
    mesh->AllocateSubmeshes(1);
    mesh->SetBoundingBox(box);
    VisSurface_cl* surface = mesh->GetSurface(0);
    surface->SetTexture(VTT_Diffuse, texture);
    surface->SetAuxiliaryTextureCount(3);
    surface->SetAuxiliaryTexture(VAUX_BRIGHTNESS, VisionTextureManager::GetPlainWhiteTexture());
    surface->SetTechnique(technique);
    VisStaticSubmesh_cl* submesh = mesh->GetSubmesh(0);
    submesh->SetSurface(surface);
    submesh->SetRenderRange(0, 36);
    submesh->SetRenderVertexRange(0, 24);
    submesh->SetBoundingBox(box);
    return mesh;
}

void RenderFrame(benchmark::State& state)
{
    setenv("LP_NUM_THREADS", "4", 1);
    VisFileReader::SetFileReader([](const char* path, std::vector<unsigned char>& bytes) {
        std::string relative = path;
        for (char& c : relative)
            c = c == '\\' ? '/' : c;
        std::ifstream in(std::string(RAILUX_BUNDLE_DIR) + "/Data/Vision/Samples/Engine/Railux1.2/" + relative,
                         std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return static_cast<bool>(in) || !bytes.empty();
    });
    VRenderer renderer;
    if (!renderer.Init(1920, 1080, true,
                       state.range(0) ? VRenderer::GlesVersion::Only2 : VRenderer::GlesVersion::Newest))
    {
        state.SkipWithError(("no GL context: " + renderer.GetLastError()).c_str());
        return;
    }
    VTechniqueConfig config;
    config.SetRequiredTags("ZMATERIAL_TEXTURE;");
    VCompiledTechnique* technique = VisShaderFXLibManager_cl::CreateTechnique(
        "Shader", "", &config, 0, VisShaderFXLibManager_cl::LoadShaderLibrary("Shaders\\DefaultMesh", 0));
    if (!technique)
    {
        state.SkipWithError("the default shader library does not load");
        return;
    }
    VisStaticMesh_cl* meshes[kMeshes];
    for (int m = 0; m < kMeshes; ++m)
        meshes[m] = TexturedCube(CheckerTexture(m), technique);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            hkvMat4 transform;
            transform.setRotationMatrixZ(static_cast<float>((row * 7 + column * 13) % 90));
            transform.setTranslation({(column - kColumns / 2) * kSpacing, (row - kRows / 2) * kSpacing, 0});
            VisStaticMeshInstance_cl* instance = meshes[(row * kColumns + column) % kMeshes]->CreateInstance(transform);
            instance->GetSubmeshInstance(0)->SetClipDistances(0.01f, 900.0f, instance->GetBoundingBox().getCenter());
            instance->AssignToZones();
        }
    // Looking down from 175 m, slightly tilted, so the whole 300 x 150 m grid is in view.
    VisContextCamera_cl* camera = Vision::GetMainCamera();
    camera->SetPosition({0, -20, 175});
    camera->SetDirection({0, 0.1f, -1});
    VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
    VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(0.1f, 1000.0f);

    renderer.RenderFrame();  // uploads and compiles outside the timing
    renderer.Finish();
    for (auto _ : state)
    {
        renderer.RenderFrame();
        renderer.Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = renderer.GetStatistics().items;
    state.counters["drawCalls"] = renderer.GetStatistics().drawCalls;
    renderer.Shutdown();
    Vision::DeInitWorld();
    VisFileReader::SetFileReader(nullptr);
}
BENCHMARK(RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
