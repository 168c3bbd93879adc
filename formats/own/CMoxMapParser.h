// Reads the map file a scenario names: the structures (object and sound
// files by number), the rail "Main" with its curves and grades, the rails
// that follow it at offsets, and where objects and positional sounds stand
// along them. Creates and builds the rails in RailManager and turns every
// placement into an object instance or a 3D sound source. Defines from the
// scenario select "#NAME" blocks; problems go to the load-message log under
// the file and line, and reading goes on with the next statement.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "parser/CSimpleParser.h"

#include <cstdint>
#include <memory>

class CFreeRail;
class CRail;

class CMoxMapParser : public CSimpleParser
{
public:
    static constexpr int kPatternSlots = 100;      // pattern slots per rail, 0..99
    static constexpr int kPatternObjects = 25;     // objects in one pattern cycle
    static constexpr int kObjectNumbers = 65536;   // structure object numbers 0..65535
    static constexpr int kSoundNumbers = 256;      // structure sound numbers 0..255
    static constexpr float kSoundRadius = 100.0f;  // m, where a map sound falls silent

    // A repeating placement of objects along one rail.
    struct SPattern
    {
        bool active = false;            // placing from start on
        int32_t objects[kPatternObjects];  // structure object numbers; -1 ends the cycle
        int32_t start = 0;              // m, rail position of the first placement
        int32_t interval = 0;           // m between two placements
        int32_t span = 0;               // m of rail each object covers
        hkvMat4 local;                  // placement relative to the rail frame
    };

    struct SRailEntry
    {
        CRail* rail = nullptr;           // not owned (RailManager's)
        SPattern patterns[kPatternSlots];  // all inactive at first
    };

    struct SObjectPlacement
    {
        CRail* rail;       // not owned
        int32_t position;  // m
        int32_t object;    // index in the scene manager's object cache
        int32_t span;      // m
        hkvMat4 local;     // relative to the rail frame
    };

    struct SSoundPlacement
    {
        CRail* rail;       // not owned
        int32_t position;  // m
        int32_t sound;     // index in the scene manager's sound cache
        float x;           // m to the right of the rail
        float y;           // m above the rail
    };

    CMoxMapParser();
    ~CMoxMapParser() override;

    // Reads the map file (path as given, e.g. "folder\map.txt") with the
    // scenario's defines, creates and builds its rails and places its
    // objects and sounds. False only when the file cannot be opened ("File
    // does not exist."); true otherwise, whatever was reported.
    bool Load(const char* path, const Array<String>& defines);
    // The same on a stream the caller opened (tests, fuzzing); takes it.
    bool LoadStream(const char* path, IVFileInStream* stream, const Array<String>& defines);

    // One statement of each section (trimmed, comment cut off).
    void ParseSettings(const String& statement);
    void ParseStructures(const String& statement);
    void ParseMap(const String& statement);

    // Append a placement unless the rail is null or the index below 0.
    void AddObjectPlacement(CRail* rail, int32_t position, int32_t span, int32_t object, const hkvMat4& local);
    void AddSoundPlacement(CRail* rail, int32_t position, int32_t sound, float x, float y);
    // Turn the placements into object instances and sound sources in the
    // scene, then empty the lists. Placements whose rail points are missing
    // are dropped.
    void PlaceObjects();
    void PlaceSounds();

    // The world transform of an object placed at position on rail, covering
    // span metres; false when the rail lacks either end point.
    static bool ComputePlacement(const CRail& rail, int32_t position, int32_t span, const hkvMat4& local,
                                 hkvMat4& world);

protected:
    void ResetReading() override;

private:
    // Everything after the file is open: reading, building, placing.
    void ReadAndBuild(const Array<String>& defines);
    // Has the BVE objects that the map's Object statements name read ahead
    // (see CBveObjectPrefetch), scanning the file at path once.
    void ReadObjectsAhead(const char* path) const;
    // One statement of the file, by its first character.
    void ParseStatement(const String& statement, const Array<String>& defines);
    void ParseConditional(const String& statement, const Array<String>& defines);
    void SelectRail(const String& statement);
    void ParseFunction(const String& statement);

    // The map functions at the current position on the current rail.
    void PatternObj(const class CFunctionStyle& call);
    void PatternEnd(const class CFunctionStyle& call);
    void FreeObj(const class CFunctionStyle& call);
    void Sound3d(const class CFunctionStyle& call);

    // Places a slot's objects from its start up to (not including) limit.
    void PlacePattern(const SRailEntry& entry, const SPattern& pattern, int32_t limit);
    // The scene index of structure object number n; -1 when none.
    int32_t StructureObject(int32_t n) const;

    String section;               // last section header read; empty at first
    int32_t position = 0;         // m, current position along the rails
    int32_t greatestPosition = 0; // m, greatest position given so far
    CFreeRail* mainRail = nullptr;  // "Main" of this load (RailManager's)
    bool branchTaken = false;     // a branch of the current block has matched
    bool skipping = false;        // statements are being skipped
    Array<SRailEntry*> rails;     // owned; one per rail this load created, "Main" first
    SRailEntry* currentRail = nullptr;  // the selected entry; null until a selection
    std::unique_ptr<int32_t[]> structures;  // objects then sounds; -1 = none; alive during Load
    Array<SObjectPlacement> objectPlacements;  // recorded, placed at the end
    Array<SSoundPlacement> soundPlacements;    // recorded, placed at the end
};
