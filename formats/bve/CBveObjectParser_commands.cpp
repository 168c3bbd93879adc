// The mesh-builder commands of CSV and B3D files: one table row per command,
// one lookup per line. Shapes live in CBveObjectParser_shapes.cpp.
#include "formats/bve/CBveObjectParser.h"

#include "formats/bve/CBveCommandLine.h"

#include <cmath>

namespace {

// The number of value i; 0 for a missing value or text that is not a number.
float Number(const CBveCommandLine& args, int i) { return args.ToFloat(i); }

// A colour byte: value i clamped to 0..255, 255 when the value is missing.
// Only values past the end of the list are missing (trailing empty ones were
// dropped); an empty value inside the list is a number like any other, 0.
int ColorComponent(const CBveCommandLine& args, int i)
{
    if (i >= args.GetValueCount())
        return 255;
    const int n = args.ToInt(i);
    return n <= 0 ? 0 : (n >= 255 ? 255 : n);
}

hkvVec3 Vector(const CBveCommandLine& args) { return {Number(args, 0), Number(args, 1), Number(args, 2)}; }

// The files name their angles in degrees; this factor (not the exact pi/180)
// is what the content was made against.
constexpr float kDegreesToRadians = 0.01745f;

// A rotation about an axis through the origin, right-handed.
struct SRotation
{
    hkvVec3 axis;  // unit length
    float cosine;
    float sine;

    hkvVec3 Apply(const hkvVec3& v) const
    {
        return v * cosine + axis.cross(v) * sine + axis * (axis.dot(v) * (1.0f - cosine));
    }
};

// Reads axis x, y, z and the angle; false when the angle is 0 (nothing to do).
bool ReadRotation(const CBveCommandLine& args, SRotation& rotation)
{
    const float angle = Number(args, 3);
    if (angle == 0.0f)
        return false;
    hkvVec3 axis = Vector(args);
    if (axis.getLengthSquared() == 0.0f)
        axis = {1.0f, 0.0f, 0.0f};
    axis.normalize();
    const float radians = angle * kDegreesToRadians;
    rotation = {axis, std::cos(radians), std::sin(radians)};
    return true;
}

}  // namespace

const CBveObjectParser::SCommand CBveObjectParser::commands[] = {
    {"CreateMeshBuilder", "[MeshBuilder]", false, &CBveObjectParser::CreateMeshBuilder},
    {"AddVertex", "Vertex", true, &CBveObjectParser::AddVertex},
    {"AddFace", "Face", true, &CBveObjectParser::AddFace},
    {"AddFace2", "Face2", true, &CBveObjectParser::AddFace2},
    {"GenerateNormals", "GenerateNormals", true, &CBveObjectParser::NoEffect},
    {"SetColor", "Color", true, &CBveObjectParser::SetColor},
    {"SetDecalTransparentColor", "Transparent", true, &CBveObjectParser::SetDecalTransparentColor},
    {"LoadTexture", "Load", true, &CBveObjectParser::LoadTexture},
    {"LoadLightMap", "LoadLightMap", true, &CBveObjectParser::LoadLightMap},
    {"SetTextureCoordinates", "Coordinates", true, &CBveObjectParser::SetTextureCoordinates},
    {"Cube", "Cube", false, &CBveObjectParser::Cube},                   // makes its own builder
    {"Cylinder", "Cylinder", false, &CBveObjectParser::Cylinder},       // makes its own builder
    {"Translate", "Translate", true, &CBveObjectParser::Translate},
    {"TranslateAll", "TranslateAll", false, &CBveObjectParser::TranslateAll},
    {"Rotate", "Rotate", false, &CBveObjectParser::Rotate},             // checks after the angle
    {"RotateAll", "RotateAll", false, &CBveObjectParser::RotateAll},
    {"Scale", "Scale", true, &CBveObjectParser::Scale},
    {"ScaleAll", "ScaleAll", false, &CBveObjectParser::ScaleAll},
    {"[Texture]", "[Texture]", false, &CBveObjectParser::NoEffect},
};

bool CBveObjectParser::ParseCommand(const String& line, bool b3d)
{
    CBveCommandLine args;
    args.Parse(line, b3d ? ' ' : ',');
    if (args.IsNameEmpty())
        return false;

    for (const SCommand& command : commands)
    {
        if (!args.NameIs(command.csvName) && !args.NameIs(command.b3dName))
            continue;
        if (command.needsBuilder && !HasBuilder())
            Error("Mesh builder not found.");
        else
            (this->*command.handler)(args);
        return true;
    }
    Error("Invalid function.");
    return true;
}

void CBveObjectParser::CreateMeshBuilder(const CBveCommandLine&) { meshes.PushBack(SMeshData()); }

void CBveObjectParser::AddVertex(const CBveCommandLine& args)
{
    SMeshData& builder = CurrentBuilder();
    builder.vertices.PushBack(Vector(args));
    builder.texCoords.PushBack(hkvVec4());
}

