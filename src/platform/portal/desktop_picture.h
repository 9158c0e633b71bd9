#pragma once
// A still picture of the whole desktop, for the frozen-screen mode and the pause snapshot.
// Under X11 the program copies the X screen itself; under a Wayland session no client may
// read the screen, so the picture comes from the desktop portal's Screenshot interface
// over D-Bus, which answers later. Both answer through the same two signals, once per Take.
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

#include "base/geometry.h"

namespace torvenik {

class DesktopPictureSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~DesktopPictureSource() override = default;

    // Asks for a new picture. Exactly one of Taken or Failed follows, never from inside
    // this call (the caller may connect after calling). A Take while one is pending is
    // answered by that pending one only.
    virtual void Take() = 0;
    // Short name for messages and logs ("X11", "portal").
    virtual QString Name() const = 0;
    // The user stops waiting for a picture that is still asked for (a desktop that asks
    // for permission may never answer): Failed follows, unless it was already answered.
    virtual void Cancel() {}
    // The last Failed came after the desktop asked the user for permission (Asking), and
    // the desktop said no or gave up waiting for an answer.
    virtual bool PermissionRefused() const { return false; }
    // The last Failed came because the desktop remembers a "no" the user once gave (GNOME
    // stores a Deny and from then on refuses at once, without asking again).
    virtual bool RefusalRemembered() const { return false; }
    // The last Failed came from a desktop that keeps its pictures in the user's pictures
    // folder, which is missing (KDE's portal then takes none): that folder, else empty.
    virtual QString MissingPicturesFolder() const { return {}; }
    // Makes the desktop forget that "no", so that it asks the user again next time. False
    // (and *why) when the desktop did not take it.
    virtual bool ForgetRefusal(QString* why) {
        if (why) *why = QStringLiteral("%1: the desktop keeps no refusal to forget").arg(Name());
        return false;
    }

  signals:
    // No answer yet after a moment: the desktop is asking the user whether this program
    // may take pictures of the screen (a desktop asks once). Taken or Failed still follows.
    void Asking();
    // Still no answer long after Asking: the desktop may have stopped waiting for the user
    // without telling us (GNOME 43's portal gives up its dialog after 25 s and sends no
    // answer at all), and an answer the user gives now may be stored nowhere. Taken or
    // Failed may still follow; Cancel ends the wait.
    void AskingOverdue();
    // The picture in device pixels; pixel (0, 0) is the desktop's top-left corner, the
    // origin of the pointer coordinates the engine reads.
    void Taken(const QImage& picture);
    // Why no picture came, in one line for standard error and the user's message.
    void Failed(const QString& why);
};

// The program's own copy of the whole X screen.
std::unique_ptr<DesktopPictureSource> MakeX11PictureSource(QObject* parent = nullptr);
// The picture source that works in this session: the desktop portal's on a Wayland
// session (WAYLAND_DISPLAY or XDG_SESSION_TYPE say so), the X copy otherwise.
std::unique_ptr<DesktopPictureSource> MakeSessionPictureSource(QObject* parent = nullptr);

// One picture from source, waited for in a local event loop that holds back the user's
// input (timers and D-Bus go on), at most timeout_ms. Null when none came; then *why (when
// given) says why.
QImage TakePictureAndWait(DesktopPictureSource& source, int timeout_ms, QString* why = nullptr);

// The pause snapshot's copy of the screen rectangle (x, y, w, h), as GrabScreenRect gives
// it: under X11 the X server's copy; under a Wayland session the same part of a picture
// from the session's source, because there the X server holds only X windows' pixels and
// the rest of a copy would be black. Waits for the portal up to kPausePictureWaitMs.
inline constexpr int kPausePictureWaitMs = 5000;
QImage GrabSessionRect(int x, int y, int w, int h, const WindowRect& within);

}  // namespace torvenik
