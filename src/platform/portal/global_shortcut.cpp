/*
 * Binds the frozen-mode shortcut through the portal's GlobalShortcuts in one or two portal
 * requests: CreateSession, which already names the shortcut, and BindShortcuts only when the
 * session's answer does not list it. Each request's Answered or Failed handler schedules the
 * request's deletion and ends in Bound or Unavailable, or in the second request. The session
 * handle kept in session_ filters the portal's Activated signal, which Listen connects before
 * bound_ is set and which turns a matching press into FrozenModeRequested.
 */
#include "platform/portal/global_shortcut.h"

#include <QDBusObjectPath>

#include "platform/portal/portal_request.h"
#include "platform/process/session_kind.h"

namespace torvenik {
namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The session handle comes as a string in the Response; some portals send an object path.
QString SessionHandleOf(const QVariant& value) {
    // An object-path variant would turn into an empty string through toString, so its path is
    // taken explicitly.
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// The one-entry list that is sent with both CreateSession and BindShortcuts: our id, a description
// and the proposed keys.
PortalShortcutList FrozenModeShortcuts() {
    PortalShortcut shortcut;
    shortcut.id = QString::fromLatin1(kFrozenModeShortcutId);
    shortcut.properties = {
        {QStringLiteral("description"), QString::fromUtf8(kFrozenModeCommand)},
        {QStringLiteral("preferred_trigger"), QString::fromLatin1(kFrozenModePreferredTrigger)}};
    return {shortcut};
}

// Our shortcut among those a portal's answer lists, if there.
const PortalShortcut* OurShortcutIn(const QVariantMap& results, PortalShortcutList& storage) {
    // The returned pointer points into storage, so the caller keeps that list alive while it reads
    // the shortcut. An answer without "shortcuts" gives an empty list and so nullptr.
    storage = qdbus_cast<PortalShortcutList>(results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcut& s : storage)
        if (s.id == QLatin1String(kFrozenModeShortcutId)) return &s;
    return nullptr;
}

}  // namespace

FrozenModeShortcut::FrozenModeShortcut(const QDBusConnection& bus, int timeout_ms, QObject* parent)
    : QObject(parent), bus_(bus), timeoutMs_(timeout_ms) {
    RegisterPortalTypes();
}

void FrozenModeShortcut::Bind() {
    auto* request = new PortalRequest(bus_, timeoutMs_, this);
    connect(request, &PortalRequest::Answered, this, [this, request](const QVariantMap& results) {
        // deleteLater rather than delete, because this runs inside the request's own signal.
        request->deleteLater();
        const QString session = SessionHandleOf(results.value(QStringLiteral("session_handle")));
        // Without a session there is nothing to listen on or bind in, so nothing is connected.
        if (session.isEmpty()) {
            emit Unavailable(QStringLiteral(
                "GlobalShortcuts.CreateSession: the desktop portal gave no session"));
            return;
        }
        // KDE binds the shortcuts named at the session's creation and answers with them;
        // its BindShortcuts then binds nothing.
        PortalShortcutList listed;
        if (const PortalShortcut* ours = OurShortcutIn(results, listed)) {
            Listen(session);
            // IsBound needs both this flag and the session_ that Listen has just stored.
            bound_ = true;
            emit Bound(ours->properties.value(QStringLiteral("trigger_description")).toString());
            return;
        }
        // A second request with the same timeout, for portals that bind only through
        // BindShortcuts.
        BindIn(session);
    });
    connect(request, &PortalRequest::Failed, this, [this, request](const QString& why) {
        request->deleteLater();
        emit Unavailable(why);
    });
    // The shortcuts go with the session too: Plasma's portal binds only those, and the
    // others ignore an option they do not know.
    request->Call(kInterface, QStringLiteral("CreateSession"), {},
                  {{QStringLiteral("session_handle_token"), NewPortalToken()},
                   {QStringLiteral("shortcuts"), QVariant::fromValue(FrozenModeShortcuts())}});
}

void FrozenModeShortcut::Listen(const QString& session) {
    session_ = session;
    // This hears Activated for every session of the portal, so OnActivated filters by session and
    // id.
    bus_.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), kInterface,
                 QStringLiteral("Activated"), this,
                 SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

void FrozenModeShortcut::BindIn(const QString& session) {
    // Listening before binding: a press may follow the desktop's dialog at once.
    Listen(session);
    const PortalShortcutList shortcuts = FrozenModeShortcuts();
    auto* request = new PortalRequest(bus_, timeoutMs_, this);
    connect(request, &PortalRequest::Answered, this, [this, request](const QVariantMap& results) {
        request->deleteLater();
        PortalShortcutList taken;
        if (const PortalShortcut* ours = OurShortcutIn(results, taken)) {
            bound_ = true;
            emit Bound(ours->properties.value(QStringLiteral("trigger_description")).toString());
            return;
        }
        emit Unavailable(
            QStringLiteral("GlobalShortcuts.BindShortcuts: the desktop did not take the shortcut"));
    });
    connect(request, &PortalRequest::Failed, this, [this, request](const QString& why) {
        request->deleteLater();
        emit Unavailable(why);
    });
    request->Call(
        kInterface, QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()},
        {});
}

void FrozenModeShortcut::OnActivated(const QDBusObjectPath& session, const QString& id,
                                     qulonglong /*timestamp*/, const QVariantMap& /*options*/) {
    // Presses of other sessions' or other ids' shortcuts are dropped.
    if (session.path() != session_ || id != QLatin1String(kFrozenModeShortcutId)) return;
    emit FrozenModeRequested();
}

}  // namespace torvenik
