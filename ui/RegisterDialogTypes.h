// The game's dialog classes in the engine's class registry. Static
// initialisation before main sets it up in this order: the records
// "CustomListCtrl" and "CustomDialog", the map-package list reader and the
// two selection strings of MenuSelection.h, then the records of the launch,
// loading and menu dialogs (and the in-game dialog). The objects between the
// records are defined in the same file as the registrations, since only
// within one file is the order of static initialisation fixed.
#pragma once

// Registers the records once (later calls do nothing). The start-up calls it
// too, which also keeps the linker from dropping the registering file.
void RegisterDialogTypes();
