/*
 * Turns one failure into text along two paths that share the same fields. SetSignal or SetReason
 * fills reason and signal, the caller fills frames and frameCount, and then either WriteTo sends
 * the parts through write from fixed buffers or the Format methods build strings. Both paths spell
 * out the layout separately, so a change to one needs the same change in the other.
 */
#include "app/CrashReport.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{
const char kHeader[] = "--- FATAL ERROR: ";
const char kSignalKey[] = "UncaughtExceptionHandlerSignalKey = ";
const char kAddressesKey[] = "UncaughtExceptionHandlerAddressesKey =\n";

// Appends text to the buffer, keeping its terminating zero.
void Append(char* buffer, std::size_t size, const char* text)
{
    std::size_t length = std::strlen(buffer);
    // One byte stays reserved for the zero: a 512-byte reason holds at most 511 characters and the
    // rest is cut.
    while (*text != '\0' && length + 1 < size)
        buffer[length++] = *text++;
    buffer[length] = '\0';
}

void WriteAll(int fd, const char* text, std::size_t length)
{
    while (length > 0)
    {
        // write may take fewer bytes than asked, so the loop goes on with the remainder; an error
        // or a zero return drops the rest.
        const ssize_t written = write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text)
{
    WriteAll(fd, text, std::strlen(text));
}

// Decimal digits of value into out (at least 12 bytes); async-signal-safe.
void FormatNumber(int value, char* out)
{
    char digits[12];
    int count = 0;
    // Negating as unsigned keeps INT_MIN from overflowing; its sign, ten digits and zero just fill
    // 12 bytes.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do
    {
        // Digits come out lowest first: 15 is stored as '5', '1' and copied out backwards below.
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    if (value < 0)
        out[length++] = '-';
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
}
}  // namespace

void CrashReport::SetSignal(int number, const char* text)
{
    signal = number;
    reason[0] = '\0';
    Append(reason, sizeof(reason), "Signal: ");
    Append(reason, sizeof(reason), text != nullptr ? text : "");
}

void CrashReport::SetReason(const char* text)
{
    signal = 0;
    reason[0] = '\0';
    Append(reason, sizeof(reason), text != nullptr ? text : "");
}

void CrashReport::WriteTo(int fd) const
{
    WriteText(fd, kHeader);
    WriteText(fd, reason);
    WriteText(fd, "\n");
    if (signal != 0)
    {
        char number[12];
        FormatNumber(signal, number);
        WriteText(fd, kSignalKey);
        WriteText(fd, number);
        WriteText(fd, "\n");
    }
    WriteText(fd, kAddressesKey);
    if (frameCount > 0)
        backtrace_symbols_fd(frames, frameCount, fd);
}

std::string CrashReport::FormatUserInfo() const
{
    std::string text;
    if (signal != 0)
        text += kSignalKey + std::to_string(signal) + "\n";
    text += kAddressesKey;
    if (frameCount <= 0)
        return text;
    char** lines = backtrace_symbols(frames, frameCount);
    for (int i = 0; i < frameCount; ++i)
    {
        text += lines != nullptr ? lines[i] : "?";
        text += "\n";
    }
    // One free suffices, since backtrace_symbols puts the pointers and strings in a single block;
    // null is harmless here.
    std::free(lines);
    return text;
}

std::string CrashReport::FormatText() const
{
    return kHeader + std::string(reason) + "\n" + FormatUserInfo();
}

std::string CrashReport::FormatBoxMessage() const
{
    return std::string(reason) + "\nCallstack:\n" + FormatUserInfo();
}
