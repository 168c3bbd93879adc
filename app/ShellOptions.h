// The desktop shell's command line. The options beyond --window,
// --fullscreen, --data and --documents are test tools of the shell for
// scripted and headless runs, not game features:
//   --headless               offscreen video, no window; silent without a sound device
//   --frames N               end (exit code 0) after N frames
//   --fixed-step S           every frame advances the timer by exactly S seconds
//   --input FILE             timed touches (see TouchScript.h)
//   --screenshot-at N=FILE   write frame N (counted from 1) as a PNG; repeatable
//   --data DIR               the game's files (the bundle)
//   --documents DIR          the user's map packages
//   --window WxH             the window's client size, exactly
//   --fullscreen             desktop-sized full screen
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
// option, a missing value or a value out of range.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error);
