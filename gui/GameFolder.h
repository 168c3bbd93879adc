// Where the game's own files lie in the bundle: one folder, searched first
// for the game's files (the names of gui/DialogFiles.h are relative to it),
// which holds the GUI's resource list and the bundled map packages. The one
// home of its name for the shell that recognises a bundle, the start-up that
// searches it and the menu that lists its packages.
#pragma once

namespace GameFolder
{
inline constexpr char kPath[] = "Data/Vision/Samples/Engine/Railux1.2";  // below the bundle's root, '/'-separated
inline constexpr char kMaps[] = "Maps";  // the folder of kPath with the bundled map packages ("<name>.zip")
}
