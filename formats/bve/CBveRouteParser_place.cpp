// The route reader's repeaters and placement records, and the pass after
// the rails are built that turns them into object instances and sound sources.
#include "formats/bve/CBveRouteParser.h"

#include "world/BindRail.h"
#include "world/FreeRail.h"
#include "world/Object.h"
#include "world/RailGeometry.h"
#include "world/RailManager.h"
#include "world/SceneManager.h"
#include "world/Sound.h"
#include "world/SoundInstance.h"

#include <algorithm>

namespace {

// Distance (m) at which a Doppler source falls silent.
constexpr float kDopplerRadius = 100.0f;

// Sets nothing but the translation of a default-built matrix. In a rail frame y runs along the
// rail and z is height.
hkvMat4 Translation(float x, float y, float z)
{
    hkvMat4 m;
    m.setTranslation(hkvVec3(x, y, z));
    return m;
}

}  // namespace

// Records a placement while statements are read, because rail frames exist only after Finish has
// built the rails. With free set, the object may stand anywhere within a 25 m block and length is
// not used.
void CBveRouteParser::AddPlacement(int rail, int32_t at, int32_t length, bool free, int32_t object,
                                   const hkvMat4& matrix)
{
    // A negative index stands for no object, so callers can pass a table lookup without testing it
    // first.
    if (object < 0)
        return;
    SPlacement placement;
    placement.rail = rail;
    placement.position = at;
    placement.length = length;
    placement.free = free;
    placement.object = object;
    placement.matrix = matrix;
    placements.PushBack(placement);
}

// Neither object is tested here, since the choice between them depends on the distance between the
// built rails, which PlaceCross measures.
void CBveRouteParser::AddCrossPlacement(int railA, int railB, int32_t at, int32_t objectL, int32_t objectR,
                                        bool deform)
{
    SCrossPlacement placement;
    placement.railA = railA;
    placement.railB = railB;
    placement.position = at;
    placement.objectL = objectL;
    placement.objectR = objectR;
    placement.deform = deform;
    crossPlacements.PushBack(placement);
}

void CBveRouteParser::RepeatEvery(int rail, const SRepeater& repeater, int32_t to, int32_t object,
                                  const hkvMat4& matrix)
{
    // The end is exclusive: start 100, interval 25 and end 200 give 100, 125, 150 and 175, leaving
    // 200 to the run that starts there. The 64-bit counter keeps the last addition from
    // overflowing near the top of int32_t. The interval must be above zero or the loop would not
    // end.
    for (int64_t p = repeater.start; p < to; p += repeater.interval)
        AddPlacement(rail, static_cast<int32_t>(p), repeater.interval, false, object, matrix);
}

// Writes out the run so far and leaves the repeater active; the caller restarts it or switches it
// off. The structure is looked up now, so the table entry in force when the run closes is the one
// used for the whole run.
void CBveRouteParser::RepeatRailType(int rail, int32_t to)
{
    const SRepeater& repeater = railTypeRepeaters[rail];
    if (repeater.active)
        RepeatEvery(rail, repeater, to, structures.Get(CBveStructureTable::Rail, repeater.structure), hkvMat4());
}

void CBveRouteParser::RepeatSides(int rail, const SRepeater& repeater, int32_t to, CBveStructureTable::EKind left,
                                  CBveStructureTable::EKind right)
{
    if (!repeater.active)
        return;
    // Every left piece first, then every right one.
    if (repeater.direction <= 0)
        RepeatEvery(rail, repeater, to, structures.Get(left, repeater.structure), hkvMat4());
    // A negative direction gives the left side, a positive one the right, and zero passes both
    // tests and gives both.
    if (repeater.direction >= 0)
        RepeatEvery(rail, repeater, to, structures.Get(right, repeater.structure), hkvMat4());
}

void CBveRouteParser::RepeatWall(int rail, int32_t to)
{
    RepeatSides(rail, wallRepeaters[rail], to, CBveStructureTable::WallL, CBveStructureTable::WallR);
}

void CBveRouteParser::RepeatDike(int rail, int32_t to)
{
    RepeatSides(rail, dikeRepeaters[rail], to, CBveStructureTable::DikeL, CBveStructureTable::DikeR);
}

