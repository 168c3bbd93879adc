// Reads one own train file into a train that the registry has just made:
// "Specifications" (notches, delays, jerks, acceleration table, brake
// cylinder), "TrainSet" (one car per "Car" node with its bodies, axles and
// eye point), "Sounds" and "Motorgraph" (motor sound curves). The reader only
// calls the train's and the cars' setters; problems go to the load-message
// log under the file and line.
#pragma once

#include "parser/CCorvaneDataParser.h"

class CAssignmentStyle;
class CTrain;
class CTrainCar;

class CMoxTrainParser : public CCorvaneDataParser
{
public:
    // Reads the file into the train. False, with "File does not exist."
    // filed and the train untouched, when the file cannot be opened; true
    // otherwise, whatever was reported.
    bool Load(const char* trainPath, CTrain* target);

protected:
    void OnNodeBegin(const String& name, int depth) override;
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String& node, int depth, const String& statement) override;

private:
    // Each returns false for a key the node does not know; it reports its
    // own value problems.
    bool OnSpecificationStatement(const String& key, const CAssignmentStyle& split);
    bool OnNotchStatement(const String& node, const String& key, const CAssignmentStyle& split);
    bool OnPressureStatement(const String& key, const CAssignmentStyle& split);
    bool OnCarStatement(const String& key, const CAssignmentStyle& split);
    bool OnAccelerationStatement(const String& key, const CAssignmentStyle& split);
    bool OnSoundStatement(const String& key, const CAssignmentStyle& split);
    bool OnMotorStatement(int kind, const String& key, const CAssignmentStyle& split);

    CTrain* train = nullptr;         // being filled; not owned
    CTrainCar* currentCar = nullptr; // added by the last "Car" node; not owned
    int currentMotor = 0;            // number of the last "Motor" node
};
