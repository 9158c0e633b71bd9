#include "platform/portal/portal_picture.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files/file_bytes.h"
#include "platform/portal/picture_bounds.h"
#include "platform/portal/portal_leftover.h"
#include "platform/portal/portal_request.h"
#include "platform/x11/screens.h"

namespace torvenik {
namespace {

// The desktop's permission store (xdg-permission-store), where the portal keeps the user's
// answer to its screenshot dialog: table "screenshot", entry "screenshot".
constexpr const char* kPermissionStoreService = "org.freedesktop.impl.portal.PermissionStore";
constexpr const char* kPermissionStorePath = "/org/freedesktop/impl/portal/PermissionStore";
constexpr const char* kScreenshotTable = "screenshot";
// The store answers at once; a hung one must not hold the program long.
constexpr int kStoreWaitMs = 3000;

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
        if (!options_.picturesFolder) {
            options_.picturesFolder = [] {
                return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            };
        }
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
        remembered_ = false;
        missingFolder_.clear();
        request_ = new PortalRequest(bus_, options_.timeoutMs, this);
        asking_.start(options_.askingAfterMs);
        overdue_.start(options_.askingOverdueAfterMs);
        connect(request_, &PortalRequest::Answered, this, [this](const QVariantMap& results) {
            Finish();
            Load(results.value(QStringLiteral("uri")).toString());
        });
        connect(request_, &PortalRequest::Failed, this, [this](const QString& why) {
            const bool refusal = request_->Refusal() != PortalResponse::Success;
            refused_ = asked_ && (cancelled_ || refusal);
            remembered_ = refusal && StoredPermission() == QLatin1String("no");
            // A desktop that asked nothing and failed: KDE's portal takes no picture when
            // it has no pictures folder to keep it in.
            if (!asked_ && request_->Refusal() == PortalResponse::Ended) {
                const QString folder = options_.picturesFolder();
                if (!folder.isEmpty() && !QFileInfo(folder).isDir()) missingFolder_ = folder;
            }
            Finish();
            emit Failed(why);
        });
        // No parent window to name (ours are X windows the compositor knows by no handle);
        // not interactive: the whole desktop at once, without the desktop's selection tool.
        requestSentMs_ = QDateTime::currentMSecsSinceEpoch();
        request_->Call(QStringLiteral("org.freedesktop.portal.Screenshot"),
                       QStringLiteral("Screenshot"), {QString()},
                       {{QStringLiteral("interactive"), false}});
    }
    QString Name() const override { return QStringLiteral("portal"); }
    bool PermissionRefused() const override { return refused_; }
    bool RefusalRemembered() const override { return remembered_; }
    QString MissingPicturesFolder() const override { return missingFolder_; }
    bool ForgetRefusal(QString* why) override {
        const QDBusMessage reply = bus_.call(
            StoreCall(
                QStringLiteral("DeletePermission"),
                {QLatin1String(kScreenshotTable), QLatin1String(kScreenshotTable), QString()}),
            QDBus::Block, kStoreWaitMs);
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
        if (why) {
            *why = QStringLiteral("PermissionStore.DeletePermission: %1").arg(reply.errorMessage());
        }
        return false;
    }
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

