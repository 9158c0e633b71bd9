#include "windows/message_boxes.h"

#include "platform/x11/window_ops.h"

namespace torvenik {
namespace {

QMessageBox::StandardButton Run(QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QWidget* parent,
                                bool on_top = false) {
    QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text, buttons, parent);
    box.setObjectName(QStringLiteral("TorvenikMessageBox"));
    if (on_top) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // A window manager may place a window of another program below the focused one;
        // the notice must be seen.
        box.show();
        ForceForeground(&box);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void ShowMessage(const QString& text, QWidget* parent) {
    Run(QMessageBox::NoIcon, text, QMessageBox::Ok, parent);
}

void ShowMessageOnTop(const QString& text) {
    Run(QMessageBox::NoIcon, text, QMessageBox::Ok, nullptr, true);
}

QMessageBox::StandardButton AskToSaveResults(QWidget* parent, bool with_cancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    return Run(QMessageBox::Question, QStringLiteral("測定結果を保存しますか？"), buttons, parent);
}

bool AskToDropLastRow(QWidget* parent) {
    return Run(QMessageBox::Question, QStringLiteral("7行目のデータが消えます。よろしいですか？"),
               QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}

bool AskToClearAll(QWidget* parent) {
    return Run(QMessageBox::Question, QStringLiteral("測定結果が消えます。よろしいですか？"),
               QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}

bool AskToForgetRefusal(QWidget* parent) {
    return Run(QMessageBox::Question,
               QStringLiteral("デスクトップは、以前に画面の取り込みを「許可しない」と答えたことを"
                              "覚えているため、確認せずに断っています。この答えを取り消しますか？"),
               QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}

void ShowAlreadyRunning() {
    // The two sentences are separated by a carriage return; the label shows it as a line
    // break only as "\n", so the box gets the break the reader sees.
    Run(QMessageBox::Information,
        QStringLiteral("「Torvenik」は既に起動しています。") + QLatin1Char('\n') +
            QStringLiteral("タスクバーを確認してください。"),
        // Above the running copy's main window, which stays on top of other windows.
        QMessageBox::Ok, nullptr, true);
}

QMessageBox* ShowNotice(const QString& text, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(kApplicationTitle),
                                text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("TorvenikNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

}  // namespace torvenik
