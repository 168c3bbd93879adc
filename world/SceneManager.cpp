/*
 * Sets up, updates and tears down the scene around the camera, the sky and the resource caches.
 * Init prepares the sky and camera, Update runs once a frame, and Unload returns everything to an
 * empty state. The camera's view window is the shared input of each frame: it is refreshed first,
 * then read by the sky, the objects and the sounds.
 */
#include "world/SceneManager.h"

#include "engine/scene/VSceneLoader.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"
#include "world/ObjectInstance.h"
#include "world/Sound.h"

namespace {

const char* const kShaderLibrary = "Shaders\\DefaultMesh";
const char* const kSkyObject = "SkySphere.csv";
const char* const kStartScene = "ViewerMap.vscene";
constexpr int kStartSceneFlags = 53;
constexpr float kFieldOfView = 75.0f;  // degrees, horizontal
constexpr float kNearPlane = 0.1f;     // m
constexpr float kFarPlane = 1000.0f;   // m
// The sky sits just off the camera, so that it never lies exactly on it.
const hkvVec3 kSkyOffset(1.0f, 1.0f, 1.0f);  // m

}  // namespace

SceneManager& SceneManager::Instance()
{
    static SceneManager manager;
    return manager;
}

SceneManager::~SceneManager()
{
    ReleaseCaches();
}

void SceneManager::Init()
{
    shaderLibrary = VisShaderFXLibManager_cl::LoadShaderLibrary(kShaderLibrary, 0);
    sky.Load(kSkyObject);
    skyInstance = sky.AddInstance(hkvMat4());
    skyTexture = 0;
    camera.SetFOV(kFieldOfView);
    camera.SetClipPlanes(kNearPlane, kFarPlane);
    camera.ResetViewWindow();
}

void SceneManager::Unload()
{
    // The engine world goes first, so its instances and meshes are gone
    // before the records pointing at them are freed.
    if (Vision::IsWorldInitialized())
        Vision::DeInitWorld();
    VSceneLoader loader;
    // Loading proceeds in steps, so this blocks until Tick reports the end; a scene that fails to
    // start loading is skipped.
    if (loader.LoadScene(kStartScene, kStartSceneFlags))
        while (!loader.Tick())
        {
        }

    // The sky owns this instance, so the pointer is dropped before the sky deletes it, and
    // Update's null test then skips the move.
    skyInstance = nullptr;
    sky.Clear();
    skyTexture = 0;
    shaderLibrary = nullptr;
    ReleaseCaches();
}

void SceneManager::ReleaseCaches()
{
    for (SObjectResource& entry : objects)
    {
        entry.object->Clear();
        delete entry.object;
    }
    for (SSoundResource& entry : sounds)
    {
        entry.sound->Clear();
        delete entry.sound;
    }
    textures.Release();
    objects.Release();
    sounds.Release();
    // The maps hold positions in the arrays, so they must be emptied together; a surviving entry
    // would point past the end of an empty array.
    textureIndex.clear();
    objectIndex.clear();
    sharedSoundIndex.clear();
}

void SceneManager::Update(float /*frameTime*/)
{
    // This must come first: everything below tests itself against the window and its change state.
    camera.UpdateViewWindow();
    if (skyInstance)
    {
        hkvMat4 transform;
        transform.setTranslation(camera.GetPosition() + kSkyOffset);
        skyInstance->SetTransform(transform);
    }
    sky.UpdateInstances(camera);
    for (SObjectResource& entry : objects)
        entry.object->UpdateInstances(camera);
    for (SSoundResource& entry : sounds)
        entry.sound->Update(camera);
}

void SceneManager::SetSky(int index)
{
    // The index is stored before any check, so GetSkyTexture reports the requested value even when
    // it is out of range or the sky has no mesh.
    skyTexture = index;
    CObjectMesh* mesh = sky.GetMesh(0);
    if (!mesh)
        return;
    VisSurface_cl* surface = mesh->GetEngineMesh()->GetSurface(0);
    if (!surface)
        return;
    VTextureObject* texture = nullptr;
    // The texture is requested again by path and flags, as the cache holds no reference to the one
    // it recorded.
    if (index >= 0 && index < textures.GetCount())
        texture = VisionTextureManager::Load2DTexture(textures[index].path.GetBuffer(), textures[index].flags);
    surface->SetTexture(VTT_Diffuse, texture);
}

VShaderEffectLib* SceneManager::GetDefaultShaderLib() const
{
    return VisShaderFXLibManager_cl::LoadShaderLibrary(kShaderLibrary, 0);
}
