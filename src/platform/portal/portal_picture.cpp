#include "platform/portal/portal_picture.h"

#include <QFile>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <string>

#include "platform/files/file_bytes.h"

#include "platform/portal/portal_request.h"
#include "platform/x11/screens.h"

namespace torvenik {
namespace {

class PortalPictureSource final : public DesktopPictureSource {
  public:
    PortalPictureSource(const QDBusConnection& bus, PortalPictureOptions options, QObject* parent)
        : DesktopPictureSource(parent), bus_(bus), options_(std::move(options)) {
        asking_.setSingleShot(true);
        connect(&asking_, &QTimer::timeout, this, [this] {
            asked_ = true;
            emit Asking();
        });
        overdue_.setSingleShot(true);
        connect(&overdue_, &QTimer::timeout, this, [this] {
            if (asked_) emit AskingOverdue();
        });
        if (!options_.deviceSize) {
            options_.deviceSize = [] {
                const WindowRect desk = DesktopRect();
                return QSize(desk.width, desk.height);
            };
        }
    }

    void Take() override {
        if (request_) return;
        asked_ = false;
        refused_ = false;
        cancelled_ = false;
        request_ = new PortalRequest(bus_, options_.timeoutMs, this);
        asking_.start(options_.askingAfterMs);
        overdue_.start(options_.askingOverdueAfterMs);
        connect(request_, &PortalRequest::Answered, this, [this](const QVariantMap& results) {
            Finish();
            Load(results.value(QStringLiteral("uri")).toString());
        });
        connect(request_, &PortalRequest::Failed, this, [this](const QString& why) {
            refused_ = asked_ && (cancelled_ || request_->Refusal() != PortalResponse::Success);
            Finish();
            emit Failed(why);
        });
        // No parent window to name (ours are X windows the compositor knows by no handle);
        // not interactive: the whole desktop at once, without the desktop's selection tool.
        request_->Call(QStringLiteral("org.freedesktop.portal.Screenshot"),
                       QStringLiteral("Screenshot"), {QString()},
                       {{QStringLiteral("interactive"), false}});
    }
    QString Name() const override { return QStringLiteral("portal"); }
    bool PermissionRefused() const override { return refused_; }
    void Cancel() override {
        if (!request_) return;
        // While the desktop asks, the permission was not given.
        cancelled_ = true;
        request_->Withdraw(
            QStringLiteral("Screenshot.Screenshot: the user stopped waiting for the desktop"));
    }

  private:
    void Finish() {
        asking_.stop();
        overdue_.stop();
        request_->deleteLater();
        request_ = nullptr;
    }

    // The file is the portal's; it stays where the portal put it.
    void Load(const QString& uri) {
        const QUrl url(uri);
        if (!url.isLocalFile()) {
            emit Failed(
                QStringLiteral("Screenshot: the desktop portal gave no picture file (uri \"%1\")")
                    .arg(uri));
            return;
        }
        // Read by our own reader: a portal answer naming a FIFO or a device must not block
        // or fill memory the way QImage's own open and read would.
        QImage picture;
        if (const std::optional<std::string> bytes =
                ReadFileBytes(QFile::encodeName(url.toLocalFile()).toStdString())) {
            picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                 static_cast<int>(bytes->size()));
        }
        if (picture.isNull()) {
            emit Failed(QStringLiteral("Screenshot: the portal's picture %1 could not be read")
                            .arg(url.toLocalFile()));
            return;
        }
        const QSize device = options_.deviceSize();
        if (device.isValid() && !device.isEmpty() && picture.size() != device)
            picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(1.0);
        emit Taken(picture);
    }

    QDBusConnection bus_;
    PortalPictureOptions options_;
    PortalRequest* request_ = nullptr;
    QTimer asking_;
    QTimer overdue_;
    bool asked_ = false;
    bool refused_ = false;
    bool cancelled_ = false;
};

}  // namespace

std::unique_ptr<DesktopPictureSource> MakePortalPictureSource(const QDBusConnection& bus,
                                                              PortalPictureOptions options,
                                                              QObject* parent) {
    return std::make_unique<PortalPictureSource>(bus, std::move(options), parent);
}

}  // namespace torvenik
