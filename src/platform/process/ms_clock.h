#pragma once
#include <cstdint>

namespace torvenik {

// The program's millisecond clock: the monotonic clock (never set back, the one Qt's
// timers run on), held in an unsigned 32-bit value that wraps after about 49.7 days.
// The name is the one the engine's design gives it.
uint32_t timeGetTime();

}  // namespace torvenik
