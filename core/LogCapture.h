// Load messages held back: while a capture is open on a thread, what that
// thread's readers report to LogManager is kept in the capture instead of
// the log, so that a file read ahead on a worker can hand its messages to
// the main thread, which files them where the sequential load would have.
#pragma once

#include <string>
#include <vector>

class LogCapture
{
public:
    // Opens the capture on the calling thread, in place of the one open
    // there (which is open again once this one closes).
    LogCapture();
    // Closes it; what it holds is kept until it is destroyed.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Closes the capture on its thread early; the messages stay.
    void Close();
    // Files every held message in LogManager, in the order reported.
    void Replay() const;

    // The capture open on the calling thread, null when none.
    static LogCapture* Current();
    // Called by LogManager::Add.
    void Add(int line, const char* file, const char* message);

private:
    struct SHeld
    {
        int line;          // as reported
        std::string file;  // as reported
        std::string text;  // as reported
    };
    std::vector<SHeld> held;  // in the order reported
    bool open = true;         // installed on its thread
    LogCapture* previous;     // the capture it replaced on its thread, or null
};
