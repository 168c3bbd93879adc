// A throw-away installation of the game for tests that play it through its
// dialogs: a copy of the built bundle's engine data whose "Maps" folder is
// the test's own (empty until the test puts packages there), fresh
// application-data and Documents folders, and the game's start on them.
// Everything lives under one temporary folder, removed with the object.
#pragma once

#include <filesystem>

class VDialog;

class TestBundle
{
public:
    TestBundle() = default;
    ~TestBundle();
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    // Makes the folders under a new temporary folder whose name begins with
    // prefix. False when the bundle is not built (the caller skips) or a
    // folder cannot be made.
    bool MakeBundle(const char* prefix);
    // Mounts the folders as the game's roots, sets the screen size and
    // resets the game as at start-up, which opens the launch dialog. False
    // when a root or the search path cannot be set, or the reset's GUI does
    // not start.
    bool MountBundle(int width, int height) const;

    std::filesystem::path BundleMaps() const { return bundle / kEngineData / "Maps"; }
    const std::filesystem::path& Documents() const { return documents; }

    static constexpr const char* kEngineData = "Data/Vision/Samples/Engine/Railux1.2";

    std::filesystem::path root;       // everything of the test
    std::filesystem::path bundle;     // the test's bundle
    std::filesystem::path appData;    // ":app_data"
    std::filesystem::path documents;  // the user's map packages
};

// The dialog on top of the GUI, or null when none is open.
VDialog* TopDialog();
