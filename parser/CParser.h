// The base of every data-file reader: opens a file through the engine's file
// manager (skipping a multi-byte UTF-8 character that stands first, such as a
// byte-order mark), remembers its lower-cased path and folder, and files
// problems in the load-message log. The stream is read through a 64 KiB chunk
// so that byte-at-a-time readers stay fast; a read at the end yields 0 bytes,
// and a single byte read there is 0.
#pragma once

#include "core/String.h"

#include <cstring>
#include <memory>

class IVFileInStream;

class CParser
{
public:
    // The largest file a reader opens (bytes). Real text and object files stay
    // far below; a larger one is treated as absent rather than read and parsed
    // for seconds into hundreds of megabytes.
    static constexpr size_t kMaxFileSize = 16u << 20;

    CParser();
    virtual ~CParser();
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Sets the path (lower-cased) and the folder, closes an open file, opens
    // the path through the search paths and skips a leading multi-byte UTF-8
    // character. False, reporting nothing, when the file cannot be opened or
    // is larger than kMaxFileSize; the path and the folder stay set either way.
    virtual bool Open(const char* path);
    // What a reader reports when Open or OpenStream gave false: "File is too
    // large." when the file is there but over kMaxFileSize, else "File does
    // not exist.".
    const char* GetOpenFailure() const { return tooLarge ? "File is too large." : "File does not exist."; }
    // The same steps on a stream the caller already has (tests, in-memory
    // data); takes ownership. False when stream is null.
    bool OpenStream(const char* path, IVFileInStream* stream);
    // Closes and releases the stream, if any.
    virtual void Close();
    // Files the message under the path with no line number.
    virtual void Error(const char* message);

    // Up to n bytes into buffer; the number read, 0 at the end, without an
    // open file, for n <= 0 or a null buffer.
    int Read(void* buffer, int n);
    // True once a read has reached the end of the file (also without an open
    // file); a skip of the leading character clears it, as a seek does.
    bool IsEOF() const { return !stream || endOfFile; }

    const char* GetPath() const { return path.GetBuffer(); }
    // The path before its last '\' or '/'; empty when it has neither.
    const char* GetDirectory() const { return directory.GetBuffer(); }
    // Cuts the folder before the first component (one followed by a
    // separator) that equals name ignoring ASCII case: maps\line\railway\route
    // with "Railway" becomes maps\line. Without such a component, the last
    // component goes; the folder becomes empty when it has no separator.
    void TruncateDirectoryAt(const char* name);

protected:
    // Runs first in Open and OpenStream, so that derived readers reset their
    // own state for the next file.
    virtual void ResetReading() {}

    // Reads one byte; 0 when there is none left (the end-of-file flag is set
    // by the read that takes the last byte).
    char ReadChar()
    {
        if (cursor >= filled)
        {
            endOfFile = true;
            return 0;
        }
        const char c = static_cast<char>(chunk[cursor++]);
        if (cursor >= filled)
        {
            NextChunk();
            endOfFile = filled == 0;
        }
        return c;
    }

    // Takes the bytes up to the next line feed or stop byte (which is taken
    // too) as ReadChar would one at a time, handing each run of them within
    // a chunk to take(bytes, n). Returns the byte that ended the line, or -1
    // when the file ended first; the end-of-file flag is set as ReadChar
    // sets it.
    template <typename Take>
    int ReadUntil(char stop, Take take)
    {
        while (!IsEOF())
        {
            if (cursor >= filled)
            {
                endOfFile = true;
                return -1;
            }
            const unsigned char* begin = chunk.get() + cursor;
            const int left = filled - cursor;
            int n = left;
            if (const void* found = std::memchr(begin, '\n', left))
                n = static_cast<int>(static_cast<const unsigned char*>(found) - begin);
            if (stop != '\n')
                if (const void* found = std::memchr(begin, stop, n))
                    n = static_cast<int>(static_cast<const unsigned char*>(found) - begin);
            take(reinterpret_cast<const char*>(begin), n);
            const int ended = n < left ? begin[n] : -1;
            cursor += n < left ? n + 1 : n;
            if (cursor >= filled)
            {
                NextChunk();
                endOfFile = filled == 0;
            }
            if (ended >= 0)
                return ended;
        }
        return -1;
    }

    String path;       // as opened, lower-cased; kept after Close and a failed open
    String directory;  // path before its last separator

private:
    static constexpr int kChunkSize = 64 * 1024;  // bytes fetched from the stream at once

    // The steps before the lookup: reset, path and folder, close.
    void Begin(const char* requestedPath);
    // Takes the stream and skips a leading multi-byte character; false for null.
    bool Attach(IVFileInStream* opened);
    // Fetches the next chunk; the chunk is empty only at the end of the file.
    void NextChunk();
    // Moves n bytes on, never past the end.
    void Skip(int n);

    IVFileInStream* stream = nullptr;        // owned; null while no file is open
    std::unique_ptr<unsigned char[]> chunk;  // kChunkSize bytes, made at the first open
    int cursor = 0;                          // next unread byte of the chunk
    int filled = 0;                          // bytes in the chunk; 0 at the end
    bool endOfFile = false;                  // a read has reached the end
    bool tooLarge = false;                   // the last open found the file over kMaxFileSize
};
