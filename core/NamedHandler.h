// The readers' dispatch tables: one row per command or key a reader knows,
// so the set it accepts reads in one place.
#pragma once

#include "core/String.h"

#include <cstddef>

// A name (compared ignoring ASCII case) and its effect on the target; a null
// handler accepts the name and ignores it.
template <class Target, class Argument>
struct SNamedHandler
{
    const char* name;
    void (*handler)(Target& target, const Argument& argument);
};

// Runs the first row of the name; false when the table has none.
template <class Target, class Argument, std::size_t N>
bool RunNamedHandler(const SNamedHandler<Target, Argument> (&table)[N], const String& name, Target& target,
                     const Argument& argument)
{
    for (const SNamedHandler<Target, Argument>& row : table)
        if (name.Equals(row.name, 0))
        {
            if (row.handler)
                row.handler(target, argument);
            return true;
        }
    return false;
}
