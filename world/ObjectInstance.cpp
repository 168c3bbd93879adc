/*
 * Places one object in the world, moves and animates it, and shows or hides it by its cell.
 * SetTransform and Animate only record the change, set the dirty flag and tell the owner's culler;
 * the engine instances follow when ApplyTransform runs. TestWindow then compares the cell with the
 * camera's window and enters or leaves the zones. AddBrightnessTexture has to come before
 * SetBrightness, which writes into the texture it made.
 */
#include "world/ObjectInstance.h"

#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisionTextureManager.h"
#include "world/Camera.h"
#include "world/MeshEdit.h"
#include "world/Object.h"
#include "world/SceneSettings.h"

#include <cstdint>

namespace {

// The brightness texture: one pixel, bytes blue, green, red, alpha.
constexpr int kBrightnessFormat = VTF_B8G8R8A8;
constexpr int kBrightnessFlags = 1;

// Clamped to [0, 1], a NaN counting as 0, so that it converts to an integer safely.
float ClampToUnit(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The conversion truncates: 0.5 becomes 127, and 1 becomes 255.
std::uint8_t ColourByte(float component)
{
    // Callers pass brightness above 1 too: clamped first, so it cannot wrap.
    return static_cast<std::uint8_t>(ClampToUnit(component) * 255.0f);
}

}  // namespace

void CObjectInstance::Create(CObject& object, const hkvMat4& transform)
{
    kind = Plain;
    world = transform;
    CreateEngineInstances(object, false);
}

void CObjectInstance::CreateDeformed(CObject& object, const hkvMat4& transform, float start, float end)
{
    kind = Deformed;
    widthStart = start;
    widthEnd = end;
    world = transform;
    CreateEngineInstances(object, true);
}

// Starts clean and hidden: the engine instances are created at the world transform already, so
// nothing is left to apply. If a mesh cannot be copied, a deformed instance draws the shared one
// unstretched.
void CObjectInstance::CreateEngineInstances(CObject& object, bool deformed)
{
    dirty = false;
    shown = false;
    const hkvVec3 at = world.getTranslation();
    UpdateCellKey(cell, at.x, at.y);
    movedSinceTest = true;

    const int count = object.GetMeshCount();
    meshInstances.Resize(count);
    const float visibility = GetSceneVisibility();
    for (int i = 0; i < count; ++i)
    {
        SMeshInstance& entry = meshInstances[i];
        entry.mesh = object.GetMesh(i);
        VisStaticMesh_cl* mesh = entry.mesh->GetEngineMesh();
        if (deformed)
        {
            VisStaticMesh_cl* copy = nullptr;
            if (CopyToStaticMesh(copy, mesh))
            {
                StretchBoxMesh(copy, widthStart, widthEnd);
                mesh = copy;
            }
        }
        entry.instance = mesh->CreateInstance(world);
        // The clip distances below are measured from this box, so it is refreshed first.
        entry.instance->UpdateBoundingBoxes();
        entry.local.setIdentity();
        SetInstanceClipDistances(entry.instance, visibility);
    }

    // Until this point SetTransform and Animate store their changes without telling a culler. Add
    // comes last because it needs the cell computed above.
    owner = &object;
    object.culler.Add(this);
}

void CObjectInstance::SetTransform(const hkvMat4& transform)
{
    world = transform;
    // Copied before UpdateCellKey overwrites it: the culler needs the old cell to take the
    // instance out of that cell's list.
    const SCellKey from = cell;
    const hkvVec3 at = world.getTranslation();
    UpdateCellKey(cell, at.x, at.y);
    dirty = true;
    if (!owner)
        return;
    if (cell.changed)
    {
        // Stays set until TestWindow, even when a later move in the same frame keeps the cell.
        movedSinceTest = true;
        owner->culler.CellChanged(this, from);
    }
    owner->culler.MarkPending(this);
}

void CObjectInstance::Animate(const String& name, float t)
{
    t = ClampToUnit(t);
    for (SMeshInstance& entry : meshInstances)
    {
        const Array<CObjectMesh::SKeyFrame>& keys = entry.mesh->GetKeyFrames();
        const int n = keys.GetCount();
        if (n == 0 || !(entry.mesh->GetName() == name))
            continue;
        // With 5 keys, t = 0.6 gives c = 2.4, so the pose lies 0.4 of the way from key 2 to key 3.
        // At t = 1, i is the last key and j stays on it, so nothing past the end is read.
        const float c = t * static_cast<float>(n - 1);
        const int i = static_cast<int>(c);
        const int j = i + 1 < n ? i + 1 : i;
        const float f = c - static_cast<float>(i);
        // The pose replaces the previous one, so repeated calls do not add up.
        entry.local.setIdentity();
        entry.local.setTranslation(keys[i].translation + (keys[j].translation - keys[i].translation) * f);
    }
    dirty = true;
    if (owner)
        owner->culler.MarkPending(this);
}

void CObjectInstance::AddBrightnessTexture()
{
    // Made for the first surface that takes it: an instance without such a
    // surface (a car body whose object has no mesh) would keep a texture that
    // nothing draws until the world ends.
    VTextureObject* texture = nullptr;
    for (SMeshInstance& entry : meshInstances)
    {
        auto* set = new VisSurfaceTextureSet_cl();
        set->CreateForMesh(entry.instance->GetMesh(), true);
        for (int i = 0; i < set->GetSurfaceCount(); ++i)
        {
            VisSurface_cl* surface = set->GetSurface(i);
            // A slot exists only when the count is above its index.
            if (surface->GetAuxiliaryTextureCount() <= VAUX_BRIGHTNESS)
                continue;
            if (!texture)
                texture = VisionTextureManager::CreateEmpty2DTexture("", 1, 1, 1, kBrightnessFormat, kBrightnessFlags);
            // The surfaces share one texture, so a single write in SetBrightness recolours the
            // whole instance.
            surface->SetAuxiliaryTexture(VAUX_BRIGHTNESS, texture);
        }
        entry.instance->SetCustomSurfaceSet(set);
    }
    // Without a texture there is nothing for SetBrightness to write to.
    hasBrightnessTexture = texture != nullptr;
}

void CObjectInstance::SetBrightness(const hkvVec4& colour)
{
    if (!hasBrightnessTexture || meshInstances.IsEmpty())
        return;
    VisSurfaceTextureSet_cl* set = meshInstances[0].instance->GetCustomSurfaceSet();
    VisSurface_cl* surface = set ? set->GetSurface(0) : nullptr;
    VTextureObject* texture = surface ? surface->GetAuxiliaryTexture(VAUX_BRIGHTNESS) : nullptr;
    if (!texture)
        return;
    // Red 1, green 0.5, blue 0 and alpha 1 give the bytes 0, 127, 255, 255.
    const std::uint8_t pixel[4] = {ColourByte(colour.z), ColourByte(colour.y), ColourByte(colour.x),
                                   ColourByte(colour.w)};
    texture->UpdateRect(0, 0, 0, 0, 0, pixel);
}

void CObjectInstance::ApplyTransform()
{
    if (!dirty)
        return;
    const float visibility = GetSceneVisibility();
    for (SMeshInstance& entry : meshInstances)
    {
        entry.instance->SetTransform(world.multiply(entry.local));
        entry.instance->UpdateBoundingBoxes();
        SetInstanceClipDistances(entry.instance, visibility);
    }
    dirty = false;
}

// Zones are touched only when the answer flips, so assigning and removing stay paired however
// often the test runs.
void CObjectInstance::TestWindow(const CCamera& camera)
{
    movedSinceTest = false;
    const bool outside = camera.IsOutside(cell);
    if (!outside && !shown)
    {
        for (SMeshInstance& entry : meshInstances)
            entry.instance->AssignToZones();
        shown = true;
    }
    else if (outside && shown)
    {
        for (SMeshInstance& entry : meshInstances)
            entry.instance->RemoveFromZones();
        shown = false;
    }
}

void CObjectInstance::Update(const CCamera& camera)
{
    // Hidden instances take their transforms too, and before the test, so one that becomes shown
    // enters the zones at its new place.
    ApplyTransform();
    if (!camera.HasWindowChanged() && !cell.changed)
        return;
    TestWindow(camera);
}
