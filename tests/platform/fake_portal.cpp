// A desktop portal of our own for the tests: owns org.freedesktop.portal.Desktop on the bus
// given by --address and answers the Screenshot and GlobalShortcuts calls the program makes,
// the way xdg-desktop-portal does (the call returns a Request path, the answer comes later
// as that Request's Response signal). Each call is written as one line to --log.
//   --screenshot ok:FILE | cancel | ended | silent | uri:URI | kde:FILE
//                               how Screenshot answers; kde: like Plasma 5.27's portal, a
//                               copy of FILE kept in the --pictures folder under the name
//                               KDE gives it, or "ended" when that folder is missing
//   --screenshot-after MS       answer Screenshot that late (a desktop asking the user)
//   --shortcuts yes | no | kde  whether GlobalShortcuts exists; kde: like Plasma 5.27, it
//                               binds only the shortcuts CreateSession names, answers with
//                               them, and its BindShortcuts binds nothing
//   --pictures DIR              the user's pictures folder, for kde:
//   --stored none | yes | no    what the permission store (its own name on the same bus)
//                               keeps for screenshots by programs outside a sandbox;
//                               DeletePermission makes it none
// Prints "ready" once the names are owned.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "platform/portal/portal_request.h"

using namespace torvenik;

namespace {

// Every message to the portal's object path comes in through handleMessage, which picks the answer
// by interface and member. Each call gets a Request path as its reply at once, and the Response
// signal on that path follows later. session_ is set by CreateSession, and both BindShortcuts and
// the shortcut presses read it.
class FakePortal : public QDBusVirtualObject {
  public:
    // Any --shortcuts value except "no" turns GlobalShortcuts on, and only the exact value "kde"
    // switches on the Plasma behaviour.
    FakePortal(QDBusConnection bus, QString screenshot, int screenshotAfterMs, QString shortcuts,
               QString log, QString pictures)
        : pictures_(std::move(pictures)),
          bus_(std::move(bus)),
          screenshot_(std::move(screenshot)),
          screenshotAfterMs_(screenshotAfterMs),
          shortcuts_(shortcuts != QLatin1String("no")),
          kde_(shortcuts == QLatin1String("kde")),
          log_(std::move(log)) {}

    // Introspection returns nothing, so a caller must already know the methods and their
    // signatures.
    QString introspect(const QString&) const override { return {}; }

