// The desktop shell's command line; --help prints every option with its
// meaning. The options beyond --window, --fullscreen, --data and
// --documents are test tools of the shell for scripted and headless runs,
// not game features.
#pragma once

#include <string>
#include <vector>

struct ShellOptions
{
    struct Screenshot
    {
        int frame;         // counted from 1
        std::string file;  // PNG
    };

    bool help = false;                   // print the options and end
    bool headless = false;
    int frames = 0;                      // 0 = until the game ends
    float fixedStep = 0.0f;              // s; 0 = the real clock
    std::string inputFile;               // empty = none
    std::vector<Screenshot> screenshots; // in the order given
    std::string dataDir;                 // empty = beside the executable
    std::string documentsDir;            // empty = the default
    int width = 0;                       // 0 = 1920 x 1080 fitted to the display
    int height = 0;
    bool fullscreen = false;

    // The screenshot file of frame, or null.
    const char* ScreenshotAt(int frame) const;
};

// Fills options from argv; false with a one-line reason for an unknown
// option, a missing value, a value out of range or a screenshot past the
// last frame. --help ends the reading with help set: what follows it is
// not looked at.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error);

// The text --help prints: a usage line and one line per option.
std::string ShellOptionsHelp();
