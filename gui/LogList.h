// The load-message log shown in a list control, as the in-game display's
// error panel lists it: each file with problems, followed by its messages.
// The log itself stays below the layers that read files and knows no GUI.
#pragma once

class LogManager;
class VListControl;

// Appends one item per file of the log, then one per message of that file
// (" - Line %d : %s", or " - %s" without a line) scaled to 0.85 of the list's
// text scale. The list is not emptied first; an empty log adds nothing.
void FillLogList(VListControl& list, const LogManager& log);
