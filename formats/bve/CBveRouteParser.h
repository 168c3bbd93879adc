// Reader of one BVE route file (the command form, statements separated by
// commas): it lays out the main rail, up to fifteen side rails and the
// ground, places the repeated and one-off structures and the Doppler sounds,
// makes the track "Main" with its stations and events and the player's
// train that the route's Train.Folder names. Everything it builds belongs to
// the process-wide managers; a reader runs one Load and is destroyed.
// Problems are filed in the load-message log under the route file and the
// line of the statement, and reading goes on.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "formats/bve/CBveStructureTable.h"
#include "parser/CSimpleParser.h"
#include "world/Rail.h"
#include "world/Track.h"

#include <cstdint>

class CBindRail;
class CFreeRail;
class CFunctionBve2Style;
class CRail;
class CTrain;

class CBveRouteParser : public CSimpleParser
{
public:
    static constexpr int kSideRails = 16;              // entries of sideRails; 0 is never used
    static constexpr int kRailTypes = 256;             // entries of the run and flange sound tables
    static constexpr int32_t kMaxPosition = CRail::kMaxReadPosition;  // m; a position statement above it is refused

    // One side rail 1..15.
    struct SSideRail
    {
        Array<CBindRail*> segments;  // its pieces in order; owned by RailManager
        bool ended = true;           // the rail is not running
        int32_t lastPosition = 0;    // m, block of the last Track.Rail or Track.RailStart
        float x = 0.0f;              // m, last lateral offset from the main rail
        float y = 0.0f;              // m, last vertical offset
        Array<CBindRail*> built;     // for the placing pass: segments with points, when ascending and disjoint
        bool ordered = false;        // built is valid: a lookup may search it instead of scanning segments
    };

    // A structure that follows a rail (or the ground) every interval metres.
    struct SRepeater
    {
        bool active = false;    // the repeater runs
        int32_t start = 0;      // m, block from which it runs
        int32_t structure = 0;  // Rail, Wall, Dike or Pole index; cycle or Ground index for the ground
        int32_t direction = 0;  // side: negative left, positive right, 0 both (walls, dikes) or neither (poles)
        int32_t type = 0;       // pole type: additional rails 0..15
        int32_t interval = 0;   // m between placements: 25, or 25 or 50 for poles
    };

    // One structure on one rail.
    struct SPlacement
    {
        int32_t rail;      // -1 the ground, 0 the main rail, 1..15 a side rail
        int32_t position;  // m, route position
        int32_t length;    // m, length of the frame's rail piece; 0 for block frames
        bool free;         // true: in the frame of the 25 m block, moved along by the rest
        int32_t object;    // scene object cache index, never -1
        hkvMat4 matrix;    // transform within the frame
    };

    // One structure between two rails.
    struct SCrossPlacement
    {
        int32_t railA;     // the rail that carries it (-1, 0 or 1..15)
        int32_t railB;     // the other rail
        int32_t position;  // m, route position
        int32_t objectL;   // object index when railB lies left of railA (may be -1)
        int32_t objectR;   // object index when railB lies right of railA (may be -1)
        bool deform;       // stretched to span from railA to railB
    };

    // One positioned looped sound.
    struct SDopplerSound
    {
        int32_t rail;      // as for placements; Track.Doppler gives 0
        int32_t position;  // m, route position
        int32_t sound;     // scene sound cache index, -1 when it did not load
        float x;           // m, lateral offset from the rail
        float y;           // m, vertical offset
    };

    CBveRouteParser();
    ~CBveRouteParser() override;

    // Reads the whole route file and builds the world. False only when the
    // file cannot be opened ("File does not exist.", or "File is too large."
    // over the readers' 16 MB); every other problem is reported and reading
    // goes on.
    bool Load(const String& path);

    // Class handlers: each takes the split statement. False, after "Syntax
    // error.", when it holds no function, and where a class ends a
    // statement early; Load ignores the result.
    bool ParseRoute(const CFunctionBve2Style& statement);
    bool ParseTrain(const CFunctionBve2Style& statement);
    bool ParseStructure(const CFunctionBve2Style& statement);
    bool ParseTexture(const CFunctionBve2Style& statement);
    bool ParseCycle(const CFunctionBve2Style& statement);
    bool ParseTrack(const CFunctionBve2Style& statement);

