/*
 * Renders the scene in one pass over an ordered draw list. Draw calls BeginFrame, which sets GL
 * up, resets the cached state, builds the list and, with GL ES 3, uploads the model matrices. It
 * then walks the list run by run through RunLength, UseProgram and DrawRun, and EndFrame puts back
 * the state that later drawing relies on. The cached program, buffer, textures and flags describe
 * GL only between BeginFrame and EndFrame, so code that changes that state in between must update
 * them too.
 */
#include "engine/render/VFrameDrawer.h"

#include "engine/scene/VisCamera.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFloatsPerInstance = 16;  // one column-major 4x4 matrix
constexpr std::size_t kItemsPerFlush = 1000;  // see Draw

// The brightness of a surface: the first pixel of its slot 2 texture (a 1x1
// texture in practice), read on the CPU so that the shader needs no texture
// fetch for it. White when the slot is empty.
void SurfaceBrightness(const VisSurface_cl& surface, float (&rgb)[3])
{
    const VTextureObject* texture = surface.GetAuxiliaryTexture(VAUX_BRIGHTNESS);
    // A texture that holds no CPU pixels counts as white as well. A byte of 51 becomes 0.2 and 255
    // becomes 1.
    for (int i = 0; i < 3; ++i)
        rgb[i] = texture && !texture->GetPixels().empty() ? texture->GetPixels()[i] * (1.0f / 255.0f) : 1.0f;
}

}  // namespace

VFrameDrawer::VFrameDrawer(VGpuResources& resources, bool isGles3) : gpu(resources), gles3(isGles3)
{
    // Without GL ES 3 the name stays 0, which is what the destructor tests.
    if (gles3)
        glGenBuffers(1, &instanceBuffer);
}

VFrameDrawer::~VFrameDrawer()
{
    if (instanceBuffer)
        glDeleteBuffers(1, &instanceBuffer);
}

