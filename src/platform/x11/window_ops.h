#pragma once
#include <string>
#include <sys/types.h>

#include "base/geometry.h"

class QRegion;
class QWidget;

namespace torvenik {

// X window ids are plain unsigned longs here, so no X11 header leaks into callers.
using XWindowId = unsigned long;

// Stay-on-top on or off: the window manager's "above" state (_NET_WM_STATE_ABOVE) for a
// managed window, raised when the state is turned on; a window that bypasses the window
// manager is raised on every call that turns it on, up to just below our own dialogs
// (StackBelowOurDialogs). Never moves, resizes, hides or
// activates the window, and does not recreate it. Turn it off before opening a file dialog.
void SetStayOnTop(QWidget* window, bool on);

// Our own dialogs (every shown top-level QDialog of this program: message boxes, file
// dialogs, the about box, the speeds dialog) stay above every window of ours that bypasses
// the window manager (the overlay, the labels beside the pointer, the red line): while one
// shows, such a window goes directly below the lowest of their frames, still above the
// map. Nothing happens while none shows or the window is below them already. True when the
// window was restacked.
bool StackBelowOurDialogs(XWindowId window);
// The same for every shown top-level widget of ours that bypasses the window manager and
// every window registered below; run when a dialog of ours appears.
void KeepOverlaysBelowOurDialogs();
// Windows of ours made without Qt that bypass the window manager (the red line).
void RegisterOverlayWindow(XWindowId window);
void UnregisterOverlayWindow(XWindowId window);

// Places a window that bypasses the window manager (the overlay) at a rectangle in device
// pixels of the X screen, exactly, whatever Qt's scale factor: Qt gets the nearest logical
// geometry (its widgets and backing store follow it), then the X window is moved to the
// exact device position on Qt's own connection, so the two requests arrive in order.
void PlaceInDevicePixels(QWidget* window, const WindowRect& device);

// Sets the X shape of a top-level window from a region in device pixels (nullptr: no
// shape, the whole rectangle), so a mark one device pixel wide keeps its own outline at
// any scale factor; Qt's masks are logical pixels. False where Qt draws on no X server.
bool SetShapeInDevicePixels(QWidget* window, const QRegion* device);

// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW sent as a pager
// would, so focus-stealing prevention does not refuse it) and raises it. Windows that
// bypass the window manager are only raised. Returns whether the request was made.
bool ForceForeground(QWidget* window);
bool ForceForeground(XWindowId window);

// The active window of any program (_NET_ACTIVE_WINDOW, else the input focus); 0 when
// unknown. One round trip.
XWindowId GetForegroundWindow();

// True when `window`, one of ours, is the active top-level window (no round trip).
bool IsForegroundWindow(QWidget* window);

// True when the X server's keyboard focus is in `window`, one of ours (its top-level X
// window or a window inside it): what the user types goes there. Asks the server (one round
// trip, more while walking up from a focus inside it), so it holds even where the toolkit's
// own idea of the active window lags behind, as after the window was hidden and shown.
bool HasInputFocus(QWidget* window);

// The X id of a top-level widget (0 when it has no X window, e.g. offscreen).
XWindowId NativeWindowId(QWidget* window);

// The X window still exists (it has attributes on the server).
bool WindowExists(XWindowId window);

// The window is minimised (ICCCM IconicState or _NET_WM_STATE_HIDDEN).
bool IsWindowMinimized(XWindowId window);

// The first viewable top-level client window, owned by no other window, whose
// _NET_WM_PID is `pid`; 0 when none.
XWindowId FindWindowByPid(pid_t pid);

// The same for the first such window whose title (_NET_WM_NAME, else WM_NAME) contains
// `part` (UTF-8); for an editor whose launched process handed the file to a copy already
// running, and so left no process to ask about.
XWindowId FindWindowByTitle(const std::string& part);

}  // namespace torvenik
