#include "core/Helpers.h"

#include "core/String.h"
#include "engine/text/VAsciiCase.h"

#include <cmath>

namespace {

// Float-to-int32 truncation that stays defined for any input; NaN gives 0.
template <typename T>
int TruncateToInt32(T x)
{
    if (!(x == x))
        return 0;
    if (x >= static_cast<T>(2147483647.0))
        return 2147483647;
    if (x <= static_cast<T>(-2147483648.0))
        return -2147483647 - 1;
    return static_cast<int>(x);
}

}  // namespace

float Fraction(float x, float* whole)
{
    const float i = static_cast<float>(TruncateToInt32(x));
    *whole = i;
    return x - i;
}

double Fraction(double x, double* whole)
{
    const double i = static_cast<double>(TruncateToInt32(x));
    *whole = i;
    return x - i;
}

int CompareText(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb)
            return ca > cb ? 1 : -1;
        if (ca == 0)
            return 0;
    }
}

int CompareTextNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        if (LowerAscii(*a) != LowerAscii(*b))
            return static_cast<signed char>(*a) > static_cast<signed char>(*b) ? 1 : -1;
        if (*a == 0)
            return 0;
    }
}

void ToLowerText(char* destination, const char* source)
{
    for (; *source; ++source, ++destination)
        *destination = LowerAscii(*source);
}

// Hours before the first colon, minutes between the first and the last colon,
// seconds after the last; an empty or inverted range reads as 0, so "12:34"
// is 12 hours and 34 seconds and "45" is 45 hours and 45 seconds.
int ParseTime(const String& text)
{
    if (text.GetLength() == 0)
        return -1;
    const int first = text.FindFirstOf(":");
    const int last = text.FindLastOf(":");
    const long long hours = String(text, 0, first).ToInt();
    const long long minutes = String(text, first + 1, last).ToInt();
    const long long seconds = String(text, last + 1, text.GetLength()).ToInt();
    // Huge hour texts in a file must not overflow: saturate at the int32 range.
    const long long total = hours * 3600 + minutes * 60 + seconds;
    if (total > 2147483647LL)
        return 2147483647;
    if (total < -2147483648LL)
        return -2147483647 - 1;
    return static_cast<int>(total);
}

String FormatTime(int seconds)
{
    String text;
    if (seconds >= 0)
        text.Format("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}
