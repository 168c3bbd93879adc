// Loads a start scene: our own small text file that sets the world's clear
// colour and fog. One "key values" statement per line, '#' starts a comment:
//   clear_color r g b    background, 0 to 1 each
//   fog_enabled 0|1      fog drawn or not
//   fog_color r g b      fog colour, 0 to 1 each
//   fog_start m          fog begins, m from the eye
//   fog_end m            only fog from here, m from the eye
// A bad line is reported to the engine log and skipped; the rest is used.
#pragma once

#include <string>

class VSceneLoader
{
public:
    // Reads the file through VisFileReader, applies it and marks the world
    // initialised. Returns false when the file cannot be read; the world is
    // still initialised then, with the built-in clear colour and fog, so a
    // later DeInitWorld frees whatever is made meanwhile. flags are unused.
    bool LoadScene(const char* path, int flags);
    // Applies a scene text (the work of LoadScene after reading).
    void LoadSceneFromText(const std::string& text, const char* name);
    // Advances the load; returns true once it is finished (at once: loads
    // are synchronous).
    bool Tick() { return finished; }
    bool IsFinished() const { return finished; }

private:
    bool finished = false;  // the last LoadScene is complete
};
