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
    while (!IsEOF())
    {
        const char c = ReadChar();
        if (c == '\n')
        {
            ++line;
            break;
        }
        if (c == delimiter)
            break;
        // A carriage return keeps its zero, ending the text there.
        if (i < kBufferSize - 1 && c != '\r')
            buffer[i] = c;
        if (i < kBufferSize)
            ++i;
    }
    return buffer;
}
