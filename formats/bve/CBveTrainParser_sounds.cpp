// "Sound.cfg" of a BVE train folder, and the default wave files a folder
// without it gets: each names a wave file for a slot of the train's sounds.
#include "formats/bve/CBveTrainParser.h"

#include "formats/bve/BveTrainWorld.h"

#include "parser/CAssignmentStyle.h"

namespace {

constexpr int kNotLoaded = -1;  // a key that is accepted, but whose file is not loaded
constexpr int kNumbered = -1;   // maxIndex of a named key

// One key of one section: a name, or a number 0..maxIndex that becomes the index.
struct SSoundKey
{
    const char* section;  // header with brackets, compared ignoring ASCII case
    const char* key;      // compared ignoring ASCII case; null for a numbered key
    int maxIndex;         // highest number of a numbered key; kNumbered for a named one
    int group;            // CTrain::ESoundGroup, or kNotLoaded
    int index;            // slot index of a named key
    bool looped;          // loaded looped
};

const SSoundKey kSoundKeys[] = {
    {"[Run]", nullptr, 7, CTrain::Run, 0, true},
    {"[Flange]", nullptr, 7, CTrain::Flange, 0, true},
    {"[Motor]", nullptr, 15, CTrain::Motor, 0, true},
    {"[Switch]", nullptr, 0, CTrain::SwitchSound, 0, true},  // any key that reads 0
    {"[Brake]", "BC Release", kNumbered, CTrain::AirBrakeRelease, 0, false},
    {"[Brake]", "BC Release Full", kNumbered, CTrain::AirBrakeReleaseFull, 0, false},
    {"[Brake]", "Emergency", kNumbered, CTrain::AirBrakeReleaseHigh, 0, false},
    {"[Brake]", "BC Release High", kNumbered, kNotLoaded, 0, false},
    {"[Brake]", "BP Decomp", kNumbered, kNotLoaded, 0, false},
    {"[Compressor]", "Attack", kNumbered, kNotLoaded, 0, false},
    {"[Compressor]", "Loop", kNumbered, kNotLoaded, 0, false},
    {"[Compressor]", "Release", kNumbered, kNotLoaded, 0, false},
    {"[Suspension]", "Left", kNumbered, kNotLoaded, 0, false},
    {"[Suspension]", "Right", kNumbered, kNotLoaded, 0, false},
    {"[Breaker]", "On", kNumbered, kNotLoaded, 0, false},
    {"[Breaker]", "Off", kNumbered, kNotLoaded, 0, false},
    {"[Horn]", "Primary", kNumbered, CTrain::Klaxon, 0, false},
    {"[Horn]", "Secondary", kNumbered, CTrain::Klaxon, 1, false},
    {"[Horn]", "Music", kNumbered, CTrain::Klaxon, 2, false},
    {"[Door]", "Open Left", kNumbered, CTrain::DoorLeftOpen, 0, false},
    {"[Door]", "Close Left", kNumbered, CTrain::DoorLeftClose, 0, false},
    {"[Door]", "Open Right", kNumbered, CTrain::DoorRightOpen, 0, false},
    {"[Door]", "Close Right", kNumbered, CTrain::DoorRightClose, 0, false},
    {"[Ats]", nullptr, 255, kNotLoaded, 0, false},
    {"[Buzzer]", "Correct", kNumbered, kNotLoaded, 0, false},
    {"[Pilot Lamp]", "On", kNumbered, CTrain::Lamp, 0, false},  // also into Buzzer, below
    {"[Pilot Lamp]", "Off", kNumbered, kNotLoaded, 0, false},
    {"[Brake Handle]", "Apply", kNumbered, CTrain::BrakeNotchUp, 0, false},
    {"[Brake Handle]", "Release", kNumbered, CTrain::BrakeNotchDown, 0, false},
    {"[Brake Handle]", "Max", kNumbered, CTrain::BrakeNotchMax, 0, false},
    {"[Brake Handle]", "Min", kNumbered, CTrain::BrakeNotchMin, 0, false},
    {"[Master Controller]", "Up", kNumbered, CTrain::PowerNotchUp, 0, false},
    {"[Master Controller]", "Down", kNumbered, CTrain::PowerNotchDown, 0, false},
    {"[Master Controller]", "Max", kNumbered, CTrain::PowerNotchMax, 0, false},
    {"[Master Controller]", "Min", kNumbered, CTrain::PowerNotchMin, 0, false},
    {"[Reverser]", "On", kNumbered, CTrain::ReverserUp, 0, false},
    {"[Reverser]", "Off", kNumbered, CTrain::ReverserDown, 0, false},
    {"[Others]", "Noise", kNumbered, CTrain::Noise, 0, true},
    {"[Others]", "Shoe", kNumbered, kNotLoaded, 0, false},
};

// A wave file of a folder without "Sound.cfg"; "%d" takes the number.
struct SDefaultSound
{
    const char* file;      // tried first
    const char* fallback;  // tried when the first gives no sound; null for none
    int count;             // files numbered 0..count-1 into indices 0..count-1; 0 for one file
    int group;             // CTrain::ESoundGroup
    int index;             // slot index of a single file
    bool looped;           // loaded looped
};

const SDefaultSound kDefaultSounds[] = {
    {"Motor%d.wav", nullptr, 15, CTrain::Motor, 0, true},  // 15 files: Motor15.wav is never tried
    {"Run%d.wav", nullptr, 8, CTrain::Run, 0, true},
    {"Flange%d.wav", nullptr, 8, CTrain::Flange, 0, true},
    {"DoorOpnL.wav", "DoorOpn.wav", 0, CTrain::DoorLeftOpen, 0, false},
    {"DoorClsL.wav", "DoorCls.wav", 0, CTrain::DoorLeftClose, 0, false},
    {"DoorOpnR.wav", "DoorOpn.wav", 0, CTrain::DoorRightOpen, 0, false},
    {"DoorClsR.wav", "DoorCls.wav", 0, CTrain::DoorRightClose, 0, false},
    {"Air.wav", nullptr, 0, CTrain::AirBrakeRelease, 0, false},
    {"AirZero.wav", nullptr, 0, CTrain::AirBrakeReleaseFull, 0, false},
    {"Klaxon%d.wav", nullptr, 3, CTrain::Klaxon, 0, false},
    {"Leave.wav", nullptr, 0, CTrain::Buzzer, 0, false},
    {"Ding.wav", nullptr, 0, CTrain::Lamp, 0, false},
    {"Point.wav", nullptr, 0, CTrain::SwitchSound, 0, true},
    {"Loop.wav", nullptr, 0, CTrain::Noise, 0, true},
};

}  // namespace