    // Seconds of the day from H.MMSS ('7.3015' = 27,015; '7.3' = 3 minutes);
    // -1 for the empty text.
    static int ParseTime(const String& text);
    // Seconds clamped to +-2^29 s, so that the timetable's sums and
    // differences of two times never overflow.
    static int32_t SaturateTime(int64_t seconds);

    // Appends a placement; nothing when object is negative.
    void AddPlacement(int rail, int32_t position, int32_t length, bool free, int32_t object, const hkvMat4& matrix);
    // Appends a cross placement; negative objects stay and are skipped when placed.
    void AddCrossPlacement(int railA, int railB, int32_t position, int32_t objectL, int32_t objectR, bool deform);
    // Emit a repeater's placements below `to` (m); the repeater itself stays as it is.
    void RepeatRailType(int rail, int32_t to);
    void RepeatWall(int rail, int32_t to);
    void RepeatDike(int rail, int32_t to);
    void RepeatPole(int rail, int32_t to);
    void RepeatGround(int32_t to);
    // After RailManager::BuildAll: every placement and cross placement
    // becomes an object instance, then both lists are released. Records
    // outside the built rails are skipped silently.
    void PlaceStructures();
    // Every Doppler record becomes a source of its looped sound's first
    // instance (radius 100 m, volume 1); then the list is released.
    void PlaceDopplerSounds();

    // What the reader holds, for its tests and tools.
    const String& GetWithClass() const { return withClass; }
    int32_t GetPosition() const { return position; }
    int32_t GetBlockPosition() const { return blockPosition; }
    int32_t GetMaxPosition() const { return maxPosition; }
    const Array<CTrack::SStation>& GetStations() const { return stations; }
    const Array<CTrack::STrackEvent>& GetEvents(int type) const { return events[type]; }  // type 0..7
    const Array<SPlacement>& GetPlacements() const { return placements; }
    const Array<SCrossPlacement>& GetCrossPlacements() const { return crossPlacements; }
    const Array<SDopplerSound>& GetDopplerSounds() const { return dopplerSounds; }
    const SSideRail& GetSideRail(int rail) const { return sideRails[rail]; }  // 1..15
    const SRepeater& GetGroundRepeater() const { return groundRepeater; }
    CTrack* GetTrack() const { return track; }
    CTrain* GetTrain() const { return train; }
    int32_t GetRunSound(int railType) const { return runSounds[railType]; }      // 0..255
    int32_t GetFlangeSound(int railType) const { return flangeSounds[railType]; }  // 0..255

protected:
    void ResetReading() override;

private:
    // False, after "Syntax error.", when the statement holds no function.
    bool HasFunction(const CFunctionBve2Style& statement);
    // One statement of the file, trimmed; dispatches it by class.
    void ParseStatement(String& statement);
    // A statement that begins with a digit: the new position, or nothing.
    void ParsePosition(const String& statement, int semi);
    // "%s\Railway\<folder>\%s" with the route root and the file name.
    String RoutePath(const char* folder, const String& file) const;
    // Steps 3 to 5 of the start of Load: state, main rail, ground, repeaters.
    void BeginRoute();
    // Builds the world after the last statement.
    void Finish();
    // Steps of the finish. Every repeater's last placements below `to` (m).
    void CloseRepeaters(int32_t to);
    // The last points of the main rail, the ground and every running side rail, at end (m).
    void EndRails(int32_t end);
    // The stations that stop to the track, their times from h (s) on and
    // their positions from `from` (m) on.
    void GiveTrackStations(int32_t h, int32_t from);
    // The sky at the track's start: the file's own there, else Background 0.
    void GiveTrackStartSky(int32_t from);
    // The events to the track, in position order, their positions from `from` on.
    void GiveTrackEvents(int32_t from);
    // Has the files of the route's Structure, Texture and Track sound
    // statements read ahead (see CBveObjectPrefetch), scanning the file at path once.
    void ReadStructuresAhead(const String& path) const;
    // The sound file of a Track.Announce or Track.Doppler statement, read ahead.
    void ReadSoundAhead(const String& statement, const String& withClass) const;
    // The train of Train.Folder, read from its folder.
    void LoadTrainFolder(const String& name);
    // The end of the finish: route and player mark of the train.
    void GiveTrainTheRoute(int offset);

