/*
 * Polls the window list every 50 ms for the editor's window and hands it once to the callback, or
 * 0 after 15 s.
 */
#include "windows/main_window/help_window_search.h"

#include <cstdio>
#include <utility>

#include "platform/desktop/text_editor.h"

namespace torvenik {

HelpWindowSearch::HelpWindowSearch() {
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &HelpWindowSearch::Poll);
}

void HelpWindowSearch::Start(pid_t pid, std::string titlePart, Done done) {
    pid_ = pid;
    titlePart_ = std::move(titlePart);
    done_ = std::move(done);
    since_.start();
    timer_.start();
    Poll();
}

void HelpWindowSearch::Poll() {
    XWindowId window = FindWindowByPid(pid_);
    if (window == 0 && !ProcessRunning(pid_)) window = FindWindowByTitle(titlePart_);
    // Nothing found yet and still under the limit: wait for the next poll. Otherwise fall through
    // and report whatever was found, possibly 0.
    if (window == 0 && since_.elapsed() < kLimitMs) return;
    timer_.stop();
    if (window == 0)
        std::fprintf(stderr, "torvenik: the help text's editor window did not appear within %d s\n",
                     kLimitMs / 1000);
    // The callback may start a new search; take it out first.
    Done done = std::move(done_);
    // Cleared so that a later poll can't call the same callback twice.
    done_ = nullptr;
    if (done) done(window);
}

}  // namespace torvenik
