// A mesh surface: the material of one submesh. It holds its textures (one
// reference each), the compiled technique chosen from its shader tags, its
// lighting mode and sort key. The renderer reads it as it stands each frame.
#pragma once

#include "engine/scene/VRefCounter.h"
#include "engine/scene/VTextureObject.h"

#include <vector>

class VCompiledTechnique;
class VCompiledEffect;

// Texture kinds of VisSurfaceTextures_cl.
enum VisSurfaceTextureKind_e
{
    VTT_Diffuse = 0,      // the surface texture
    VTT_NormalMap = 1,    // kept, not drawn
    VTT_SpecularMap = 2,  // kept, not drawn
    VTT_KindCount
};

// Auxiliary slots the default shader library samples.
enum VisAuxiliarySlot_e
{
    VAUX_LIGHTMAP = 0,    // light map, second texture coordinate pair
    VAUX_DARK = 1,        // dark (night) texture
    VAUX_BRIGHTNESS = 2,  // 1x1 brightness: its pixel multiplies the colour; empty = white
};

enum VisLightingMode_e
{
    VIS_LIGHTING_FULLBRIGHT = 0,  // no lighting: the only mode drawn differently from none
};

class VisSurfaceTextures_cl
{
public:
    virtual ~VisSurfaceTextures_cl() = default;
    // Sets the texture of a kind (null empties it); other kinds are ignored.
    void SetTexture(int kind, VTextureObject* texture);
    // The texture of a kind, null when empty or for another kind.
    VTextureObject* GetTexture(int kind) const;

private:
    VSmartPtr<VTextureObject> textures[VTT_KindCount];  // by VisSurfaceTextureKind_e
};

class VisSurface_cl : public VisSurfaceTextures_cl
{
public:
    // Sort keys the game gives its materials: 0 draws alpha-blended after
    // everything opaque, back to front; larger keys draw opaque, larger first.
    static constexpr int kDefaultSortingKey = 10;

    // Resizes the auxiliary slots (0 to 16); new slots are empty.
    void SetAuxiliaryTextureCount(int count);
    int GetAuxiliaryTextureCount() const { return static_cast<int>(auxiliary.size()); }
    // Sets slot i (null empties it); ignored outside the slots.
    void SetAuxiliaryTexture(int i, VTextureObject* texture);
    // Slot i, null when empty or outside the slots.
    VTextureObject* GetAuxiliaryTexture(int i) const;

    void SetTechnique(VCompiledTechnique* value) { technique = value; }
    // Null when none was set (the renderer then skips the surface).
    VCompiledTechnique* GetTechnique() const { return technique; }
    void SetEffect(VCompiledEffect* value) { effect = value; }
    VCompiledEffect* GetEffect() const { return effect; }
    void SetPassType(int value) { passType = value; }
    int GetPassType() const { return passType; }
    void SetLightingMode(int value) { lightingMode = value; }
    int GetLightingMode() const { return lightingMode; }
    void SetSortingKey(int value) { sortingKey = value; }
    int GetSortingKey() const { return sortingKey; }
    bool IsAlphaBlended() const { return sortingKey == 0; }

private:
    std::vector<VSmartPtr<VTextureObject>> auxiliary;  // auxiliary slots
    VCompiledTechnique* technique = nullptr;           // engine-owned, persistent
    VCompiledEffect* effect = nullptr;                 // engine-owned, persistent
    int passType = 0;                                  // kept for copies, not drawn
    int lightingMode = VIS_LIGHTING_FULLBRIGHT;        // VisLightingMode_e
    int sortingKey = kDefaultSortingKey;               // see kDefaultSortingKey
};
