#include "core/String.h"

#include "core/Helpers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kEmptyText[1] = {0};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Readers make and drop a block for every piece of every line they cut, so
// each thread keeps some freed blocks for its next texts instead of going
// back to the allocator, which is the larger share of cutting a line.
struct SBlockPool
{
    static constexpr int kKept = 256;
    struct SFree
    {
        SFree* next;
    };
    SFree* head = nullptr;
    int count = 0;
    ~SBlockPool();
};

// Read after the pool's end, when a String outlives the thread's pool (a
// static one destroyed after the main thread's thread-locals); trivially
// destructible, so it stays readable.
thread_local bool t_poolClosed = false;
thread_local SBlockPool t_pool;

SBlockPool::~SBlockPool()
{
    t_poolClosed = true;
    while (head)
    {
        SFree* next = head->next;
        std::free(head);
        head = next;
    }
}

void* TakeBlock(std::size_t size)
{
    if (t_poolClosed || !t_pool.head)
        return std::malloc(size);
    SBlockPool::SFree* block = t_pool.head;
    t_pool.head = block->next;
    --t_pool.count;
    return block;
}

void GiveBlock(void* block)
{
    if (t_poolClosed || t_pool.count >= SBlockPool::kKept)
    {
        std::free(block);
        return;
    }
    SBlockPool::SFree* freed = static_cast<SBlockPool::SFree*>(block);
    freed->next = t_pool.head;
    t_pool.head = freed;
    ++t_pool.count;
}

// A zero-filled block owned by one String.
template <typename Block>
Block* NewBlock()
{
    Block* block = static_cast<Block*>(TakeBlock(sizeof(Block)));
    std::memset(block, 0, sizeof(Block));
    block->refs = 1;
    return block;
}

}  // namespace

String::String(const char* text)
{
    MakeOwnForOverwrite();
    SetText(text ? text : kEmptyText, text ? static_cast<int>(strnlen(text, kMaxLength)) : 0);
}

String::String(const String& other) : block(other.block)
{
    if (block)
        ++block->refs;
}

String::String(const String& source, int from, int to)
{
    AssignMid(source, from, to);
}

String::~String() { Release(); }

String& String::operator=(const String& other)
{
    if (other.block != block)
    {
        Release();
        block = other.block;
        if (block)
            ++block->refs;
    }
    return *this;
}

String& String::operator=(const char* text)
{
    // The text may point into this very block, so copy it out first.
    char copy[kBlockSize];
    const int length = text ? static_cast<int>(strnlen(text, kMaxLength)) : 0;
    if (length > 0)
        std::memcpy(copy, text, length);
    MakeOwnForOverwrite();
    SetText(copy, length);
    return *this;
}

void String::AssignMid(const String& source, int from, int to)
{
    // The text ends at the source's own end: nothing past it is copied. The
    // source may be this very String, so the piece is copied out first.
    const int begin = from > 0 ? from : 0;
    const int length = source.GetLength();
    const int end = to < length ? to : length;
    const int n = end > begin ? end - begin : 0;
    if (source.block != block || !block)  // not its own block: no copy needed first
    {
        MakeOwnForOverwrite();
        SetText(n > 0 ? source.GetBuffer() + begin : kEmptyText, n);
        return;
    }
    char copy[kBlockSize];
    if (n > 0)
        std::memcpy(copy, source.GetBuffer() + begin, n);
    MakeOwnForOverwrite();
    SetText(copy, n);
}

void String::AssignTrimmedMid(const String& source, int from, int to)
{
    const char* text = source.GetBuffer();
    const int length = source.GetLength();
    int begin = from > 0 ? from : 0;
    int end = to < length ? to : length;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    AssignMid(source, begin, end);
}

void String::Keep(int from, int to)
{
    SBlock* own = MakeOwn();
    const int begin = from > 0 ? from : 0;
    const int end = to < kBlockSize ? to : kBlockSize;
    if (begin >= end)
    {
        std::memset(own->text, 0, kBlockSize);
        return;
    }
    std::memmove(own->text, own->text + begin, end - begin);
    std::memset(own->text + (end - begin), 0, kBlockSize - (end - begin));
    own->text[kMaxLength] = 0;
}

void String::Clear()
{
    std::memset(MakeOwnForOverwrite()->text, 0, kBlockSize);
}

