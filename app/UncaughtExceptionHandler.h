// The crash handler: catches SIGABRT, SIGILL, SIGSEGV, SIGFPE and SIGBUS (on
// an alternate signal stack, so a stack overflow of the main thread is
// caught too) and uncaught C++ exceptions, writes a report with the call
// stack to standard output and the system log, shows it in a message box
// when there is a display, runs one emergency shutdown of the engine and
// ends the process with status 255: when the box's button is pressed or 5
// seconds after the box appeared, whichever comes first, and at once after
// the report without a display.
//
// The thread that failed never returns to the code that failed: it writes
// the report with async-signal-safe calls only, wakes the reporting thread
// (made at installation) and stops for good. The main thread's frame loop
// stops at its next HoldFramesWhileReporting, so no engine frame runs while
// the box is up or during the shutdown; a main thread that does not stop
// within 10 seconds is taken as hung, and the process ends after the report
// without box or shutdown.
#pragma once

#include "app/CrashReport.h"

// Installs the handlers and starts the reporting threads; a second call does nothing.
void InstallUncaughtExceptionHandler();
// The emergency shutdown, run once before the exit (null: none).
void SetCrashShutdown(void (*shutdown)());
// Whether the report is also shown in a message box (off until set).
void SetCrashDisplayAvailable(bool available);
// Shows the box and returns when its one button is pressed; the platform's
// message box until replaced (tests replace it). Null restores the platform's.
using CrashMessageBox = bool (*)(const char* title, const char* message, const char* button);
void SetCrashMessageBox(CrashMessageBox show);
// How long the box stands before the process ends, ms: 5000 unless set, as
// its button "Quits after 5 seconds" says; tests shorten it, and the button
// keeps its text. A change while the box stands takes effect within 10 ms;
// values below 0 count as 0. Safe from any thread.
void SetCrashBoxWait(int milliseconds);
// Called by the frame loop before each frame, on the main thread: returns
// at once normally; while a report is in progress it never returns.
void HoldFramesWhileReporting();

namespace UncaughtExceptionHandler
{
constexpr int kMaxLines = CrashReport::kMaxFrames;  // call-stack lines in a report

// The caller's call stack as frames 2 to 11 of the capture (the capture and
// its caller are skipped): at most 10 return addresses, fewer when fewer were
// captured beyond the first two. Returns how many were stored.
// Async-signal-safe once InstallUncaughtExceptionHandler has run.
int Backtrace(void* (&frames)[kMaxLines]);
}
