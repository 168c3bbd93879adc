// One mesh-builder command line, cut as the key-and-values splitter cuts it:
// the name before the first key separator, the values between commas, each
// trimmed of spaces and tabs, empty values at the end dropped. The pieces
// stay ranges of the line: a route's objects hold a million such lines, and
// a text block per piece was most of their reading time.
#pragma once

#include "core/String.h"
#include "engine/text/VAsciiCase.h"

#include <cstdint>

class CBveCommandLine
{
public:
    // keySeparator: ',' for CSV files, ' ' for B3D ones.
    void Parse(const String& line, char keySeparator);

    bool IsNameEmpty() const { return name.begin == name.end; }
    // ASCII case-insensitive, as the command table is matched. Inline: every
    // line is matched against the whole table, and most rows differ at once.
    bool NameIs(const char* command) const
    {
        const char* text = line.GetBuffer() + name.begin;
        const int length = name.end - name.begin;
        if (length == 0 || LowerAscii(text[0]) != LowerAscii(command[0]))
            return false;
        for (int i = 1; i < length; ++i)
            if (!command[i] || LowerAscii(text[i]) != LowerAscii(command[i]))
                return false;
        return command[length] == 0;
    }

    int GetValueCount() const { return count; }
    // The empty text when i is not in 0..count - 1.
    String GetValue(int i) const;
    bool IsValueEmpty(int i) const { return i < 0 || i >= count || values[i].begin == values[i].end; }
    // GetValue(i).ToFloat() and GetValue(i).ToInt(), without making the text.
    float ToFloat(int i) const;
    int ToInt(int i) const;

private:
    struct SRange
    {
        std::int16_t begin = 0, end = 0;  // [begin, end) of the line
    };

    String line;  // shares the caller's block
    SRange name;
    SRange values[String::kBlockSize];  // a line of 255 characters has at most 256 pieces
    int count = 0;
};
