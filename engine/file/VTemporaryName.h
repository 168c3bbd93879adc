// The names of the temporary files that writes into a folder root give
// their bytes before Close puts them in the target's place: the target's
// name, a '.', then six ASCII letters or digits (as mkstemp makes them). A
// file so named beside its target is what a write that never reached Close
// left, and may go.
#pragma once

#include <string>
#include <string_view>

// Six random ASCII letters or digits; safe on any thread.
std::string TemporarySuffix();
// True when name is target's temporary name (target's part compared
// ignoring ASCII case, like every name of a folder root).
bool IsTemporaryNameOf(std::string_view name, std::string_view target);
