// The route reader's classes other than Track: Route, Train, Structure,
// Texture and Cycle (Signal is checked in the scanner).
#include "formats/bve/CBveRouteParser.h"

#include "parser/CFunctionBve2Style.h"
#include "world/SceneManager.h"

namespace {

// Both bounds count as inside, which is why a caller checking an array subscript passes the
// element count minus one.
bool IsIn(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A function 1 that is unnamed or carries the given name.
bool IsUnnamedOr(const CFunctionBve2Style& statement, const char* name)
{
    // Function 1 is the part after the index, such as Load in Structure.Rail(3).Load. The callers
    // check GetFunctionCount() first, so an empty name here means a second part without a name,
    // not a missing one.
    const String function = statement.GetFunctionName(1);
    return function.IsEmpty() || function.Equals(name, 0);
}

// ParseStructure searches these rows in order once the object is loaded, and the first matching
// name decides the table kind.
struct SStructureKind
{
    const char* name;              // the function 0 name
    CBveStructureTable::EKind kind;  // where its object index goes
};

// Names that record their object under the kind of the same name ("Pole" apart).
constexpr SStructureKind kStructureKinds[] = {
    {"FreeObj", CBveStructureTable::FreeObj}, {"Rail", CBveStructureTable::Rail},
    {"Ground", CBveStructureTable::Ground},   {"WallL", CBveStructureTable::WallL},
    {"WallR", CBveStructureTable::WallR},     {"DikeL", CBveStructureTable::DikeL},
    {"DikeR", CBveStructureTable::DikeR},     {"FormL", CBveStructureTable::FormL},
    {"FormR", CBveStructureTable::FormR},     {"FormCL", CBveStructureTable::FormCL},
    {"FormCR", CBveStructureTable::FormCR},   {"RoofL", CBveStructureTable::RoofL},
    {"RoofR", CBveStructureTable::RoofR},     {"RoofCL", CBveStructureTable::RoofCL},
    {"RoofCR", CBveStructureTable::RoofCR},   {"CrackL", CBveStructureTable::CrackL},
    {"CrackR", CBveStructureTable::CrackR},
};

// The accepted index range of a Structure function name.
void StructureRange(const String& name, int& low, int& high)
{
    // The default range also covers names that are not known here, so such a name passes the range
    // check and is sorted out only after its object has been loaded.
    low = 0;
    high = 255;
    if (name.Equals("FreeObj", 0) || name.Equals("Object", 0))
        high = 65535;
    else if (name.Equals("RoofL", 0) || name.Equals("RoofR", 0) || name.Equals("RoofCL", 0) ||
             name.Equals("RoofCR", 0))
        low = 1;  // roof 0 means no roof
}

}  // namespace

// Looks at the name alone and reads no argument. The result is false only when the statement has
// no function; an unknown name is reported and still returns true.
bool CBveRouteParser::ParseRoute(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    static const char* const kAccepted[] = {"Comment",     "Timetable",      "Change",
                                            "Gauge",       "Signal",         "RunInterval",
                                            "DeveloperID", "LightDirection", "DirectionalLight",
                                            "AmbientLight"};
    const String name = statement.GetFunctionName(0);
    for (const char* accepted : kAccepted)
        if (name.Equals(accepted, 0))
            return true;
    Error("Invalid route function.");
    return true;
}

// As in ParseRoute, a refused argument is reported and returns true; false is left for a statement
// without a function.
bool CBveRouteParser::ParseTrain(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    const String name = statement.GetFunctionName(0);
    if (name.Equals("Folder", 0))
    {
        const String folder = statement.GetArg(0, 0);
        if (folder.IsEmpty())
            Error("Invalid train filename.");
        else
            LoadTrainFolder(folder);
        return true;
    }
    if (name.Equals("Run", 0) || name.Equals("Flange", 0))
    {
        // The rail type is the argument of function 0 and the sound that of function 1, so
        // Run(2).Set 5 stores 5 in runSounds[2]. The index must be checked before the store
        // because it subscripts the array directly.
        const int railType = statement.GetArg(0, 0).ToInt();
        if (!IsIn(railType, 0, kRailTypes - 1) || statement.GetFunctionCount() < 2)
        {
            Error("Invalid structure index.");
            return true;
        }
        if (!IsUnnamedOr(statement, "Set"))
        {
            Error("Syntax error.");
            return true;
        }
        // TrackRailType reads these tables at the moment it adds its events, so a sound set here
        // affects the rail type statements that follow, not events already recorded.
        const int sound = statement.GetArg(1, 0).ToInt();
        if (!IsIn(sound, 0, 7))
        {
            Error("Invalid sound index.");
            return true;
        }
        (name.Equals("Run", 0) ? runSounds : flangeSounds)[railType] = sound;
        return true;
    }
    // Timetable is accepted without any effect.
    if (!name.Equals("Timetable", 0))
        Error("Invalid train function.");
    return true;
}

// Unlike the other class parsers here, this one returns false for a refused index, function or
// file name as well. Once the object has been loaded it returns true, even when the name matches
// no kind.
bool CBveRouteParser::ParseStructure(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    const String name = statement.GetFunctionName(0);
    const bool pole = name.Equals("Pole", 0);
    // Poles take two indices, the pole type and then the structure: Pole(1, 4) gives type 1 and
    // index 4. For other names the first argument is the index and type stays 0, unused.
    const int type = pole ? statement.GetArg(0, 0).ToInt() : 0;
    const int index = statement.GetArg(0, pole ? 1 : 0).ToInt();
    if (pole && !IsIn(type, 0, CBveStructureTable::kPoleTypes - 1))
    {
        Error("Invalid structure index.");
        return false;
    }
    int low = 0;
    int high = 0;
    StructureRange(name, low, high);
    // All checks come before the load, so a refused statement brings no object into the scene.
    if (!IsIn(index, low, high) || statement.GetFunctionCount() < 2)
    {
        Error("Invalid structure function.");
        return false;
    }
    if (!IsUnnamedOr(statement, "Load"))
    {
        Error("Syntax error.");
        return false;
    }
    const String file = statement.GetArg(1, 0);
    if (file.IsEmpty())
    {
        Error("Invalid object filename.");
        return false;
    }
    SceneManager& scene = SceneManager::Instance();
    // The table keeps the object's index in the scene, not a pointer. Placement records carry that
    // index until PlaceStructures turns it back into an object.
    const int object = scene.GetObjectIndex(scene.LoadObject(RoutePath("Object", file)));
    // Poles are stored by type and index together and must leave here, since the table of kinds
    // below has no row for them.
    if (pole)
    {
        structures.SetPole(type, index, object);
        return true;
    }
    for (const SStructureKind& kind : kStructureKinds)
        if (name.Equals(kind.name, 0))
        {
            structures.Set(kind.kind, index, object);
            return true;
        }
    // Beacons are not built; every other name (Object too) keeps its object loaded, unused.
    if (!name.Equals("Beacon", 0))
        Error("Syntax error.");
    return true;
}

bool CBveRouteParser::ParseTexture(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    if (!statement.GetFunctionName(0).Equals("Background", 0))
    {
        Error("Invalid texture function.");
        return true;
    }
    // Background(n) fills entry n of the structure table. Finish takes entry 0 as the sky when no
    // sky event lies at or before the start of the track.
    const int index = statement.GetArg(0, 0).ToInt();
    if (!IsIn(index, 0, 255) || statement.GetFunctionCount() < 2)
    {
        Error("Invalid texture index.");
        return true;
    }
    if (IsUnnamedOr(statement, "Load"))
    {
        const String file = statement.GetArg(1, 0);
        if (file.IsEmpty())
        {
            Error("Invalid texture filename.");
            return true;
        }
        // The look ahead requests textures from the same "Object" folder with the same argument 1,
        // so a change to either belongs in both places.
        SceneManager& scene = SceneManager::Instance();
        structures.Set(CBveStructureTable::Background, index,
                       scene.GetTextureIndex(scene.LoadTexture(RoutePath("Object", file), 1)));
    }
    else if (!statement.GetFunctionName(1).Equals("X", 0))
        Error("Syntax error.");
    return true;
}

bool CBveRouteParser::ParseCycle(const CFunctionBve2Style& statement)
{
    if (!HasFunction(statement))
        return false;
    if (!statement.GetFunctionName(0).Equals("Ground", 0))
    {
        Error("Invalid cycle function.");
        return true;
    }
    const int cycle = statement.GetArg(0, 0).ToInt();
    if (!IsIn(cycle, 0, 255) || statement.GetFunctionCount() < 2)
    {
        Error("Invalid structure index.");
        return true;
    }
    if (!IsUnnamedOr(statement, "Params"))
    {
        Error("Syntax error.");
        return true;
    }
    // Clearing all steps first does two jobs: a cycle defined again keeps nothing of a longer
    // earlier list, and the first -1 after the new steps marks their end for RepeatGround.
    for (int k = 0; k < CBveStructureTable::kCycleSteps; ++k)
        structures.SetCycleStep(cycle, k, -1);
    const int count = statement.GetArgCount(1);
    // Params 4;7 stores 4, 7 and leaves -1 after them, so the ground alternates 4, 7, 4, 7.
    // Arguments beyond kCycleSteps are ignored.
    for (int k = 0; k < count && k < CBveStructureTable::kCycleSteps; ++k)
    {
        const String step = statement.GetArg(1, k);
        // An empty argument ends the list even if more follow. If the first one is empty, step 0
        // stays -1 and RepeatGround treats the index as a plain ground structure.
        if (step.IsEmpty())
            break;
        // A refused step becomes ground 0 instead of being skipped, so the later steps keep their
        // places. A written -1 is refused too and cannot act as the end mark.
        int ground = step.ToInt();
        if (!IsIn(ground, 0, 255))
        {
            Error("Invalid structure index.");
            ground = 0;
        }
        structures.SetCycleStep(cycle, k, ground);
    }
    return true;
}
