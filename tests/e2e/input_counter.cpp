// A stand-in for a map program, for the end-to-end tests of what Torvenik holds while it
// measures. Plain Xlib, no toolkit.
//
//   input_counter window X Y W H   a window at X Y of W x H whose pointer is an arrow drawn
//                                  here, with no cursor name (as Qt 6.5 and later, feh or
//                                  xmessage show theirs); prints "ready" once it is mapped,
//                                  then one line per key press ("key space", "key Escape")
//                                  and per button press ("button 1") it receives
//   input_counter hold             another program holding the pointer (an active grab,
//                                  cursor left to the windows) and the Space key (a
//                                  passive grab on the root window); prints "holding"
//
// Both stay until a signal ends them. Output is flushed line by line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kUsage = 2;
constexpr int kNoDisplay = 3;
constexpr int kFailed = 4;

// A 16 x 16 arrow, one bit a pixel, least significant bit first (XBM order): the outline
// for the mask, the inside in white.
constexpr unsigned short kArrowMask[16] = {0x0003, 0x0007, 0x000f, 0x001f, 0x003f, 0x007f,
                                           0x00ff, 0x01ff, 0x03ff, 0x07ff, 0x00ff, 0x00f7,
                                           0x01e3, 0x01e0, 0x03c0, 0x0000};
constexpr unsigned short kArrowInside[16] = {0x0000, 0x0002, 0x0006, 0x000e, 0x001e, 0x003e,
                                             0x007e, 0x00fe, 0x01fe, 0x003e, 0x0036, 0x0062,
                                             0x00c0, 0x00c0, 0x0000, 0x0000};

Pixmap Bitmap(Display* d, Window w, const unsigned short (&rows)[16]) {
    char bits[32];
    for (int i = 0; i < 16; ++i) {
        bits[2 * i] = static_cast<char>(rows[i] & 0xff);
        bits[2 * i + 1] = static_cast<char>(rows[i] >> 8);
    }
    return XCreateBitmapFromData(d, w, bits, 16, 16);
}

// A core cursor made from bitmaps: the server knows no name for it.
Cursor UnnamedArrow(Display* d, Window w) {
    const Pixmap inside = Bitmap(d, w, kArrowInside);
    const Pixmap mask = Bitmap(d, w, kArrowMask);
    XColor white{};
    XColor black{};
    white.red = white.green = white.blue = 0xffff;
    const Cursor cursor = XCreatePixmapCursor(d, inside, mask, &white, &black, 0, 0);
    XFreePixmap(d, inside);
    XFreePixmap(d, mask);
    return cursor;
}

int CountInWindow(Display* d, int x, int y, int width, int height) {
    const int screen = DefaultScreen(d);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x6a8caf;  // a map's water
    attributes.event_mask = KeyPressMask | ButtonPressMask | StructureNotifyMask;
    const Window w = XCreateWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(d, w, "input_counter");
    // Where it asked to be, and with the keyboard focus when the window manager gives it.
    XSizeHints size{};
    size.flags = USPosition | PPosition;
    size.x = x;
    size.y = y;
    XSetWMNormalHints(d, w, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, w, &hints);
    XDefineCursor(d, w, UnnamedArrow(d, w));
    XMapWindow(d, w);
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
        switch (event.type) {
            case MapNotify:
                std::printf("ready\n");
                break;
            case KeyPress: {
                const KeySym sym = XLookupKeysym(&event.xkey, 0);
                const char* name = XKeysymToString(sym);
                std::printf("key %s\n", name ? name : "?");
                break;
            }
            case ButtonPress:
                std::printf("button %u\n", event.xbutton.button);
                break;
            default:
                break;
        }
        std::fflush(stdout);
    }
}

int Hold(Display* d) {
    const Window root = DefaultRootWindow(d);
    // The test may start this while a button is still coming up: try for a second.
    int status = GrabNotViewable;
    for (int i = 0; i < 100 && status != GrabSuccess; ++i) {
        status = XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                              None, CurrentTime);
        if (status != GrabSuccess) {
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }
    if (status != GrabSuccess) {
        std::fprintf(stderr, "input_counter: the pointer could not be grabbed (%d)\n", status);
        return kFailed;
    }
    XGrabKey(d, XKeysymToKeycode(d, XK_space), 0, root, False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    std::printf("holding\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc == 6 && std::strcmp(argv[1], "window") == 0;
    const bool hold = argc == 2 && std::strcmp(argv[1], "hold") == 0;
    if (!window && !hold) {
        std::fprintf(stderr, "usage: input_counter window X Y W H | input_counter hold\n");
        return kUsage;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "input_counter: no X display\n");
        return kNoDisplay;
    }
    if (hold) return Hold(d);
    return CountInWindow(d, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
}
