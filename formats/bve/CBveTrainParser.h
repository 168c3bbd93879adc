// Reader of a BVE train folder into a train the route reader has just made:
// "Train.dat" gives the performance, the handles, the cab position, the cars
// and the motor sound tables; "Sound.cfg" (or, without it, a fixed set of
// default wave files) the sounds; "Extensions.cfg" the car bodies and
// corrections of the car data. Only a missing "Train.dat" fails the load;
// every other problem is filed in the load-message log under the file and
// line, and reading goes on.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "parser/CSimpleParser.h"

class CAssignmentStyle;
class CTrain;
class CTrainCar;

class CBveTrainParser : public CSimpleParser
{
public:
    static constexpr int kMotorSounds = 16;    // motor sound indices a motor table can name
    static constexpr int kMotorRows = 1000;    // rows of a motor table, one per 0.2 km/h
    static constexpr float kMotorRowSpeed = 0.2f;  // km/h per motor table row
    static constexpr int kMaxCars = 256;       // cars one "#Car" section may make

    CBveTrainParser() = default;
    ~CBveTrainParser() override = default;

    // Reads the folder's files into the train. False, after "File does not
    // exist." under the path of "Train.dat", when that file cannot be opened
    // (nothing else is read and the train keeps what it had); also false for
    // a null train. True otherwise, whatever the messages.
    bool Load(const char* folder, CTrain* train);

    // Applies the values gathered for the current "Train.dat" section; a
    // section without values does nothing, one of an unknown name with values
    // reports "Invalid class.".
    void ParseTrainSection();
    // One key line of "Sound.cfg" in the current section. False only for a
    // syntax error (no key or no file name); unknown sections and keys are
    // reported and give true.
    bool ParseSoundLine(const String& line);
    // One key line of "Extensions.cfg" in the current section. False only
    // for a syntax error (no key or no value); other problems are reported
    // and give true.
    bool ParseExtensionsLine(const String& line);

protected:
    // Each file starts with no section and no gathered values.
    void ResetReading() override;

private:
    // A "Train.dat" section: its header and what applying its values does.
    struct STrainSection
    {
        const char* name;                    // header, compared ignoring ASCII case
        void (CBveTrainParser::*apply)();    // null: known and ignored
    };
    static const STrainSection kTrainSections[];

    // Train.dat (CBveTrainParser.cpp).
    void ReadTrainFile();
    void BuildMotorCurves();
    float FloatValue(int k) const;  // value k of the section, 0 when missing
    int IntValue(int k) const;      // value k of the section, 0 when missing
    void ApplyAcceleration();
    void ApplyDeceleration();
    void ApplyDelay();
    void ApplyMove();
    void ApplyBrake();
    void ApplyPressure();
    void ApplyHandle();
    void ApplyCockpit();
    void ApplyCar();
    void ApplyPowerMotor();
    void ApplyBrakeMotor();
    void ApplyMotorTable(Array<float>& volume, Array<float>& pitch);

    // Sound.cfg and the default wave files (CBveTrainParser_sounds.cpp).
    void LoadDefaultSounds();
    // Loads directory\name and puts it into the slot; false when it gives no sound.
    bool LoadTrainSound(const char* name, int group, int index, bool looped);

    // Extensions.cfg (CBveTrainParser_extensions.cpp).
    void AttachBodies(CTrainCar* car, const CAssignmentStyle& assignment) const;
    void ParseCarLine(const CAssignmentStyle& assignment);
    void ParseCouplerLine(const CAssignmentStyle& assignment);

    // Reads the open configuration file line by line: each cut at its first
    // ';' and trimmed, empty ones and the one equal to skipped (ignoring ASCII
    // case; null for none) dropped, '[' headers kept in section, every other
    // line handed to parseLine.
    void ReadConfigFile(bool (CBveTrainParser::*parseLine)(const String&), const char* skipped);
    // Cuts the text at its first ';' (the rest is a comment) and trims it.
    static void CutComment(String& text);
    // The current section's header from character from up to its first ']', as a number.
    int SectionNumber(int from) const;
    String FolderPath(const String& name) const;  // directory\name

    CTrain* train = nullptr;    // the train being filled; not owned
    String section;             // current section header as written
    Array<String> values;       // values gathered for the current "Train.dat" section
    float cabX = 0.0f;          // m right of the centre line ("#Cockpit" value 0)
    float cabZ = 0.0f;          // m along the car ("#Cockpit" value 2)
    float cabY = 0.0f;          // m height ("#Cockpit" value 1)
    Array<float> powerVolume;   // [sound * kMotorRows + row], volume factor of the power table
    Array<float> powerPitch;    // the same, pitch factor
    Array<float> brakeVolume;   // the brake table's volume factors
    Array<float> brakePitch;    // the brake table's pitch factors
};
