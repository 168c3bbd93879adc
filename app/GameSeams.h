// The calls that run down the layers: the lower layers (the scene, the GUI
// manager) read things owned above them through installable sources, and the
// start-up installs the game's own here, before anything is loaded.
#pragma once

// Installs all of them: the object readers by extension, the view distance
// the scene reads, and the language file reader, the language and the
// player's handle positions the GUI manager reads.
void InstallGameSeams();
// Puts the game's own object readers back in place of any installed ones.
void RestoreGameObjectReaders();