    // Always returns true: a call this object does not serve gets an UnknownMethod error reply
    // here instead of being passed on.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        const QString iface = message.interface(), member = message.member();
        const QVariantList args = message.arguments();
        if (iface == QLatin1String("org.freedesktop.portal.Screenshot") &&
            member == QLatin1String("Screenshot")) {
            // The options map arrives as a QDBusArgument, so it is unpacked with qdbus_cast. The
            // parent window is argument 0 and is read as a string.
            const QVariantMap options = qdbus_cast<QVariantMap>(args.value(1));
            // interactive is logged as true, false or unset, so a test can tell an option that was
            // left out from one sent as false.
            Log(QStringLiteral("Screenshot parent=\"%1\" interactive=%2 token=%3")
                    .arg(args.value(0).toString(),
                         options.contains(QStringLiteral("interactive"))
                             ? (options.value(QStringLiteral("interactive")).toBool()
                                    ? QStringLiteral("true")
                                    : QStringLiteral("false"))
                             : QStringLiteral("unset"),
                         options.value(QStringLiteral("handle_token")).toString()));
            // The reply goes out first. The Response comes from a timer, so even with a delay of 0
            // it reaches the bus only after control has gone back to the event loop.
            const QString path = Reply(message, options);
            QTimer::singleShot(screenshotAfterMs_, [this, path] { AnswerScreenshot(path); });
            return true;
        }
        // With --shortcuts no, every GlobalShortcuts call falls through to the UnknownMethod error
        // at the end.
        if (iface == QLatin1String("org.freedesktop.portal.GlobalShortcuts") && shortcuts_) {
            if (member == QLatin1String("CreateSession")) {
                const QVariantMap options = qdbus_cast<QVariantMap>(args.value(0));
                // The session path is the Request path for the caller's unique name and its
                // session_handle_token, with /request/ swapped for /session/.
                session_ = PortalRequestPath(
                               message.service(),
                               options.value(QStringLiteral("session_handle_token")).toString())
                               .replace(QLatin1String("/request/"), QLatin1String("/session/"));
                // Outside kde mode, CreateSession returns only the session handle, and the
                // shortcuts are bound later through BindShortcuts.
                if (!kde_) {
                    Log(QStringLiteral("CreateSession"));
                    Respond(Reply(message, options), 0,
                            {{QStringLiteral("session_handle"), session_}});
                    return true;
                }
                // In kde mode the shortcuts are taken from the CreateSession options. Described
                // rewrites them into the desktop's answer, and presses are sent for them soon
                // after.
                auto shortcuts =
                    qdbus_cast<PortalShortcutList>(options.value(QStringLiteral("shortcuts")));
                Log(QStringLiteral("CreateSession") + Described(shortcuts));
                Respond(Reply(message, options), 0,
                        {{QStringLiteral("session_handle"), session_},
                         {QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}});
                PressSoon(shortcuts);
                return true;
            }
            // This test comes before the general BindShortcuts branch, so in kde mode a bind
            // answers with an empty list and sends no presses.
            if (member == QLatin1String("BindShortcuts") && kde_) {
                Log(QStringLiteral("BindShortcuts"));
                // The fourth argument is the options map that carries the handle_token for the
                // Request path.
                Respond(Reply(message, qdbus_cast<QVariantMap>(args.value(3))), 0,
                        {{QStringLiteral("shortcuts"), QVariant::fromValue(PortalShortcutList{})}});
                return true;
            }
            if (member == QLatin1String("BindShortcuts")) {
                // session_ok records whether the caller passed back the exact path that
                // CreateSession returned.
                const QString session = args.value(0).value<QDBusObjectPath>().path();
                auto shortcuts = qdbus_cast<PortalShortcutList>(args.value(1));
                Log(QStringLiteral("BindShortcuts session_ok=%1").arg(session == session_) +
                    Described(shortcuts));
                Respond(Reply(message, qdbus_cast<QVariantMap>(args.value(3))), 0,
                        {{QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}});
                PressSoon(shortcuts);
                return true;
            }
        }
        // Reached by other members of the Screenshot interface, by GlobalShortcuts when it is
        // turned off, and by any other interface.
        bus_.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
            QStringLiteral("No such interface or method %1.%2").arg(iface, member)));
        return true;
    }

  private:
    // Response codes follow the portal: 0 success, 1 cancelled by the user, 2 ended in another
    // way. "ok:" builds a file URI from the path given, while "uri:" passes its text on untouched.
    // "silent" and any value this code does not know send nothing, so the caller has to give up
    // waiting on its own.
    void AnswerScreenshot(const QString& path) {
        if (screenshot_ == QLatin1String("cancel")) {
            Respond(path, 1, {});
        } else if (screenshot_ == QLatin1String("ended")) {
            Respond(path, 2, {});
        } else if (screenshot_.startsWith(QLatin1String("ok:"))) {
            Respond(path, 0,
                    {{QStringLiteral("uri"), QUrl::fromLocalFile(screenshot_.mid(3)).toString()}});
        } else if (screenshot_.startsWith(QLatin1String("uri:"))) {
            Respond(path, 0, {{QStringLiteral("uri"), screenshot_.mid(4)}});
        } else if (screenshot_.startsWith(QLatin1String("kde:"))) {
            // Without the pictures folder there is nowhere to keep the copy, so the answer is code
            // 2.
            if (!QFileInfo(pictures_).isDir()) {
                Respond(path, 2, {});
                return;
            }
            // QFile::copy will not overwrite a file, so a number is added until the name is free.
            // If Screenshot_<stamp>.png exists, Screenshot_<stamp>-1.png is tried next, then -2,
            // and so on.
            const QString stamp =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
            QString kept = pictures_ + QStringLiteral("/Screenshot_") + stamp + ".png";
            for (int n = 1; QFile::exists(kept); ++n)
                kept = pictures_ + QStringLiteral("/Screenshot_%1-%2.png").arg(stamp).arg(n);
            QFile::copy(screenshot_.mid(4), kept);
            Respond(path, 0, {{QStringLiteral("uri"), QUrl::fromLocalFile(kept).toString()}});
        }  // silent: never
    }
    // " id[description|preferred trigger]" for each; the properties become the desktop's
    // answer (its description of the keys).
    static QString Described(PortalShortcutList& shortcuts) {
        // Each shortcut's properties are changed in place: the description is kept,
        // preferred_trigger is dropped and trigger_description is set to Super+Alt+M. The list
        // handed back therefore reads as the desktop's answer, while the logged line still shows
        // what the caller asked for.
        QString line;
        for (PortalShortcut& s : shortcuts) {
            line += QStringLiteral(" %1[%2|%3]")
                        .arg(s.id, s.properties.value(QStringLiteral("description")).toString(),
                             s.properties.value(QStringLiteral("preferred_trigger")).toString());
            s.properties = {
                {QStringLiteral("description"), s.properties.value(QStringLiteral("description"))},
                {QStringLiteral("trigger_description"), QStringLiteral("Super+Alt+M")}};
        }
        return line;
    }
    // A press in another program's session, then one in ours.
    void PressSoon(const PortalShortcutList& shortcuts) {
        // The list is copied into the lambda, since the call it came from is over by the time the
        // timer fires after 50 ms. Each shortcut is pressed first in a foreign session and then in
        // session_, so a caller that does not check the session path reacts twice.
        QTimer::singleShot(50, [this, ids = shortcuts] {
            for (const QString& where :
                 {QStringLiteral("/org/freedesktop/portal/desktop/session/x/other"), session_})
                for (const PortalShortcut& s : ids) Activate(where, s.id);
        });
    }
    // The Request path comes from the caller's unique name and handle_token through
    // PortalRequestPath, so it matches the path the caller can work out for itself before the
    // reply arrives.
    QString Reply(const QDBusMessage& message, const QVariantMap& options) {
        const QString path = PortalRequestPath(
            message.service(), options.value(QStringLiteral("handle_token")).toString());
        bus_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        return path;
    }
    // code is a uint, so QVariant::fromValue sends it as a D-Bus uint32, and results goes out as a
    // dictionary of variants.
    void Respond(const QString& path, uint code, const QVariantMap& results) {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QLatin1String(kPortalRequestInterface), QStringLiteral("Response"));
        signal.setArguments({QVariant::fromValue(code), results});
        bus_.send(signal);
    }
    // The Activated signal carries the session path, the shortcut id, a fixed timestamp of 1 and
    // empty options, and is sent from the portal's object path.
    void Activate(const QString& session, const QString& id) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QLatin1String(kPortalPath), QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("Activated"));
        signal.setArguments({QVariant::fromValue(QDBusObjectPath(session)), id,
                             QVariant::fromValue(qulonglong{1}), QVariantMap{}});
        bus_.send(signal);
    }
    // The file is opened again for each line in append mode, so lines from the portal and from the
    // permission store land in the order they happen. If the file cannot be opened, the line is
    // dropped without a word.
    void Log(const QString& line) {
        QFile file(log_);
        if (!file.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&file) << line << '\n';
    }

    QString pictures_;
    QDBusConnection bus_;
    QString screenshot_;
    int screenshotAfterMs_;
    bool shortcuts_;
    bool kde_;
    QString log_;
    // Empty until the first CreateSession. Before that, BindShortcuts logs session_ok=false and
    // the second press of each pair goes to an empty path.
    QString session_;
};