    static QDBusMessage StoreCall(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(kPermissionStoreService), QLatin1String(kPermissionStorePath),
            QLatin1String(kPermissionStoreService), method);
        call.setArguments(arguments);
        return call;
    }

    // What the desktop's permission store keeps for screenshots by programs outside a
    // sandbox, which the portal knows by the empty application id: "yes", "no", or empty
    // when it keeps nothing or cannot be asked.
    QString StoredPermission() {
        const QDBusMessage reply =
            bus_.call(StoreCall(QStringLiteral("Lookup"),
                                {QLatin1String(kScreenshotTable), QLatin1String(kScreenshotTable)}),
                      QDBus::Block, kStoreWaitMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            // No entry yet, or a desktop without the store: nothing remembered.
            if (reply.errorName() != QLatin1String("org.freedesktop.portal.Error.NotFound") &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
                std::fprintf(stderr,
                             "torvenik: could not ask the desktop what it remembers of the "
                             "screenshot permission: %s\n",
                             qPrintable(reply.errorMessage()));
            }
            return {};
        }
        const QMap<QString, QStringList> apps =
            qdbus_cast<QMap<QString, QStringList>>(reply.arguments().value(0));
        return apps.value(QString()).value(0);
    }

    // The file is the portal's; it stays where the portal put it, unless the desktop made
    // it for this request in the user's pictures folder (KDE), where it is our litter.
    void Load(const QString& uri) {
        const QUrl url(uri);
        if (!url.isLocalFile()) {
            emit Failed(
                QStringLiteral("Screenshot: the desktop portal gave no picture file (uri \"%1\")")
                    .arg(uri));
            return;
        }
        // Read by our own reader: a portal answer naming a FIFO or a device must not block
        // or fill memory the way QImage's own open and read would. The screens bound what
        // is read and what is decoded: a picture beyond them is none of theirs.
        const QSize device = options_.deviceSize();
        const PictureBounds bounds = DesktopPictureBounds(device.width(), device.height());
        const QString path = url.toLocalFile();
        QString why;
        const BoundedRead read =
            ReadFileBytesAtMost(QFile::encodeName(path).toStdString(), bounds.max_file_bytes);
        QImage picture;
        if (read.status == ReadStatus::kTooLarge) {
            why = QStringLiteral("larger than %1 bytes, more than the screens can need")
                      .arg(bounds.max_file_bytes);
        } else if (read.status == ReadStatus::kRead) {
            QByteArray bytes = QByteArray::fromRawData(read.bytes.data(),
                                                       static_cast<qsizetype>(read.bytes.size()));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QSize size = reader.size();  // from the header, nothing decoded yet
            if (size.width() > bounds.max_width || size.height() > bounds.max_height) {
                why = QStringLiteral("%1 x %2 pixels, more than the screens can need")
                          .arg(size.width())
                          .arg(size.height());
            } else {
                reader.setAllocationLimit(
                    static_cast<int>(bounds.max_decoded_bytes / (1024 * 1024) + 1));
                picture = reader.read();
            }
        }
        if (picture.isNull()) {
            emit Failed(QStringLiteral("Screenshot: the portal's picture %1 could not be read%2")
                            .arg(path, why.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" (") + why + QStringLiteral(")")));
            return;
        }
        RemoveIfMadeForUs(path);
        if (device.isValid() && !device.isEmpty() && picture.size() != device)
            picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(1.0);
        emit Taken(picture);
    }

    void RemoveIfMadeForUs(const QString& path) {
        const QFileInfo info(path);
        PortalPictureFile file;
        file.folder = QFile::encodeName(info.canonicalPath()).toStdString();
        file.name = QFile::encodeName(info.fileName()).toStdString();
        file.regularFile = info.isFile() && !info.isSymLink();
        const QDateTime made = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        file.createdMs = made.toMSecsSinceEpoch();
        const QString pictures = QDir(options_.picturesFolder()).canonicalPath();
        if (!MadeForThisRequest(file, QFile::encodeName(pictures).toStdString(), requestSentMs_))
            return;
        QFile left(path);
        if (!left.remove()) {
            std::fprintf(stderr,
                         "torvenik: could not delete the picture the desktop left: %s: %s\n",
                         qPrintable(path), qPrintable(left.errorString()));
        }
    }

    QDBusConnection bus_;
    PortalPictureOptions options_;
    PortalRequest* request_ = nullptr;
    int64_t requestSentMs_ = 0;
    QString missingFolder_;
    QTimer asking_;
    QTimer overdue_;
    bool asked_ = false;
    bool refused_ = false;
    bool cancelled_ = false;
    bool remembered_ = false;
};

}  // namespace

std::unique_ptr<DesktopPictureSource> MakePortalPictureSource(const QDBusConnection& bus,
                                                              PortalPictureOptions options,
                                                              QObject* parent) {
    return std::make_unique<PortalPictureSource>(bus, std::move(options), parent);
}

}  // namespace torvenik
