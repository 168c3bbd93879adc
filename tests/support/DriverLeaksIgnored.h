// The GL driver (Mesa) keeps allocations past its context's end that leak
// checking would report as ours; tests that make a GL context hold one of
// these from its creation to its destruction. The game's own memory is
// leak-checked by the tests that need no GL.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class DriverLeaksIgnored
{
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverLeaksIgnored() { __lsan_disable(); }
    ~DriverLeaksIgnored() { __lsan_enable(); }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
#endif
};
