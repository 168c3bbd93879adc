// The engine's file manager, Vision::File. Files live in named roots (a native
// folder or a zip archive, ":havok_sdk", ":app_data", ":map_package") and are
// found by relative path through the search paths, the most recently added
// first. Every lookup ignores ASCII case and treats '\' and '/' alike (the
// rules are in VFilePath.h); only ":app_data" is written. Native paths enter
// only through AddFileSystem and SetupRoots. A relative path into the folder
// "GUI" (the game's dialog files, resource list and their images) is never
// found in ":map_package": a map package cannot replace the game's screens.
// Main thread only.
#pragma once

#include "engine/file/VFileStream.h"

#include <memory>
#include <string>
#include <vector>

class VFileRoot;

class VFileAccessManager
{
public:
    // The largest file handed out at all (bytes); callers may ask for less.
    static constexpr size_t kMaxReadSize = 256u << 20;

    VFileAccessManager();
    ~VFileAccessManager();
    VFileAccessManager(const VFileAccessManager&) = delete;
    VFileAccessManager& operator=(const VFileAccessManager&) = delete;

    // Opens a file for reading: a path naming a root (":app_data/Settings.dat")
    // is read there, any other path through the search paths in order. Null
    // when no root has the file, or the path is malformed (see ParseFilePath).
    // The stream holds the whole file, so unmounting its root does not harm it.
    // A file larger than maxSize bytes (or than 256 MB, whatever is given) is
    // treated as absent there; a folder root's file reached through a link
    // that leads out of the folder is absent too.
    IVFileInStream* Open(const char* path, size_t maxSize = kMaxReadSize);
    // Writes a file in ":app_data", making the folders on the way; path is
    // relative or names ":app_data". The file is created or replaced only by
    // the stream's successful Close; until then an old one stays as it was. An
    // existing file whose name differs only in case is the one replaced. Null
    // when the path names another root, is malformed, or no file can be
    // created in its folder.
    IVFileOutStream* Create(const char* path);
    // True when a file or folder of that path is found as Open would look.
    bool Exists(const char* path);
    // True when the first root in Open's order that has a file of that path
    // holds more than size bytes in it: tells a file that Open (path, size)
    // gave no stream for because of its size from a missing one.
    bool IsLargerThan(const char* path, size_t size);
    // The whole file into out, found as Open finds it; false (out unspecified)
    // when Open would give null.
    bool ReadAll(const char* path, std::vector<unsigned char>& out, size_t maxSize = kMaxReadSize);
    // The first count bytes of the file (all of a shorter one), found as Open
    // finds it, whatever its size: no byte past them is read. False (out
    // unspecified) when no root has the file or it cannot be read.
    bool ReadHead(const char* path, std::vector<unsigned char>& out, size_t count);
    // Removes the temporary files that writes of path in ":app_data" (named
    // as for Create) left beside it when their process died before Close;
    // the number removed. A write that reaches Close leaves none either way.
    int RemoveUnfinishedWrites(const char* path);

    // Mounts a native folder, or a zip file, as rootName (no ':' and no
    // separators; case is ignored), replacing a root of that name. False, with
    // nothing changed, for a bad name or when nativePath is neither an
    // existing folder nor a readable zip.
    bool AddFileSystem(const char* rootName, const char* nativePath);
    // Unmounts a root; false when none has that name. Search paths into it stay
    // and find nothing until a root of that name is mounted again.
    bool RemoveFileSystem(const char* rootName);
    // Puts a search path (":root" or ":root/folder") first in the order; one
    // already present moves to the front. The root need not be mounted yet.
    // False for a path without a root or a malformed one.
    bool AddSearchPath(const char* path);
    // Removes a search path, compared after normalising; false when absent.
    bool RemoveSearchPath(const char* path);
    // Unmounts every root and clears the search paths; the folders below stay.
    void Reset();

    // Start-up: Reset, then "havok_sdk" = bundleDir, "app_data" = appDataDir
    // (null or empty = DefaultAppDataFolder; created when first written), and
    // the engine's search paths, so that the order is
    // ":havok_sdk/Data/Vision/Simulation" (when present), ":app_data",
    // ":havok_sdk/Data/Vision/Base" (when present), ":havok_sdk". False when
    // bundleDir is not a folder (app_data and its search path are set anyway).
    bool SetupRoots(const char* bundleDir, const char* appDataDir);
    const std::string& GetBundleDir() const { return bundleFolder; }
    const std::string& GetAppDataDir() const { return appDataFolder; }
    // Documents (user map packages) and Caches: the XDG defaults until set;
    // setting null or the empty text restores the default.
    const std::string& GetDocumentsDir();
    const std::string& GetCachesDir();
    void SetDocumentsDir(const char* folder);
    void SetCachesDir(const char* folder);

private:
    struct MountedRoot
    {
        std::string name;                 // folded, without the ':'
        std::unique_ptr<VFileRoot> root;  // the folder or archive
    };
    struct SearchPath
    {
        std::string root;                // folded root name
        std::vector<std::string> parts;  // the folder inside the root
        std::string text;                // canonical text, for comparisons
    };

    VFileRoot* FindRoot(const std::string& foldedName) const;
    // The writable root for a path that Create takes, with the path's
    // components; null for another root or a malformed path.
    VFileRoot* FindWritable(const char* path, std::vector<std::string>& parts) const;
    // Calls visit(root, parts) for each place the path may be, in lookup order,
    // until it returns true; returns whether one did.
    template <typename Visit>
    bool Lookup(const char* path, Visit visit);
    void Attach(std::string foldedName, std::unique_ptr<VFileRoot> root);

    std::vector<MountedRoot> roots;       // in mounting order
    std::vector<SearchPath> searchPaths;  // most recently added first
    std::string bundleFolder;             // native, as given to SetupRoots
    std::string appDataFolder;            // native, as chosen by SetupRoots
    std::string documentsFolder;          // native; empty = not yet defaulted
    std::string cachesFolder;             // native; empty = not yet defaulted
};

namespace Vision {
extern VFileAccessManager File;  // the one file manager of the process
}
