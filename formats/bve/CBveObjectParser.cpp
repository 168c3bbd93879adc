// Loading of a BVE object: the list of its mesh files (one file, or the
// "[object]" sections of an animated list), each file's command lines, the
// per-file offsets, and the hand-over of the assembled mesh to the CObject.
#include "formats/bve/CBveObjectParser.h"

#include "core/LogManager.h"
#include "formats/bve/CBveObjectPrefetch.h"
#include "parser/CAssignmentStyle.h"
#include "world/Object.h"

namespace {

// The text after the last "." of a path; the whole path when it has none.
String ExtensionOf(const String& path) { return String(path, path.FindLastOf(".") + 1, String::kBlockSize); }

// The text before the last "\" or "/" of a path; empty when it has none.
String FolderOf(const String& path) { return String(path, 0, path.FindLastOf("\\/")); }

enum ESyntax
{
    SYNTAX_CSV,   // "CreateMeshBuilder", "AddVertex, x, y, z"
    SYNTAX_B3D,   // "[MeshBuilder]", "Vertex x, y, z"
    SYNTAX_SKIP,  // accepted without a mesh and without a message
    SYNTAX_NONE,  // not an object file
};

ESyntax SyntaxOf(const String& file)
{
    static const struct
    {
        const char* extension;
        ESyntax syntax;
    } syntaxes[] = {{"csv", SYNTAX_CSV}, {"b3d", SYNTAX_B3D}, {"x", SYNTAX_SKIP}};
    const String extension = ExtensionOf(file);
    for (const auto& row : syntaxes)
        if (extension.Equals(row.extension, 0))
            return row.syntax;
    return SYNTAX_NONE;
}

}  // namespace

CBveObjectParser::CBveObjectParser() = default;

CBveObjectParser::~CBveObjectParser() = default;

bool CBveObjectParser::Load(const char* path, CObject* object)
{
    return FinishLoad(ReadFiles(path), object);
}

bool CBveObjectParser::FinishLoad(bool loaded, CObject* object)
{
    if (loaded)
    {
        VisStaticMesh_cl* mesh = BuildMesh();
        if (mesh && object && !files.IsEmpty())
            object->AddMesh(files[0].file, mesh, nullptr);
    }
    files.Release();
    meshes.Release();
    return loaded;
}

bool CBveObjectParser::LoadObject(const String& path, CObject& object)
{
    // A file read ahead has its reading half done; its messages are filed now.
    std::unique_ptr<CBveObjectParser> ahead;
    bool loaded = false;
    if (CBveObjectPrefetch::Take(path, ahead, loaded))
        return ahead->FinishLoad(loaded, &object);
    CBveObjectParser reader;
    return reader.Load(path.GetBuffer(), &object);
}

bool CBveObjectParser::ReadFiles(const char* path)
{
    const String requested(path);
    objectPath = requested;
    objectPath.MakeLower();
    objectFolder = FolderOf(requested);
    section.Clear();
    files.Release();
    meshes.Release();

    if (ExtensionOf(requested).Equals("animated", 0))
    {
        if (!Open(path))
        {
            Error(GetOpenFailure());
            return false;
        }
        ParseAnimatedList();
    }
    else
    {
        SMeshFile record;
        record.file = requested;
        files.PushBack(record);
    }

    firstMeshOfFile = 0;
    const bool offsetBuilders = files.GetCount() >= 2;
    for (const SMeshFile& record : files)
        ReadMeshFile(record, offsetBuilders);
    return true;
}

void CBveObjectParser::BeginMeshFile(const String& file)
{
    subFolder = String(file, objectFolder.GetLength(), file.FindLastOf("\\/"));
}

void CBveObjectParser::ReadMeshFile(const SMeshFile& record, bool offsetBuilders)
{
    const ESyntax syntax = SyntaxOf(record.file);
    if (syntax == SYNTAX_SKIP)
        return;
    if (syntax == SYNTAX_NONE)
    {
        ReportUnderObject("File is not compatible.");
        return;
    }
    BeginMeshFile(record.file);
    if (!Open(record.file.GetBuffer()))
    {
        Error(GetOpenFailure());
        return;
    }
    ParseCommands(syntax == SYNTAX_B3D);

    if (offsetBuilders)
    {
        const hkvVec3 offset(record.x, record.y, record.z);
        TransformBuilders(firstMeshOfFile, [&](const hkvVec3& v) { return v + offset; });
        firstMeshOfFile = meshes.GetCount();
    }
}

bool CBveObjectParser::HasTooManyVertices()
{
    // Commands only ever add vertices to the last builder, so the ones before
    // it are counted once.
    for (; countedMeshes + 1 < meshes.GetCount(); ++countedMeshes)
        countedVertices += meshes[countedMeshes].vertices.GetCount();
    const int64_t last = meshes.IsEmpty() ? 0 : meshes.Last().vertices.GetCount();
    return countedVertices + last > kMaxMeshVertices;
}

void CBveObjectParser::ParseCommands(bool b3d)
{
    while (!IsEOF() && !HasTooManyVertices())
    {
        const String line = ReadPreparedLine();
        if (!line.IsEmpty())
            ParseCommand(line, b3d);
    }
    Close();
}

void CBveObjectParser::ParseAnimatedList()
{
    while (!IsEOF())
    {
        const String line = ReadPreparedLine();
        if (line.IsEmpty())
            continue;
        if (line[0] != '[')
        {
            ParseAnimatedLine(line);
            continue;
        }
        section = line;
        if (section.Equals("[object]", 0))
            files.PushBack(SMeshFile());
    }
    Close();
}

void CBveObjectParser::ParseAnimatedLine(const String& line)
{
    // Whatever its form, a line of "[Include]" is ignored: the files it names
    // are not read, and they are no fault of the list.
    if (section.Equals("[include]", 0))
        return;
    CAssignmentStyle args;
    args.Parse(line, "=", ',');
    const String name = args.GetName();
    if (name.IsEmpty() || args.GetValueCount() == 0)
    {
        Error("Syntax error.");
        return;
    }
    if (!section.Equals("[object]", 0))
    {
        Error("Invalid class.");
        return;
    }
    if (files.IsEmpty())
        return;  // "[object]" appends the record, so this only follows a finished load
    SMeshFile& record = files.Last();
    if (name.Equals("Position", 0))
    {
        record.x = args.GetValue(0).ToFloat();
        record.y = args.GetValue(1).ToFloat();
        record.z = args.GetValue(2).ToFloat();
    }
    else if (name.Equals("States", 0))
    {
        record.file.Format("%s\\%s", GetDirectory(), args.GetValue(0).GetBuffer());
    }
}

// A line with its comment (from the first ";") cut off, trimmed.
String CBveObjectParser::ReadPreparedLine()
{
    String line(ReadLine());
    line.AssignTrimmedMid(line, 0, line.FindFirstOf(";"));
    return line;
}

// Messages about the object as a whole name the object, whatever file the
// reader opened last.
void CBveObjectParser::ReportUnderObject(const char* message)
{
    LogManager::Instance().Add(0, objectPath.GetBuffer(), message);
}
