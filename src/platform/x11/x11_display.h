#pragma once
// Internal to src/platform: the one X connection the platform layer uses, and a guard
// that notices X errors. No X11 header here, so Qt code can include it safely.

typedef struct _XDisplay Display;

namespace torvenik::x11 {

// Qt's own Xlib display when the application runs on xcb (so window ids match Qt's);
// otherwise a connection to $DISPLAY opened once and kept; nullptr without an X server.
Display* DisplayConnection();

// A connection of our own, opened once, for polling the keyboard and the pointer. Replies
// on Qt's connection wake Qt's event reader thread every time; twenty polls a second on a
// quiet connection cost next to nothing. Falls back to DisplayConnection().
Display* PollingConnection();

// True when Qt itself draws on that X display (its window ids are X window ids).
bool QtUsesX11();

// While alive, X errors on the display are swallowed and counted instead of ending the
// program; Failed() syncs with the server first so errors of earlier requests arrive.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool Failed();

  private:
    Display* display_;
    unsigned long errorsBefore_;
};

}  // namespace torvenik::x11