    // Track commands, grouped as the source files are.
    void TrackSideRail(const CFunctionBve2Style& statement, bool end);
    void TrackRailType(const CFunctionBve2Style& statement);
    void TrackStation(const CFunctionBve2Style& statement);
    void TrackStop(const CFunctionBve2Style& statement);
    void TrackForm(const CFunctionBve2Style& statement);
    void TrackPole(const CFunctionBve2Style& statement);
    void TrackWallOrDike(const CFunctionBve2Style& statement, bool dike);
    void TrackRepeaterEnd(const CFunctionBve2Style& statement, SRepeater* repeaters, const char* message,
                          void (CBveRouteParser::*close)(int, int32_t));
    void TrackFreeObj(const CFunctionBve2Style& statement);
    void TrackSound(const CFunctionBve2Style& statement, bool doppler);
    void TrackFog(const CFunctionBve2Style& statement);
    void TrackGround(const CFunctionBve2Style& statement);
    void TrackCrack(const CFunctionBve2Style& statement);
    void TrackBack(const CFunctionBve2Style& statement);
    // Switch event of a side rail moving from its record's offsets to (x, y).
    void AddSwitchEvent(const SSideRail& rail, float x, float y);
    // Extend, Extend and the given offsets on the side rail's last segment.
    void AddSideRailPoints(SSideRail& rail, const String& xText, const String& yText);
    void AddEvent(CTrack::EEventType type, int32_t at, int32_t value, float value2);
    // Closes a repeater at `to` and restarts it there with interval 25.
    void Restart(SRepeater& repeater, void (CBveRouteParser::*close)(int, int32_t), int rail);
    // One placement of the object every interval from the repeater's start, below `to`.
    void RepeatEvery(int rail, const SRepeater& repeater, int32_t to, int32_t object, const hkvMat4& matrix);
    // The wall or dike placements of one repeater (left kind, right kind).
    void RepeatSides(int rail, const SRepeater& repeater, int32_t to, CBveStructureTable::EKind left,
                     CBveStructureTable::EKind right);
    void RepeatGroundAt(int, int32_t to) { RepeatGround(to); }
    // The rail of a record at a position: main, ground or a side rail's segment there; null when none.
    CRail* FindRail(int rail, int32_t at) const;
    // After the rails are built: each side rail's built list for FindRail.
    void PrepareRailLookup();
    // The frame of a placement (false when a point is missing).
    bool PlacementFrame(const SPlacement& placement, CRail* rail, hkvMat4& out) const;
    // The frame of the ground from one position (m) to another, levelled to
    // the first point's height; false when a point is missing.
    bool GroundFrame(int32_t from, int32_t to, hkvMat4& out) const;
    void PlaceCross(const SCrossPlacement& placement);

    String withClass;                         // class of the last With statement, untrimmed
    int32_t position = 0;                     // m, exact position of the statements that follow
    int32_t maxPosition = 0;                  // m, greatest position seen
    int32_t blockPosition = 0;                // m, position rounded down to 25
    CTrack* track = nullptr;                  // "Main", made by the finish; TrackManager's
    Array<CTrack::SStation> stations;         // in file order
    Array<CTrack::STrackEvent> events[CTrack::EventTypeCount];  // route positions until the finish
    CTrain* train = nullptr;                  // made by Train.Folder; TrainManager's
    int32_t runSounds[kRailTypes] = {};       // run sound index 0..7 per rail type
    int32_t flangeSounds[kRailTypes] = {};    // flange sound index 0..7 per rail type
    CFreeRail* mainRail = nullptr;            // rail "0"; RailManager's
    CBindRail* groundRail = nullptr;          // rail "-1" on the main rail; RailManager's
    SSideRail sideRails[kSideRails];          // 1..15 used
    CBveStructureTable structures;            // allocated only during Load
    SRepeater railTypeRepeaters[kSideRails];  // per rail 0..15
    SRepeater wallRepeaters[kSideRails];      // per rail 0..15
    SRepeater dikeRepeaters[kSideRails];      // per rail 0..15
    SRepeater poleRepeaters[kSideRails];      // per rail 0..15
    SRepeater groundRepeater;                 // the ground's structure or cycle
    Array<SPlacement> placements;             // waiting for the built rails
    Array<SCrossPlacement> crossPlacements;   // waiting for the built rails
    Array<SDopplerSound> dopplerSounds;       // waiting for the built rails
};
