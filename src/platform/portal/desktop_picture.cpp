#include "platform/portal/desktop_picture.h"

#include <QDBusConnection>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "platform/portal/portal_picture.h"
#include "platform/process/session_kind.h"
#include "platform/x11/screen_grab.h"
#include "platform/x11/screens.h"

namespace torvenik {
namespace {

// The X server answers at once, but the answer still goes through the event loop so that
// callers see the same order of events as with the portal.
class X11PictureSource final : public DesktopPictureSource {
  public:
    using DesktopPictureSource::DesktopPictureSource;

    void Take() override {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            const WindowRect desk = DesktopRect();
            QImage picture = GrabScreenRect(desk.left, desk.top, desk.width, desk.height);
            if (picture.isNull())
                emit Failed(QStringLiteral("the X screen could not be copied"));
            else
                emit Taken(picture);
        });
    }
    QString Name() const override { return QStringLiteral("X11"); }

  private:
    bool pending_ = false;
};

}  // namespace

std::unique_ptr<DesktopPictureSource> MakeX11PictureSource(QObject* parent) {
    return std::make_unique<X11PictureSource>(parent);
}

std::unique_ptr<DesktopPictureSource> MakeSessionPictureSource(QObject* parent) {
    if (CurrentSessionKind() == SessionKind::Wayland)
        return MakePortalPictureSource(QDBusConnection::sessionBus(), {}, parent);
    return MakeX11PictureSource(parent);
}

QImage TakePictureAndWait(DesktopPictureSource& source, int timeout_ms, QString* why) {
    QImage picture;
    QString failure = QStringLiteral("no picture within %1 s").arg(timeout_ms / 1000.0);
    QEventLoop loop;
    const QMetaObject::Connection taken =
        QObject::connect(&source, &DesktopPictureSource::Taken, &loop, [&](const QImage& p) {
            picture = p;
            loop.quit();
        });
    const QMetaObject::Connection failed =
        QObject::connect(&source, &DesktopPictureSource::Failed, &loop, [&](const QString& w) {
            failure = w;
            loop.quit();
        });
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    source.Take();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(taken);
    QObject::disconnect(failed);
    if (picture.isNull() && why) *why = failure;
    return picture;
}

QImage GrabSessionRect(int x, int y, int w, int h, const WindowRect& within) {
    if (CurrentSessionKind() == SessionKind::X11) return GrabScreenRect(x, y, w, h, within);
    const std::unique_ptr<DesktopPictureSource> source = MakeSessionPictureSource();
    QString why;
    const QImage desktop = TakePictureAndWait(*source, kPausePictureWaitMs, &why);
    if (desktop.isNull()) {
        std::fprintf(stderr,
                     "torvenik: no desktop picture for the pause snapshot, which stays "
                     "black: %s\n",
                     qPrintable(why));
        if (w <= 0 || h <= 0) return QImage();
        QImage black(w, h, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    const WindowRect desk = DesktopRect();
    return CopyScreenRectWith(x, y, w, h, within, [&](const QRect& part) {
        return desktop.copy(part.translated(-desk.left, -desk.top));
    });
}

}  // namespace torvenik
