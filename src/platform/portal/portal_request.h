#pragma once
// One call to the desktop portal (xdg-desktop-portal, the D-Bus service through which a
// Wayland desktop lets programs ask for what they may not take themselves). A portal
// method answers at once with the path of a Request object and later, perhaps after the
// user has answered a dialog of the desktop's, with that object's Response signal.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace torvenik {

inline constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kPortalRequestInterface = "org.freedesktop.portal.Request";

// Response codes of a Request.
enum class PortalResponse : uint { Success = 0, Cancelled = 1, Ended = 2 };

// The Request path the portal gives a call made with this handle token from this bus
// connection: the caller's unique name without ':' and with '_' for '.'.
QString PortalRequestPath(const QString& unique_name, const QString& token);
// A handle token not used before by this process ("torvenik" and a number).
QString NewPortalToken();

class PortalRequest : public QObject {
    Q_OBJECT
  public:
    // timeout_ms: how long to wait for the Response before giving up; 0 waits as long as
    // the portal does (a desktop that asks the user gives up in its own time).
    PortalRequest(const QDBusConnection& bus, int timeout_ms, QObject* parent = nullptr);
    ~PortalRequest() override;

    // Calls interface.method(arguments..., options) on the portal, options with a handle
    // token of ours added. Exactly one of Answered or Failed follows, never from inside
    // this call. One call per request object.
    void Call(const QString& interface, const QString& method, const QVariantList& arguments,
              QVariantMap options);

    // Gives up waiting: asks the portal to withdraw its dialog (not every desktop does)
    // and fails with why, unless already answered.
    void Withdraw(const QString& why);

    // The portal's answer when it was not a success (Cancelled or Ended); Success before
    // any answer and when the request failed otherwise.
    PortalResponse Refusal() const { return refusal_; }

  signals:
    void Answered(const QVariantMap& results);
    void Failed(const QString& why);

  private slots:
    void OnResponse(uint response, const QVariantMap& results);

  private:
    void Listen(const QString& path);
    void StopListening();
    void Fail(const QString& why);

    QDBusConnection bus_;
    int timeoutMs_;
    QString what_;  // "Interface.Method" for messages
    QString path_;  // the Request object listened to
    QTimer timeout_;
    bool done_ = false;
    PortalResponse refusal_ = PortalResponse::Success;
};

// A shortcut as the GlobalShortcuts portal passes it: (sa{sv}), an id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;
QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut);
// Makes the type known to Qt's D-Bus marshalling; call before the first use.
void RegisterPortalTypes();

}  // namespace torvenik

Q_DECLARE_METATYPE(torvenik::PortalShortcut)
