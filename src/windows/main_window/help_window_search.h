#pragma once
// After the help text's editor has been started: finds the editor's top-level window
// while the program runs on. X has no "wait until the new process is ready for input",
// so the window list is polled until the window shows or a time limit passes.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <sys/types.h>

#include "platform/x11/window_ops.h"

namespace torvenik {

class HelpWindowSearch : public QObject {
    Q_OBJECT

  public:
    // Called once with the window found, or 0 when none showed within the limit.
    using Done = std::function<void(XWindowId window)>;

    HelpWindowSearch();

    // Looks for the window of process `pid`; once that process has ended (an editor that
    // handed the file to a copy already running), for a window whose title contains
    // `titlePart`. A new start replaces a search still running.
    void Start(pid_t pid, std::string titlePart, Done done);
    bool Running() const { return timer_.isActive(); }

    // A slow editor's first start may take this long before its window maps.
    static constexpr int kLimitMs = 15000;
    static constexpr int kPollMs = 50;  // one engine tick

  private:
    void Poll();

    QTimer timer_;
    QElapsedTimer since_;
    pid_t pid_ = 0;
    std::string titlePart_;
    Done done_;
};

}  // namespace torvenik
