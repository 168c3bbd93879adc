// The in-game display's colours (GameDialogRules.h) as the engine's colours,
// for the updaters that hand them to their animators.
#pragma once

#include "engine/gui/VColorRef.h"
#include "ui/GameDialogRules.h"

inline VColorRef ToColor(const SGameColor& c) { return VColorRef(c.r, c.g, c.b, c.a); }
inline VColorRef ToColor(EGameColor c) { return ToColor(kGameColors[c]); }
inline VColorRef ToColor(EGameColor c, uint8_t alpha) { return ToColor(WithAlpha(c, alpha)); }
