#include "platform/process/ms_clock.h"

#include <chrono>

namespace torvenik {

uint32_t timeGetTime() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keep the low 32 bits: the value wraps every 49.7 days, and every comparison of two
    // readings allows for that.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

}  // namespace torvenik