void String::Format(const char* format, ...)
{
    // Arguments may point into this very block: format into a buffer first.
    char buffer[kBlockSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    int length = written < 0 ? 0 : written;
    if (length > kMaxLength)
        length = kMaxLength;
    MakeOwnForOverwrite();
    SetText(buffer, length);
}

void String::MakeLower()
{
    SBlock* own = MakeOwn();
    ToLowerText(own->text, own->text);
}

void String::Trim()
{
    const char* text = GetBuffer();
    const int length = GetLength();
    int begin = 0;
    while (begin < length && IsBlank(text[begin]))
        ++begin;
    int end = length;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    Keep(begin, end);
}

const char* String::GetBuffer() const
{
    return block ? block->text : kEmptyText;
}

char* String::GetMutableBuffer()
{
    return MakeOwn()->text;
}

int String::GetLength() const
{
    return block ? static_cast<int>(strnlen(block->text, kMaxLength)) : 0;
}

int String::FindFirstOf(const char* characters) const
{
    if (!block || !characters || !*characters)
        return kNotFoundFirst;
    const int length = GetLength();
    if (!characters[1])  // one character, as most callers ask: one scan
    {
        const void* found = std::memchr(block->text, characters[0], length);
        return found ? static_cast<int>(static_cast<const char*>(found) - block->text) : kNotFoundFirst;
    }
    for (int i = 0; i < length; ++i)
        if (std::strchr(characters, block->text[i]))
            return i;
    return kNotFoundFirst;
}

int String::FindLastOf(const char* characters) const
{
    if (!block || !characters || !*characters)
        return kNotFoundLast;
    const int length = GetLength();
    if (!characters[1])
    {
        const void* found = memrchr(block->text, characters[0], length);
        return found ? static_cast<int>(static_cast<const char*>(found) - block->text) : kNotFoundLast;
    }
    for (int i = length - 1; i >= 0; --i)
        if (std::strchr(characters, block->text[i]))
            return i;
    return kNotFoundLast;
}

bool String::operator==(const String& other) const
{
    return CompareText(GetBuffer(), other.GetBuffer()) == 0;
}

bool String::Equals(const char* text, int exact) const
{
    return exact ? CompareText(GetBuffer(), text) == 0 : CompareTextNoCase(GetBuffer(), text) == 0;
}

bool String::IsNumber() const
{
    const char* text = GetBuffer();
    const int length = GetLength();
    if (length == 0)
        return false;
    const char first = text[0];
    if (!IsDigit(first) && first != '+' && first != '-')
        return false;
    bool digit = IsDigit(first);
    for (int i = 1; i < length; ++i)
    {
        const char c = text[i];
        if (IsDigit(c))
            digit = true;
        else if (!IsBlank(c) && c != '.')
            return false;
    }
    return digit;
}

int String::ToInt() const
{
    return ReadLeadingInt(GetBuffer(), GetLength());
}

float String::ToFloat() const
{
    return ReadLeadingFloat(GetBuffer(), GetLength());
}

namespace {

// The first length characters (at most 255) with a zero after them, in copy,
// for the C library's readers, which read up to a zero.
const char* Terminated(const char* text, int length, char (&copy)[String::kBlockSize])
{
    const int n = length < String::kMaxLength ? length : String::kMaxLength;
    std::memcpy(copy, text, n);
    copy[n] = 0;
    return copy;
}

}  // namespace

float ReadLeadingFloat(const char* text, int length)
{
    // Plain decimal numbers, nearly all that files hold, are read without
    // the locale's machinery; both readers round correctly, so the value is
    // the same. Everything else (blanks first, '+', hexadecimal, inf, nan,
    // out of range, no number) is left to strtod.
    const char* end = text + length;
    const char* digits = text + (length > 0 && *text == '-');
    const bool plain = digits < end && (IsDigit(*digits) || *digits == '.') &&
                       !(digits[0] == '0' && digits + 1 < end && (digits[1] | 0x20) == 'x');
    if (plain)
    {
        double value = 0;
        if (std::from_chars(text, end, value).ec == std::errc())
            return static_cast<float>(value);
    }
    char copy[String::kBlockSize];
    return static_cast<float>(std::strtod(Terminated(text, length, copy), nullptr));
}

int ReadLeadingInt(const char* text, int length)
{
    // strtol instead of atoi: out-of-range text saturates instead of being
    // undefined. A plain integer is read without the locale's machinery.
    const char* end = text + length;
    const char* digits = text + (length > 0 && *text == '-');
    long value = 0;
    if (digits < end && IsDigit(*digits))
    {
        const std::from_chars_result read = std::from_chars(text, end, value);
        if (read.ec == std::errc::result_out_of_range)
            return *text == '-' ? INT_MIN : INT_MAX;
    }
    else
    {
        char copy[String::kBlockSize];
        value = std::strtol(Terminated(text, length, copy), nullptr, 10);
    }
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

String::SBlock* String::MakeOwn()
{
    if (!block)
    {
        block = NewBlock<SBlock>();
    }
    else if (block->refs > 1)
    {
        --block->refs;
        SBlock* own = NewBlock<SBlock>();
        std::memcpy(own->text, block->text, strnlen(block->text, kMaxLength));
        block = own;
    }
    return block;
}

void String::Release()
{
    if (!block)
        return;
    if (block->refs <= 1)
        GiveBlock(block);
    else
        --block->refs;
    block = nullptr;
}

String::SBlock* String::MakeOwnForOverwrite()
{
    if (block && block->refs == 1)
        return block;
    if (block)
        --block->refs;
    block = static_cast<SBlock*>(TakeBlock(sizeof(SBlock)));
    block->refs = 1;
    return block;
}

void String::SetText(const char* text, int length)
{
    if (length > 0)
        std::memcpy(block->text, text, length);
    std::memset(block->text + (length > 0 ? length : 0), 0, kBlockSize - (length > 0 ? length : 0));
}
