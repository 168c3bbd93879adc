// The shape commands "Cube" (a box of half-sizes) and "Cylinder" (a frustum
// along the y axis with both caps), each appending its own vertices and
// triangles to a builder.
#include "formats/bve/CBveObjectParser.h"

#include "formats/bve/CBveCommandLine.h"

#include <cmath>

namespace {

// Half-size y or z of a cube: the value, or x when it is missing or negative.
float HalfSize(const CBveCommandLine& args, int i, float x)
{
    const float n = args.ToFloat(i);
    return args.IsValueEmpty(i) || n < 0.0f ? x : n;
}

void AppendVertex(CBveObjectParser::SMeshData& builder, const hkvVec3& position)
{
    builder.vertices.PushBack(position);
    builder.texCoords.PushBack(hkvVec4());
}

// Appends a triangle of shape corners, numbered from the shape's first vertex.
void AppendTriangle(CBveObjectParser::SMeshData& builder, int base, int a, int b, int c)
{
    builder.indices.PushBack(static_cast<uint16_t>(base + a));
    builder.indices.PushBack(static_cast<uint16_t>(base + b));
    builder.indices.PushBack(static_cast<uint16_t>(base + c));
}

}  // namespace

// A builder that already has vertices and faces is finished, so a shape
// starts a new one; an empty builder takes the shape. A builder with vertices
// but no faces keeps them too, and the shape is numbered from its own first
// vertex so that its faces cannot refer to the earlier vertices.
CBveObjectParser::SMeshData& CBveObjectParser::ShapeBuilder()
{
    if (!HasBuilder() || (!CurrentBuilder().vertices.IsEmpty() && !CurrentBuilder().indices.IsEmpty()))
        meshes.PushBack(SMeshData());
    return CurrentBuilder();
}

void CBveObjectParser::Cube(const CBveCommandLine& args)
{
    static const float corners[8][3] = {
        {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, 1},
    };
    static const int triangles[12][3] = {
        {0, 1, 2}, {0, 2, 3}, {0, 4, 5}, {0, 5, 1}, {0, 3, 7}, {0, 7, 4},
        {6, 5, 4}, {6, 4, 7}, {6, 7, 3}, {6, 3, 2}, {6, 2, 1}, {6, 1, 5},
    };
    SMeshData& builder = ShapeBuilder();
    const float x = args.ToFloat(0);
    const float y = HalfSize(args, 1, x);
    const float z = HalfSize(args, 2, x);
    const int base = builder.vertices.GetCount();
    for (const auto& c : corners)
        AppendVertex(builder, {c[0] * x, c[1] * y, c[2] * z});
    for (const auto& t : triangles)
        AppendTriangle(builder, base, t[0], t[1], t[2]);
}

void CBveObjectParser::Cylinder(const CBveCommandLine& args)
{
    SMeshData& builder = ShapeBuilder();
    const int n = args.ToInt(0);
    const int base = builder.vertices.GetCount();
    // Its 2n vertices must stay addressable by the builder's 16-bit indices
    // (and fit the assembled mesh); a larger count is refused like a small one.
    if (n < 3 || n > (kMaxMeshVertices - base) / 2)
    {
        Error("Invalid cylinder segment.");
        return;
    }
    const float upper = std::fabs(args.ToFloat(1));
    const float lower = std::fabs(args.ToFloat(2));
    const float halfHeight = std::fabs(args.ToFloat(3)) / 2.0f;
    const float step = 6.2831855f / static_cast<float>(n);
    const int ring = 2 * n;
    float t = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        const double c = std::cos(static_cast<double>(t));
        const double s = std::sin(static_cast<double>(t));
        AppendVertex(builder, {static_cast<float>(upper * c), halfHeight, static_cast<float>(upper * s)});
        AppendVertex(builder, {static_cast<float>(lower * c), -halfHeight, static_cast<float>(lower * s)});
        AppendTriangle(builder, base, (2 * k + 2) % ring, (2 * k + 3) % ring, 2 * k + 1);
        AppendTriangle(builder, base, (2 * k + 2) % ring, 2 * k + 1, 2 * k);
        t += step;
    }
    for (int j = 0; j + 3 <= n; ++j)
    {
        AppendTriangle(builder, base, 0, 2 * j + 4, 2 * j + 2);
        AppendTriangle(builder, base, 1, 2 * j + 3, 2 * j + 5);
    }
}
