#include "parser/CParser.h"

#include "core/LogManager.h"
#include "engine/file/VFileAccessManager.h"

#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Bytes that follow a UTF-8 lead byte: 0xC0-0xDF one, 0xE0-0xEF two,
// 0xF0-0xFF three; any other first byte starts no multi-byte character.
int FollowingBytes(unsigned char lead)
{
    if (lead >= 0xF0)
        return 3;
    if (lead >= 0xE0)
        return 2;
    if (lead >= 0xC0)
        return 1;
    return 0;
}

}  // namespace

CParser::CParser() = default;

CParser::~CParser()
{
    // Not the virtual Close: a derived part is already gone here.
    CParser::Close();
}

bool CParser::Open(const char* requestedPath)
{
    Begin(requestedPath);
    if (Attach(Vision::File.Open(path.GetBuffer(), kMaxFileSize)))
        return true;
    tooLarge = Vision::File.IsLargerThan(path.GetBuffer(), kMaxFileSize);
    return false;
}

bool CParser::OpenStream(const char* requestedPath, IVFileInStream* opened)
{
    Begin(requestedPath);
    return Attach(opened);
}

void CParser::Begin(const char* requestedPath)
{
    ResetReading();
    tooLarge = false;
    path = requestedPath;
    path.MakeLower();
    const int separator = path.FindLastOf("\\/");
    directory.AssignMid(path, 0, separator);
    Close();
}

bool CParser::Attach(IVFileInStream* opened)
{
    stream = opened;
    if (!stream)
        return false;
    if (!chunk)
        chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunkSize);
    NextChunk();
    if (filled == 0)
    {
        // An empty file: the probe of the first byte found nothing, so there
        // is nothing to step back over.
        endOfFile = true;
        return true;
    }
    // The first byte stays unread unless it leads a multi-byte character;
    // then it and its following bytes go (no further than the end).
    const int following = FollowingBytes(chunk[0]);
    if (following > 0)
        Skip(1 + following);
    endOfFile = false;
    return true;
}

void CParser::Close()
{
    if (stream)
        stream->Close();
    stream = nullptr;
    cursor = 0;
    filled = 0;
    endOfFile = false;
}

void CParser::Error(const char* message)
{
    LogManager::Instance().Add(0, path.GetBuffer(), message);
}

int CParser::Read(void* buffer, int n)
{
    if (!stream || !buffer || n <= 0)
        return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < n && cursor < filled)
    {
        const int left = filled - cursor;
        const int take = n - done < left ? n - done : left;
        std::memcpy(out + done, chunk.get() + cursor, static_cast<size_t>(take));
        cursor += take;
        done += take;
        if (cursor >= filled)
            NextChunk();
    }
    endOfFile = cursor >= filled;
    return done;
}

void CParser::NextChunk()
{
    cursor = 0;
    filled = stream ? stream->Read(chunk.get(), kChunkSize) : 0;
    if (filled < 0)
        filled = 0;
}

void CParser::Skip(int n)
{
    while (n > 0 && cursor < filled)
    {
        const int left = filled - cursor;
        const int step = n < left ? n : left;
        cursor += step;
        n -= step;
        if (cursor >= filled)
            NextChunk();
    }
}

void CParser::TruncateDirectoryAt(const char* name)
{
    const int length = directory.GetLength();
    int componentStart = 0;
    int lastSeparator = -1;
    for (int i = 0; i < length; ++i)
    {
        if (!IsSeparator(directory[i]))
            continue;
        const String component(directory, componentStart, i);
        if (name && component.Equals(name, 0))
        {
            const String kept(directory, 0, componentStart - 1);
            directory = kept;
            return;
        }
        lastSeparator = i;
        componentStart = i + 1;
    }
    const String kept(directory, 0, lastSeparator);
    directory = kept;
}
