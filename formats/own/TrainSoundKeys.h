// The sound keys of the own train file: a name, an index in square brackets
// (a number, a word, or nothing), the train's sound group and slot it fills
// and whether the sound is loaded looped.
#pragma once

#include "core/String.h"

struct STrainSoundSlot
{
    int group;    // CTrain::ESoundGroup
    int index;    // slot in the group
    bool looped;  // loaded looped
};

enum class ETrainSoundKey
{
    Found,         // slot filled in
    UnknownName,   // no key of that name: "Invalid function."
    InvalidIndex   // the name does not take that index: "Invalid sound index."
};

// Looks up name (ASCII case-insensitive, untrimmed) with the index text
// found between its brackets.
ETrainSoundKey FindTrainSoundSlot(const String& name, const String& index, STrainSoundSlot& slot);

// Splits a key at its first '[' and first ']': the name before the '[' and
// the index between them, both untrimmed; without '[' the whole key is the
// name and the index is empty.
void SplitIndexedKey(const String& key, String& name, String& index);
