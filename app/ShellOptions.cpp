/*
 * Parses the command line from a table: ParseShellOptions finds the row for an argument, then sets
 * its flag or passes the next argument to its setter. Setters write straight into the options and
 * return false for a bad value. Parsing stops at the first error, and whatever was stored before
 * it stays in options.
 */
#include "app/ShellOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
// The whole text must be the number: "12x" stops before the end and fails, as do an empty text, a
// leading space or plus sign, and a value too large for int.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseFloat(const std::string& text, float& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", so finiteness is checked separately.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

using Setter = bool (*)(const std::string& value, ShellOptions& options);

// A row has either set or flag, and the other is null. The parser tests set and then calls flag
// unchecked, so a row with neither would crash.
struct Option
{
    const char* name;  // as typed
    Setter set;        // null: a flag without a value
    bool* (*flag)(ShellOptions& options);
};

// The largest window side --window takes, so a mistyped size never reaches the GL driver.
constexpr int kMaxWindowSide = 16384;  // px

const Option kOptions[] = {
    {"--headless", nullptr, [](ShellOptions& o) { return &o.headless; }},
    {"--fullscreen", nullptr, [](ShellOptions& o) { return &o.fullscreen; }},
    {"--frames", [](const std::string& v, ShellOptions& o) { return ParseInt(v, o.frames) && o.frames > 0; }, nullptr},
    {"--fixed-step",
     [](const std::string& v, ShellOptions& o) { return ParseFloat(v, o.fixedStep) && o.fixedStep > 0.0f; }, nullptr},
    {"--input", [](const std::string& v, ShellOptions& o) { o.inputFile = v; return !v.empty(); }, nullptr},
    {"--data", [](const std::string& v, ShellOptions& o) { o.dataDir = v; return !v.empty(); }, nullptr},
    {"--documents", [](const std::string& v, ShellOptions& o) { o.documentsDir = v; return !v.empty(); }, nullptr},
    {"--screenshot-at",
     [](const std::string& v, ShellOptions& o) {
         // Splits at the first '=', so a file name may contain more of them: "5=a=b.png" means
         // frame 5 and file "a=b.png".
         const std::size_t equals = v.find('=');
         ShellOptions::Screenshot shot{0, ""};
         if (equals == std::string::npos || !ParseInt(v.substr(0, equals), shot.frame) || shot.frame < 1)
             return false;
         shot.file = v.substr(equals + 1);
         if (shot.file.empty())
             return false;
         o.screenshots.push_back(shot);
         return true;
     },
     nullptr},
    {"--window",
     [](const std::string& v, ShellOptions& o) {
         // "1280x720" splits into 1280 and 720. A second 'x' ends up in the height text and makes
         // its parse fail.
         const std::size_t x = v.find_first_of("xX");
         return x != std::string::npos && ParseInt(v.substr(0, x), o.width) && ParseInt(v.substr(x + 1), o.height) &&
                o.width > 0 && o.height > 0 && o.width <= kMaxWindowSide && o.height <= kMaxWindowSide;
     },
     nullptr},
};
}  // namespace

const char* ShellOptions::ScreenshotAt(int frame) const
{
    // If a frame was given twice, the first entry wins. The returned pointer belongs to
    // screenshots and holds until that list changes.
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
        for (const Option& candidate : kOptions)
            if (std::strcmp(argument, candidate.name) == 0)
                option = &candidate;
        if (option == nullptr)
        {
            error = std::string("unknown option '") + argument + "'";
            return false;
        }
        if (option->set == nullptr)
        {
            *option->flag(options) = true;
            continue;
        }
        if (i + 1 >= argc)
        {
            error = std::string(argument) + " needs a value";
            return false;
        }
        // The next argument is taken as the value even if it looks like an option: "--data
        // --headless" names a folder "--headless". The increment keeps the loop from reading it
        // again.
        const std::string value = argv[++i];
        if (!option->set(value, options))
        {
            error = std::string("bad value '") + value + "' for " + argument;
            return false;
        }
    }
    return true;
}
