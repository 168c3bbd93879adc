// The map file's load, its statements, conditional blocks and the
// "<Settings>" and "<Structures>" sections.
#include "formats/own/CMoxMapParser.h"

#include "formats/bve/CBveObjectPrefetch.h"
#include "formats/own/CMoxObjectPrefetch.h"

#include "parser/CAssignmentStyle.h"
#include "parser/CFunctionStyle.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"

#include <algorithm>

namespace {

constexpr char kSettingsSection[] = "<Settings>";
constexpr char kStructuresSection[] = "<Structures>";
constexpr char kMapSection[] = "<Map>";
// One table serves both kinds: object n is at n, sound n at kObjectNumbers + n.
constexpr int kStructureCount = CMoxMapParser::kObjectNumbers + CMoxMapParser::kSoundNumbers;

}  // namespace

CMoxMapParser::CMoxMapParser() = default;

CMoxMapParser::~CMoxMapParser()
{
    for (SRailEntry* entry : rails)
        delete entry;
}

void CMoxMapParser::ResetReading()
{
    CSimpleParser::ResetReading();
    section.Clear();
    position = 0;
    greatestPosition = 0;
    mainRail = nullptr;
    branchTaken = false;
    skipping = false;
    // The array holds plain pointers, so the entries must be deleted before Release drops them.
    for (SRailEntry* entry : rails)
        delete entry;
    rails.Release();
    currentRail = nullptr;
    objectPlacements.Release();
    soundPlacements.Release();
}

bool CMoxMapParser::Load(const char* mapPath, const Array<String>& defines)
{
    if (!Open(mapPath))
    {
        Error(GetOpenFailure());
        return false;
    }
    const CBveObjectPrefetch readAhead;
    const CMoxObjectPrefetch ownReadAhead;
    if (CBveObjectPrefetch::IsReadingAhead())
        ReadObjectsAhead(mapPath);
    ReadAndBuild(defines);
    return true;
}

bool CMoxMapParser::LoadStream(const char* mapPath, IVFileInStream* stream, const Array<String>& defines)
{
    if (!OpenStream(mapPath, stream))
    {
        Error(GetOpenFailure());
        return false;
    }
    ReadAndBuild(defines);
    return true;
}

// Reads all statements first, then builds the rails, and only then places patterns, objects and
// sounds, since the range to build is known only once the greatest position is. Expects an open
// file and closes it itself.
void CMoxMapParser::ReadAndBuild(const Array<String>& defines)
{
    structures = std::make_unique<int32_t[]>(kStructureCount);
    // -1 marks a number that no statement has given a structure, as 0 is an index in the table's
    // range.
    std::fill_n(structures.get(), kStructureCount, -1);

    RailManager& registry = RailManager::Instance();
    mainRail = registry.AddFreeRail(String("Main"), hkvMat4());
    mainRail->AddPoint(0, CRail::Curve, false, 0.0f);
    mainRail->AddPoint(0, CRail::Pitch, false, 0.0f);
    SRailEntry* mainEntry = new SRailEntry;
    mainEntry->rail = mainRail;
    rails.PushBack(mainEntry);

    while (!IsEOF())
    {
        String statement(ReadLine(';'));
        const int comment = statement.FindFirstOf("@");
        statement.Keep(0, comment);
        // A statement that was only a comment is empty by now and is skipped; ParseStatement
        // relies on this when it looks at the first character.
        statement.Trim();
        if (!statement.IsEmpty())
            ParseStatement(statement, defines);
    }
    Close();

    // The build range ends at the greatest position, so the rail stops there
    // even though its last straight entry lies 25 m further.
    const int32_t end = greatestPosition > INT32_MAX - 25 ? INT32_MAX : greatestPosition + 25;
    // With a greatest position of 1000 these points lie at 1025; near the top of the range the sum
    // is held at INT32_MAX instead of overflowing.
    mainRail->AddPoint(end, CRail::Curve, false, 0.0f);
    mainRail->AddPoint(end, CRail::Pitch, false, 0.0f);
    registry.BuildAll(0, greatestPosition);

    // Patterns still active when the file ends are laid up to the last position of their rail.
    for (const SRailEntry* entry : rails)
        for (const SPattern& pattern : entry->patterns)
            if (pattern.active)
                PlacePattern(*entry, pattern, entry->rail->GetLastPosition());
    PlaceObjects();
    PlaceSounds();
    structures.reset();
}

