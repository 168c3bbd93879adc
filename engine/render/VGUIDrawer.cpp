/*
 * Draws a GUI quad list over the frame in one GL pass. Draw turns each quad into four vertices,
 * trying to place its picture in the shared atlas on the way, then uploads them and walks the list
 * in order, cutting it into runs that share texture and clip. Each run binds a program and
 * texture, learns from that whether it can skip blending, and becomes one indexed draw. The
 * vertices and atlas flags filled at the start are indexed like the list, so the list must not
 * change until the pass ends. Programs and buffers are made on first use and kept, and the GL
 * context must be current throughout, destruction included.
 */
#include "engine/render/VGUIDrawer.h"

#include "engine/gui/VGUIDrawList.h"
#include "engine/gui/VGUITextImage.h"
#include "engine/render/VGLProgram.h"
#include "engine/render/VGUIAtlas.h"
#include "engine/render/VGpuResources.h"
#include "engine/scene/VTextureObject.h"
#include "engine/scene/VisionTextureManager.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace {

// Four vertices per quad give 16384 quads, whose last vertex is 65535, the largest number a 16-bit
// index can hold.
constexpr int kMaxQuadsPerDraw = 65536 / 4;  // 16-bit indices

// Positions arrive in GUI px with y downwards and are mapped to clip space with y upwards: on an
// 800 px wide screen x = 200 gives 200 / 800 * 2 - 1 = -0.5, and y = 0 gives 1, the top edge.
const char kVertexShader[] = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vTexCoord;
varying vec4 vColor;
void main()
{
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

const char kTexturedFragmentShader[] = R"(#version 100
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main()
{
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// A plain quad would sample the white texture: on a software rasteriser the
// texture fetch is about half the cost of each pixel.
const char kPlainFragmentShader[] = R"(#version 100
precision mediump float;
varying vec4 vColor;
void main()
{
    gl_FragColor = vColor;
}
)";

const char* const kGuiShaderFailure = "The GUI shader does not compile";
const char* const kGuiLinkFailure = "The GUI shader does not link";

// True when a quad of the run shows the texture smaller than its own
// size, so that sampling reads below level 0. sx, sy: drawable px per GUI px.
bool IsMinified(const VTextureObject& texture, const VGUIQuad* first, const VGUIQuad* end, float sx, float sy)
{
    const float w = static_cast<float>(texture.GetTextureWidth());
    const float h = static_cast<float>(texture.GetTextureHeight());
    // The sizes are compared in drawable px against texels: a quad 64 GUI px wide at sx = 0.5
    // covers 32 px, so showing 64 texels on it is minified. The absolute value lets mirrored
    // texture coordinates count by their extent. One such quad decides for the whole run, as the
    // run has a single sampling mode.
    for (const VGUIQuad* q = first; q != end; ++q)
        if ((q->rect.right - q->rect.left) * sx < std::fabs(q->texCoord.right - q->texCoord.left) * w ||
            (q->rect.bottom - q->rect.top) * sy < std::fabs(q->texCoord.bottom - q->texCoord.top) * h)
            return true;
    return false;
}

// True when every quad of the run puts one texel on each pixel, on whole
// pixels: bilinear sampling then reads each texel whole, so nearest sampling
// draws the same at a fraction of a software rasteriser's cost.
bool IsTexelForPixel(int textureWidth, int textureHeight, const VGUIQuad* first, const VGUIQuad* end, float sx,
                     float sy)
{
    const auto whole = [](float v) { return v == std::floor(v); };
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    // The comparisons are exact, so a rounding difference merely falls back to smooth sampling.
    // With sx = 1.5, a quad from 10 to 42 starts at pixel 15 and spans 48 px, which matches a 48
    // texel picture; at sx = 1.25 it would start at 12.5 and fail. A mirrored quad fails too,
    // since its texel extent is negative while its pixel extent is positive.
    for (const VGUIQuad* q = first; q != end; ++q)
        if (!whole(q->rect.left * sx) || !whole(q->rect.top * sy) || !whole(q->texCoord.left * w) ||
            !whole(q->texCoord.top * h) ||
            (q->rect.right - q->rect.left) * sx != (q->texCoord.right - q->texCoord.left) * w ||
            (q->rect.bottom - q->rect.top) * sy != (q->texCoord.bottom - q->texCoord.top) * h)
            return false;
    return true;
}

// The GUI's own textures (its images and text rasters) are sampled nearest
// while drawn texel for pixel; a texture bound.
void SetSampling(VisGpuHandle& handle, bool nearest)
{
    // The handle remembers the filter last set, which saves the GL calls while it stays the same.
    // Whoever creates the GL texture anew must reset this flag to match the new texture's filters.
    if (handle.nearest == nearest)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    // A mipmap filter may be chosen only when the levels exist: GL treats a texture lacking them
    // as incomplete and samples it as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : handle.mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    handle.nearest = nearest;
}

// Tells whether the vertex colours leave the texture's alpha as it is. A single translucent quad
// makes the whole run blend, because blending is switched per run.
bool IsOpaqueTint(const VGUIQuad* first, const VGUIQuad* end)
{
    for (const VGUIQuad* q = first; q != end; ++q)
        if (q->color.a != 255)
            return false;
    return true;
}

// The first quad of the index range that holds quad: draws never cross one.
std::size_t IndexRangeStart(std::size_t quad)
{
    // Rounds down to a multiple of 16384: quad 20000 lies in the range starting at 16384, quad 100
    // in the one starting at 0.
    return quad - quad % kMaxQuadsPerDraw;
}

// The GL state of the GUI pass: no depth, no culling, blending off until a
// run needs it, the scissor on, texture unit 0, the three vertex attributes.
void BeginGuiState(int width, int height)
{
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // From here on nothing shows outside the scissor box, so each run must set its own box before
    // it draws.
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (unsigned attribute : {VGpuResources::kPositionAttribute, VGpuResources::kTexCoordAttribute,
                               VGpuResources::kColorAttribute})
        glEnableVertexAttribArray(attribute);
}

// The state the scene's pass expects back.
void EndGuiState()
{
    // The scene's pass expects these arrays disabled, depth testing, depth writes and culling on,
    // and blending off. The viewport, blend function, program and buffer bindings are not put back
    // here.
    for (unsigned attribute : {VGpuResources::kPositionAttribute, VGpuResources::kTexCoordAttribute,
                               VGpuResources::kColorAttribute})
        glDisableVertexAttribArray(attribute);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// The scissor box of a clip rectangle in GUI px, on a drawable height px
// high (GL counts rows from the bottom). sx, sy: drawable px per GUI px.
void ScissorToClip(const VRectanglef& clip, float sx, float sy, int height)
{
    // Edges are rounded outwards so that a partly covered pixel is kept: a clip from 10 to 21 at
    // sx = 1.5 spans 15 to 31.5 and becomes 15 to 32.
    const int x0 = static_cast<int>(std::floor(clip.left * sx));
    const int x1 = static_cast<int>(std::ceil(clip.right * sx));
    const int y0 = static_cast<int>(std::floor(clip.top * sy));
    const int y1 = static_cast<int>(std::ceil(clip.bottom * sy));
    // The box is given by its lower edge: on a 720 px high drawable, rows 10 to 20 from the top
    // start at 700 from the bottom. An inverted clip becomes an empty box, because GL rejects a
    // negative size and would keep the previous run's box.
    glScissor(x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Blending an opaque run changes nothing but costs a read of every pixel
// beneath it: it is switched off for such a run and on again for the next
// that needs it. blending: whether it is on.
void SetBlending(bool opaque, bool& blending)
{
    // The two flags are opposites when the state is already right, so being unequal means there is
    // nothing to do.
    if (opaque != blending)
        return;
    blending = !opaque;
    if (blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

}  // namespace

VGUIDrawer::VGUIDrawer(VGpuResources& resources) : gpu(resources) {}

VGUIDrawer::~VGUIDrawer()
{
    for (const Program& program : programs)
        if (program.name)
            glDeleteProgram(program.name);
    if (vertexBuffer)
        glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer)
        glDeleteBuffers(1, &indexBuffer);
}

// Makes the program of this kind current, building it on first use, and returns null when it could
// not be built. A failure is remembered, so that it is compiled and logged once rather than every
// frame.
const VGUIDrawer::Program* VGUIDrawer::UseProgram(ProgramKind kind, int screenWidth, int screenHeight)
{
    Program& program = programs[kind];
    if (!program.name && !program.failed)
    {
        static const char* const kFragmentShaders[kProgramCount] = {kTexturedFragmentShader, kPlainFragmentShader};
        const GLuint name = BuildGLProgram(
            {kVertexShader, kFragmentShaders[kind], kGuiShaderFailure, kGuiShaderFailure, kGuiLinkFailure});
        program.failed = name == 0;
        program.name = name;
        if (name)
        {
            program.screenUniform = glGetUniformLocation(name, "uScreen");
            glUseProgram(name);
            // The plain shader has no such uniform; its location is then -1, which GL silently
            // ignores.
            glUniform1i(glGetUniformLocation(name, "uTexture"), 0);
        }
    }
    if (!program.name)
        return nullptr;
    // The screen size is sent only on a switch of program. That suffices because it is constant
    // within a pass and Draw clears current at the start of each one.
    if (current != &program)
    {
        glUseProgram(program.name);
        glUniform2f(program.screenUniform, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        current = &program;
    }
    return &program;
}

// Leaves the raster's own texture bound to the active unit, creating it when it has none in the
// present GL context and uploading the pixels when they are marked dirty.
unsigned VGUIDrawer::TextTexture(VGUITextImage& image)
{
    VisGpuHandle& handle = image.gpu;
    if (handle.name == 0 || handle.generation != VisGpuHandle::CurrentGeneration())
    {
        // A name from an earlier context means nothing in this one and could belong to another
        // texture by now, so it is dropped without being deleted.
        handle.name = 0;
        glGenTextures(1, &handle.name);
        handle.generation = VisGpuHandle::CurrentGeneration();
        handle.dirty = true;
        // Matches the linear filters set below; otherwise SetSampling would skip a change that is
        // needed.
        handle.nearest = false;
        glBindTexture(GL_TEXTURE_2D, handle.name);
        // GL's default minifying filter wants mipmaps, which are not made here, and GL ES 2
        // requires clamped edges for sizes that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    else
        glBindTexture(GL_TEXTURE_2D, handle.name);
    if (handle.dirty)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        handle.dirty = false;
    }
    return handle.name;
}

// On success texCoord receives the quad's coordinates within the atlas; on failure it is left
// untouched, and the quad is drawn from a texture of its own.
bool VGUIDrawer::PlaceInAtlas(const VGUIQuad& quad, float sx, float sy, VRectanglef& texCoord)
{
    // The GUI's own pictures only: scene textures drawn by the GUI keep theirs.
    VisGpuHandle* handle = nullptr;
    const std::vector<std::uint8_t>* pixels = nullptr;
    int w = 0, h = 0;
    if (quad.text && quad.text->HasPixels())
    {
        handle = &quad.text->gpu;
        pixels = &quad.text->pixels;
        w = quad.text->width;
        h = quad.text->height;
    }
    else if (!quad.text && quad.texture && quad.texture->IsPersistent())
    {
        handle = &quad.texture->GetGpuHandle();
        pixels = &quad.texture->GetPixels();
        w = quad.texture->GetTextureWidth();
        h = quad.texture->GetTextureHeight();
    }
    int x = 0, y = 0;
    // The size check ensures that four bytes per texel are really there to be copied. The quad is
    // tested before Place is called, so that a scaled picture, which the atlas's nearest sampling
    // would spoil, takes up no room.
    if (!handle || pixels->size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 ||
        !IsTexelForPixel(w, h, &quad, &quad + 1, sx, sy) || !atlas.Place(*handle, w, h, pixels->data(), x, y))
        return false;
    const float size = static_cast<float>(VGUIAtlas::kSize);
    // Goes from the picture's 0 to 1 range to texels and then to the atlas's range: for a picture
    // 64 wide placed at x = 512, a right edge of 1 becomes (512 + 64) / 2048 = 0.28125.
    texCoord.left = (static_cast<float>(x) + quad.texCoord.left * static_cast<float>(w)) / size;
    texCoord.right = (static_cast<float>(x) + quad.texCoord.right * static_cast<float>(w)) / size;
    texCoord.top = (static_cast<float>(y) + quad.texCoord.top * static_cast<float>(h)) / size;
    texCoord.bottom = (static_cast<float>(y) + quad.texCoord.bottom * static_cast<float>(h)) / size;
    return true;
}

VGUIDrawer::Counts VGUIDrawer::Draw(const VGUIDrawList& list, int width, int height)
{
    const std::vector<VGUIQuad>& quads = list.GetQuads();
    // Other passes change the GL program in between, so the remembered one cannot be relied on;
    // forgetting it also makes a new screen size reach the shaders.
    current = nullptr;
    const int screenWidth = list.GetWidth(), screenHeight = list.GetHeight();
    // The sizes are divisors further on, and the textured program is what the other paths fall
    // back on. Returning here leaves the pass's GL state unset and reports zero counts.
    if (quads.empty() || width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0 ||
        !UseProgram(kTexturedProgram, screenWidth, screenHeight))
        return Counts();
    if (!vertexBuffer)
    {
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    Pass pass;
    pass.width = width;
    pass.height = height;
    pass.screenWidth = screenWidth;
    pass.screenHeight = screenHeight;
    // Drawable px per GUI px: a 1920 px wide drawable showing a 1280 px wide GUI gives 1.5.
    pass.sx = static_cast<float>(width) / static_cast<float>(screenWidth);
    pass.sy = static_cast<float>(height) / static_cast<float>(screenHeight);

    // The order matters: filling decides the atlas flags that the runs are cut by, and uploading
    // leaves bound both buffers that the draws read from.
    FillVertices(quads, pass);
    UploadBuffers(quads.size());
    BeginGuiState(width, height);
    const Counts counts = DrawRuns(list, pass);
    EndGuiState();
    return counts;
}

void VGUIDrawer::FillVertices(const std::vector<VGUIQuad>& quads, const Pass& pass)
{
    atlas.BeginPass();
    vertices.clear();
    vertices.reserve(quads.size() * 4);
    inAtlas.assign(quads.size(), false);
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        const VGUIQuad& q = quads[i];
        // Starts as the quad's own coordinates, which stay in force when the atlas does not take
        // the picture.
        VRectanglef t = q.texCoord;
        inAtlas[i] = PlaceInAtlas(q, pass.sx, pass.sy, t);
        const std::uint8_t c[4] = {q.color.r, q.color.g, q.color.b, q.color.a};
        // Clockwise from the top left, the order that the index pattern in UploadBuffers relies
        // on.
        const Vertex corners[4] = {
            {q.rect.left, q.rect.top, t.left, t.top, {c[0], c[1], c[2], c[3]}},
            {q.rect.right, q.rect.top, t.right, t.top, {c[0], c[1], c[2], c[3]}},
            {q.rect.right, q.rect.bottom, t.right, t.bottom, {c[0], c[1], c[2], c[3]}},
            {q.rect.left, q.rect.bottom, t.left, t.bottom, {c[0], c[1], c[2], c[3]}},
        };
        vertices.insert(vertices.end(), corners, corners + 4);
    }
}

void VGUIDrawer::UploadBuffers(std::size_t quadCount)
{
    // Indices repeat for each range of quads, so the buffer never needs more than one range's
    // worth, however long the list is.
    const int needQuads = std::min(static_cast<int>(quadCount), kMaxQuadsPerDraw);
    // Bound even when it need not grow, since the draws take their indices from this binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    if (needQuads > indexQuads)
    {
        std::vector<std::uint16_t> indices;
        indices.reserve(static_cast<std::size_t>(needQuads) * 6);
        for (int i = 0; i < needQuads; ++i)
        {
            // Two triangles share the diagonal from corner 0 to corner 2: quad 1 has base 4 and
            // yields 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<std::uint16_t>(i * 4);
            for (int k : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<std::uint16_t>(base + k));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexQuads = needQuads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

VGUIDrawer::Counts VGUIDrawer::DrawRuns(const VGUIDrawList& list, const Pass& pass)
{
    Counts counts;
    const std::vector<VGUIQuad>& quads = list.GetQuads();
    bool blending = false;  // as BeginGuiState left it
    // Runs are drawn in list order, so later quads cover earlier ones. RunEnd returns at least
    // first + 1, which guarantees progress.
    for (std::size_t first = 0; first < quads.size();)
    {
        const std::size_t last = RunEnd(quads, first);
        const VGUIQuad& q = quads[first];
        ScissorToClip(list.GetClipRects()[static_cast<std::size_t>(q.clip)], pass.sx, pass.sy, pass.height);
        bool opaque = false;
        // Without a usable program the rest of the pass is given up; the counts then cover the
        // runs drawn so far.
        if (!BindRun(quads.data() + first, quads.data() + last, inAtlas[first], pass, opaque))
            break;
        SetBlending(opaque, blending);
        DrawRun(first, last);
        counts.quads += static_cast<int>(last - first);
        ++counts.drawCalls;
        first = last;
    }
    return counts;
}

// Only neighbours are joined, which preserves the drawing order: textures A, B, A outside the
// atlas make three runs. Different pictures in the atlas can share one.
std::size_t VGUIDrawer::RunEnd(const std::vector<VGUIQuad>& quads, std::size_t first) const
{
    // A run: the same texture (the atlas, or a texture of its own), the same
    // clip, within one index range.
    const VGUIQuad& q = quads[first];
    const bool atlased = inAtlas[first];
    const std::size_t rangeEnd = IndexRangeStart(first) + kMaxQuadsPerDraw;
    std::size_t last = first + 1;
    while (last < quads.size() && inAtlas[last] == atlased &&
           (atlased || (quads[last].texture == q.texture && quads[last].text == q.text)) &&
           quads[last].clip == q.clip && last < rangeEnd)
        ++last;
    return last;
}

// Binds what the run's first quad needs, which by RunEnd's rule serves all of them. opaque becomes
// true only where both texture and tint are known to be opaque; atlas and text runs are always
// blended.
bool VGUIDrawer::BindRun(const VGUIQuad* first, const VGUIQuad* end, bool atlased, const Pass& pass, bool& opaque)
{
    const VGUIQuad& q = *first;
    opaque = false;
    // If the plain program cannot be built, the run falls through to the textured one with the
    // white texture and looks the same.
    const bool plain =
        !atlased && !q.text && !q.texture && UseProgram(kPlainProgram, pass.screenWidth, pass.screenHeight);
    if (plain)
        opaque = IsOpaqueTint(first, end);
    else if (!UseProgram(kTexturedProgram, pass.screenWidth, pass.screenHeight))
        return false;
    else if (atlased)
        glBindTexture(GL_TEXTURE_2D, atlas.GetTexture());
    else if (q.text)
    {
        TextTexture(*q.text);
        SetSampling(q.text->gpu, IsTexelForPixel(q.text->width, q.text->height, first, end, pass.sx, pass.sy));
    }
    else
        opaque = BindOwnTexture(q.texture ? *q.texture : *VisionTextureManager::GetPlainWhiteTexture(), first, end,
                                pass);
    return true;
}

bool VGUIDrawer::BindOwnTexture(VTextureObject& texture, const VGUIQuad* first, const VGUIQuad* end, const Pass& pass)
{
    // Settled before the texture is requested, because the request states whether smaller scales
    // will be sampled.
    const bool minified = IsMinified(texture, first, end, pass.sx, pass.sy);
    glBindTexture(GL_TEXTURE_2D, gpu.Texture(texture, minified ? VTS_ANY_SCALE : VTS_UNMINIFIED));
    const bool opaque = texture.GetGpuHandle().opaque && IsOpaqueTint(first, end);
    // The GUI's own images are stretched to their edges: sampling must
    // not wrap round to the opposite edge. Scene textures keep theirs.
    if (texture.IsPersistent())
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SetSampling(texture.GetGpuHandle(),
                    !minified && IsTexelForPixel(texture.GetTextureWidth(), texture.GetTextureHeight(), first, end,
                                                 pass.sx, pass.sy));
    }
    return opaque;
}

void VGUIDrawer::DrawRun(std::size_t first, std::size_t end)
{
    // Vertex offsets restart every index range.
    const std::size_t rangeStart = IndexRangeStart(first);
    // GL ES 2 has no base vertex for indexed draws, so the attribute pointers are moved instead.
    // They refer to the array buffer bound at the time of the call.
    const std::size_t baseVertex = rangeStart * 4 * sizeof(Vertex);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(VGpuResources::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(baseVertex + offsetof(Vertex, x)));
    glVertexAttribPointer(VGpuResources::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(baseVertex + offsetof(Vertex, u)));
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(VGpuResources::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(baseVertex + offsetof(Vertex, rgba)));
    // For a run starting at quad 20000 the range starts at 16384, so its indices begin at quad
    // 3616, or byte 3616 * 6 * 2 = 43392.
    const std::size_t firstInRange = first - rangeStart;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstInRange * 6 * sizeof(std::uint16_t)));
}
