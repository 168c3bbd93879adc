// The native folders of a desktop install, in the places the XDG base
// directory rules give: the writable application data, the user's Documents
// (where user map packages go) and the caches. Only absolute XDG variables
// count; without them the defaults under $HOME apply. Reading the environment
// happens on each call, never before main.
#pragma once

#include <string>

// $XDG_DATA_HOME/railux2, else $HOME/.local/share/railux2.
std::string DefaultAppDataFolder();
// The default application data folder + "/Documents".
std::string DefaultDocumentsFolder();
// $XDG_CACHE_HOME/railux2, else $HOME/.cache/railux2.
std::string DefaultCachesFolder();
