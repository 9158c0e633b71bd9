#include "platform/x11/system_cursor.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/x11/cursor_file.h"
#include "platform/x11/pointer_size.h"
#include "platform/x11/x11_display.h"

// X11 last: its macros (None, Status, Bool) break Qt headers included after it.
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

namespace torvenik {
namespace {

// Toolkits ask the cursor theme for the arrow under any of these names (Qt and
// GTK use "left_ptr" or "default", older programs "arrow").
constexpr std::array<const char*, 3> kArrowNames{"left_ptr", "default", "arrow"};

// A pointer larger than this is no pointer; refusing it spares the server.
constexpr int kMaxSide = 256;

// XFixes 2 brought cursor names and the change by name.
bool HasCursorNames(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 2;
    int minor = 0;
    return XFixesQueryExtension(display, &eventBase, &errorBase) &&
           XFixesQueryVersion(display, &major, &minor) && major >= 2;
}

// Every window, and every client's cursor id, that holds a cursor of this name
// gets `cursor` instead. The name is given to `cursor` first: after the change
// they all hold it, and only a cursor that carries the name is found by the
// next change or by Restore.
void ReplaceByName(Display* display, Cursor cursor, const char* name) {
    XFixesSetCursorName(display, cursor, name);
    XFixesChangeCursorByName(display, cursor, name);
}

// The arrow that ShowSystemArrow gives our own windows: the theme's, named as libXcursor
// names it. Made once per connection, before the first change by name (Apply and Restore
// ask for it), and never freed: each change rebinds it, so a window given it shows the
// picture applied by then.
Cursor OwnArrow(Display* display) {
    static Display* madeOn = nullptr;
    static Cursor arrow = None;
    if (madeOn != display || arrow == None) {
        arrow = XcursorLibraryLoadCursor(display, kArrowNames[0]);
        if (arrow == None) {
            arrow = XCreateFontCursor(display, XC_left_ptr);
            XFixesSetCursorName(display, arrow, kArrowNames[0]);
        }
        madeOn = display;
    }
    return arrow;
}

// A decoded cursor file, ready to send: premultiplied ARGB as Xcursor wants it.
struct Picture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<XcursorPixel> pixels;
};

std::optional<Picture> Decode(const std::string& path, int side) {
    const std::optional<CursorFile> file = ReadCursorFile(QString::fromStdString(path), side);
    if (!file || file->picture.width() > kMaxSide || file->picture.height() > kMaxSide) {
        return std::nullopt;
    }
    const QImage& image = file->picture;
    Picture picture{image.width(), image.height(), file->hotSpot.x(), file->hotSpot.y(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const XcursorPixel*>(image.constScanLine(y));
        picture.pixels.insert(picture.pixels.end(), row, row + image.width());
    }
    return picture;
}

// Xcursor.size of the X resources as the root window holds them now: the desktop's
// settings rewrite them while programs run, and Xlib's own copy is the one read when
// the connection was opened. Nothing when unset.
std::optional<std::string> ResourcePointerSize(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The resources of every screen live on the first screen's root, as Xlib reads them.
    constexpr long kMostWords = 1L << 20;  // 4 MB of resources is more than any desktop sets
    const bool read =
        XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, kMostWords,
                           False, XA_STRING, &type, &format, &count, &after, &data) == Success;
    std::string text;
    if (read && data != nullptr && format == 8) text.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr) XFree(data);
    if (text.empty()) return std::nullopt;

    XrmInitialize();
    const XrmDatabase database = XrmGetStringDatabase(text.c_str());
    if (database == nullptr) return std::nullopt;
    std::optional<std::string> size;
    char* valueType = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xcursor.size", "Xcursor.Size", &valueType, &value) &&
        value.addr != nullptr) {
        size = std::string(value.addr);
    }
    XrmDestroyDatabase(database);
    return size;
}

// Sends the picture as a new server cursor.
Cursor MakeCursor(Display* display, const Picture& picture) {
    XcursorImage* image = XcursorImageCreate(picture.width, picture.height);
    if (image == nullptr) return None;
    image->xhot = static_cast<XcursorDim>(picture.hotX);
    image->yhot = static_cast<XcursorDim>(picture.hotY);
    std::copy(picture.pixels.begin(), picture.pixels.end(), image->pixels);
    const Cursor cursor = XcursorImageLoadCursor(display, image);
    XcursorImageDestroy(image);
    return cursor;
}

}  // namespace

// Decoded pictures are kept, not server cursors: a change by name also rebinds
// every client's cursor ids that carry the name, ours included, so a kept
// cursor id would show whatever picture was set after it.
struct SystemCursor::Impl {
    // By path and wanted side.
    std::unordered_map<std::string, Picture> decoded;
    Display* checked = nullptr;  // the connection last checked for XFixes
    bool usable = false;

    // The platform's X connection when it can change cursors by name. It can
    // change (Qt's while the application lives, a private one after it).
    Display* Connection() {
        Display* now = x11::DisplayConnection();
        if (now != checked) {
            checked = now;
            usable = now != nullptr && HasCursorNames(now);
        }
        return usable ? now : nullptr;
    }
};