// The desktop's permission store: the one entry the screenshot dialog's answer goes to.
class FakePermissionStore : public QDBusVirtualObject {
  public:
    FakePermissionStore(QDBusConnection bus, QString stored, QString log)
        : bus_(std::move(bus)), stored_(std::move(stored)), log_(std::move(log)) {}

    QString introspect(const QString&) const override { return {}; }

    // The arguments are turned into strings only for the log and for the error text.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        const QStringList args = [&] {
            QStringList out;
            for (const QVariant& a : message.arguments()) out << a.toString();
            return out;
        }();
        // For yes or no, Lookup answers with one entry under the empty application id, meaning
        // programs outside a sandbox, that holds the stored word, together with a data variant of
        // false.
        if (message.member() == QLatin1String("Lookup") && stored_ != QLatin1String("none")) {
            QDBusMessage reply = message.createReply(
                {QVariant::fromValue(QMap<QString, QStringList>{{QString(), {stored_}}}),
                 QVariant::fromValue(QDBusVariant(QVariant(false)))});
            bus_.send(reply);
            return true;
        }
        // With none stored, Lookup fails with NotFound, as a store with no entry does.
        if (message.member() == QLatin1String("Lookup")) {
            bus_.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("No entry for ") + args.value(0)));
            return true;
        }
        // Every argument is logged, with the third one repeated as app. Clearing the entry makes
        // the next Lookup fail with NotFound.
        if (message.member() == QLatin1String("DeletePermission")) {
            QFile file(log_);
            if (file.open(QIODevice::Append | QIODevice::Text))
                QTextStream(&file) << "DeletePermission " << args.join(QLatin1Char(' '))
                                   << " app=\"" << args.value(2) << "\"\n";
            stored_ = QStringLiteral("none");
            bus_.send(message.createReply());
            return true;
        }
        bus_.send(message.createErrorReply(
            QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member()));
        return true;
    }

  private:
    QDBusConnection bus_;
    QString stored_;
    QString log_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RegisterPortalTypes();
    QCommandLineParser parser;
    // With no default for --address, connectToBus is handed an empty address, and the isConnected
    // check below then fails.
    parser.addOption({QStringLiteral("address"), QStringLiteral("bus"), QStringLiteral("address")});
    // The defaults are --screenshot cancel, --screenshot-after 0, --shortcuts no and --stored
    // none.
    parser.addOption({QStringLiteral("screenshot"), QStringLiteral("answer"),
                      QStringLiteral("answer"), QStringLiteral("cancel")});
    parser.addOption({QStringLiteral("screenshot-after"), QStringLiteral("ms"),
                      QStringLiteral("ms"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("shortcuts"), QStringLiteral("yes|no|kde"),
                      QStringLiteral("kind"), QStringLiteral("no")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("file"), QStringLiteral("file")});
    parser.addOption({QStringLiteral("stored"), QStringLiteral("none|yes|no"),
                      QStringLiteral("answer"), QStringLiteral("none")});
    parser.addOption({QStringLiteral("pictures"), QStringLiteral("folder"), QStringLiteral("dir")});
    parser.process(app);

    // A named private connection to the given address, used instead of the session bus.
    QDBusConnection bus = QDBusConnection::connectToBus(parser.value(QStringLiteral("address")),
                                                        QStringLiteral("fake-portal"));
    FakePortal portal(bus, parser.value(QStringLiteral("screenshot")),
                      parser.value(QStringLiteral("screenshot-after")).toInt(),
                      parser.value(QStringLiteral("shortcuts")),
                      parser.value(QStringLiteral("log")),
                      parser.value(QStringLiteral("pictures")));
    // The store's Lookup reply holds a QMap<QString, QStringList>, and this registration lets Qt
    // D-Bus send that type.
    qDBusRegisterMetaType<QMap<QString, QStringList>>();
    FakePermissionStore store(bus, parser.value(QStringLiteral("stored")),
                              parser.value(QStringLiteral("log")));
    // Each bus name is claimed only after its object is in place. The checks stop at the first
    // failure, and lastError then describes that step.
    if (!bus.isConnected() || !bus.registerVirtualObject(QLatin1String(kPortalPath), &portal) ||
        !bus.registerService(QLatin1String(kPortalService)) ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
                                   &store) ||
        !bus.registerService(QStringLiteral("org.freedesktop.impl.portal.PermissionStore"))) {
        std::fprintf(stderr, "fake_portal: cannot serve on the bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // Flushed right away, because a test reading stdout through a pipe would otherwise not see
    // "ready" until the buffer filled.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
