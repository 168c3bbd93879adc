// Any bytes as a scripted input file of the shell (--input): parsed from
// memory as the shell parses the file it reads. A script it takes must hold
// only events it can play: times that never go back, slots in range and
// finite positions; anything else stops the run as a finding.
#include "app/TouchScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Playable(const CTouchScript& script)
{
    float last = 0.0f;
    for (const STouchEvent& event : script.GetEvents())
    {
        if (!std::isfinite(event.time) || event.time < last || event.slot < 0 || event.slot > CTouchScript::kMaxSlot ||
            !std::isfinite(event.x) || !std::isfinite(event.y))
            return false;
        last = event.time;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTouchScript script;
    std::string error;
    const bool taken = script.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (taken ? !Playable(script) || !error.empty() : error.empty() || !script.GetEvents().empty())
        __builtin_trap();
    return 0;
}
