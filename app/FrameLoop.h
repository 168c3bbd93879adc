// The desktop shell's frame loop: events first, then one engine frame while
// the frame source runs (with the scripted touches due and the screenshot
// of that frame), until the window is closed, the game quits, a stop signal
// comes or the frame count of a scripted run is reached. A headless run
// prints "Final score: N" on the frame a game shows its completion panel.
// Every way out ends the process at once.
#pragma once

class CTouchScript;
class VisAppDelegate;
struct ShellOptions;

[[noreturn]] void RunFrameLoop(VisAppDelegate& delegate, const ShellOptions& options, CTouchScript& script);

// Ends the process at once with code (standard streams flushed): the
// process-wide objects are never destroyed.
[[noreturn]] void EndProcess(int code);
