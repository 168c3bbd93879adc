// The process-wide owner of the loaded world's scene resources: the caches of
// textures, objects and sounds (so a file used many times is read once and
// can be named by its cache index), the sky, the camera facade with its view
// window and the default mesh shader library. Indices stay valid from their
// creation to the next Unload; nothing is removed from a cache before that.
// Failed loads yield null and are not cached, so a later request tries again.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "world/Camera.h"
#include "world/Object.h"

#include <string>
#include <unordered_map>

class CObjectInstance;
class CSound;
class VShaderEffectLib;
class VTextureObject;

class SceneManager
{
public:
    struct STextureResource
    {
        String path;                        // lower-cased
        VTextureObject* texture = nullptr;  // the engine's; the cache holds no reference
        int flags = 0;                      // the load flags
    };
    struct SObjectResource
    {
        String path;                // lower-cased
        CObject* object = nullptr;  // owned
    };
    struct SSoundResource
    {
        String path;              // lower-cased
        CSound* sound = nullptr;  // owned
        int flags = 0;            // the load flags
        bool looped = false;      // loaded looped: never shared
    };

    static SceneManager& Instance();

    // Loads the shader library and the sky ("SkySphere.csv", with its one
    // instance), sets the camera's field of view (75 degrees) and clip planes
    // (0.1 m to 1000 m) and clears the window's change flags.
    void Init();
    // De-initialises the engine world, loads the empty start scene, then
    // deletes the sky's meshes and instance and every cached object and
    // sound, and empties the caches. Textures are the engine world's.
    void Unload();
    // One frame of a running game: the view window follows the camera, the
    // sky follows the camera, then every object (sky first) and every sound
    // updates. frameTime (s) is not used.
    void Update(float frameTime);

    // Shows cached texture index on the sky (the first surface of its first
    // mesh); an index outside the cache leaves the sky without a texture.
    void SetSky(int index);
    int GetSkyTexture() const { return skyTexture; }
    CObject* GetSky() { return &sky; }
    CObjectInstance* GetSkyInstance() const { return skyInstance; }
    CCamera* GetCamera() { return &camera; }
    // The default mesh shader library ("Shaders\DefaultMesh"), loaded once by
    // the engine; null when it cannot be read.
    VShaderEffectLib* GetDefaultShaderLib() const;

    // The texture of the file with the load flags, from the cache when the
    // same path (ignoring ASCII case) was loaded with the same flags; null
    // when the engine cannot load it. While Init reads the sky, textures come
    // from the engine without entering the cache.
    VTextureObject* LoadTexture(const String& path, int flags);
    // Index of the first cache entry holding the texture, -1 when none.
    int GetTextureIndex(const VTextureObject* texture) const;
    int GetTextureCount() const { return textures.GetCount(); }

    // The object of the file, read once per path (ignoring ASCII case); null
    // when it cannot be read.
    CObject* LoadObject(const String& path);
    CObject* GetObject(int index) const;            // null outside the cache
    int GetObjectIndex(const CObject* object) const; // -1 when not cached
    int GetObjectCount() const { return objects.GetCount(); }

    // The sound of the file: a request that is not looped shares the sound
    // of an earlier one with the same path (ignoring ASCII case) and flags
    // that was not looped either; every looped request makes a sound of its
    // own. Null when the engine cannot load the file.
    CSound* LoadSound(const String& path, int flags, bool looped);
    CSound* GetSound(int index) const;            // null outside the cache
    int GetSoundIndex(const CSound* sound) const;  // -1 when not cached
    int GetSoundCount() const { return sounds.GetCount(); }

    ~SceneManager();

private:
    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Deletes every cached object and sound and empties the three caches.
    void ReleaseCaches();

    CObject sky;                             // the sky sphere
    CObjectInstance* skyInstance = nullptr;  // its one instance, owned by sky
    int skyTexture = 0;                      // index in textures of the sky's texture
    // False while Init reads the sky: its own texture is only its look until
    // the first SetSky, no texture of the world, so a fresh scene's caches
    // stay empty.
    bool cachingTextures = true;
    CCamera camera;                          // the camera facade and view window
    VShaderEffectLib* shaderLibrary = nullptr;  // "Shaders\DefaultMesh", the engine's
    Array<STextureResource> textures;        // in load order
    Array<SObjectResource> objects;          // in load order
    Array<SSoundResource> sounds;            // in load order
    // The first cache entry of each lower-cased path (with the flags, for
    // textures and shared sounds), so that a load with thousands of files
    // finds its entries at once instead of comparing every path.
    std::unordered_map<std::string, int> textureIndex;
    std::unordered_map<std::string, int> objectIndex;
    std::unordered_map<std::string, int> sharedSoundIndex;
};
