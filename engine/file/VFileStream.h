// The file manager's streams. An input stream holds the whole file in memory
// (game files are small, and a zip entry can then seek both ways); an output
// stream writes a temporary file beside its target and puts it in the
// target's place only on a successful Close, so a failed or interrupted write
// never harms the file it replaces. Where the file system allows it the
// temporary file has no name until Close, so a process killed while writing
// leaves nothing behind; elsewhere it is named after the target with six
// letters or digits appended. Both are heap objects that their user releases
// with Close. Main thread only.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

class IVFileInStream
{
public:
    // A stream over the given bytes; the file manager's streams are made so,
    // and tests may feed a reader bytes without a file.
    static IVFileInStream* FromBytes(std::vector<unsigned char> bytes);

    // Copies up to size bytes from the position on and moves past them.
    // Returns the number copied: 0 at or past the end, for size <= 0 or for a
    // null buffer. Every call with size > 0 sets the end-of-file flag when it
    // leaves the position at or past the size, so a read that stops exactly at
    // the end already sets it and the next read is never needed to find out.
    int Read(void* buffer, int size);
    // Moves to offset from the start (whence 0), the position (1) or the end
    // (2); negative offsets are allowed and the result is clamped to
    // [0, size]. Clears the end-of-file flag. Returns false when the target had
    // to be clamped, or for an unknown whence (then nothing moves).
    bool SetPos(long offset, int whence);
    long GetPos() const { return position; }
    long GetSize() const { return static_cast<long>(bytes.size()); }
    // True once a read has left the position at or past the size (see Read);
    // false before the first read and after SetPos.
    bool IsEOF() const { return endOfFile; }
    // Releases the stream; the pointer is invalid afterwards.
    void Close();

private:
    explicit IVFileInStream(std::vector<unsigned char> content);
    ~IVFileInStream() = default;

    std::vector<unsigned char> bytes;  // the whole file
    long position = 0;                 // bytes from the start, 0..size
    bool endOfFile = false;            // the flag IsEOF reports
};

class IVFileOutStream
{
public:
    // Writes size bytes; returns the number written (0 for size <= 0, a null
    // buffer or a write error). A short write fails the stream.
    int Write(const void* buffer, int size);
    // Flushes the bytes to disk, names the file (when it has no name yet),
    // closes it and renames it over the target, then releases the stream; the
    // pointer is invalid afterwards. False, the target left as it was and the
    // temporary file removed, when any write, the flush, the naming, the
    // close or the rename failed.
    bool Close();

private:
    friend class VDiskRoot;
    // temporary is the temporary file's name, or empty for a file that has
    // none yet (opened with O_TMPFILE in the target's folder).
    IVFileOutStream(std::FILE* opened, std::filesystem::path temporary, std::filesystem::path target,
                    std::shared_ptr<bool> folderChanged)
        : file(opened), temporaryPath(std::move(temporary)), targetPath(std::move(target)),
          changed(std::move(folderChanged))
    {
    }
    ~IVFileOutStream() = default;
    // Links the unnamed file in beside the target under a free temporary
    // name, which becomes temporaryPath; false when that fails.
    bool NameTemporaryFile();

    std::FILE* file;                       // owned, open for writing the temporary file
    std::filesystem::path temporaryPath;   // where the bytes go until Close; empty while unnamed
    std::filesystem::path targetPath;      // the file Close replaces
    std::shared_ptr<bool> changed;         // set once the target is in place (its root's listings are stale)
    bool failed = false;                   // a write came up short
};
