// Zip files written by tests: every entry stored under its name with the
// given bytes, so a test makes its map packages from texts it holds.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Writes (name, content) entries to a new zip file at path, replacing any
// file there. False when the file cannot be made or an entry not added.
bool WriteZipFile(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries);