void CBveRouteParser::RepeatPole(int rail, int32_t to)
{
    const SRepeater& repeater = poleRepeaters[rail];
    if (!repeater.active)
        return;
    hkvMat4 matrix;
    // Type 0 is mirrored in x for a positive direction and otherwise left as it is. Higher types
    // are shifted by 3.8 per type: type 2 moves to x = -7.6 for direction 1, to 7.6 for direction
    // -1, and stays centred for 0.
    if (repeater.type == 0)
    {
        if (repeater.direction > 0)
            matrix.setAxis(0, hkvVec3(-1.0f, 0.0f, 0.0f));  // mirrored to the other side
    }
    else if (repeater.direction != 0)
        matrix.setTranslation(hkvVec3((repeater.direction > 0 ? -3.8f : 3.8f) * static_cast<float>(repeater.type),
                                      0.0f, 0.0f));
    RepeatEvery(rail, repeater, to, structures.GetPole(repeater.type, repeater.structure), matrix);
}

void CBveRouteParser::RepeatGround(int32_t to)
{
    const SRepeater& repeater = groundRepeater;
    if (!repeater.active)
        return;
    // Step 0 alone tells whether a cycle is defined for this index; without one, the index itself
    // names the ground structure.
    const bool cycled = structures.GetCycleStep(repeater.structure, 0) != -1;
    int step = 0;
    for (int64_t p = repeater.start; p < to; p += repeater.interval)
    {
        int32_t ground = repeater.structure;
        if (cycled)
        {
            // The bound is tested before the step is read. With steps 4, 7, -1 the third piece
            // finds -1, goes back to step 0 and uses 4 again.
            if (step >= CBveStructureTable::kCycleSteps || structures.GetCycleStep(repeater.structure, step) == -1)
                step = 0;
            ground = structures.GetCycleStep(repeater.structure, step);
            ++step;
        }
        // Rail -1 is what FindRail resolves to the ground rail.
        AddPlacement(-1, static_cast<int32_t>(p), repeater.interval, false,
                     structures.Get(CBveStructureTable::Ground, ground), hkvMat4());
    }
}

// Rail 0 is the main rail, negative numbers are the ground rail and the rest are side rails. Null
// means that the number is too high or that no segment of the side rail covers the position, so
// callers must test for it.
CRail* CBveRouteParser::FindRail(int rail, int32_t at) const
{
    if (rail == 0)
        return mainRail;
    if (rail < 0)
        return groundRail;
    if (rail >= kSideRails)
        return nullptr;
    const SSideRail& side = sideRails[rail];
    if (!side.ordered)
    {
        // A segment holds its first position but not its last, so where two segments meet the
        // later one answers.
        for (CBindRail* segment : side.segments)
            if (segment->GetFirstPosition() <= at && segment->GetLastPosition() > at)
                return segment;
        return nullptr;
    }
    // Disjoint and ascending: the one segment that can hold the position is
    // the last that starts at or below it.
    CBindRail* const* first = side.built.begin();
    // For segments 0 to 100 and 200 to 300, position 250 finds the second. Position 150 steps back
    // to the first, which has already ended, so the answer is null.
    CBindRail* const* past = std::upper_bound(
        first, side.built.end(), at, [](int32_t value, const CBindRail* s) { return value < s->GetFirstPosition(); });
    if (past == first || (*(past - 1))->GetLastPosition() <= at)
        return nullptr;
    return side.built[static_cast<int>(past - first) - 1];
}

// Each placement pass calls this before its first FindRail. The lists describe the segments as
// they are now, so they must be built again if a segment is added or extended.
void CBveRouteParser::PrepareRailLookup()
{
    // Searching instead of scanning keeps a route with very many segments
    // from costing segments times placements. A segment without two points
    // holds no position, so leaving it out changes no answer; overlapping
    // segments keep the scan, which answers with the first in order.
    for (SSideRail& side : sideRails)
    {
        side.built.Release();
        side.ordered = true;
        for (CBindRail* segment : side.segments)
        {
            if (segment->GetLastPosition() <= segment->GetFirstPosition())
                continue;
            // Equal positions are allowed, as segments that just touch do not overlap. Comparing
            // with the last kept segment is enough: while this test never fails, the starts ascend
            // as well.
            if (!side.built.IsEmpty() && segment->GetFirstPosition() < side.built.Last()->GetLastPosition())
                side.ordered = false;
            side.built.PushBack(segment);
        }
        if (!side.ordered)
            side.built.Release();
    }
}

