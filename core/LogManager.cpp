/*
 * Stores reports in per-file entries found by linear search, after offering each report to the
 * calling thread's open capture.
 */
#include "core/LogManager.h"

#include "core/LogCapture.h"

LogManager& LogManager::Instance()
{
    static LogManager instance;
    return instance;
}

LogManager::~LogManager() = default;

void LogManager::Add(int line, const char* file, const char* message)
{
    // Returning here keeps a capturing worker away from files, which has no lock.
    if (LogCapture* capture = LogCapture::Current())
    {
        capture->Add(line, file, message);
        return;
    }
    SFileMessage* entry = nullptr;
    for (SFileMessage& candidate : files)
        if (candidate.file.Equals(file, 0))
        {
            entry = &candidate;
            break;
        }
    if (!entry)
    {
        SFileMessage added;
        added.file = file;
        // The pointer leads into the array's block, so it holds only until files next grows.
        entry = &files.PushBack(added);
    }
    SMessage text;
    text.line = line;
    text.text = message;
    entry->messages.PushBack(text);
}

void LogManager::Clear()
{
    files.Release();
}
