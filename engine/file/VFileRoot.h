// A mounted root of the file manager: a native folder or a zip archive.
// Paths reach a root already split into components (VFilePath); each root
// matches them ignoring ASCII case. Engine-internal.
#pragma once

#include "engine/file/VFileAccessManager.h"

#include <cstdint>
#include <string>
#include <vector>

class IVFileOutStream;

class VFileRoot
{
public:
    // The largest file a root hands out (bytes). A zip entry's size comes from
    // the archive, so a damaged or hostile package must not make us allocate
    // whatever it claims.
    static constexpr size_t kMaxFileSize = VFileAccessManager::kMaxReadSize;

    virtual ~VFileRoot() = default;
    // Reads the whole file into out. False (out unspecified) when there is no
    // such file, it is a folder, it is larger than maxSize (at most
    // kMaxFileSize) or it cannot be read completely.
    virtual bool ReadFile(const std::vector<std::string>& parts, std::vector<unsigned char>& out,
                          size_t maxSize) = 0;
    // Reads the first count bytes of the file into out (all of a shorter
    // one), never more whatever the file's size. False (out unspecified) when
    // there is no such file, it is a folder or it cannot be read.
    virtual bool ReadHead(const std::vector<std::string>& parts, std::vector<unsigned char>& out,
                          size_t count) = 0;
    // The size of the file in bytes (a zip entry's as the archive declares
    // it); false when there is no such file or it is a folder.
    virtual bool GetFileSize(const std::vector<std::string>& parts, std::uint64_t& size) = 0;
    // True when a file or folder of that name exists. No components name the
    // root itself: always there for a zip, for a folder only once it exists.
    virtual bool Exists(const std::vector<std::string>& parts) = 0;
    // A stream that creates or replaces the file on its Close, making its
    // folders now; null when the root is not writable or the file cannot be
    // created.
    virtual IVFileOutStream* CreateFile(const std::vector<std::string>& parts)
    {
        (void)parts;
        return nullptr;
    }
    // Removes the temporary files beside the file that writes of it left
    // when their process died before Close (see VTemporaryName.h); the
    // number removed, 0 for a root that is not writable.
    virtual int RemoveUnfinishedWrites(const std::vector<std::string>& parts)
    {
        (void)parts;
        return 0;
    }
};
