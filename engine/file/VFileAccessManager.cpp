/*
 * Turns game paths into files in mounted roots. Reads go through Lookup, which parses the path,
 * chooses the roots to ask and stops at the first whose visitor returns true; writes bypass the
 * search order and go through FindWritable to the one writable root. Mounted roots and search
 * paths are separate lists joined only by folded root name, resolved afresh on each lookup, so
 * either may be added, replaced or removed without touching the other. SetupRoots fills both, and
 * there the order of the calls decides which root wins.
 */
#include "engine/file/VFileAccessManager.h"

#include "engine/file/VDiskRoot.h"
#include "engine/file/VFilePath.h"
#include "engine/file/VFolders.h"
#include "engine/file/VZipRoot.h"

#include <algorithm>
#include <filesystem>

namespace Vision {
VFileAccessManager File;
}

namespace {

// These names are compared with text that FoldCase has already folded, and Attach stores them as
// they stand, so they must be written folded; a capital letter here would never match.
const char* const kAppDataRoot = "app_data";   // the one writable root
const char* const kBundleRoot = "havok_sdk";   // the installed game files
const char* const kPackageRoot = "map_package";  // the mounted map package
const char* const kGuiFolder = "gui";            // the game's own screens, folded

// A root name as AddFileSystem takes it: something, without ':' or separators.
bool IsRootName(const char* name)
{
    // A name holding a separator could be mounted but never reached, since a path's root name ends
    // at its first separator. So "map_package" passes and ":map_package" does not.
    if (!name || !name[0])
        return false;
    for (const char* c = name; *c; ++c)
    {
        if (*c == ':' || *c == '/' || *c == '\\')
            return false;
    }
    return true;
}

// Places a relative path below a search folder: {"Data", "Vision"} and {"a.xml"} give {"Data",
// "Vision", "a.xml"}. ParseFilePath has already resolved ".." in both, so the joined path cannot
// climb out of the search folder.
std::vector<std::string> Joined(const std::vector<std::string>& folder, const std::vector<std::string>& parts)
{
    std::vector<std::string> all = folder;
    all.insert(all.end(), parts.begin(), parts.end());
    return all;
}

}  // namespace

// Both are defined here because the header only declares VFileRoot, and destroying the owned roots
// needs the complete type.
VFileAccessManager::VFileAccessManager() = default;
VFileAccessManager::~VFileAccessManager() = default;

// A visitor that returns false means "try the next place", so a file that one root refuses, for
// its size for instance, can still be supplied by a later search path.
template <typename Visit>
bool VFileAccessManager::Lookup(const char* path, Visit visit)
{
    VFilePath parsed;
    if (!ParseFilePath(path, parsed))
        return false;
    if (!parsed.root.empty())
    {
        // A named root is the only one asked; when it is not mounted or lacks the file, the search
        // paths are not tried instead.
        VFileRoot* root = FindRoot(parsed.root);
        return root && visit(*root, parsed.parts);
    }
    if (parsed.parts.empty())
        return false;  // a relative path that names nothing
    // A package carrying "GUI\Game.xml" would replace the game's screens, and
    // a broken one leave them blank: the game's GUI is never looked up there.
    const bool gameGui = FoldCase(parsed.parts.front()) == kGuiFolder;
    for (const SearchPath& searchPath : searchPaths)
    {
        if (gameGui && searchPath.root == kPackageRoot)
            continue;
        VFileRoot* root = FindRoot(searchPath.root);
        // A search path whose root is not mounted is skipped, not treated as an error.
        if (root && visit(*root, Joined(searchPath.parts, parsed.parts)))
            return true;
    }
    return false;
}

bool VFileAccessManager::ReadAll(const char* path, std::vector<unsigned char>& out, size_t maxSize)
{
    return Lookup(path, [&out, maxSize](VFileRoot& root, const std::vector<std::string>& parts) {
        return root.ReadFile(parts, out, maxSize);
    });
}

bool VFileAccessManager::ReadHead(const char* path, std::vector<unsigned char>& out, size_t count)
{
    return Lookup(path, [&out, count](VFileRoot& root, const std::vector<std::string>& parts) {
        return root.ReadHead(parts, out, count);
    });
}

IVFileInStream* VFileAccessManager::Open(const char* path, size_t maxSize)
{
    std::vector<unsigned char> bytes;
    if (!ReadAll(path, bytes, maxSize))
        return nullptr;
    return IVFileInStream::FromBytes(std::move(bytes));
}

bool VFileAccessManager::Exists(const char* path)
{
    return Lookup(path, [](VFileRoot& root, const std::vector<std::string>& parts) { return root.Exists(parts); });
}

// A relative path goes straight to the writable root, so "Settings.dat" and
// ":app_data/Settings.dat" name the same target even when a search path listed earlier holds a
// file of that name.
VFileRoot* VFileAccessManager::FindWritable(const char* path, std::vector<std::string>& parts) const
{
    VFilePath parsed;
    if (!ParseFilePath(path, parsed) || (!parsed.root.empty() && parsed.root != kAppDataRoot))
        return nullptr;
    parts = std::move(parsed.parts);
    return FindRoot(kAppDataRoot);
}

