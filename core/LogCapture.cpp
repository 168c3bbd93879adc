/*
 * Links each thread's open captures through previous, newest first, so LogManager::Add can divert
 * messages to the newest.
 */
#include "core/LogCapture.h"

#include "core/LogManager.h"

namespace {

thread_local LogCapture* t_current = nullptr;  // the capture open on this thread

}  // namespace

LogCapture::LogCapture() : previous(t_current) { t_current = this; }

LogCapture::~LogCapture() { Close(); }

void LogCapture::Close()
{
    if (open && t_current == this)
        t_current = previous;
    open = false;
}

LogCapture* LogCapture::Current() { return t_current; }

void LogCapture::Add(int line, const char* file, const char* message)
{
    held.push_back({line, file ? file : "", message ? message : ""});
}

void LogCapture::Replay() const
{
    // Close this capture first on its own thread: while current, it would receive these messages
    // itself, growing held mid-loop.
    for (const SHeld& message : held)
        LogManager::Instance().Add(message.line, message.file.c_str(), message.text.c_str());
}