// Fails, leaving the frame unset, if the ground rail has no point at either end.
bool CBveRouteParser::GroundFrame(int32_t from, int32_t to, hkvMat4& out) const
{
    hkvVec3 p0;
    hkvVec3 p1;
    if (!groundRail->GetPoint(from, p0) || !groundRail->GetPoint(to, p1))
        return false;
    p1.z = p0.z;  // ground pieces are never tilted
    MakeRailFrame(p0, p1, out);
    return true;
}

bool CBveRouteParser::PlacementFrame(const SPlacement& placement, CRail* rail, hkvMat4& out) const
{
    const bool ground = rail == groundRail;
    if (!placement.free)
        return ground ? GroundFrame(placement.position, placement.position + placement.length, out)
                      : rail->GetFrame(placement.position, placement.length, out);
    // A free placement takes the frame of its whole 25 m block, so position 137 uses the block
    // from 125 to 150. The remaining 12 m are added by PlaceStructures.
    const int32_t b = placement.position - placement.position % 25;
    return ground ? GroundFrame(b, b + 25, out) : rail->GetFrame(b, 25, out);
}

void CBveRouteParser::PlaceStructures()
{
    PrepareRailLookup();
    SceneManager& scene = SceneManager::Instance();
    for (const SPlacement& placement : placements)
    {
        CRail* rail = FindRail(placement.rail, placement.position);
        hkvMat4 frame;
        CObject* object = scene.GetObject(placement.object);
        // The order matters: PlacementFrame uses the rail, so it may run only after the null test.
        // A placement that fails any of these is skipped without an error.
        if (!rail || !object || !PlacementFrame(placement, rail, frame))
            continue;
        hkvMat4 matrix = placement.matrix;
        const int32_t along = placement.free ? placement.position % 25 : 0;
        if (along >= 1)
            matrix(1, 3) = static_cast<float>(along);  // moved along the rail within its block
        // The local matrix is applied inside the rail frame, so mirroring and side shifts follow
        // the rail's direction.
        object->AddInstance(frame.multiply(matrix));
    }
    for (const SCrossPlacement& placement : crossPlacements)
        PlaceCross(placement);
    placements.Release();
    crossPlacements.Release();
}

void CBveRouteParser::PlaceCross(const SCrossPlacement& placement)
{
    CRail* railA = FindRail(placement.railA, placement.position);
    CRail* railB = FindRail(placement.railB, placement.position);
    if (!railA || !railB)
        return;
    const RailManager& rails = RailManager::Instance();
    float start = 0.0f;
    float end = 0.0f;
    // The distance is measured at both ends of a 25 m stretch. If either fails the piece is
    // dropped, even one that is not deformed and needs only the start.
    if (!rails.SignedDistance(railA, placement.position, railB, placement.position, start) ||
        !rails.SignedDistance(railA, placement.position + 25, railB, placement.position + 25, end))
        return;
    // The sign at the start picks the object: above zero the right one, zero or below the left
    // one.
    CObject* object = SceneManager::Instance().GetObject(start > 0.0f ? placement.objectR : placement.objectL);
    const int32_t b = placement.position - placement.position % 25;
    hkvMat4 frame;
    if (!object || !railA->GetFrame(b, 25, frame))
        return;
    if (placement.position - b >= 1)
        frame = frame.multiply(Translation(0.0f, static_cast<float>(placement.position - b), 0.0f));
    // A deformed piece gets both distances so its width can follow rails that draw apart or
    // together.
    if (placement.deform)
        object->AddDeformedInstance(frame, start, end);
    else
        object->AddInstance(frame);
}

void CBveRouteParser::PlaceDopplerSounds()
{
    PrepareRailLookup();
    SceneManager& scene = SceneManager::Instance();
    for (const SDopplerSound& record : dopplerSounds)
    {
        if (record.sound < 0)
            continue;
        CRail* rail = FindRail(record.rail, record.position);
        hkvMat4 frame;
        // Sounds use a 1 m frame at their exact position, with no rounding to a block.
        if (!rail || !rail->GetFrame(record.position, 1, frame))
            continue;
        // The record's y is a height, so it goes into z; the middle zero is the offset along the
        // rail.
        const hkvVec3 at = frame.multiply(Translation(record.x, 0.0f, record.y)).getTranslation();
        CSound* sound = scene.GetSound(record.sound);
        CSoundInstance* instance = sound ? sound->GetFirstInstance() : nullptr;
        if (instance)
            instance->AddSource(at.x, at.y, at.z, kDopplerRadius, 1.0f);
    }
    // Releasing the records keeps a second call from adding the same sources again.
    dopplerSounds.Release();
}
