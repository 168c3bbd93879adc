/*
 * Reads a touch script into a list of events and plays it back against the engine's clock. Parsing
 * checks every line and insists on non-decreasing times, which lets playback walk the list with a
 * single index and stop at the first event still to come. Load only adds the file checks and the
 * path in the message, then leaves the rest to Parse.
 */
#include "app/TouchScript.h"

#include "engine/input/VInputManager.h"
#include "ui/CustomDialog.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
struct Verb
{
    const char* word;
    STouchEvent::EKind kind;
    bool hasPosition;  // x and y follow the slot
};

const Verb kVerbs[] = {
    {"press", STouchEvent::Press, true},
    {"move", STouchEvent::Move, true},
    {"release", STouchEvent::Release, false},
};

bool ReadNumber(std::istringstream& words, float& value)
{
    return (words >> value) && std::isfinite(value);
}
}  // namespace

bool CTouchScript::Parse(const std::string& text, std::string& error)
{
    if (text.size() > kMaxBytes)
    {
        error = "longer than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // Events gather in a local list and replace the member only after the last line, so a failed
    // parse leaves an earlier script and its position as they were.
    std::vector<STouchEvent> parsed;
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string line;
    // Starting from 0 refuses a negative first time; equal times on neighbouring lines are
    // allowed.
    float lastTime = 0.0f;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        std::istringstream words(line.substr(0, line.find('#')));
        // The classic locale keeps "1.5" readable whatever decimal sign the global locale uses.
        words.imbue(std::locale::classic());
        std::string first;
        if (!(words >> first))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The time gets a stream of its own, so eof tells whether the whole word was the number:
        // "1.5" passes, "1.5s" does not.
        std::istringstream timeWord(first);
        timeWord.imbue(std::locale::classic());
        STouchEvent event{};
        std::string verb;
        if (!ReadNumber(timeWord, event.time) || !timeWord.eof() || event.time < lastTime || !(words >> verb))
        {
            error = where + "a time (not below the one before) and an action are expected";
            return false;
        }
        const Verb* found = nullptr;
        for (const Verb& candidate : kVerbs)
            if (verb == candidate.word)
                found = &candidate;
        if (found == nullptr)
        {
            error = where + "unknown action '" + verb + "'";
            return false;
        }
        event.kind = found->kind;
        bool good = (words >> event.slot) && event.slot >= 0 && event.slot <= kMaxSlot;
        if (good && found->hasPosition)
            good = ReadNumber(words, event.x) && ReadNumber(words, event.y);
        // A word left over after the expected ones is an error too, so "2.0 release 0 10 20" is
        // refused.
        std::string extra;
        if (!good || (words >> extra))
        {
            error = where + "expected '" + verb + (found->hasPosition ? " <slot> <x> <y>'" : " <slot>'");
            return false;
        }
        lastTime = event.time;
        parsed.push_back(event);
    }
    events = std::move(parsed);
    next = 0;
    return true;
}

bool CTouchScript::Load(const char* path, std::string& error)
{
    struct stat info;
    if (stat(path, &info) != 0)
    {
        error = std::string("cannot read '") + path + "'";
        return false;
    }
    // Tested before the file is opened, because opening a pipe that has no writer would block.
    if (!S_ISREG(info.st_mode))
    {
        error = std::string("'") + path + "' is not a regular file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = std::string("cannot read '") + path + "'";
        return false;
    }
    // One byte past the bound tells a file that grew since the look above.
    std::string text(kMaxBytes + 1, '\0');
    // A file shorter than the buffer ends this read in the stream's fail state, which is expected;
    // gcount gives the bytes that did arrive.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (!Parse(text, error))
    {
        error = std::string("'") + path + "': " + error;
        return false;
    }
    return true;
}

void CTouchScript::ApplyDue(float now, int width, int height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // next stays where the loop stops, so an event is applied once and several can fall due
    // together. With times 0.5, 0.5 and 1.0, a call at 0.7 applies two and leaves the third.
    for (; next < events.size() && events[next].time <= now; ++next)
    {
        const STouchEvent& event = events[next];
        // A release has no position in the script: its x and y are the zeros set in parsing, and
        // the point made from them goes unused.
        const hkvVec2 at = CustomDialog::PlacePoint(event.x, event.y, w, h);
        switch (event.kind)
        {
        case STouchEvent::Press:
            VInputManager::GetMultiTouch().Press(event.slot, at.x, at.y, event.time);
            break;
        case STouchEvent::Move:
            VInputManager::GetMultiTouch().Move(event.slot, at.x, at.y, event.time);
            break;
        case STouchEvent::Release:
            VInputManager::GetMultiTouch().Release(event.slot, event.time);
            break;
        }
    }
}
