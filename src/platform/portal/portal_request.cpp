/*
 * Runs one desktop portal call from start to a single outcome. Call subscribes to the Response
 * signal of the Request path it predicts, then sends the method asynchronously. If the portal's
 * reply names another path, it subscribes there instead. A Response, a refused call, a missing
 * bus, the timer or Withdraw each lead to Answered or Fail. The done_ flag lets only the first of
 * these emit. The file also holds the D-Bus marshalling for GlobalShortcuts shortcut structures.
 */
#include "platform/portal/portal_request.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <atomic>

namespace torvenik {

// For example, unique name ":1.42" and token "torvenik3" give
// "/org/freedesktop/portal/desktop/request/1_42/torvenik3".
QString PortalRequestPath(const QString& unique_name, const QString& token) {
    QString sender = unique_name;
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(QLatin1String(kPortalPath), sender, token);
}

QString NewPortalToken() {
    // Atomic, so requests made on different threads still get distinct tokens. The pre-increment
    // makes the first token "torvenik1".
    static std::atomic<unsigned> next{0};
    return QStringLiteral("torvenik%1").arg(++next);
}

PortalRequest::PortalRequest(const QDBusConnection& bus, int timeout_ms, QObject* parent)
    : QObject(parent), bus_(bus), timeoutMs_(timeout_ms) {
    timeout_.setSingleShot(true);
    // The timer only runs once Call has sent the method. A timeout of 30000 ms reads "30 s" in the
    // message.
    connect(&timeout_, &QTimer::timeout, this, [this] {
        Withdraw(QStringLiteral("%1: the desktop portal did not answer within %2 s")
                     .arg(what_)
                     .arg(timeoutMs_ / 1000.0));
    });
}

void PortalRequest::Withdraw(const QString& why) {
    // Once an answer or failure has been emitted, withdrawing does nothing: no Close is sent and
    // no second signal follows.
    if (done_) return;
    // Withdraws a dialog the desktop may still show for it.
    if (!path_.isEmpty()) {
        // Fire-and-forget: the reply to Close is not awaited, and failure is reported at once
        // either way.
        bus_.asyncCall(QDBusMessage::createMethodCall(QLatin1String(kPortalService), path_,
                                                      QLatin1String(kPortalRequestInterface),
                                                      QStringLiteral("Close")));
    }
    Fail(why);
}

PortalRequest::~PortalRequest() {
    // The subscription lives on the bus connection, not on this object, so it is removed here to
    // stop Response from reaching a destroyed receiver.
    StopListening();
}

void PortalRequest::Call(const QString& interface, const QString& method,
                         const QVariantList& arguments, QVariantMap options) {
    // For example, "org.freedesktop.portal.GlobalShortcuts" and "CreateSession" give
    // "GlobalShortcuts.CreateSession".
    what_ = interface.section(QLatin1Char('.'), -1) + QLatin1Char('.') + method;
    if (!bus_.isConnected()) {
        // Deferred to the event loop so that Failed is never emitted from inside Call, as the
        // header promises.
        QTimer::singleShot(0, this, [this] {
            Fail(QStringLiteral("%1: there is no D-Bus session bus to reach the desktop portal")
                     .arg(what_));
        });
        return;
    }
    const QString token = NewPortalToken();
    // Any handle_token the caller passed is overwritten, so the predicted path always matches our
    // token.
    options.insert(QStringLiteral("handle_token"), token);
    // Listening before the call: the Response may arrive before the call's own reply.
    Listen(PortalRequestPath(bus_.baseService(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath), interface, method);
    QVariantList all = arguments;
    all.append(options);
    call.setArguments(all);
    // Parented to this request, so a request destroyed before the reply also drops the watcher.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // The Response, the timer or Withdraw may have finished the request before this reply
        // came.
        if (done_) return;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            Fail(QStringLiteral("%1: the desktop portal refused the call (%2)")
                     .arg(what_, reply.error().message()));
            return;
        }
        // Portals older than the handle token choose their own path.
        const QString path = reply.value().path();
        // Listen drops the predicted subscription before adding the one for the returned path.
        if (path != path_) Listen(path);
    });
    if (timeoutMs_ > 0) timeout_.start(timeoutMs_);
}

void PortalRequest::Listen(const QString& path) {
    // Keeps at most one Response subscription per request.
    StopListening();
    path_ = path;
    bus_.connect(QLatin1String(kPortalService), path_, QLatin1String(kPortalRequestInterface),
                 QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::StopListening() {
    if (path_.isEmpty()) return;
    bus_.disconnect(QLatin1String(kPortalService), path_, QLatin1String(kPortalRequestInterface),
                    QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::OnResponse(uint response, const QVariantMap& results) {
    if (done_) return;
    // Only code 0 counts as an answer; results go out unchanged.
    if (response == static_cast<uint>(PortalResponse::Success)) {
        done_ = true;
        timeout_.stop();
        StopListening();
        emit Answered(results);
        return;
    }
    // Any code other than 0 or 1 is treated as Ended; an unknown code such as 5 appears by number
    // in the message.
    refusal_ = response == static_cast<uint>(PortalResponse::Cancelled) ? PortalResponse::Cancelled
                                                                        : PortalResponse::Ended;
    Fail(response == static_cast<uint>(PortalResponse::Cancelled)
             ? QStringLiteral("%1: cancelled at the desktop portal").arg(what_)
             : QStringLiteral("%1: the desktop portal ended the request (response %2)")
                   .arg(what_)
                   .arg(response));
}

void PortalRequest::Fail(const QString& why) {
    // The single place that ends a request in failure, so the timer stops, the subscription goes
    // and Failed fires at most once.
    if (done_) return;
    done_ = true;
    timeout_.stop();
    StopListening();
    emit Failed(why);
}

QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut) {
    out.beginStructure();
    // The field order, id then properties, is the (sa{sv}) layout and must match the order read
    // back.
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

void RegisterPortalTypes() {
    // Both the element and the list type must be registered before a shortcut list can be sent or
    // read.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
}

}  // namespace torvenik
