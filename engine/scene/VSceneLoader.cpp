/*
 * Turns a scene text into the world's fog and clear colour. Each line is matched against a table
 * of statements, its numbers are parsed, and the matching handler stores them in local values. The
 * engine receives these only after the last line, followed by the mark that the world is
 * initialised, so a bad line costs only itself.
 */
#include "engine/scene/VSceneLoader.h"

#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisWorld.h"

#include <SDL.h>

#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// One statement's handler: takes the values, false when they are unusable.
using Handler = bool (*)(const float* values, VFogParameters& fog, hkvVec4& clear);

struct Statement
{
    const char* key;  // as written in the file
    int valueCount;   // numbers it takes
    Handler apply;    // stores them
};

const Statement kStatements[] = {
    {"clear_color", 3, [](const float* v, VFogParameters&, hkvVec4& clear) { clear = {v[0], v[1], v[2], 1.0f}; return true; }},
    {"fog_enabled", 1, [](const float* v, VFogParameters& fog, hkvVec4&) { fog.enabled = v[0] != 0.0f; return true; }},
    {"fog_color", 3, [](const float* v, VFogParameters& fog, hkvVec4&) { fog.color = {v[0], v[1], v[2]}; return true; }},
    {"fog_start", 1, [](const float* v, VFogParameters& fog, hkvVec4&) { fog.startDistance = v[0]; return v[0] >= 0.0f; }},
    {"fog_end", 1, [](const float* v, VFogParameters& fog, hkvVec4&) { fog.endDistance = v[0]; return v[0] >= 0.0f; }},
};

// The whole word must be a number: "1.5x" stops from_chars at the x, short of end, and fails.
bool ParseFloat(const std::string& word, float& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool VSceneLoader::LoadScene(const char* path, int /*flags*/)
{
    finished = false;
    std::vector<unsigned char> bytes;
    const bool read = VisFileReader::ReadFile(path, bytes);
    if (!read)
        SDL_Log("Scene '%s' cannot be read.", path ? path : "");
    // Also runs after a failed read, because this call is what initialises the world and sets
    // finished.
    LoadSceneFromText(std::string(bytes.begin(), bytes.end()), path ? path : "");
    return read;
}

void VSceneLoader::LoadSceneFromText(const std::string& text, const char* name)
{
    VFogParameters fog;
    hkvVec4 clear = kDefaultClearColor;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        // Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key;
        if (!(words >> key))
            continue;
        const Statement* statement = nullptr;
        for (const Statement& s : kStatements)
            if (key == s.key)
                statement = &s;
        float values[3] = {};
        bool good = statement != nullptr;
        std::string word;
        // good is false for an unknown key, so the null statement is never dereferenced here.
        for (int i = 0; good && i < statement->valueCount; ++i)
            good = (words >> word) && ParseFloat(word, values[i]);
        // Handlers write to copies, as some store before they refuse: "fog_start -5" sets
        // startDistance to -5, returns false, and the copy is dropped.
        VFogParameters newFog = fog;
        hkvVec4 newClear = clear;
        // A word left over after the values also spoils the line, as in "fog_enabled 1 0".
        if (good && !(words >> word) && statement->apply(values, newFog, newClear))
        {
            fog = newFog;
            clear = newClear;
        }
        else
            SDL_Log("Scene '%s', line %d: '%s' is not understood.", name, lineNumber, key.c_str());
    }
    Vision::SetFogParameters(fog);
    Vision::SetClearColor(clear);
    Vision::SetWorldInitialized();
    finished = true;
}
