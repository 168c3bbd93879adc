// The game's dialog classes in the engine's class registry, and the two
// process-wide selection strings. All of it is set up by static
// initialisation before main, in this order: the records "CustomListCtrl"
// and "CustomDialog", the map-package list reader, the two strings, then the
// records of the launch, loading and menu dialogs (and the in-game dialog).
#pragma once

#include "core/String.h"

class CMoxMapInfoParser;

// The map-package list reader of the whole run: the menu loads a package's
// lists into it, the loading dialog asks which kind of list it holds.
extern CMoxMapInfoParser MapInfoParser;

// The chosen scenario (or BVE route) file and the chosen train file: written
// by the menu, read by the loading dialog.
extern String SelectedScenarioFile;
extern String SelectedTrainFile;

// Registers the records once (later calls do nothing). The start-up calls it
// too, which also keeps the linker from dropping the registering file.
void RegisterDialogTypes();
