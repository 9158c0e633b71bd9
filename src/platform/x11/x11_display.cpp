#include "platform/x11/x11_display.h"

#include <QGuiApplication>
#include <cstdlib>

// clang-format off
// X11 headers last: their macros (None, Bool, Status) break Qt headers.
#include <X11/Xlib.h>
// clang-format on

namespace torvenik::x11 {
namespace {

unsigned long g_errorCount = 0;
int g_trapDepth = 0;
XErrorHandler g_previousHandler = nullptr;

int CountError(Display*, XErrorEvent*) {
    ++g_errorCount;
    return 0;
}

Display* QtDisplay() {
    // qGuiApp casts whatever application object there is; under a plain
    // QCoreApplication (the cursor tests, command-line helpers) that cast is undefined.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) return nullptr;
    auto* x11App = gui->nativeInterface<QNativeInterface::QX11Application>();
    return x11App ? x11App->display() : nullptr;
}

}  // namespace

bool QtUsesX11() {
    return QtDisplay() != nullptr;
}

Display* DisplayConnection() {
    if (Display* qt = QtDisplay()) return qt;
    // Qt is not on X (offscreen tests, or no application yet): our own connection, with
    // errors ignored, since Xlib's default handler would end the process on a vanished
    // window.
    static Display* own = [] {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) return static_cast<Display*>(nullptr);
        Display* d = XOpenDisplay(nullptr);
        if (d) XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return d;
    }();
    return own;
}

Display* PollingConnection() {
    static Display* own = [] {
        const char* name = std::getenv("DISPLAY");
        return name && *name ? XOpenDisplay(nullptr) : static_cast<Display*>(nullptr);
    }();
    return own ? own : DisplayConnection();
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), errorsBefore_(g_errorCount) {
    if (g_trapDepth++ == 0) g_previousHandler = XSetErrorHandler(CountError);
}

ErrorTrap::~ErrorTrap() {
    if (display_) XSync(display_, False);
    if (--g_trapDepth == 0) XSetErrorHandler(g_previousHandler);
}

bool ErrorTrap::Failed() {
    if (display_) XSync(display_, False);
    return g_errorCount != errorsBefore_;
}

}  // namespace torvenik::x11
