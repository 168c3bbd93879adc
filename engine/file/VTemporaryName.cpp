/*
 * Makes random suffixes for temporary names and recognises names that carry one; both directions
 * share one length and one character set, so they stay in step.
 */
#include "engine/file/VTemporaryName.h"

#include "engine/text/VAsciiCase.h"

#include <random>

namespace {

constexpr std::size_t kSuffixLength = 6;  // characters after the '.'
constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsSuffixCharacter(char c)
{
    return kSuffixCharacters.find(c) != std::string_view::npos;
}

}  // namespace

std::string TemporarySuffix()
{
    // Seeded at each thread's first call; sharing no generator, the threads need no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix)
        c = kSuffixCharacters[pick(random)];
    return suffix;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target)
{
    // For the target "a.txt" a name must have 5 + 1 + 6 = 12 characters. Testing the length first
    // keeps name[target.size()] in range.
    if (target.empty() || name.size() != target.size() + 1 + kSuffixLength || name[target.size()] != '.' ||
        FoldCase(name.substr(0, target.size())) != FoldCase(target))
        return false;
    for (char c : name.substr(target.size() + 1))
        if (!IsSuffixCharacter(c))
            return false;
    return true;
}
