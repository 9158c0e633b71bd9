#include "platform/desktop_picture.h"

#include <QTimer>

#include "platform/screen_grab.h"
#include "platform/screens.h"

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
    return MakeX11PictureSource(parent);
}

}  // namespace torvenik
