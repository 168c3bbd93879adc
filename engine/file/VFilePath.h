// The one home of the file system's path rules. A game path is split into an
// optional root name (":app_data/...") and its components; '\' and '/' are
// alike, empty and "." components vanish, ".." removes the previous one.
// Names keep their case here; every comparison goes through FoldCase, which
// folds ASCII letters only, because the game lower-cases its paths and the
// content on disk and in zips is mixed-case.
#pragma once

#include "engine/text/VAsciiCase.h"

#include <string>
#include <string_view>
#include <vector>

struct VFilePath
{
    std::string root;                // folded root name without the ':'; empty for a relative path
    std::vector<std::string> parts;  // the components, in their given case
};

// Parses a game path into path. A leading ':' names a root up to the first
// separator. Returns false (path unspecified) for a null text, an empty root
// name, a ".." above the start, or a ':' anywhere else (a drive-like prefix).
// Leading separators are dropped like doubled ones, so a native absolute path
// is only ever looked up inside the mounted roots.
bool ParseFilePath(const char* text, VFilePath& path);

// The folded components joined with '/' ("data/vision"); empty for none.
std::string FoldedKey(const std::vector<std::string>& parts);

// The canonical folded text of a path: ":root/a/b", ":root", or "a/b".
std::string CanonicalText(const VFilePath& path);
