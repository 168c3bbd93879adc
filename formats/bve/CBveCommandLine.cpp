/*
 * Parse stores the line with offsets into it, and the getters later copy or convert one piece at a
 * time from that stored line, so each new Parse replaces what they return.
 */
#include "formats/bve/CBveCommandLine.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void CBveCommandLine::Parse(const String& text, char keySeparator)
{
    line = text;
    count = 0;
    const char* buffer = line.GetBuffer();
    const int length = line.GetLength();
    // A piece of nothing but blanks shrinks to begin == end, which is what the trailing-value loop
    // tests for.
    const auto trimmed = [buffer](int begin, int end) {
        while (begin < end && IsBlank(buffer[begin]))
            ++begin;
        while (end > begin && IsBlank(buffer[end - 1]))
            --end;
        return SRange{static_cast<std::int16_t>(begin), static_cast<std::int16_t>(end)};
    };
    const void* key = std::memchr(buffer, keySeparator, length);
    const int keyAt = key ? static_cast<int>(static_cast<const char*>(key) - buffer) : length;
    name = trimmed(0, keyAt);
    // Without a separator the whole line is the name and count stays 0.
    if (!key)
        return;
    int start = keyAt + 1;
    while (const void* comma = std::memchr(buffer + start, ',', length - start))
    {
        const int at = static_cast<int>(static_cast<const char*>(comma) - buffer);
        values[count++] = trimmed(start, at);
        start = at + 1;
    }
    // The rest after the last comma counts too: "AddVertex,1,,2,," gives five values, and the loop
    // below leaves three, keeping the inner empty one.
    values[count++] = trimmed(start, length);
    while (count > 0 && values[count - 1].begin == values[count - 1].end)
        --count;
}

String CBveCommandLine::GetValue(int i) const
{
    if (i < 0 || i >= count)
        return String();
    return String(line, values[i].begin, values[i].end);
}

float CBveCommandLine::ToFloat(int i) const
{
    if (i < 0 || i >= count)
        return 0.0f;
    // The piece has no terminator of its own, so its length goes along.
    return ReadLeadingFloat(line.GetBuffer() + values[i].begin, values[i].end - values[i].begin);
}

int CBveCommandLine::ToInt(int i) const
{
    if (i < 0 || i >= count)
        return 0;
    return ReadLeadingInt(line.GetBuffer() + values[i].begin, values[i].end - values[i].begin);
}
