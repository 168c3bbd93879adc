#include "parser/CSimpleParser.h"

#include "core/LogManager.h"

#include <cstring>

void CSimpleParser::Error(const char* message)
{
    LogManager::Instance().Add(line, path.GetBuffer(), message);
}

const char* CSimpleParser::ReadLine()
{
    // The line feed test comes first, so a line feed as delimiter changes nothing.
    return ReadLine('\n');
}

const char* CSimpleParser::ReadLine(char delimiter)
{
    std::memset(buffer, 0, sizeof buffer);
    int i = 0;
    const int ended = ReadUntil(delimiter, [this, &i](const char* bytes, int n) {
        // Up to 255 characters are kept; a carriage return keeps its zero,
        // ending the text there.
        const int room = kBufferSize - 1 - i;
        const int kept = n < room ? n : (room > 0 ? room : 0);
        for (int k = 0; k < kept; ++k)
            buffer[i + k] = bytes[k] == '\r' ? 0 : bytes[k];
        i = i + n < kBufferSize ? i + n : kBufferSize;
    });
    // The line feed test comes first, so a line feed as delimiter counts the line.
    if (ended == '\n')
        ++line;
    return buffer;
}
