/*
 * Turns a sound key such as "Door[LeftOpen]" into the train's sound group and slot.
 * SplitIndexedKey cuts the key into name and bracket text, then FindTrainSoundSlot matches both
 * against one constant table. Nothing is kept between calls, and the caller's slot is written only
 * when a row is found.
 */
#include "formats/own/TrainSoundKeys.h"

#include "formats/own/OwnReaderWorld.h"

namespace {

// A row has one of three forms: a word to match, a range of numbers, or no index. When word is
// set, slots is not read.
struct SSoundKey
{
    const char* name;  // key name
    const char* word;  // index word; null for a numeric index or none
    int slots;         // numeric index below this; 0 takes no index (any is ignored)
    int group;         // CTrain::ESoundGroup
    int index;         // slot for a word or no index
    bool looped;       // loaded looped
};

// Rows that share a name must all have words, because a row without one ends the search whatever
// the index. "Lamp" shows two words filling slots 0 and 1 of the same group.
const SSoundKey kSoundKeys[] = {
    {"Motor", nullptr, 16, CTrain::Motor, 0, true},
    {"Run", nullptr, 8, CTrain::Run, 0, true},
    {"Flange", nullptr, 8, CTrain::Flange, 0, true},
    {"Switch", nullptr, 0, CTrain::SwitchSound, 0, true},
    {"AirBrake", "Release", 0, CTrain::AirBrakeRelease, 0, false},
    {"AirBrake", "ReleaseFull", 0, CTrain::AirBrakeReleaseFull, 0, false},
    {"AirBrake", "ReleaseHigh", 0, CTrain::AirBrakeReleaseHigh, 0, false},
    {"Door", "LeftOpen", 0, CTrain::DoorLeftOpen, 0, false},
    {"Door", "LeftClose", 0, CTrain::DoorLeftClose, 0, false},
    {"Door", "RightOpen", 0, CTrain::DoorRightOpen, 0, false},
    {"Door", "RightClose", 0, CTrain::DoorRightClose, 0, false},
    {"Klaxon", nullptr, 3, CTrain::Klaxon, 0, false},
    {"Noise", nullptr, 0, CTrain::Noise, 0, true},
    {"Reverser", "Up", 0, CTrain::ReverserUp, 0, false},
    {"Reverser", "Down", 0, CTrain::ReverserDown, 0, false},
    {"PowerNotch", "Up", 0, CTrain::PowerNotchUp, 0, false},
    {"PowerNotch", "Down", 0, CTrain::PowerNotchDown, 0, false},
    {"PowerNotch", "Max", 0, CTrain::PowerNotchMax, 0, false},
    {"PowerNotch", "Min", 0, CTrain::PowerNotchMin, 0, false},
    {"BrakeNotch", "Up", 0, CTrain::BrakeNotchUp, 0, false},
    {"BrakeNotch", "Down", 0, CTrain::BrakeNotchDown, 0, false},
    {"BrakeNotch", "Max", 0, CTrain::BrakeNotchMax, 0, false},
    {"BrakeNotch", "Min", 0, CTrain::BrakeNotchMin, 0, false},
    {"Lamp", "On", 0, CTrain::Lamp, 0, false},
    {"Lamp", "Off", 0, CTrain::Lamp, 1, false},
    {"Buzzer", nullptr, 0, CTrain::Buzzer, 0, false},
};

}  // namespace

ETrainSoundKey FindTrainSoundSlot(const String& name, const String& index, STrainSoundSlot& slot)
{
    bool named = false;
    for (const SSoundKey& key : kSoundKeys)
    {
        if (!name.Equals(key.name, 0))
            continue;
        named = true;
        if (key.word != nullptr)
        {
            // A later row of the same name may still hold this word, so the search goes on.
            if (!index.Equals(key.word, 0))
                continue;
            slot = {key.group, key.index, key.looped};
            return ETrainSoundKey::Found;
        }
        if (key.slots == 0)
        {
            slot = {key.group, key.index, key.looped};
            return ETrainSoundKey::Found;
        }
        // Tested unsigned, so a negative number is out of range too.
        const unsigned number = static_cast<unsigned>(index.ToInt());
        // "Klaxon" has 3 slots: 2 passes, while 3 and -1 (4294967295 as a 32-bit unsigned) are
        // refused.
        if (number >= static_cast<unsigned>(key.slots))
            return ETrainSoundKey::InvalidIndex;
        slot = {key.group, static_cast<int>(number), key.looped};
        return ETrainSoundKey::Found;
    }
    // With named set, this is reached only when the name's rows want words and none matched, as
    // for "Door[Left]".
    return named ? ETrainSoundKey::InvalidIndex : ETrainSoundKey::UnknownName;
}

void SplitIndexedKey(const String& key, String& name, String& index)
{
    const int open = key.FindFirstOf("[");
    const int close = key.FindFirstOf("]");
    name.AssignMid(key, 0, open);
    // A missing '[' shows as a position at or past the end of the key. AssignMid takes an end
    // position, not a count: "Run[3]" has its brackets at 3 and 5, so the range from 4 up to 5
    // gives "3".
    if (open >= key.GetLength())
        index.Clear();
    else
        index.AssignMid(key, open + 1, close);
}