bool VFileAccessManager::IsLargerThan(const char* path, size_t size)
{
    std::uint64_t found = 0;
    // The visitor reports only whether the file exists, and the limit is tested after the lookup.
    // Testing it inside would pass over a small file in the first root and judge a larger one
    // further down.
    return Lookup(path, [&found](VFileRoot& root, const std::vector<std::string>& parts) {
               return root.GetFileSize(parts, found);
           }) &&
           found > size;
}

IVFileOutStream* VFileAccessManager::Create(const char* path)
{
    std::vector<std::string> parts;
    VFileRoot* root = FindWritable(path, parts);
    return root ? root->CreateFile(parts) : nullptr;
}

int VFileAccessManager::RemoveUnfinishedWrites(const char* path)
{
    std::vector<std::string> parts;
    VFileRoot* root = FindWritable(path, parts);
    return root ? root->RemoveUnfinishedWrites(parts) : 0;
}

bool VFileAccessManager::AddFileSystem(const char* rootName, const char* nativePath)
{
    if (!IsRootName(rootName) || !nativePath || !nativePath[0])
        return false;
    std::error_code error;
    std::unique_ptr<VFileRoot> root;
    // With the error code overload a missing or unreadable path does not throw; it counts as no
    // folder and is tried as a zip. Folders mounted this way are read-only.
    if (std::filesystem::is_directory(nativePath, error))
        root = std::make_unique<VDiskRoot>(nativePath, false);
    else
        root = VZipRoot::Mount(nativePath);
    // Leaving before Attach keeps a root already mounted under this name when the new one cannot
    // be opened.
    if (!root)
        return false;
    Attach(FoldCase(rootName), std::move(root));
    return true;
}

bool VFileAccessManager::RemoveFileSystem(const char* rootName)
{
    if (!IsRootName(rootName))
        return false;
    std::string name = FoldCase(rootName);
    return std::erase_if(roots, [&name](const MountedRoot& mounted) { return mounted.name == name; }) != 0;
}

bool VFileAccessManager::AddSearchPath(const char* path)
{
    VFilePath parsed;
    if (!ParseFilePath(path, parsed) || parsed.root.empty())
        return false;
    // Dropping the old entry first keeps a path from being listed twice. The match is on canonical
    // text, so ":HAVOK_SDK\Data" replaces ":havok_sdk/Data".
    RemoveSearchPath(path);
    // The text must be built before the next line moves the components out of parsed.
    std::string text = CanonicalText(parsed);
    searchPaths.insert(searchPaths.begin(), SearchPath{parsed.root, std::move(parsed.parts), std::move(text)});
    return true;
}

bool VFileAccessManager::RemoveSearchPath(const char* path)
{
    VFilePath parsed;
    if (!ParseFilePath(path, parsed))
        return false;
    std::string text = CanonicalText(parsed);
    return std::erase_if(searchPaths, [&text](const SearchPath& entry) { return entry.text == text; }) != 0;
}

void VFileAccessManager::Reset()
{
    roots.clear();
    searchPaths.clear();
}

bool VFileAccessManager::SetupRoots(const char* bundleDir, const char* appDataDir)
{
    Reset();
    bundleFolder = bundleDir ? bundleDir : "";
    appDataFolder = appDataDir && appDataDir[0] ? appDataDir : DefaultAppDataFolder();
    bool bundled = AddFileSystem(kBundleRoot, bundleFolder.c_str());
    // Attached directly because AddFileSystem would make the root read-only and refuse a folder
    // that does not exist yet.
    Attach(kAppDataRoot, std::make_unique<VDiskRoot>(appDataFolder, true));

    // Each addition goes first, so the lowest in the order comes first here.
    if (bundled)
    {
        AddSearchPath(":havok_sdk");
        if (Exists(":havok_sdk/Data/Vision/Base"))
            AddSearchPath(":havok_sdk/Data/Vision/Base");
    }
    // Added between the two, so a relative file here hides one in Base but is itself hidden by one
    // in Simulation.
    AddSearchPath(":app_data");
    if (bundled && Exists(":havok_sdk/Data/Vision/Simulation"))
        AddSearchPath(":havok_sdk/Data/Vision/Simulation");
    return bundled;
}

const std::string& VFileAccessManager::GetDocumentsDir()
{
    if (documentsFolder.empty())
        documentsFolder = DefaultDocumentsFolder();
    return documentsFolder;
}

const std::string& VFileAccessManager::GetCachesDir()
{
    if (cachesFolder.empty())
        cachesFolder = DefaultCachesFolder();
    return cachesFolder;
}

void VFileAccessManager::SetDocumentsDir(const char* folder)
{
    documentsFolder = folder ? folder : "";
}

void VFileAccessManager::SetCachesDir(const char* folder)
{
    cachesFolder = folder ? folder : "";
}

// The pointer is borrowed: it dangles once the root is replaced or unmounted.
VFileRoot* VFileAccessManager::FindRoot(const std::string& foldedName) const
{
    for (const MountedRoot& mounted : roots)
    {
        if (mounted.name == foldedName)
            return mounted.root.get();
    }
    return nullptr;
}

void VFileAccessManager::Attach(std::string foldedName, std::unique_ptr<VFileRoot> root)
{
    for (MountedRoot& mounted : roots)
    {
        if (mounted.name == foldedName)
        {
            // Destroys the previous root and keeps names unique, which FindRoot relies on when it
            // stops at the first match.
            mounted.root = std::move(root);
            return;
        }
    }
    roots.push_back(MountedRoot{std::move(foldedName), std::move(root)});
}
