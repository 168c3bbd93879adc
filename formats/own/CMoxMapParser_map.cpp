// The "<Map>" section of the map file: positions, rail selections, the map
// functions, object patterns, and turning placements into the scene.
#include "formats/own/CMoxMapParser.h"

#include "parser/CFunctionStyle.h"
#include "world/Object.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"
#include "world/RailGeometry.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPatternArguments = 30;  // slot, interval, span, x, y and 25 objects

// Relies on a new hkvMat4 being the identity: only the translation part is set, so the result
// moves a point without turning or scaling it.
hkvMat4 Translation(float x, float y, float z)
{
    hkvMat4 m;
    m.setTranslation(hkvVec3(x, y, z));
    return m;
}

// Structure numbers are tested as unsigned, so negative ones are out of range.
bool IsObjectNumber(int n) { return static_cast<uint32_t>(n) < static_cast<uint32_t>(CMoxMapParser::kObjectNumbers); }

}  // namespace

// Expects a statement that is not empty, since the first character decides the case. A plain
// number moves the current position, a leading bracket selects a rail, and the rest is taken as a
// function call at that position on the selected rail.
void CMoxMapParser::ParseMap(const String& statement)
{
    const char first = statement[0];
    if (first >= '0' && first <= '9')
    {
        if (statement.IsNumber())
        {
            // ToInt saturates, so any huge text lands above the limit.
            const int read = statement.ToInt();
            // A position above the limit is reported and the old one stays in force, so the
            // statements after it still apply at the last valid position.
            if (read > CRail::kMaxReadPosition)
            {
                Error("Syntax error.");
                return;
            }
            position = read;
            // Positions may go back in the file, so the greatest one is kept apart: after 0, 500,
            // 200 the current position is 200 and the greatest 500.
            greatestPosition = std::max(greatestPosition, position);
            return;
        }
        // A statement such as "12abc" is no number and means nothing, but
        // "3dSound" begins with a digit too and must still be reached.
        CFunctionStyle call;
        call.Parse(statement, "(", ")", ',');
        if (!call.GetName().Equals("3dSound", 0))
            return;
    }
    if (first == '[')
    {
        SelectRail(statement);
        return;
    }
    ParseFunction(statement);
}

// Makes a rail the target of the functions that follow. A name RailManager does not know yet gets
// a new rail bound to the main rail, and an entry of its own whose pattern slots are all inactive;
// selecting the same name again finds that entry, so its running patterns go on.
void CMoxMapParser::SelectRail(const String& statement)
{
    const String name(statement, 1, statement.FindLastOf("]"));
    RailManager& registry = RailManager::Instance();
    if (CRail* known = registry.Find(name))
    {
        // A rail of an earlier load keeps the selection as it was.
        for (SRailEntry* entry : rails)
            if (entry->rail == known)
                currentRail = entry;
        return;
    }
    SRailEntry* entry = new SRailEntry;
    entry->rail = registry.AddBindRail(name, mainRail);
    rails.PushBack(entry);
    currentRail = entry;
}

// Runs one map function on the selected rail. Rail functions add a point to the rail at once,
// while objects and sounds are only recorded, because their transforms need the finished rail.
void CMoxMapParser::ParseFunction(const String& statement)
{
    if (!currentRail)
    {
        Error("Rail is not set.");
        return;
    }
    CFunctionStyle call;
    call.Parse(statement, "(", ")", ',');
    const String name = call.GetName();
    CRail* rail = currentRail->rail;
    if (name.Equals("PatternObj", 0))
        PatternObj(call);
    else if (name.Equals("PatternEnd", 0))
        PatternEnd(call);
    else if (name.Equals("FreeObj", 0))
        FreeObj(call);
    else if (name.Equals("3dSound", 0))
        Sound3d(call);
    else if (name.Equals("Position", 0))
    {
        // Anything but "true" in the third argument, a missing one presumably included by the
        // comparison, counts as not smooth.
        const bool smooth = call.GetArg(2).Equals("true", 0);
        rail->AddPoint(position, CRail::OffsetX, smooth, call.GetArg(0).ToFloat());
        rail->AddPoint(position, CRail::OffsetY, smooth, call.GetArg(1).ToFloat());
    }
    else if (name.Equals("Curve", 0))
        rail->AddPoint(position, CRail::Curve, false, call.GetArg(0).ToFloat());  // the second argument means nothing
    else if (name.Equals("Pitch", 0))
        rail->AddPoint(position, CRail::Pitch, false, call.GetArg(0).ToFloat());
    else if (name.Equals("CurveTransition", 0))
        rail->AddPoint(position, CRail::CurveTransition, false, 0.0f);
    else if (name.Equals("PitchTransition", 0))
        rail->AddPoint(position, CRail::PitchTransition, false, 0.0f);
    else
        Error("Invalid map function.");
}

