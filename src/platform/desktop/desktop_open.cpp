#include "platform/desktop/desktop_open.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace torvenik {
namespace {

// The freedesktop opener: it finds the browser for an address and the associated
// application for a file, and reports "no handler" or "failed" through its exit code.
constexpr const char* kOpener = "xdg-open";
// Without pidfd (kernels before 5.3) the opener's end is looked for this often.
constexpr int kReapPollMs = 250;

void Complain(const QString& text, const char* why) {
    std::fprintf(stderr, "torvenik: opening \"%s\" failed: %s\n", text.toLocal8Bit().constData(),
                 why);
}

// Watches the child until it ends, reaps it, and calls `failed` when it ended with a
// failure, `done` when it ended well. Deletes itself afterwards.
class OpenerWatch : public QObject {
  public:
    OpenerWatch(pid_t pid, QString text, std::function<void()> failed, std::function<void()> done)
        : pid_(pid), text_(std::move(text)), failed_(std::move(failed)), done_(std::move(done)) {
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (fd >= 0) {
            fd_ = fd;
            ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, [this] { Reap(); });
        } else {
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { Reap(); });
            timer->start(kReapPollMs);
        }
    }
    ~OpenerWatch() override {
        if (fd_ >= 0) ::close(fd_);
    }

  private:
    void Reap() {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == 0) return;  // still running
        if (notifier_ != nullptr) notifier_->setEnabled(false);
        const bool ok = done == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            const std::string why = done != pid_        ? std::string("lost track of ") + kOpener
                                    : WIFEXITED(status) ? std::string(kOpener) + " exited with " +
                                                              std::to_string(WEXITSTATUS(status))
                                                        : std::string(kOpener) + " was killed";
            Complain(text_, why.c_str());
        }
        std::function<void()> then = ok ? std::move(done_) : std::move(failed_);
        deleteLater();
        if (then) then();
    }

    pid_t pid_;
    QString text_;
    std::function<void()> failed_;
    std::function<void()> done_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace

bool LaunchWithDesktop(const std::string& argument_text, const QString& shown_as,
                       std::function<void()> failed_later, std::function<void()> done_later) {
    const QString& addressOrFile = shown_as;
    if (argument_text.empty() || argument_text.front() == '-') {
        Complain(addressOrFile, "no address or absolute file path to hand over");
        return false;
    }
    const QByteArray argument = QByteArray::fromStdString(argument_text);
    std::vector<char*> argv{const_cast<char*>(kOpener), const_cast<char*>(argument.constData()),
                            nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group: Ctrl+C in the terminal that started Torvenik must not end the
    // user's browser.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, kOpener, nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        Complain(addressOrFile, std::strerror(error));
        return false;
    }
    new OpenerWatch(pid, addressOrFile, std::move(failed_later), std::move(done_later));
    return true;
}

}  // namespace torvenik
