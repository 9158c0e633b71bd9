/*
 * Helpers for the window tests: they start X tools through QProcess, poll a condition while Qt
 * processes events, read geometry out of xwininfo's text, and ask the X server about the pointer
 * over Qt's own xcb connection. The pointer queries go through QtConnection, which is null unless
 * a QGuiApplication is running on X, and each caller checks for that null. Every xcb reply is
 * allocated by the library and released with std::free after use.
 */
#include "platform_test_support.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <sstream>

namespace torvenik::test {

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString Tool(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

bool Run(const QString& program, const QStringList& args, QString* out) {
    QProcess p;
    // When the tool is not found on PATH, the bare name is handed to QProcess as it is.
    p.start(Tool(program).isEmpty() ? program : Tool(program), args);
    // A run longer than 10 seconds, a crash or a nonzero exit code all count as failure. The
    // output is still collected in each case.
    const bool ok =
        p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return ok;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // At the deadline the condition is checked one last time, so a condition that came true
        // during the last sleep still counts.
        if (timer.elapsed() > limit.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

void Settle(std::chrono::milliseconds time) {
    // The condition never holds, so events are processed for the whole of `time`.
    WaitUntil([] { return false; }, time);
}

QString XProp(unsigned long window, const QString& property) {
    QStringList args;
    if (window)
        args << QStringLiteral("-id") << QString::number(window);
    else
        args << QStringLiteral("-root");
    args << property;
    QString out;
    Run(QStringLiteral("xprop"), args, &out);
    return out;
}

XGeometry XWinInfo(unsigned long window) {
    XGeometry g;
    QString out;
    Run(QStringLiteral("xwininfo"),
        window ? QStringList{QStringLiteral("-id"), QString::number(window)}
               : QStringList{QStringLiteral("-root")},
        &out);
    // Finds "label:" followed by whitespace and a possibly negative integer, so "Width:    240"
    // gives 240. Returns false and leaves the value as it was when the label is missing.
    const auto field = [&out](const char* label, int* value) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
        const auto m = re.match(out);
        if (m.hasMatch()) *value = m.captured(1).toInt();
        return m.hasMatch();
    };
    // The chain stops at the first missing field, so `ok` is false and the fields after it stay at
    // 0.
    g.ok = field("Absolute upper-left X", &g.x) && field("Absolute upper-left Y", &g.y) &&
           field("Width", &g.width) && field("Height", &g.height);
    return g;
}

namespace {

// "name (0x1a00003)": the test's own name for the window, else its title, else its class
// and rectangle, enough to tell a leftover window from the test's own.
std::string NameWindow(xcb_connection_t* c, xcb_window_t w,
                       const std::map<unsigned long, std::string>& known) {
    std::ostringstream out;
    const auto it = known.find(w);
    if (it != known.end()) {
        out << it->second;
    } else {
        // Takes the text after the first '='. When xprop reports the property as not found there
        // is no '=', so the title is empty and the window is named "untitled".
        const QString title = XProp(w, QStringLiteral("WM_NAME")).section('=', 1).trimmed();
        out << (title.isEmpty() ? std::string("untitled") : title.toStdString());
        // With no error pointer, a failed request, such as one for a window that has already gone,
        // gives a null reply and is skipped.
        auto* attr = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        if (attr) {
            if (attr->_class == XCB_WINDOW_CLASS_INPUT_ONLY) out << " InputOnly";
            if (attr->override_redirect) out << " override-redirect";
            std::free(attr);
        }
        auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        if (geometry) {
            out << " " << geometry->width << "x" << geometry->height << "+" << geometry->x << "+"
                << geometry->y;
            std::free(geometry);
        }
    }
    out << " (0x" << std::hex << w << ")";
    return out.str();
}

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c) {
    // Uses the first screen's root window.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Buttons the X server has held, as a mask of buttons 1 to 5 (bit 0 is button 1).
int HeldButtons(xcb_connection_t* c) {
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow(c)), nullptr);
    // In the X pointer mask, bits 8 to 12 are buttons 1 to 5, so holding only button 1 gives
    // 0x100, which shifts down to 1.
    const int held = pointer ? (pointer->mask >> 8) & 0x1f : 0;
    std::free(pointer);
    return held;
}

// A grab of our own only succeeds when no other client holds the pointer; it is let go at
// once. Status as XCB_GRAB_STATUS_*, or -1 without an answer.
int ProbePointerGrab(xcb_connection_t* c) {
    // Grabs on the root window with no event mask, no confinement and no cursor, only to learn
    // whether the grab can be had.
    auto* grab = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, RootWindow(c), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                         XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const int status = grab ? grab->status : -1;
    std::free(grab);
    // The grab is let go only when it was taken. The flush sends the ungrab at once, because no
    // reply is awaited that would send it.
    if (status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    return status;
}

}  // namespace

bool PointerIsFree() {
    xcb_connection_t* c = QtConnection();
    // The grab is probed only when no button is held.
    return c && HeldButtons(c) == 0 && ProbePointerGrab(c) == XCB_GRAB_STATUS_SUCCESS;
}

std::string DescribePointer(const std::map<unsigned long, std::string>& known) {
    xcb_connection_t* c = QtConnection();
    if (!c) return "no X connection to ask where the pointer is";
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow(c)), nullptr);
    if (!pointer) return "the X server did not say where the pointer is";
    std::ostringstream out;
    out << "pointer at " << pointer->root_x << "," << pointer->root_y << ", buttons held:";
    const int buttons = pointer->mask >> 8;
    for (int b = 0; b < 5; ++b)
        if (buttons & (1 << b)) out << " " << b + 1;
    if (!(buttons & 0x1f)) out << " none";
    // From the top-level window under the pointer down to the innermost one (a managed
    // window's top level is the window manager's frame).
    out << ", over ";
    // The child is read before the reply is freed; zero means the pointer is over no child of the
    // root window.
    xcb_window_t under = pointer->child;
    std::free(pointer);
    if (!under) out << "the root window";
    // Goes at most four levels down. Each step asks which child of `under` holds the pointer.
    for (int depth = 0; under && depth < 4; ++depth) {
        if (depth) out << " > ";
        out << NameWindow(c, under, known);
        auto* inner = xcb_query_pointer_reply(c, xcb_query_pointer(c, under), nullptr);
        // A missing reply ends the walk, the same as having no child.
        under = inner ? inner->child : xcb_window_t{XCB_WINDOW_NONE};
        std::free(inner);
    }
    // The probe here also lets go of any grab it takes, as in PointerIsFree.
    switch (ProbePointerGrab(c)) {
        case XCB_GRAB_STATUS_SUCCESS:
            out << ", no other client grabs the pointer";
            break;
        case XCB_GRAB_STATUS_ALREADY_GRABBED:
            out << ", another client holds the pointer grabbed";
            break;
        case XCB_GRAB_STATUS_FROZEN:
            out << ", the pointer is frozen by another client's grab";
            break;
        default:
            out << ", the pointer cannot be grabbed";
    }
    return out.str();
}

}  // namespace torvenik::test
