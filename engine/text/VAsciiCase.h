// ASCII case folding, the one rule every case-insensitive name of the game
// follows (paths, cache keys, reader commands): 'A' to 'Z' become 'a' to 'z',
// every other byte stays, whatever the locale.
#pragma once

#include <string>
#include <string_view>

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = LowerAscii(c);
    return folded;
}