// Starts a repeating pattern in one slot of the current rail. Nothing of the new pattern is placed
// here: its objects are recorded when the slot is ended or started again, since only then is its
// far limit known.
void CMoxMapParser::PatternObj(const CFunctionStyle& call)
{
    // As unsigned, a negative slot becomes a huge number, so the one comparison below rejects both
    // ends: -1 turns into 4294967295.
    const uint32_t slot = static_cast<uint32_t>(call.GetArg(0).ToInt());
    if (slot >= kPatternSlots)
    {
        Error("Invalid pattern index.");
        return;
    }
    const int32_t interval = call.GetArg(1).ToInt();
    int32_t span = call.GetArg(2).ToInt();
    const float x = call.GetArg(3).ToFloat();
    const float y = call.GetArg(4).ToFloat();
    // Without a usable span each object covers the stretch up to the next one: interval 25 and
    // span 0 give span 25.
    if (span < 1)
        span = interval;

    // The old pattern must be placed before its fields are overwritten. One started at 0 with
    // interval 25 and replaced at 100 places at 0, 25, 50 and 75; the new one takes over at 100,
    // so no position is filled twice.
    SPattern& pattern = currentRail->patterns[slot];
    if (pattern.active)
        PlacePattern(*currentRail, pattern, position);
    pattern.active = true;
    pattern.start = position;
    pattern.interval = interval;
    pattern.span = span;
    // The rail frame has Y along the rail and Z up, so the height y of the map goes into the third
    // coordinate.
    pattern.local = Translation(x, 0.0f, y);
    std::fill_n(pattern.objects, kPatternObjects, -1);

    const int count = std::min(call.GetArgCount(), kPatternArguments);
    // Objects start at the sixth argument. The bound keeps k at 24 or below, the last place in the
    // array, however many arguments the statement has.
    for (int k = 0; k + 5 < count; ++k)
    {
        const String argument = call.GetArg(k + 5);
        if (argument.IsEmpty())
            break;
        int32_t number = argument.ToInt();
        if (!IsObjectNumber(number))
        {
            Error("Invalid object index.");
            // Number 0 stands in for a bad one so that the cycle keeps its length and the later
            // objects their places. It also keeps a written -1 out of the array, where it would
            // end the cycle.
            number = 0;
        }
        pattern.objects[k] = number;
    }
}

// Places what the slot has gathered and frees it. The current position is the limit and gets no
// object itself; ending an inactive slot does nothing.
void CMoxMapParser::PatternEnd(const CFunctionStyle& call)
{
    const uint32_t slot = static_cast<uint32_t>(call.GetArg(0).ToInt());
    if (slot >= kPatternSlots)
    {
        Error("Invalid pattern index.");
        return;
    }
    SPattern& pattern = currentRail->patterns[slot];
    if (pattern.active)
        PlacePattern(*currentRail, pattern, position);
    pattern.active = false;
}

// Records a single object at the current position. Unlike in a pattern, the span has no fallback:
// one below 1 makes AddObjectPlacement drop the object without a message.
void CMoxMapParser::FreeObj(const CFunctionStyle& call)
{
    const int32_t number = call.GetArg(0).ToInt();
    if (!IsObjectNumber(number))
    {
        Error("Invalid object index.");
        return;
    }
    const int32_t span = call.GetArg(1).ToInt();
    hkvMat4 turn;
    turn.setRotationMatrixZ(-call.GetArg(4).ToFloat());
    // The turn applies first and the shift second, so the object turns about its own origin and
    // the offset from the rail keeps its direction.
    const hkvMat4 local = Translation(call.GetArg(2).ToFloat(), 0.0f, call.GetArg(3).ToFloat()).multiply(turn);
    AddObjectPlacement(currentRail->rail, position, span, StructureObject(number), local);
}

void CMoxMapParser::Sound3d(const CFunctionStyle& call)
{
    const uint32_t number = static_cast<uint32_t>(call.GetArg(0).ToInt());
    if (number >= kSoundNumbers)
    {
        Error("Invalid sound index.");
        return;
    }
    // Sounds follow the objects in the shared table, so sound 5 is at index 65541. A number with
    // no sound behind it holds -1, which AddSoundPlacement drops.
    AddSoundPlacement(currentRail->rail, position, structures[kObjectNumbers + number], call.GetArg(1).ToFloat(),
                      call.GetArg(2).ToFloat());
}

int32_t CMoxMapParser::StructureObject(int32_t n) const
{
    return IsObjectNumber(n) ? structures[n] : -1;
}

