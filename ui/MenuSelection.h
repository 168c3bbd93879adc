// What the player chose in the menu, handed to the loading dialog: the lists
// of the mounted map package and the chosen scenario (or BVE route) and train
// files. Process-wide and main thread only; never destroyed before the
// process ends. They are defined in RegisterDialogTypes.cpp, among the type
// registrations, because the start-up constructs them at a fixed place of
// its order (see RegisterDialogTypes.h).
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
