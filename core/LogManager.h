// The load-message log: every problem the data-file readers report, grouped
// by file in the order of each file's first report, for the in-game display's
// error panel. One process-wide instance; resets of the game empty it.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class LogManager
{
public:
    struct SMessage
    {
        int line = 0;  // the reader's line counter at the report; 0 = no line
        String text;   // at most 255 characters
    };

    struct SFileMessage
    {
        String file;              // the name as first reported
        Array<SMessage> messages; // in the order of reporting
    };

    static LogManager& Instance();

    // Files the message under the file whose name equals this one ignoring
    // ASCII case; a new file entry is appended when there is none. While a
    // LogCapture is open on the calling thread, the message goes there.
    void Add(int line, const char* file, const char* message);
    void Clear();
    // Number of files with messages; 0 means the last load had no problems.
    int GetFileCount() const { return files.GetCount(); }
    const SFileMessage& GetFile(int i) const { return files[i]; }

    virtual ~LogManager();

private:
    Array<SFileMessage> files;
};
