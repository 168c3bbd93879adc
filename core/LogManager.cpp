#include "core/LogManager.h"

LogManager& LogManager::Instance()
{
    static LogManager instance;
    return instance;
}

LogManager::~LogManager() = default;

void LogManager::Add(int line, const char* file, const char* message)
{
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
