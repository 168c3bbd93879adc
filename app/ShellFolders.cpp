/*
 * Works out the game's folders and the host's name from the running system, with a fallback value
 * where a lookup fails.
 */
#include "app/ShellFolders.h"

#include "engine/file/VFilePath.h"
#include "gui/DialogFiles.h"
#include "gui/GameFolder.h"

#include <unistd.h>

#include <climits>
#include <sys/stat.h>

namespace
{
bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The GUI's resource list in the game's folder, '/'-separated for the native
// file system.
std::string ResourceListPath()
{
    std::string path = GameFolder::kPath;
    VFilePath resourceList;
    ParseFilePath(DialogFile::kSystem, resourceList);
    for (const std::string& part : resourceList.parts)
        path += "/" + part;
    return path;
}
}

// Built during static initialisation, so static initialisers in other source files cannot count on
// it being filled yet.
const std::string kBundleMarker = ResourceListPath();

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string executable(path, static_cast<std::size_t>(length));
    const std::size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

std::string FindBundleFolder(const std::string& dataOption, const std::string& executableFolder)
{
    // A folder given by the user is returned without looking for the marker in it.
    if (!dataOption.empty())
        return dataOption;
    const std::string installed = executableFolder + "/../share/railux2";
    const std::string buildTree = executableFolder + "/bundle";
    for (const std::string& candidate : {installed, buildTree})
        if (IsFile(candidate + "/" + kBundleMarker))
            return candidate;
    // With the marker in neither place the installed path is still the answer, so the result may
    // name a folder that does not exist.
    return installed;
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}