void CMoxMapParser::ParseStatement(const String& statement, const Array<String>& defines)
{
    switch (statement[0])
    {
    case '#':
        ParseConditional(statement, defines);
        return;
    case '$':
        return;
    case '<':
        section = statement;
        return;
    default:
        break;
    }
    // The test comes after the switch because "#" lines must be seen while skipping, or a skipped
    // block could never end. A section header therefore also takes effect inside a skipped block.
    if (skipping)
        return;
    if (section.Equals(kSettingsSection, 0))
        ParseSettings(statement);
    else if (section.Equals(kStructuresSection, 0))
        ParseStructures(statement);
    else if (section.Equals(kMapSection, 0))
        ParseMap(statement);
    else
        Error("Invalid class.");
}

// Two flags carry the state of a chain. With only B defined, "#A" skips, "#B" opens and sets
// branchTaken, "#else" skips again, and a bare "#" clears both. There is no stack, so blocks do
// not nest: a bare "#" ends whatever is open.
void CMoxMapParser::ParseConditional(const String& statement, const Array<String>& defines)
{
    const String word(statement, 1, String::kBlockSize);
    if (word.Equals("else", 1))
    {
        // Setting branchTaken after using it means a second "#else" in the same chain is skipped.
        skipping = branchTaken;
        branchTaken = true;
        return;
    }
    if (word.IsEmpty())
    {
        branchTaken = false;
        skipping = false;
        return;
    }
    // Every name line opens when its define is set, even after an earlier
    // branch of the chain matched.
    skipping = true;
    for (const String& define : defines)
    {
        if (word == define)
        {
            branchTaken = true;
            skipping = false;
            return;
        }
    }
}

void CMoxMapParser::ParseSettings(const String& statement)
{
    CAssignmentStyle assignment;
    assignment.Parse(statement, "=", ',');
    const String key = assignment.GetName();
    // Both keys are accepted without using their value; any other key is reported.
    if (!key.Equals("Comment", 0) && !key.Equals("Credits", 0))
        Error("Invalid settings function.");
}

void CMoxMapParser::ParseStructures(const String& statement)
{
    CAssignmentStyle assignment;
    assignment.Parse(statement, "=", ',');
    CFunctionStyle key;
    // The left side is split a second time: "Object[12] = a.x" first gives the name "Object[12]",
    // then the type "Object" and the argument 12.
    key.Parse(assignment.GetName(), "[", "]", ',');
    if (assignment.GetValueCount() == 0 || key.GetArgCount() == 0)
    {
        Error("Syntax error.");
        return;
    }
    const String type = key.GetName();
    const bool object = type.Equals("Object", 0);
    if (!object && !type.Equals("Sound", 0))
    {
        Error("Invalid structure type.");
        return;
    }
    // Tested as unsigned, so a negative number is out of range too.
    const uint32_t number = static_cast<uint32_t>(key.GetArg(0).ToInt());
    // For example, -1 becomes 4294967295 and fails this test, so the table is never written
    // outside its bounds.
    if (number >= static_cast<uint32_t>(object ? kObjectNumbers : kSoundNumbers))
    {
        Error(object ? "Invalid object index." : "Invalid sound index.");
        return;
    }
    const String file = assignment.GetValue(0);
    if (file.IsEmpty())
    {
        Error(object ? "Invalid object filename." : "Invalid sound filename.");
        return;
    }
    String filePath;
    // File names are taken relative to the directory of the map file.
    filePath.Format("%s\\%s", GetDirectory(), file.GetBuffer());
    SceneManager& scene = SceneManager::Instance();
    if (object)
    {
        // The table keeps the scene manager's index, not the object; a number declared twice keeps
        // the later one.
        structures[number] = scene.GetObjectIndex(scene.LoadObject(filePath));
        return;
    }
    // Looped, so that each placed source plays by itself while the camera is
    // in range; a sound that is not looped would never be started.
    structures[kObjectNumbers + number] = scene.GetSoundIndex(scene.LoadSound(filePath, 0, true));
}
