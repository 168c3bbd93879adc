// Track commands of the route reader that start, move and end side rails
// and that restart or end the repeated structures (rail types, platforms,
// poles, walls and dikes).
#include "formats/bve/CBveRouteParser.h"

#include "parser/CFunctionBve2Style.h"
#include "world/BindRail.h"
#include "world/RailManager.h"

#include <cmath>

namespace {

// Offsets closer than this (m) count as the same, and as on the main rail.
constexpr float kOffsetTolerance = 0.005f;

// The commands here carry their arguments on function 0, with the rail index at 0.
int IntArg(const CFunctionBve2Style& statement, int j)
{
    return statement.GetArg(0, j).ToInt();
}

bool IsIn(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Both offsets must be within the tolerance, so (0.004, 0) is on the main rail and (0, 4) is not.
bool OnMainRail(float x, float y)
{
    return std::fabs(x) < kOffsetTolerance && std::fabs(y) < kOffsetTolerance;
}

}  // namespace

// The old run is closed first, because closing reads the start, interval and structure that are
// about to change. A wall begun at 100 and restarted at 300 is written for 100 to 275. Structure,
// type and direction carry over until the caller replaces them; the interval goes back to 25.
void CBveRouteParser::Restart(SRepeater& repeater, void (CBveRouteParser::*close)(int, int32_t), int rail)
{
    (this->*close)(rail, blockPosition);
    repeater.active = true;
    repeater.start = blockPosition;
    repeater.interval = 25;
}

// Compares the new offsets with those stored in the rail, so it must run before they are
// overwritten. A move between two offsets that are both off the main rail adds nothing.
void CBveRouteParser::AddSwitchEvent(const SSideRail& rail, float x, float y)
{
    if (std::fabs(x - rail.x) <= kOffsetTolerance && std::fabs(y - rail.y) <= kOffsetTolerance)
        return;
    // Going from x = 4 to 0 at block 200 puts the event at 200; going from 0 to 4 there puts it at
    // 175, where the rail begins to move away.
    if (OnMainRail(x, y))
        AddEvent(CTrack::Switch, blockPosition, 0, 0.0f);  // joins the main rail at the block
    else if (OnMainRail(rail.x, rail.y))
        AddEvent(CTrack::Switch, blockPosition - 25, 0, 0.0f);  // leaves it over the block before
}

// Works on the last segment, so the rail must already have one. An empty text adds no offset point
// for that axis.
void CBveRouteParser::AddSideRailPoints(SSideRail& rail, const String& xText, const String& yText)
{
    CBindRail* segment = rail.segments.Last();
    segment->AddPoint(blockPosition - 25, CRail::Extend, true, 0.0f);
    segment->AddPoint(blockPosition, CRail::Extend, true, 0.0f);
    if (!xText.IsEmpty())
        segment->AddPoint(blockPosition, CRail::OffsetX, true, xText.ToFloat());
    if (!yText.IsEmpty())
        segment->AddPoint(blockPosition, CRail::OffsetY, true, yText.ToFloat());
}

void CBveRouteParser::TrackSideRail(const CFunctionBve2Style& statement, bool end)
{
    const int r = IntArg(statement, 0);
    // Rail 0 is the main rail and cannot be started, moved or ended here.
    if (!IsIn(r, 1, kSideRails - 1))
    {
        Error(end ? "Track.RailEnd Invalid rail index." : "Track.Rail Invalid rail index.");
        return;
    }
    SSideRail& rail = sideRails[r];
    const String xText = statement.GetArg(0, 1);
    const String yText = statement.GetArg(0, 2);
    // An omitted offset falls back to the stored one, so it does not count as a move in
    // AddSwitchEvent.
    const float x = xText.IsEmpty() ? rail.x : xText.ToFloat();
    const float y = yText.IsEmpty() ? rail.y : yText.ToFloat();
    SRepeater& railType = railTypeRepeaters[r];
    if (end)
    {
        // Ending a rail twice does nothing, which keeps the finished segment from being extended.
        if (rail.ended)
            return;
        if (blockPosition > rail.lastPosition)
            AddSwitchEvent(rail, x, y);
        AddSideRailPoints(rail, xText, yText);
        rail.ended = true;
        // The rail type run is written up to this block before it is switched off, since an
        // inactive repeater writes nothing. Switching it off keeps Finish from carrying it on to
        // the end of the route.
        RepeatRailType(r, blockPosition);
        railType.active = false;
        return;
    }

    // A rail that starts anew has no earlier course to switch from. A second statement in the same
    // block adds no event either.
    if (!rail.ended && blockPosition > rail.lastPosition)
        AddSwitchEvent(rail, x, y);
    rail.lastPosition = blockPosition;
    rail.x = x;
    rail.y = y;
    // A rail that had ended gets a new segment, so the gap stays open. It must exist before
    // AddSideRailPoints reaches for the last one.
    if (rail.ended)
    {
        // Every piece of every side rail bears the name "1".
        rail.segments.PushBack(RailManager::Instance().AddBindRail("1", mainRail));
        rail.ended = false;
    }
    AddSideRailPoints(rail, xText, yText);
    Restart(railType, &CBveRouteParser::RepeatRailType, r);
    // Without a valid type the rail keeps its previous one, even across a RailEnd; the rail itself
    // is laid either way.
    const String typeText = statement.GetArg(0, 3);
    if (!typeText.IsEmpty())
    {
        const int s = typeText.ToInt();
        if (IsIn(s, 0, kRailTypes - 1))
            railType.structure = s;
        else
            Error("Track.Rail Invalid structure index.");
    }
}

void CBveRouteParser::TrackRailType(const CFunctionBve2Style& statement)
{
    const int r = IntArg(statement, 0);
    if (!IsIn(r, 0, kSideRails - 1))
    {
        Error("Track.RailType Invalid rail index.");
        return;
    }
    SRepeater& railType = railTypeRepeaters[r];
    // The restart comes before the new index is stored, so the stretch behind keeps its old type.
    // It happens even if the index is then refused.
    Restart(railType, &CBveRouteParser::RepeatRailType, r);
    const int s = IntArg(statement, 1);
    if (IsIn(s, 0, kRailTypes - 1))
        railType.structure = s;
    else
        Error("Track.RailType Invalid structure index.");
    // Only the main rail changes the running sounds, because the track's events follow that rail.
    if (r == 0)
    {
        // A refused index leaves the rail type as it was, and so its sounds.
        AddEvent(CTrack::RunSound, blockPosition, runSounds[railType.structure], 0.0f);
        AddEvent(CTrack::FlangeSound, blockPosition, flangeSounds[railType.structure], 0.0f);
    }
}

void CBveRouteParser::TrackForm(const CFunctionBve2Style& statement)
{
    using T = CBveStructureTable;
    const int r = IntArg(statement, 0);
    if (!IsIn(r, 0, kSideRails - 1))
    {
        Error("Track.Form Invalid rail index.");
        return;
    }
    // This argument is L or R for a platform at one rail, or the number of a second rail for one
    // between two. Form 1;L;2;5 places form 5 and roof 2 on the left of rail 1.
    const String side = statement.GetArg(0, 1);
    const int roof = IntArg(statement, 2);
    const int form = IntArg(statement, 3);
    const bool left = side.Equals("L", 0);
    if (left || side.Equals("R", 0))
    {
        // Form and roof are checked apart, so a refused form does not stop a valid roof. Roof 0 is
        // silently none.
        if (!IsIn(form, 0, 255))
            Error("Track.Form Invalid form structure index.");
        else
        {
            AddPlacement(r, blockPosition, 0, true, structures.Get(left ? T::FormL : T::FormR, form), hkvMat4());
            AddPlacement(r, blockPosition, 0, true, structures.Get(left ? T::FormCL : T::FormCR, form), hkvMat4());
        }
        if (IsIn(roof, 1, 255))
        {
            AddPlacement(r, blockPosition, 0, true, structures.Get(left ? T::RoofL : T::RoofR, roof), hkvMat4());
            AddPlacement(r, blockPosition, 0, true, structures.Get(left ? T::RoofCL : T::RoofCR, roof), hkvMat4());
        }
        else if (roof != 0)
            Error("Track.Form Invalid roof structure index.");
        return;
    }

    // The number test decides whether g is meaningful. The second rail starts at 1, while the
    // first may be the main rail.
    const int g = side.ToInt();
    if (!side.IsNumber() || !IsIn(g, 1, kSideRails - 1))
    {
        Error("Track.Form Invalid rail index.");
        return;
    }
    // Platform, its mirror from the other rail, and the stretched edge between them.
    auto placeBetween = [&](T::EKind l, T::EKind rr, T::EKind cl, T::EKind cr, int index) {
        // The first two records swap the rails, so each rail gets a piece set in its own frame.
        // PlaceCross picks the left or right object for each by where the other rail lies.
        AddCrossPlacement(r, g, blockPosition, structures.Get(l, index), structures.Get(rr, index), false);
        AddCrossPlacement(g, r, blockPosition, structures.Get(l, index), structures.Get(rr, index), false);
        AddCrossPlacement(r, g, blockPosition, structures.Get(cl, index), structures.Get(cr, index), true);
    };
    if (!IsIn(form, 0, 255))
        Error("Track.Form Invalid form structure index.");
    else
        placeBetween(T::FormL, T::FormR, T::FormCL, T::FormCR, form);
    if (IsIn(roof, 1, 255))
        placeBetween(T::RoofL, T::RoofR, T::RoofCL, T::RoofCR, roof);
    else if (roof != 0)
        Error("Track.Form Invalid roof structure index.");
}

void CBveRouteParser::TrackPole(const CFunctionBve2Style& statement)
{
    const int r = IntArg(statement, 0);
    if (!IsIn(r, 0, kSideRails - 1))
    {
        Error("Track.Pole Invalid rail index.");
        return;
    }
    SRepeater& pole = poleRepeaters[r];
    // Refused arguments below leave the pole running from this block: type, direction and
    // structure stay as they were, and the interval stays at the 25 just set.
    Restart(pole, &CBveRouteParser::RepeatPole, r);
    const int type = IntArg(statement, 1);
    const int direction = IntArg(statement, 2);
    const int interval = IntArg(statement, 3);
    const int structure = IntArg(statement, 4);
    if (IsIn(type, 0, CBveStructureTable::kPoleTypes - 1))
        pole.type = type;
    else
        Error("Track.Pole Invalid pole type.");
    if (IsIn(direction, -1, 1))
        pole.direction = direction;
    else
        Error("Track.Pole Invalid pole direction.");
    // Whole blocks only: 25 to 49 become 25, and 50 stays 50.
    if (IsIn(interval, 25, 50))
        pole.interval = interval / 25 * 25;
    else
        Error("Track.Pole Invalid pole interval.");
    if (IsIn(structure, 0, 255))
        pole.structure = structure;
    else
        Error("Track.Pole Invalid structure index.");
}

void CBveRouteParser::TrackWallOrDike(const CFunctionBve2Style& statement, bool dike)
{
    const int r = IntArg(statement, 0);
    if (!IsIn(r, 0, kSideRails - 1))
    {
        Error(dike ? "Track.Dike Invalid rail index." : "Track.Wall Invalid rail index.");
        return;
    }
    // The repeater array and the closing method must be of the same family, or the wrong run would
    // be written out.
    SRepeater& repeater = (dike ? dikeRepeaters : wallRepeaters)[r];
    Restart(repeater, dike ? &CBveRouteParser::RepeatDike : &CBveRouteParser::RepeatWall, r);
    // Any value is accepted, since RepeatSides looks only at the sign.
    repeater.direction = IntArg(statement, 1);
    const int structure = IntArg(statement, 2);
    if (IsIn(structure, 0, 255))
        repeater.structure = structure;
    else
        Error(dike ? "Track.Dike Invalid structure index." : "Track.Wall Invalid structure index.");
}

// The caller must pass a close method that reads the same array as repeaters. Ending a run that is
// not active places nothing.
void CBveRouteParser::TrackRepeaterEnd(const CFunctionBve2Style& statement, SRepeater* repeaters,
                                       const char* message, void (CBveRouteParser::*close)(int, int32_t))
{
    const int r = IntArg(statement, 0);
    if (!IsIn(r, 0, kSideRails - 1))
    {
        Error(message);
        return;
    }
    (this->*close)(r, blockPosition);
    // This has to follow the close, which skips inactive repeaters. The other fields stay, so a
    // later restart begins from the last structure used.
    repeaters[r].active = false;
}
