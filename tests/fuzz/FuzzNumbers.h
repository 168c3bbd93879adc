// Input filters shared by the fuzz targets of readers whose run time grows
// with the numbers in the file (rail lengths, above all): a target skips an
// input that names such a number, and says why where it does.
#pragma once

#include "world/Rail.h"

#include <cstddef>
#include <cstdint>

// True when a run of decimal digits in the input has a value above low and
// at most high (leading zeros count for nothing; runs far above high count as
// above it, whatever their length).
inline bool HasNumberBetween(const uint8_t* data, size_t size, long low, long high)
{
    long value = -1;  // the digit run so far, saturated above high; -1 = none
    for (size_t i = 0; i <= size; ++i)
    {
        if (i < size && data[i] >= '0' && data[i] <= '9')
        {
            const long digit = data[i] - '0';
            value = value < 0 ? digit : (value > high ? value : value * 10 + digit);
            continue;
        }
        if (value > low && value <= high)
            return true;
        value = -1;
    }
    return false;
}

// The longest rail the fuzz targets let an own map build (m): 20 km build in
// well under a second here, where a rail of 3,800 km took 14 to 20 s.
constexpr long kFuzzLongestRail = 20000;

// True when the input names an own map position that builds a rail longer
// than kFuzzLongestRail. Such a map is correct, only slow: it builds every
// metre of its rails up to its greatest position. Numbers beyond the greatest
// position the reader accepts (CRail::kMaxReadPosition) pass, as those are
// refused.
inline bool NamesLongMapRail(const uint8_t* data, size_t size)
{
    return HasNumberBetween(data, size, kFuzzLongestRail, long(CRail::kMaxReadPosition));
}
