#include "engine/file/VFolders.h"

#include <cstdlib>

namespace {

// The XDG variable when it holds an absolute path, else $HOME + fallback; the
// current folder stands in for an unset HOME, so a bare environment still
// gives a usable folder.
std::string BaseFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + fallback;
}

}  // namespace

std::string DefaultAppDataFolder()
{
    return BaseFolder("XDG_DATA_HOME", "/.local/share") + "/railux2";
}

std::string DefaultDocumentsFolder()
{
    return DefaultAppDataFolder() + "/Documents";
}

std::string DefaultCachesFolder()
{
    return BaseFolder("XDG_CACHE_HOME", "/.cache") + "/railux2";
}