void CBveObjectParser::AddFace(const CBveCommandLine& args) { AddFaces(args, false); }

void CBveObjectParser::AddFace2(const CBveCommandLine& args) { AddFaces(args, true); }

void CBveObjectParser::AddFaces(const CBveCommandLine& args, bool bothSides)
{
    SMeshData& builder = CurrentBuilder();
    const int count = args.GetValueCount() < 128 ? args.GetValueCount() : 128;
    if (count < 3)
    {
        Error("Invalid face index.");
        return;
    }
    // A value that names no vertex of the builder would reach the engine as a
    // wild index, so the whole face is refused.
    // A line of 255 characters holds at most 128 values.
    uint16_t corners[128];
    const int vertexCount = builder.vertices.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const int value = args.ToInt(i);
        if (value < 0 || value >= vertexCount || value > 0xFFFF)
        {
            Error("Invalid face index.");
            return;
        }
        corners[i] = static_cast<uint16_t>(value);
    }
    for (int j = 1; j + 1 < count; ++j)
    {
        const uint16_t triangle[3] = {corners[0], corners[j], corners[j + 1]};
        for (uint16_t corner : triangle)
            builder.indices.PushBack(corner);
        if (bothSides)
            for (int k = 2; k >= 0; --k)
                builder.indices.PushBack(triangle[k]);
    }
}

void CBveObjectParser::NoEffect(const CBveCommandLine&) {}

void CBveObjectParser::SetColor(const CBveCommandLine& args)
{
    CurrentBuilder().color = MakeColor(ColorComponent(args, 0), ColorComponent(args, 1), ColorComponent(args, 2),
                                       ColorComponent(args, 3));
}

void CBveObjectParser::SetDecalTransparentColor(const CBveCommandLine& args)
{
    CurrentBuilder().transparentColor =
        MakeColor(ColorComponent(args, 0), ColorComponent(args, 1), ColorComponent(args, 2), 255);
}

void CBveObjectParser::LoadTexture(const CBveCommandLine& args)
{
    SMeshData& builder = CurrentBuilder();
    const int count = args.GetValueCount();
    if (count >= 1)
        builder.texture.Format("%s\\%s", subFolder.GetBuffer(), args.GetValue(0).GetBuffer());
    if (count >= 2)
        builder.darkTexture.Format("%s\\%s", subFolder.GetBuffer(), args.GetValue(1).GetBuffer());
}

void CBveObjectParser::LoadLightMap(const CBveCommandLine& args)
{
    if (args.GetValueCount() >= 1)
        CurrentBuilder().lightMap.Format("%s\\%s", subFolder.GetBuffer(), args.GetValue(0).GetBuffer());
}

void CBveObjectParser::SetTextureCoordinates(const CBveCommandLine& args)
{
    SMeshData& builder = CurrentBuilder();
    const int index = args.ToInt(0);
    if (args.GetValueCount() == 0 || index < 0 || index >= builder.texCoords.GetCount())
    {
        Error("Invalid vertex index.");
        return;
    }
    builder.texCoords[index] = {Number(args, 1), Number(args, 2), Number(args, 3), Number(args, 4)};
}

void CBveObjectParser::Translate(const CBveCommandLine& args)
{
    const hkvVec3 offset = Vector(args);
    TransformBuilders(meshes.GetCount() - 1, [&](const hkvVec3& v) { return v + offset; });
}

void CBveObjectParser::TranslateAll(const CBveCommandLine& args)
{
    const hkvVec3 offset = Vector(args);
    TransformBuilders(firstMeshOfFile, [&](const hkvVec3& v) { return v + offset; });
}

void CBveObjectParser::Scale(const CBveCommandLine& args)
{
    const hkvVec3 f = Vector(args);
    TransformBuilders(meshes.GetCount() - 1, [&](const hkvVec3& v) { return hkvVec3(v.x * f.x, v.y * f.y, v.z * f.z); });
}

void CBveObjectParser::ScaleAll(const CBveCommandLine& args)
{
    const hkvVec3 f = Vector(args);
    TransformBuilders(firstMeshOfFile, [&](const hkvVec3& v) { return hkvVec3(v.x * f.x, v.y * f.y, v.z * f.z); });
}

void CBveObjectParser::Rotate(const CBveCommandLine& args)
{
    SRotation rotation;
    if (!ReadRotation(args, rotation))
        return;
    if (!HasBuilder())
    {
        Error("Mesh builder not found.");
        return;
    }
    TransformBuilders(meshes.GetCount() - 1, [&](const hkvVec3& v) { return rotation.Apply(v); });
}

void CBveObjectParser::RotateAll(const CBveCommandLine& args)
{
    SRotation rotation;
    if (ReadRotation(args, rotation))
        TransformBuilders(firstMeshOfFile, [&](const hkvVec3& v) { return rotation.Apply(v); });
}
