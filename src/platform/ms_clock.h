#pragma once
#include <cstdint>

namespace torvenik {

// The program's millisecond clock (the counterpart of timeGetTime): a steady clock,
// never set back, held in an unsigned 32-bit value that wraps after about 49.7 days.
uint32_t timeGetTime();

}  // namespace torvenik
