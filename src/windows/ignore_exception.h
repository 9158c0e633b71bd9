#pragma once
// The program's rule for unexpected errors: an error escaping an event handler ends that
// handler only; whatever the handler did before the error stays and the program goes on.
// The user sees nothing, but one line on standard error says what failed and where, so
// that the failure can be diagnosed. Every handler body of the windows runs through
// IgnoreException, and the application object drops whatever still escapes an event
// (TorvenikApplication::notify) the same way.
#include <exception>
#include <source_location>
#include <string_view>

namespace torvenik {

// Writes "torvenik: error dropped in <where>: <what>" for the exception being handled
// (call it from a catch block).
void ReportDroppedError(std::string_view where) noexcept;

template <class Handler>
void IgnoreException(Handler&& handler,
                     std::source_location at = std::source_location::current()) noexcept {
    try {
        handler();
    } catch (...) {
        ReportDroppedError(at.function_name());
    }
}

}  // namespace torvenik
