// Stop signals (SIGINT, SIGTERM) end the game within half a second,
// whatever the main thread is doing. The frame loop asks at every turn and
// ends the game in order: the application's de-initialisation, then the
// process ends by that signal. A main thread busy elsewhere (a load inside a
// dialog's tick, a long frame, the start-up) is waited for kGraceMs at most:
// a thread of this handler then ends the process by the signal itself.
// A stop signal that the process inherited as ignored stays ignored (a game
// started in the background by a shell goes on through Ctrl-C), and the
// platform's own handlers (SDL's, which only queue a quit event) never take
// these signals over.
#pragma once

namespace StopSignals
{
constexpr int kGraceMs = 300;  // ms the main thread has to end the game itself

// Installs the handlers and starts the thread that ends a game whose main
// thread does not; a second call does nothing.
void Install();
// The stop signal received (SIGINT or SIGTERM), or 0 while none came.
int Received();
// Ends the process as the signal's default action does: killed by it.
[[noreturn]] void EndProcessBy(int signal);
}
