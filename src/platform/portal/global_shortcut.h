#pragma once
// A desktop-wide shortcut that starts the frozen-screen mode. Under Wayland no program may
// watch the keyboard while another has the focus; a desktop that offers the portal's
// GlobalShortcuts interface (org.freedesktop.portal.GlobalShortcuts) binds the keys
// itself and tells us when they are pressed. The desktop may show a dialog where the user
// confirms or changes the keys.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace torvenik {

// The shortcut's id with the portal and the keys proposed to the desktop (the freedesktop
// shortcut notation: modifiers and an XKB key name joined by '+'). Neither Shift nor Ctrl,
// which start and end a measurement.
inline constexpr const char* kFrozenModeShortcutId = "frozen-screen";
inline constexpr const char* kFrozenModePreferredTrigger = "LOGO+ALT+m";

class FrozenModeShortcut : public QObject {
    Q_OBJECT
  public:
    // timeout_ms: how long each step may take, the desktop's dialog included.
    explicit FrozenModeShortcut(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                int timeout_ms = 120000, QObject* parent = nullptr);

    // Opens a session with the portal and binds the shortcut. Bound or Unavailable follows.
    void Bind();
    bool IsBound() const { return !session_.isEmpty() && bound_; }

  signals:
    // The desktop took the shortcut; trigger is its description of the keys (may be empty
    // when the user is still to choose them).
    void Bound(const QString& trigger);
    // No shortcut: no portal, no GlobalShortcuts on this desktop, refused, or no answer.
    void Unavailable(const QString& why);
    // The user pressed the shortcut: start the frozen-screen mode.
    void FrozenModeRequested();

  private slots:
    void OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);

  private:
    // Hears the presses of the session's shortcuts.
    void Listen(const QString& session);
    void BindIn(const QString& session);

    QDBusConnection bus_;
    int timeoutMs_;
    QString session_;
    bool bound_ = false;
};

}  // namespace torvenik