bool CBveTrainParser::ParseSoundLine(const String& text)
{
    CAssignmentStyle assignment;
    assignment.Parse(text, "=", 0);
    const String key = assignment.GetName();
    const String file = assignment.GetValue(0);
    if (key.IsEmpty() || file.IsEmpty())
    {
        Error("Syntax error.");
        return false;
    }

    bool knownSection = false;
    const SSoundKey* found = nullptr;
    int index = 0;
    for (const SSoundKey& row : kSoundKeys)
    {
        if (!section.Equals(row.section, 0))
            continue;
        knownSection = true;
        if (row.key && key.Equals(row.key, 0))
        {
            found = &row;
            index = row.index;
            break;
        }
        // Tested unsigned, so negative numbers are out of range; a word reads 0.
        if (!row.key && static_cast<unsigned>(key.ToInt()) <= static_cast<unsigned>(row.maxIndex))
        {
            found = &row;
            index = key.ToInt();
            break;
        }
    }
    if (!knownSection)
        Error("Invalid class.");
    else if (!found)
        Error("Invalid sound index.");
    else if (found->group != kNotLoaded)
    {
        LoadTrainSound(file.GetBuffer(), found->group, index, found->looped);
        if (found->group == CTrain::Lamp)
            LoadTrainSound(file.GetBuffer(), CTrain::Buzzer, index, found->looped);
    }
    return true;
}

bool CBveTrainParser::LoadTrainSound(const char* name, int group, int index, bool looped)
{
    CSound* sound = SceneManager::Instance().LoadSound(FolderPath(name), 0, looped);
    return train->SetSound(group, index, sound);
}

void CBveTrainParser::LoadDefaultSounds()
{
    for (const SDefaultSound& row : kDefaultSounds)
    {
        if (row.count == 0)
        {
            if (!LoadTrainSound(row.file, row.group, row.index, row.looped) && row.fallback)
                LoadTrainSound(row.fallback, row.group, row.index, row.looped);
            continue;
        }
        for (int i = 0; i < row.count; ++i)
        {
            String name;
            name.Format(row.file, i);
            LoadTrainSound(name.GetBuffer(), row.group, i, row.looped);
        }
    }
}
