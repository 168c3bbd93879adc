// The base of the line-based readers (BVE route, train and object files, the
// own map file): reads a file line by line, or in pieces ended by a line feed
// or a delimiter. Lines are cut at 255 characters and end at their first
// carriage return; messages carry the number of line feeds read so far, so
// a reader that reports after reading a line gives line numbers from 1.
#pragma once

#include "parser/CParser.h"

class CSimpleParser : public CParser
{
public:
    static constexpr int kBufferSize = 256;  // 255 characters and the zero

    // Files the message under the path with the current line count.
    void Error(const char* message) override;

    // The next line without its line feed: at most 255 characters, the rest
    // of a longer line read and dropped, the text ending at a carriage
    // return. The empty text at the end of the file. Valid until the next read.
    const char* ReadLine();
    // The same, ended also by the delimiter (neither stored nor counted as a
    // line): "a,b" and a line feed give "a", then "b".
    const char* ReadLine(char delimiter);

    int GetLine() const { return line; }

protected:
    void ResetReading() override { line = 0; }

    int line = 0;                   // line feeds read since Open
    char buffer[kBufferSize] = {};  // the text of the last ReadLine
};
