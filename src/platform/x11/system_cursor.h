#pragma once

#include <memory>
#include <string>

typedef struct _XDisplay Display;

namespace torvenik {

// The arrow pointer of every program on the X display. Apply replaces the arrow
// cursors the server knows by name ("left_ptr", "default", "arrow") with the
// picture of a Windows cursor file; Restore puts the cursor theme's own arrow
// back. The change is made on the server and outlives this process, so every
// way out of the program must call Restore.
//
// Without an X display both operations do nothing. Uses the platform layer's X
// connection (Qt's on xcb, a private one to $DISPLAY otherwise), so it works
// whatever Qt platform plugin is in use, and after the application has gone.
class SystemCursor {
  public:
    SystemCursor();
    ~SystemCursor();  // does not restore the pointer
    SystemCursor(const SystemCursor&) = delete;
    SystemCursor& operator=(const SystemCursor&) = delete;

    // Sets the picture and hot spot of the .cur file at absolutePath as the arrow
    // pointer of all programs: of the pictures the file holds, the one drawn
    // nearest WantedSide(). A missing or unreadable file (or no X display)
    // leaves the pointer as it is and returns false. Loaded files are kept, so
    // applying the same path again costs a few X requests and no disk access.
    bool Apply(const std::string& absolutePath);

    // The side in device pixels the desktop's pointer has now (WantedPointerSide):
    // Xcursor.size of the X resources as the root window holds them at this moment,
    // XCURSOR_SIZE, or the toolkit's scale. kPlainPointerSide without an X display.
    int WantedSide();

    // Puts back the current cursor theme's arrow under each of the names. Safe to
    // call when nothing was applied (at start-up it mends a pointer left changed
    // by a copy of the program that crashed).
    void Restore();

    // Restore for a thread other than the GUI thread (the signal watchdog), while
    // the GUI thread may be blocked in the middle of an X call; the caller bounds
    // the time it may take. The connection is the one ConnectionForAnotherThread()
    // gave on the GUI thread.
    static Display* ConnectionForAnotherThread();
    static void RestoreFromAnotherThread(Display* connection);

    // True between a successful Apply and the next Restore.
    bool Changed() const { return changed_; }

    // An X cursor of its own (on the platform's X connection) showing what Apply would
    // show for the file, or with an empty path the theme's arrow at the desktop's size. It
    // carries no name, so no change by name reaches it: a pointer grab shows it as it is.
    // 0 when the file cannot be read or without an X display. Free it with FreeCursor.
    unsigned long MakeCursor(const std::string& absolutePath);
    static void FreeCursor(unsigned long cursor);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool changed_ = false;
};

// Makes a window of ours show the arrow that SystemCursor changes: the theme's arrow loaded
// by name through libXcursor, which names it, as Qt 6.4 loads its own. Qt 6.5 and later
// load theirs through xcb-cursor, which gives it no name, so a window showing Qt's arrow
// kept it through a change by name. The window shows the picture applied at the time and
// each one after. Qt sets a window's cursor again only for another shape: call this once
// the window exists and Qt has set its arrow on it. Does nothing without an X window or
// an X display.
void ShowSystemArrow(unsigned long window);

}  // namespace torvenik
