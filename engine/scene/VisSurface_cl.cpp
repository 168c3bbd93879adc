/*
 * Stores a surface's textures by kind and by auxiliary slot, dropping writes outside the range, so
 * SetAuxiliaryTextureCount must make a slot before SetAuxiliaryTexture can fill it.
 */
#include "engine/scene/VisSurface_cl.h"

namespace {

constexpr int kMaxAuxiliaryTextures = 16;  // more than any material uses

}  // namespace

void VisSurfaceTextures_cl::SetTexture(int kind, VTextureObject* texture)
{
    if (kind >= 0 && kind < VTT_KindCount)
        textures[kind] = texture;
}

VTextureObject* VisSurfaceTextures_cl::GetTexture(int kind) const
{
    return kind >= 0 && kind < VTT_KindCount ? textures[kind].get() : nullptr;
}

void VisSurface_cl::SetAuxiliaryTextureCount(int count)
{
    // Shrinking releases the textures of the dropped slots, while the remaining slots keep theirs;
    // -1 gives 0 slots and 20 gives 16.
    auxiliary.resize(static_cast<std::size_t>(count < 0 ? 0 : count > kMaxAuxiliaryTextures ? kMaxAuxiliaryTextures : count));
}

void VisSurface_cl::SetAuxiliaryTexture(int i, VTextureObject* texture)
{
    if (i >= 0 && i < GetAuxiliaryTextureCount())
        auxiliary[static_cast<std::size_t>(i)] = texture;
}

VTextureObject* VisSurface_cl::GetAuxiliaryTexture(int i) const
{
    return i >= 0 && i < GetAuxiliaryTextureCount() ? auxiliary[static_cast<std::size_t>(i)].get() : nullptr;
}