SystemCursor::SystemCursor() : impl_(std::make_unique<Impl>()) {}

SystemCursor::~SystemCursor() = default;

int SystemCursor::WantedSide() {
    Display* d = impl_->Connection();
    if (d == nullptr) return kPlainPointerSide;
    const std::optional<std::string> resource = ResourcePointerSize(d);
    const char* environment = std::getenv("XCURSOR_SIZE");
    PointerSizeSources sources;
    if (resource) sources.resource = *resource;
    if (environment != nullptr) sources.environment = environment;
    // The largest scale of the screens: the pointer crosses them all.
    // A program with no windows (a QCoreApplication) has no scale of its own.
    if (const auto* app = qobject_cast<const QGuiApplication*>(QCoreApplication::instance()))
        sources.toolkitScale = app->devicePixelRatio();
    return WantedPointerSide(sources);
}

namespace {

// The file's picture at the side wanted, decoded once.
const Picture* PictureOf(std::unordered_map<std::string, Picture>& decoded,
                         const std::string& absolutePath, int side) {
    const std::string key = absolutePath + '\n' + std::to_string(side);
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        std::optional<Picture> picture = Decode(absolutePath, side);
        if (!picture) return nullptr;
        found = decoded.emplace(key, std::move(*picture)).first;
    }
    return &found->second;
}

}  // namespace

bool SystemCursor::Apply(const std::string& absolutePath) {
    Display* d = impl_->Connection();
    if (d == nullptr) return false;
    // Read at every change: the desktop's size may have changed since the last one.
    const Picture* picture = PictureOf(impl_->decoded, absolutePath, WantedSide());
    if (picture == nullptr) return false;
    x11::ErrorTrap trap(d);
    OwnArrow(d);
    // One cursor per name, since each keeps the name it stands in for.
    for (const char* name : kArrowNames) {
        const Cursor cursor = torvenik::MakeCursor(d, *picture);
        if (cursor == None) return false;
        ReplaceByName(d, cursor, name);
        XFreeCursor(d, cursor);  // the windows hold it now
    }
    // Failed() waits for the server, so other programs show the change on return.
    if (trap.Failed()) return false;
    changed_ = true;
    return true;
}

unsigned long SystemCursor::MakeCursor(const std::string& absolutePath) {
    Display* d = impl_->Connection();
    if (d == nullptr) return None;
    if (!absolutePath.empty()) {
        const Picture* picture = PictureOf(impl_->decoded, absolutePath, WantedSide());
        return picture != nullptr ? torvenik::MakeCursor(d, *picture) : None;
    }
    // The theme's arrow as an image, at the size libXcursor loads it for every program (a
    // cursor loaded by name it would name).
    if (XcursorImage* image =
            XcursorLibraryLoadImage(kArrowNames[0], XcursorGetTheme(d), XcursorGetDefaultSize(d))) {
        const Cursor cursor = XcursorImageLoadCursor(d, image);
        XcursorImageDestroy(image);
        if (cursor != None) return cursor;
    }
    return XCreateFontCursor(d, XC_left_ptr);
}

void SystemCursor::FreeCursor(unsigned long cursor) {
    Display* d = x11::DisplayConnection();
    if (d != nullptr && cursor != None) XFreeCursor(d, cursor);
}

namespace {

// Puts the theme's arrow back under each name on the connection.
void RestoreArrows(Display* d) {
    for (const char* name : kArrowNames) {
        // The theme's picture for this very name; the core font's arrow when the
        // theme has none.
        Cursor theme = XcursorLibraryLoadCursor(d, name);
        if (theme == None) theme = XCreateFontCursor(d, XC_left_ptr);
        ReplaceByName(d, theme, name);
        XFreeCursor(d, theme);
    }
    XSync(d, False);
}

}  // namespace

void SystemCursor::Restore() {
    changed_ = false;
    Display* d = impl_->Connection();
    if (d == nullptr) return;
    x11::ErrorTrap trap(d);
    OwnArrow(d);
    RestoreArrows(d);
}

void SystemCursor::RestoreFromAnotherThread(Display* d) {
    // The connection the GUI thread found: a restore over a fresh connection of this
    // thread's own did not keep the arrow once the process ended. libX11 (1.8 and later)
    // locks each display for its threads.
    if (d == nullptr || !HasCursorNames(d)) return;
    RestoreArrows(d);
}

Display* SystemCursor::ConnectionForAnotherThread() {
    return x11::DisplayConnection();
}

void ShowSystemArrow(unsigned long window) {
    Display* d = x11::DisplayConnection();
    if (d == nullptr || window == 0 || !HasCursorNames(d)) return;
    x11::ErrorTrap trap(d);
    XDefineCursor(d, window, OwnArrow(d));
    if (trap.Failed())
        std::fprintf(stderr,
                     "torvenik: window 0x%lx could not take the arrow pointer; it may not show the "
                     "direction pointers\n",
                     window);
}

}  // namespace torvenik
