/*
 * Turns the command line into a ShellOptions by looking each argument up in one table. The help
 * text is printed from the same table, so a row added there is both parsed and documented. A row
 * either switches on a bool or passes the next argument to its setter. Setters write straight into
 * the options, so after a failed parse some fields may already hold new values.
 */
#include "app/ShellOptions.h"

#include "app/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
// The whole text must be the number: "12" passes, while "12px", " 12", "+12", an empty text and a
// number too large for int fail. A failure can still change value: "12px" leaves 12 in it.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// from_chars ignores the locale, so the decimal sign is a point everywhere. It also accepts "inf"
// and "nan", which the isfinite test turns away.
bool ParseFloat(const std::string& text, float& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

using Setter = bool (*)(const std::string& value, ShellOptions& options);

// The parser picks set or flag by whether value is null and calls that pointer without testing it,
// so a row with a value needs set and a row without one needs flag.
struct Option
{
    const char* name;                      // as typed
    const char* value;                     // the value's name in the help; null: a flag without a value
    const char* help;                      // what it does, one line
    const char* section;                   // a heading the help puts above it; null: none
    Setter set;                            // reads the value (options with a value)
    // A function that finds the field, not a pointer to it, since the table exists before any
    // ShellOptions does.
    bool* (*flag)(ShellOptions& options);  // the flag's field (options without a value)
};

// The largest window side --window takes, so a mistyped size never reaches the GL driver.
constexpr int kMaxWindowSide = 16384;  // px

bool SetScreenshot(const std::string& v, ShellOptions& o)
{
    // Splits at the first '=', so "5=a=b.png" means frame 5 and the file "a=b.png".
    const std::size_t equals = v.find('=');
    ShellOptions::Screenshot shot{0, ""};
    if (equals == std::string::npos || !ParseInt(v.substr(0, equals), shot.frame) || shot.frame < 1)
        return false;
    shot.file = v.substr(equals + 1);
    if (shot.file.empty())
        return false;
    o.screenshots.push_back(shot);
    return true;
}

bool SetWindow(const std::string& v, ShellOptions& o)
{
    // "1280x720" splits into 1280 and 720. A second x, as in "1x2x3", stays in the height's part
    // and makes that fail to parse.
    const std::size_t x = v.find_first_of("xX");
    return x != std::string::npos && ParseInt(v.substr(0, x), o.width) && ParseInt(v.substr(x + 1), o.height) &&
           o.width > 0 && o.height > 0 && o.width <= kMaxWindowSide && o.height <= kMaxWindowSide;
}

bool SetFrames(const std::string& v, ShellOptions& o)
{
    return ParseInt(v, o.frames) && o.frames > 0;
}

bool SetFixedStep(const std::string& v, ShellOptions& o)
{
    return ParseFloat(v, o.fixedStep) && o.fixedStep > 0.0f;
}

// A path that must not be empty.
template <std::string ShellOptions::*field>
bool SetPath(const std::string& v, ShellOptions& o)
{
    o.*field = v;
    return !v.empty();
}

// Taking the member as a template argument gives each flag a plain function of its own, whose
// address the table can hold.
template <bool ShellOptions::*field>
bool* Flag(ShellOptions& o)
{
    return &(o.*field);
}

const Option kOptions[] = {
    {"--help", nullptr, "print these options and end", "Options:", nullptr, &Flag<&ShellOptions::help>},
    {"--window", "WxH", "the window's client size in pixels, exactly", nullptr, &SetWindow, nullptr},
    {"--fullscreen", nullptr, "desktop-sized full screen", nullptr, nullptr, &Flag<&ShellOptions::fullscreen>},
    {"--data", "DIR", "the game's files (the bundle); found beside the game when not given", nullptr,
     &SetPath<&ShellOptions::dataDir>, nullptr},
    {"--documents", "DIR", "the user's map packages", nullptr, &SetPath<&ShellOptions::documentsDir>, nullptr},
    {"--headless", nullptr, "no window, offscreen; prints 'Final score: N' for each game completed",
     "Test tools for scripted runs:", nullptr, &Flag<&ShellOptions::headless>},
    {"--frames", "N", "end (exit code 0) after N frames", nullptr, &SetFrames, nullptr},
    {"--fixed-step", "S", "every frame advances the game's clock by exactly S seconds", nullptr, &SetFixedStep,
     nullptr},
    {"--input", "FILE", "timed touches from a script, a regular file of at most 4 MiB", nullptr,
     &SetPath<&ShellOptions::inputFile>, nullptr},
    {"--screenshot-at", "N=FILE", "write frame N (from 1, not past --frames) as a PNG; repeatable", nullptr,
     &SetScreenshot, nullptr},
};

// Stops the build when the bound changes but the help does not: 4u << 20 is 4194304 bytes, the 4
// MiB named in the table.
static_assert(CTouchScript::kMaxBytes == 4u << 20, "the help of --input names the script's bound");

// A screenshot that a run of options.frames frames never reaches; null when all are reached.
const ShellOptions::Screenshot* ScreenshotPastTheEnd(const ShellOptions& options)
{
    // A frame count of 0 sets no end, so no screenshot is past it. With 100 frames, a shot at 100
    // is reached and one at 101 is returned.
    for (const ShellOptions::Screenshot& shot : options.screenshots)
        if (options.frames > 0 && shot.frame > options.frames)
            return &shot;
    return nullptr;
}
}  // namespace

// The returned pointer belongs to a string in screenshots and holds only while that list is
// unchanged. When a frame was given twice, the first file wins.
const char* ShellOptions::ScreenshotAt(int frame) const
{
    for (const Screenshot& shot : screenshots)
        if (shot.frame == frame)
            return shot.file.c_str();
    return nullptr;
}

bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        const Option* option = nullptr;
        // The whole argument must equal a name, so "--frames=5" is an unknown option; the value
        // has to be the next argument.
        for (const Option& candidate : kOptions)
            if (std::strcmp(argument, candidate.name) == 0)
                option = &candidate;
        if (option == nullptr)
        {
            error = std::string("unknown option '") + argument + "'";
            return false;
        }
        if (option->value == nullptr)
        {
            *option->flag(options) = true;
            // Returning here also skips the check of the screenshots against the frame count
            // below.
            if (options.help)
                return true;
            continue;
        }
        if (i + 1 >= argc)
        {
            error = std::string(argument) + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--data --headless"
        // names a folder called "--headless".
        const std::string value = argv[++i];
        if (!option->set(value, options))
        {
            error = std::string("bad value '") + value + "' for " + argument;
            return false;
        }
    }
    // Has to wait until all arguments are read, because --frames may come after --screenshot-at.
    if (const ShellOptions::Screenshot* shot = ScreenshotPastTheEnd(options))
    {
        error = "--screenshot-at " + std::to_string(shot->frame) + " is past the last frame (--frames " +
                std::to_string(options.frames) + ")";
        return false;
    }
    return true;
}

std::string ShellOptionsHelp()
{
    std::string text = "Usage: railux2 [OPTION]...\nStarts the game in a window.\n";
    constexpr std::size_t kNameColumn = 28;  // characters before the descriptions
    for (const Option& option : kOptions)
    {
        if (option.section != nullptr)
            text += std::string("\n") + option.section + "\n";
        std::string name = std::string("  ") + option.name;
        if (option.value != nullptr)
            name += std::string(" ") + option.value;
        // Pads to 28 characters, or by one space when the name is too long for that, so name and
        // description never touch. "  --frames N" has 12 characters and gets 16 spaces.
        name.resize(std::max(name.size() + 1, kNameColumn), ' ');
        text += name + option.help + "\n";
    }
    return text;
}
