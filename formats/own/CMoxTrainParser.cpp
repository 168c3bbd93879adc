/*
 * Writes the file straight into the target train as statements arrive, with no list gathered
 * first. OnNodeBegin checks the node path and sets currentCar or currentMotor, and OnStatement
 * picks a handler by depth and path that works on them. Order in the file matters: a car's values
 * go to the car opened last, and an acceleration row is checked against the power notch count
 * known at that moment. Values set before a faulty statement remain in the train.
 */
#include "formats/own/CMoxTrainParser.h"

#include "formats/own/OwnReaderWorld.h"
#include "formats/own/OwnStatement.h"
#include "formats/own/TrainSoundKeys.h"
#include "parser/CAssignmentStyle.h"

#include <cmath>

namespace {

constexpr int kMotorCurves = 25;  // power and brake curves 0..24, one per motor sound

float FloatValue(const CAssignmentStyle& split, int i) { return split.GetValue(i).ToFloat(); }

// Just the prefix is tested, so "Motor7", "Motor30" and a bare "Motor" all pass; the number's
// range is checked later, in OnMotorStatement.
bool IsMotorNode(const String& name) { return String(name, 0, 5).Equals("Motor", 0); }

}  // namespace

bool CMoxTrainParser::Load(const char* trainPath, CTrain* target)
{
    if (!Open(trainPath))
    {
        Error(GetOpenFailure());
        return false;
    }
    // The train is borrowed and must outlive the parse. currentCar is cleared because it could
    // otherwise still point to a car of the train from an earlier Load.
    train = target;
    currentCar = nullptr;
    currentMotor = 0;
    Parse();
    Close();
    return true;
}

void CMoxTrainParser::OnNodeBegin(const String& name, int depth)
{
    const String top = GetNodeName(0);
    if (depth == 0 && (name.Equals("Specifications", 0) || name.Equals("TrainSet", 0) || name.Equals("Sounds", 0) ||
                       name.Equals("Motorgraph", 0)))
        return;
    if (depth == 1)
    {
        if (top.Equals("Specifications", 0) &&
            (name.Equals("PowerNotch", 0) || name.Equals("BrakeNotch", 0) || name.Equals("Pressure", 0)))
            return;
        if (top.Equals("TrainSet", 0) && name.Equals("Car", 0))
        {
            currentCar = train->AddCar();
            return;
        }
        if (top.Equals("Motorgraph", 0) && (name.Equals("Power", 0) || name.Equals("Brake", 0)))
            return;
    }
    if (depth == 2)
    {
        const String parent = GetNodeName(1);
        if (top.Equals("Specifications", 0) && parent.Equals("PowerNotch", 0) && name.Equals("Acceleration", 0))
            return;
        if (top.Equals("Motorgraph", 0) && (parent.Equals("Power", 0) || parent.Equals("Brake", 0)) &&
            IsMotorNode(name))
        {
            // For "Motor12" the text from character 5 on is "12", so currentMotor becomes 12. It
            // applies to the "Key" statements until the next motor node opens.
            currentMotor = String(name, 5, String::kBlockSize).ToInt();
            return;
        }
    }
    SkipNode();
    Error("Invalid node.");
}

void CMoxTrainParser::OnStatement(const String& node, int depth, const String& statement)
{
    CAssignmentStyle split;
    if (!SplitStatement(*this, statement, split))
        return;
    const String key = split.GetName();
    const String top = GetNodeName(0);
    // This stays false where a node takes no statements of its own, such as "TrainSet",
    // "Motorgraph" or its "Power" and "Brake", which leads to the message at the end.
    bool known = false;
    if (depth == 0)
    {
        if (node.Equals("Specifications", 0))
            known = OnSpecificationStatement(key, split);
        else if (node.Equals("Sounds", 0))
            known = OnSoundStatement(key, split);
    }
    else if (depth == 1)
    {
        if (top.Equals("Specifications", 0) && (node.Equals("PowerNotch", 0) || node.Equals("BrakeNotch", 0)))
            known = OnNotchStatement(node, key, split);
        else if (top.Equals("Specifications", 0) && node.Equals("Pressure", 0))
            known = OnPressureStatement(key, split);
        else if (top.Equals("TrainSet", 0) && node.Equals("Car", 0))
            known = OnCarStatement(key, split);
    }
    else if (depth == 2)
    {
        const String parent = GetNodeName(1);
        // The path is not tested again here, because OnNodeBegin accepts "Acceleration" only
        // inside "PowerNotch" of "Specifications".
        if (node.Equals("Acceleration", 0))
            known = OnAccelerationStatement(key, split);
        else if (top.Equals("Motorgraph", 0) && IsMotorNode(node) && parent.Equals("Power", 0))
            known = OnMotorStatement(0, key, split);
        else if (top.Equals("Motorgraph", 0) && IsMotorNode(node) && parent.Equals("Brake", 0))
            known = OnMotorStatement(1, key, split);
    }
    if (!known)
        Error("Invalid function.");
}

