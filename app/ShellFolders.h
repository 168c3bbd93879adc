// Where the desktop shell finds the game's files: the folder given with
// --data, else the bundle installed beside the executable
// ("<prefix>/bin/railux2" reads "<prefix>/share/railux2"), else the build
// tree's "bundle" folder next to it. A folder is the game's bundle when it
// holds the GUI's resource list, kBundleMarker.
#pragma once

#include <string>

// The file that marks the bundle, relative to its folder.
extern const std::string kBundleMarker;

// The folder of the running executable; empty when unknown.
std::string ExecutableFolder();
// The bundle folder for the --data value (empty: none given).
std::string FindBundleFolder(const std::string& dataOption, const std::string& executableFolder);
// The host's name, for the engine's device name; "localhost" when unknown.
std::string HostName();
