// The Edit menu's コピー: the sheet, or a shown straight result, to the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "results/results_text.h"
#include "windows/main_window/tform1.h"

namespace torvenik {

void TForm1::MenuCopyClick() {
    const std::optional<Extended> straight = sheet_.ShownStraightMetres();
    // The clipboard belongs to the application, not to this window: it stays offered
    // while the window hides for a measurement.
    QGuiApplication::clipboard()->setText(QString::fromStdString(CopyText(sheet_, straight)));
}

bool TForm1::CopyKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Left unaccepted, the key goes to the window's shortcut.
        if (edit != nullptr && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            !edit->hasSelectedText())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace torvenik