bool CMoxTrainParser::OnSpecificationStatement(const String& key, const CAssignmentStyle& split)
{
    using Split = const CAssignmentStyle&;
    // A row with a null handler names a key whose value is not stored in the train; "Reservoir"
    // and "Mass" in the tables below are the same.
    static constexpr SKeyHandler<CTrain> kKeys[] = {
        {"Deceleration", [](CTrain& t, Split s) { t.SetDeceleration(FloatValue(s, 0)); }},
        {"AirBrakeSpeed", [](CTrain& t, Split s) { t.SetAirBrakeSpeed(FloatValue(s, 0)); }},
        {"Handle", nullptr},
        {"FrictionCoefficient", nullptr},
    };
    return RunNamedHandler(kKeys, key, *train, split);
}

bool CMoxTrainParser::OnNotchStatement(const String& node, const String& key, const CAssignmentStyle& split)
{
    // One table serves both notch nodes: power picks the setter, and reader gives the captureless
    // handlers access to the train and to Error.
    struct SNotches
    {
        CMoxTrainParser& reader;
        bool power;  // "PowerNotch", else "BrakeNotch"
    };
    using Split = const CAssignmentStyle&;
    static constexpr SKeyHandler<SNotches> kKeys[] = {
        {"Count",
         [](SNotches& n, Split s) {
             // A count above the eight table rows is kept: the traction bounds
             // its row where it reads the table.
             const int count = s.GetValue(0).ToInt();
             // A negative count is reported and the train keeps the count it had. Zero is
             // accepted.
             if (count < 0)
                 n.reader.Error("Invalid notch count.");
             else if (n.power)
                 n.reader.train->SetPowerNotchCount(count);
             else
                 n.reader.train->SetBrakeNotchCount(count);
         }},
        {"ControlDelay",
         [](SNotches& n, Split s) {
             if (n.power)
                 n.reader.train->SetPowerDelay(FloatValue(s, 0), FloatValue(s, 1));
             else
                 n.reader.train->SetBrakeDelay(FloatValue(s, 0), FloatValue(s, 1));
         }},
        {"ControlJerk",
         [](SNotches& n, Split s) {
             if (n.power)
                 n.reader.train->SetPowerJerk(FloatValue(s, 0), FloatValue(s, 1));
             else
                 n.reader.train->SetBrakeJerk(FloatValue(s, 0), FloatValue(s, 1));
         }},
    };
    SNotches notches{*this, node.Equals("PowerNotch", 0)};
    return RunNamedHandler(kKeys, key, notches, split);
}

bool CMoxTrainParser::OnPressureStatement(const String& key, const CAssignmentStyle& split)
{
    using Split = const CAssignmentStyle&;
    static constexpr SKeyHandler<CTrain> kKeys[] = {
        {"CylinderMax", [](CTrain& t, Split s) { t.SetCylinderMax(FloatValue(s, 0), FloatValue(s, 1)); }},
        {"CylinderDelta", [](CTrain& t, Split s) { t.SetCylinderDelta(FloatValue(s, 0), FloatValue(s, 1)); }},
        {"Reservoir", nullptr},
    };
    return RunNamedHandler(kKeys, key, *train, split);
}

