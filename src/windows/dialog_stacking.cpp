#include "windows/dialog_stacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "platform/x11/window_ops.h"

namespace torvenik {
namespace {

// A window manager frames and maps a new dialog a little after Qt shows it; its frame is
// what the overlays go below. Asked again until the frame has surely come.
constexpr int kRestackAfterMs[] = {0, 100, 400, 1000};

class DialogStackingFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowActivate) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog != nullptr && dialog->isWindow()) {
                for (const int ms : kRestackAfterMs)
                    QTimer::singleShot(ms, this, [] { KeepOverlaysBelowOurDialogs(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepDialogsAboveOverlays(QApplication& app) {
    app.installEventFilter(new DialogStackingFilter(&app));
}

}  // namespace torvenik
