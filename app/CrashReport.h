// One crash report: the reason, the signal number (0 for an exception) and
// the call stack's return addresses. SetSignal, SetReason and WriteTo are
// async-signal-safe (no allocation, no locks); the Format operations
// allocate and are for the reporting thread.
//
// The text, "--- FATAL ERROR: <reason>\n<user info>", where the user info is
//   UncaughtExceptionHandlerSignalKey = <number>      (signals only)
//   UncaughtExceptionHandlerAddressesKey =
//   <one line per call-stack frame>
#pragma once

#include <string>

struct CrashReport
{
    static constexpr int kMaxFrames = 10;  // call-stack lines shown

    // reason = "Signal: " + text.
    void SetSignal(int number, const char* text);
    // reason = text, cut to the buffer; no signal.
    void SetReason(const char* text);
    // The whole text to a file descriptor.
    void WriteTo(int fd) const;
    // The whole text, with symbolised call-stack lines.
    std::string FormatText() const;
    // The message box's text: "<reason>\nCallstack:\n<user info>".
    std::string FormatBoxMessage() const;

    char reason[512] = {};          // why the process ends
    int signal = 0;                 // the signal's number; 0 for an exception
    void* frames[kMaxFrames] = {};  // return addresses, innermost first
    int frameCount = 0;             // of frames, 0..kMaxFrames

private:
    std::string FormatUserInfo() const;
};
