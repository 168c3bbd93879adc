#include "formats/own/CMoxTrainParser.h"

#include "formats/own/OwnReaderWorld.h"
#include "formats/own/OwnStatement.h"
#include "formats/own/TrainSoundKeys.h"
#include "parser/CAssignmentStyle.h"

#include <cmath>

namespace {

constexpr int kMotorCurves = 25;  // power and brake curves 0..24, one per motor sound

float FloatValue(const CAssignmentStyle& split, int i) { return split.GetValue(i).ToFloat(); }

bool IsMotorNode(const String& name) { return String(name, 0, 5).Equals("Motor", 0); }

}  // namespace

bool CMoxTrainParser::Load(const char* trainPath, CTrain* target)
{
    if (!Open(trainPath))
    {
        Error("File does not exist.");
        return false;
    }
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
    if (key.Equals("Deceleration", 0))
        train->SetDeceleration(FloatValue(split, 0));
    else if (key.Equals("AirBrakeSpeed", 0))
        train->SetAirBrakeSpeed(FloatValue(split, 0));
    else if (!key.Equals("Handle", 0) && !key.Equals("FrictionCoefficient", 0))
        return false;
    return true;
}

bool CMoxTrainParser::OnNotchStatement(const String& node, const String& key, const CAssignmentStyle& split)
{
    const bool power = node.Equals("PowerNotch", 0);
    if (key.Equals("Count", 0))
    {
        // A count above the eight table rows is kept: the traction bounds
        // its row where it reads the table.
        const int count = split.GetValue(0).ToInt();
        if (count < 0)
            Error("Invalid notch count.");
        else if (power)
            train->SetPowerNotchCount(count);
        else
            train->SetBrakeNotchCount(count);
    }
    else if (key.Equals("ControlDelay", 0))
    {
        if (power)
            train->SetPowerDelay(FloatValue(split, 0), FloatValue(split, 1));
        else
            train->SetBrakeDelay(FloatValue(split, 0), FloatValue(split, 1));
    }
    else if (key.Equals("ControlJerk", 0))
    {
        if (power)
            train->SetPowerJerk(FloatValue(split, 0), FloatValue(split, 1));
        else
            train->SetBrakeJerk(FloatValue(split, 0), FloatValue(split, 1));
    }
    else
        return false;
    return true;
}

bool CMoxTrainParser::OnPressureStatement(const String& key, const CAssignmentStyle& split)
{
    if (key.Equals("CylinderMax", 0))
        train->SetCylinderMax(FloatValue(split, 0), FloatValue(split, 1));
    else if (key.Equals("CylinderDelta", 0))
        train->SetCylinderDelta(FloatValue(split, 0), FloatValue(split, 1));
    else if (!key.Equals("Reservoir", 0))
        return false;
    return true;
}

bool CMoxTrainParser::OnCarStatement(const String& key, const CAssignmentStyle& split)
{
    if (currentCar == nullptr)
        return false;
    if (key.Equals("Objects", 0))
    {
        SceneManager& scene = SceneManager::Instance();
        for (int i = 0; i < split.GetValueCount(); ++i)
            currentCar->AddBody(scene.LoadObject(InFolder(GetDirectory(), split.GetValue(i))));
    }
    else if (key.Equals("Length", 0))
        currentCar->SetLength(FloatValue(split, 0));
    else if (key.Equals("Axles", 0))
        currentCar->SetAxles(std::fabs(FloatValue(split, 1)), std::fabs(FloatValue(split, 0)));
    else if (key.Equals("View", 0))
        currentCar->SetDriverPosition(FloatValue(split, 0), FloatValue(split, 2), FloatValue(split, 1));
    else if (!key.Equals("Mass", 0))
        return false;
    return true;
}

bool CMoxTrainParser::OnAccelerationStatement(const String& key, const CAssignmentStyle& split)
{
    String name, index;
    SplitIndexedKey(key, name, index);
    if (!name.Equals("Notch", 0))
        return false;
    const int row = index.ToInt();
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
    train->AddMotorPoint(kind, currentMotor, point);
    return true;
}
