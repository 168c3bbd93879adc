// Every test, benchmark and fuzz program starts as the game does: with the
// game's readers and settings installed into the lower layers.
#include "app/GameSeams.h"

namespace {

const bool kInstalled = (InstallGameSeams(), true);

}  // namespace