bool CMoxTrainParser::OnCarStatement(const String& key, const CAssignmentStyle& split)
{
    using Split = const CAssignmentStyle&;
    static constexpr SKeyHandler<CMoxTrainParser> kKeys[] = {
        {"Objects",
         [](CMoxTrainParser& r, Split s) {
             SceneManager& scene = SceneManager::Instance();
             // One car can have several bodies, one for each file listed, and a second "Objects"
             // statement adds more.
             for (int i = 0; i < s.GetValueCount(); ++i)
                 r.currentCar->AddBody(scene.LoadObject(InFolder(r.GetDirectory(), s.GetValue(i))));
         }},
        {"Length", [](CMoxTrainParser& r, Split s) { r.currentCar->SetLength(FloatValue(s, 0)); }},
        {"Axles",
         [](CMoxTrainParser& r, Split s) {
             // The two values are passed in reverse order and without sign: -6.5 and 7 become
             // SetAxles(7, 6.5).
             r.currentCar->SetAxles(std::fabs(FloatValue(s, 1)), std::fabs(FloatValue(s, 0)));
         }},
        {"View",
         [](CMoxTrainParser& r, Split s) {
             // The last two values change places: 1, 2, 3 in the file become SetDriverPosition(1,
             // 3, 2).
             r.currentCar->SetDriverPosition(FloatValue(s, 0), FloatValue(s, 2), FloatValue(s, 1));
         }},
        {"Mass", nullptr},
    };
    // The handlers use currentCar unchecked, so this test must come first; the pointer is null
    // until a "Car" node opens.
    if (currentCar == nullptr)
        return false;
    return RunNamedHandler(kKeys, key, *this, split);
}

bool CMoxTrainParser::OnAccelerationStatement(const String& key, const CAssignmentStyle& split)
{
    String name, index;
    SplitIndexedKey(key, name, index);
    if (!name.Equals("Notch", 0))
        return false;
    const int row = index.ToInt();
    // Two limits apply: a count of 5 lets rows 0 to 4 pass, while a count of 12 is cut off at
    // kAccelRows. "Count" therefore has to stand before "Acceleration" in the file, or rows are
    // measured against the count the train had before. The result after the message is true, since
    // false would make OnStatement add "Invalid function."
    if (row < 0 || row >= train->GetPowerNotchCount() || row >= CTrain::kAccelRows)
    {
        Error("Invalid notch index.");
        return true;
    }
    train->SetNotchAcceleration(row, FloatValue(split, 0), FloatValue(split, 1), FloatValue(split, 2),
                                FloatValue(split, 3), FloatValue(split, 4));
    return true;
}

bool CMoxTrainParser::OnSoundStatement(const String& key, const CAssignmentStyle& split)
{
    String name, index;
    SplitIndexedKey(key, name, index);
    STrainSoundSlot slot{};
    // An unknown name returns false and is reported by OnStatement; a bad index has its own
    // message and returns true, which avoids a second one.
    switch (FindTrainSoundSlot(name, index, slot))
    {
    case ETrainSoundKey::UnknownName:
        return false;
    case ETrainSoundKey::InvalidIndex:
        Error("Invalid sound index.");
        return true;
    case ETrainSoundKey::Found:
        break;
    }
    const String file = InFolder(GetDirectory(), split.GetValue(0));
    // A sound that does not load leaves the slot as it was.
    if (CSound* sound = SceneManager::Instance().LoadSound(file, 0, slot.looped))
        train->SetSound(slot.group, slot.index, sound);
    return true;
}

bool CMoxTrainParser::OnMotorStatement(int kind, const String& key, const CAssignmentStyle& split)
{
    if (!key.Equals("Key", 0))
        return false;
    // A motor number outside the curve table adds nothing.
    if (currentMotor < 0 || currentMotor >= kMotorCurves)
        return true;
    const CTrain::SMotorPoint point{FloatValue(split, 0), FloatValue(split, 1), FloatValue(split, 2)};
    // kind is 0 under "Power" and 1 under "Brake", and currentMotor is within 0 to 24 here. Points
    // are handed over in file order, without sorting.
    train->AddMotorPoint(kind, currentMotor, point);
    return true;
}
