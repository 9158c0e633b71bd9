#pragma once
// The program's rule for unexpected errors: an error escaping an event handler ends that
// handler only; whatever the handler did before the error stays, nothing is reported and
// the program goes on. Every handler body of the windows runs through IgnoreException, and
// the application object drops whatever still escapes an event (TorvenikApplication::notify).

namespace torvenik {

template <class Handler>
void IgnoreException(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        // Dropped on purpose: see above.
    }
}

}  // namespace torvenik