VFrameDrawer::Counts VFrameDrawer::Draw(int width, int height)
{
    BeginFrame(width, height);
    Counts counts;
    std::size_t sinceFlush = 0;
    const std::vector<VDrawItem>& items = drawList.GetItems();
    for (std::size_t first = 0; first < items.size();)
    {
        const std::size_t count = RunLength(first);
        VGpuProgram* itemProgram = gpu.Program(*items[first].technique);
        // Items whose technique yields no program are passed over and not counted, but they still
        // advance first and sinceFlush.
        if (itemProgram)
        {
            const bool blended = first >= drawList.GetFirstBlendedItem();
            // Blended items lie behind the opaque ones, so this switch happens at most once a
            // frame and is undone in EndFrame. Depth writes stop while the depth test stays on:
            // opaque surfaces still hide blended ones, but blended ones do not hide each other.
            if (blended != blending)
            {
                blending = blended;
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
            UseProgram(*itemProgram);
            DrawRun(first, count);
            counts.items += static_cast<int>(count);
            counts.drawCalls += gles3 ? 1 : static_cast<int>(count);
            if (blended)
                counts.blendedItems += static_cast<int>(count);
        }
        first += count;
        sinceFlush += count;
        // The count is of items, not draw calls, and is looked at only between runs: one instanced
        // run of 2500 items leads to a single flush.
        if (sinceFlush >= kItemsPerFlush)
        {
            // Lets a software rasteriser's threads start on what is queued
            // while the rest of the frame is still being sent.
            glFlush();
            sinceFlush = 0;
        }
    }
    EndFrame();
    return counts;
}

void VFrameDrawer::BeginFrame(int width, int height)
{
    // Raised before any program is used, so that stamps from the frame before no longer match and
    // UseProgram sends the new scene values.
    ++frame;
    VisRenderContext_cl* renderContext = VisRenderContext_cl::GetMainRenderContext();
    renderContext->SetViewport(width, height);
    glViewport(0, 0, width, height);
    const hkvVec4& clear = Vision::GetClearColor();
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear obeys the depth mask, so depth writes must be on before it or the old depths would
    // stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const VisContextCamera_cl* camera = Vision::GetMainCamera();
    viewProjection = renderContext->GetProjectionMatrix().multiply(camera->GetViewMatrix());
    eye = camera->GetPosition();
    drawList.Build(eye, viewProjection);

    const VFogParameters& fog = Vision::GetFogParameters();
    fogColor[0] = fog.color.x;
    fogColor[1] = fog.color.y;
    fogColor[2] = fog.color.z;
    fogRange[0] = fog.startDistance;
    // Stored as a reciprocal so that the shader can multiply. Fog from 10 to 60 gives 1 / 50 =
    // 0.02, disabled fog gives 0, and the lower bound of 0.001 avoids dividing by zero when both
    // distances are equal.
    fogRange[1] = fog.enabled ? 1.0f / std::max(fog.endDistance - fog.startDistance, 1e-3f) : 0.0f;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (unsigned attribute : {VGpuResources::kPositionAttribute, VGpuResources::kTexCoordAttribute,
                               VGpuResources::kColorAttribute})
        glEnableVertexAttribArray(attribute);
    // Other drawing may have changed GL since the last frame, so the cache is emptied and the
    // first run binds everything anew. The two flags match the winding and blending set above.
    program = nullptr;
    buffer = nullptr;
    std::fill(std::begin(textures), std::end(textures), nullptr);
    mirrored = false;
    blending = false;

    if (!gles3)
        return;
    const std::vector<VDrawItem>& items = drawList.GetItems();
    // Matrix i belongs to item i of the list. DrawRun depends on this to find a run's matrices
    // from the index of its first item alone.
    instanceData.resize(items.size() * kFloatsPerInstance);
    for (std::size_t i = 0; i < items.size(); ++i)
        std::memcpy(&instanceData[i * kFloatsPerInstance], &items[i].instance->GetTransform().m_Column[0][0],
                    sizeof(float) * kFloatsPerInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
    // draws that still read the last frame's matrices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                 GL_STREAM_DRAW);
    for (unsigned column = 0; column < 4; ++column)
    {
        // A matrix attribute takes four consecutive slots, one for each column. The divisor of 1
        // makes them advance once per instance instead of once per vertex.
        glEnableVertexAttribArray(VGpuResources::kModelAttribute + column);
        glVertexAttribDivisor(VGpuResources::kModelAttribute + column, 1);
    }
}

void VFrameDrawer::EndFrame()
{
    // Leave GL as other drawing (the GUI) expects it.
    for (unsigned attribute = 0; attribute < VGpuResources::kModelAttribute + 4; ++attribute)
    {
        glDisableVertexAttribArray(attribute);
        if (gles3)
            glVertexAttribDivisor(attribute, 0);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

void VFrameDrawer::UseProgram(VGpuProgram& wanted)
{
    if (&wanted == program)
        return;
    glUseProgram(wanted.name);
    program = &wanted;
    // Uniform values stay with their program, so the scene-wide ones are sent once per program and
    // frame, however often the programs alternate.
    if (wanted.frameStamp == frame)
        return;
    glUniformMatrix4fv(wanted.viewProjection, 1, GL_FALSE, &viewProjection.m_Column[0][0]);
    glUniform3f(wanted.eye, eye.x, eye.y, eye.z);
    glUniform3fv(wanted.fogColor, 1, fogColor);
    glUniform2fv(wanted.fogRange, 1, fogRange);
    wanted.frameStamp = frame;
}

void VFrameDrawer::BindTextures(const VisSurface_cl& surface)
{
    VTextureObject* white = VisionTextureManager::GetPlainWhiteTexture();
    VTextureObject* wanted[kTextureUnits] = {surface.GetTexture(VTT_Diffuse), surface.GetAuxiliaryTexture(VAUX_LIGHTMAP),
                                             surface.GetAuxiliaryTexture(VAUX_DARK)};
    for (int unit = 0; unit < kTextureUnits; ++unit)
    {
        VTextureObject* texture = wanted[unit] ? wanted[unit] : white;  // empty slots sample white
        // The same texture is still taken up again when its GPU copy is no longer current, so that
        // a change of its pixels is not missed.
        if (texture == textures[unit] && texture->GetGpuHandle().IsCurrent())
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, gpu.Texture(*texture));
        textures[unit] = texture;
    }
}

std::size_t VFrameDrawer::RunLength(std::size_t first) const
{
    const std::vector<VDrawItem>& items = drawList.GetItems();
    const VDrawItem& a = items[first];
    std::size_t last = first + 1;
    // A run also ends at the first blended item, since Draw picks the blending state once for a
    // whole run. With five like items and the first blended one at 3, the runs are 0 to 2 and 3 to
    // 4.
    if (gles3)
        while (last < items.size() && items[last].surface == a.surface && items[last].buffer == a.buffer &&
               items[last].firstIndex == a.firstIndex && items[last].indexCount == a.indexCount &&
               items[last].instance->IsMirrored() == a.instance->IsMirrored() &&
               last != drawList.GetFirstBlendedItem())
            ++last;
    return last - first;
}

void VFrameDrawer::DrawRun(std::size_t first, std::size_t count)
{
    const VDrawItem& item = drawList.GetItems()[first];
    if (item.buffer != buffer)
    {
        gpu.BindMeshBuffer(*item.buffer);
        buffer = item.buffer;
    }
    BindTextures(*item.surface);
    float brightness[3];
    SurfaceBrightness(*item.surface, brightness);
    glUniform3fv(program->brightness, 1, brightness);
    if (item.instance->IsMirrored() != mirrored)
    {
        // A mirroring transform reverses the winding of every triangle.
        mirrored = item.instance->IsMirrored();
        glFrontFace(mirrored ? GL_CW : GL_CCW);
    }
    // The indices are 16-bit, so the byte offset is twice the index number.
    const void* indices = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.firstIndex) * 2);
    if (gles3)
    {
        // glVertexAttribPointer records the buffer bound at the time, so the instance buffer must
        // be bound here. GL ES 3.0 has no base instance, so the pointers themselves are moved to
        // the run's first matrix: for first = 10, column 2 starts at (160 + 8) * 4 = 672 bytes.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = sizeof(float) * kFloatsPerInstance;
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttribPointer(VGpuResources::kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>((first * kFloatsPerInstance + column * 4) * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_SHORT, indices, static_cast<GLsizei>(count));
        return;
    }
    // The model slots have no arrays enabled in this mode, so GL takes the constant values set
    // here for every vertex of the draw.
    for (std::size_t i = first; i < first + count; ++i)
    {
        const hkvMat4& model = drawList.GetItems()[i].instance->GetTransform();
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttrib4fv(VGpuResources::kModelAttribute + column, model.m_Column[column]);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_SHORT, indices);
    }
}
