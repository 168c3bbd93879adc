/*
 * Splits game path text into a root name and components, and joins them back into folded text for
 * comparing. ParseFilePath takes the optional root first, then reads the components in one pass,
 * resolving ".." as it goes. CanonicalText builds on FoldedKey and puts the root in front.
 */
#include "engine/file/VFilePath.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

}  // namespace

bool ParseFilePath(const char* text, VFilePath& path)
{
    path = VFilePath();
    if (!text)
        return false;
    std::string_view rest(text);
    if (!rest.empty() && rest.front() == ':')
    {
        size_t end = 1;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        path.root = FoldCase(rest.substr(1, end - 1));
        if (path.root.empty() || path.root.find(':') != std::string::npos)
            return false;
        rest.remove_prefix(end);
    }
    size_t i = 0;
    while (i < rest.size())
    {
        size_t end = i;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string_view part = rest.substr(i, end - i);
        // Steps over the separator; after the last component this is one past the end, which ends
        // the loop.
        i = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part.find(':') != std::string_view::npos)
            return false;
        if (part == "..")
        {
            // "a/../b" leaves just "b", while "a/../../b" fails at its second "..".
            if (path.parts.empty())
                return false;
            path.parts.pop_back();
            continue;
        }
        path.parts.emplace_back(part);
    }
    return true;
}

std::string FoldedKey(const std::vector<std::string>& parts)
{
    std::string key;
    for (const std::string& part : parts)
    {
        if (!key.empty())
            key += '/';
        key += FoldCase(part);
    }
    return key;
}

std::string CanonicalText(const VFilePath& path)
{
    std::string key = FoldedKey(path.parts);
    if (path.root.empty())
        return key;
    return ":" + path.root + (key.empty() ? "" : "/") + key;
}
