/*
 * Writes one stderr line for the exception being handled: where it was dropped and its message.
 */
#include "windows/ignore_exception.h"

#include <cstdio>
#include <string>

namespace torvenik {

void ReportDroppedError(std::string_view where) noexcept {
    std::string what = "an error that is no std::exception";
    try {
        // Rethrown only to learn the exception's type, so this needs an active exception.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "torvenik: error dropped in %.*s: %s\n", static_cast<int>(where.size()),
                 where.data(), what.c_str());
}

}  // namespace torvenik