// Walks from the start in steps of the interval, taking the objects in turn. With objects 7 and 9,
// start 0, interval 10 and limit 35 it records 7 at 0, 9 at 10, 7 at 20 and 9 at 30.
void CMoxMapParser::PlacePattern(const SRailEntry& entry, const SPattern& pattern, int32_t limit)
{
    // An interval below 1 would never reach the limit: such a pattern places
    // nothing. Nor does a cycle none of whose structures loaded.
    if (pattern.objects[0] == -1 || pattern.start >= limit || pattern.interval < 1)
        return;
    // The -1 entries that fill the unused places give -1 here too, so the whole array can be
    // tested without finding the end of the cycle.
    bool anyLoaded = false;
    for (int32_t number : pattern.objects)
        anyLoaded = anyLoaded || StructureObject(number) >= 0;
    if (!anyLoaded)
        return;
    int64_t m = pattern.start;  // 64-bit, so the last step cannot overflow
    int j = 0;
    do
    {
        // The length test must come first: after a full cycle of 25 objects, j is one past the
        // array.
        if (j >= kPatternObjects || pattern.objects[j] == -1)
            j = 0;
        // An object that did not load is dropped here but still uses up its step, leaving a gap
        // rather than moving the others. The cast is exact because m is below limit.
        AddObjectPlacement(entry.rail, static_cast<int32_t>(m), pattern.span, StructureObject(pattern.objects[j]),
                           pattern.local);
        m += pattern.interval;
        ++j;
    } while (m < limit);
}

void CMoxMapParser::AddObjectPlacement(CRail* rail, int32_t at, int32_t span, int32_t object, const hkvMat4& local)
{
    // A span below 1 has no direction (or a mirrored one) to stretch along.
    if (!rail || object < 0 || span < 1)
        return;
    objectPlacements.PushBack(SObjectPlacement{rail, at, object, span, local});
}

void CMoxMapParser::AddSoundPlacement(CRail* rail, int32_t at, int32_t sound, float x, float y)
{
    if (!rail || sound < 0)
        return;
    soundPlacements.PushBack(SSoundPlacement{rail, at, sound, x, y});
}

// Spans the object between two rail points, at and at + span, and writes world only on success.
bool CMoxMapParser::ComputePlacement(const CRail& rail, int32_t at, int32_t span, const hkvMat4& local,
                                     hkvMat4& world)
{
    hkvVec3 p0;
    hkvVec3 p1;
    // The order matters: a span of at least 1 keeps the subtraction in range and the later
    // division valid, and the overflow test must pass before at + span is computed.
    if (span < 1 || !rail.GetPoint(at, p0) || at > INT32_MAX - span || !rail.GetPoint(at + span, p1))
        return false;
    hkvMat4 frame;
    MakeRailFrame(p0, p1, frame);
    // An object modelled span metres long along its Y axis reaches p1.
    hkvMat4 scale;
    // A span of 10 m whose end points lie 10.5 m apart gives a factor of 1.05, closing the gap
    // that rounding to whole metres of rail would leave.
    scale(1, 1) = (p1 - p0).getLength() / static_cast<float>(span);
    // Applied from right to left: the local offset and turn, then the stretch, then the rail
    // frame. The stretch therefore runs along the rail even for a turned object.
    world = frame.multiply(scale).multiply(local);
    return true;
}

void CMoxMapParser::PlaceObjects()
{
    SceneManager& scene = SceneManager::Instance();
    for (const SObjectPlacement& placement : objectPlacements)
    {
        hkvMat4 world;
        CObject* object = scene.GetObject(placement.object);
        if (object && ComputePlacement(*placement.rail, placement.position, placement.span, placement.local, world))
            object->AddInstance(world);
    }
    // Emptying the list keeps a later call from adding the same instances again.
    objectPlacements.Release();
}

void CMoxMapParser::PlaceSounds()
{
    SceneManager& scene = SceneManager::Instance();
    for (const SSoundPlacement& placement : soundPlacements)
    {
        hkvMat4 frame;
        if (!placement.rail->GetFrame(placement.position, 1, frame))
            continue;
        // Only the position is taken from the combined transform; the offset is turned with the
        // rail, so x stays to its side and y above it.
        const hkvVec3 at = frame.multiply(Translation(placement.x, 0.0f, placement.y)).getTranslation();
        CSound* sound = scene.GetSound(placement.sound);
        CSoundInstance* instance = sound ? sound->GetFirstInstance() : nullptr;
        if (instance)
            instance->AddSource(at.x, at.y, at.z, kSoundRadius, 1.0f);
    }
    soundPlacements.Release();
}
