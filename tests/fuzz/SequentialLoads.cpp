// Linked into every fuzz target: loads take the sequential path (one load
// thread), so that an input replays exactly as it ran.
#include "engine/thread/VWorkerPool.h"

namespace {

const bool kSequential = (VWorkerPool::SetThreadCount(1), true);

}  // namespace
