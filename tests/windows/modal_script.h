#pragma once
// Answers the modal windows that a handler opens with exec(): each step runs on the next
// new modal window that appears, in order (a window already answered that is modal again
// while a box it opened closes is not new). A window that appears after the last step is
// a test failure and is closed, so a wrong turn never hangs the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace torvenik::testing {

class ModalScript {
  public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ~ModalScript() { timer_.stop(); }

    // How many steps have run.
    size_t Done() const { return next_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        for (const QPointer<QWidget>& seen : seen_) {
            if (seen == modal) return;
        }
        seen_.emplace_back(modal);
        if (next_ < steps_.size()) {
            // Run outside this timer: a step may open a further modal window, whose nested
            // loop would never see this (busy) timer fire again.
            QPointer<QWidget> target = modal;
            Step step = steps_[next_++];
            QMetaObject::invokeMethod(
                qApp,
                [target, step] {
                    if (target) step(target);
                },
                Qt::QueuedConnection);
            return;
        }
        ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<QPointer<QWidget>> seen_;
    QTimer timer_;
};

// What a message box showed.
struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Presses `button` on a message box, recording what it showed.
inline ModalScript::Step Answer(QMessageBox::StandardButton button, SeenMessage* seen = nullptr) {
    return [button, seen](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box, got "
                                << window->windowTitle().toStdString();
        if (seen != nullptr) {
            *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        }
        box->button(button)->click();
    };
}

// Chooses `path` in a file dialog (as typing it and pressing Return does), recording the
// dialog's title; an empty path cancels the dialog.
inline ModalScript::Step ChooseFile(const QString& path, QString* title = nullptr,
                                    QFileDialog** dialog_seen = nullptr) {
    return [path, title, dialog_seen](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr)
            << "expected a file dialog, got " << window->windowTitle().toStdString();
        if (title != nullptr) *title = dialog->windowTitle();
        if (dialog_seen != nullptr) *dialog_seen = dialog;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, then Return.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

}  // namespace torvenik::testing
