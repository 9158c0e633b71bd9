// What the X server shows as the pointer, for the end-to-end tests of the direction cursors.
//
//   cursor_probe backdrop            a full-screen map under every other window, whose pointer
//                                    is the cursor theme's arrow by name ("left_ptr"), as a
//                                    toolkit loads it; prints "ready" once it is on screen and
//                                    stays until a signal ends it; SIGUSR1 pans the map 200
//                                    pixels to the left (as a user drags a web map), then it
//                                    prints "panned"
//   cursor_probe which FILE.cur...   prints the name of the first file whose picture and hot
//                                    spot the pointer shows now (of the pictures a file holds,
//                                    the one drawn nearest the pointer's side), "left_ptr" for
//                                    the theme's arrow, "none" when the server gives no image,
//                                    otherwise "other WxH hot X,Y"
//   cursor_probe shape               prints "WxH hot X,Y" of the pointer and "drawn" or
//                                    "enlarged": enlarged when every 2x2 block of its pixels
//                                    is one colour, as when a picture is blown up to twice its
//                                    side; "none" when the server gives no image
//   cursor_probe shot OUT.png [X Y W H]
//                                    a screenshot with the pointer drawn in at its position
//                                    (Xvfb screenshots leave it out), optionally cropped
//
// The pointer is read on a connection opened for the purpose: on a connection kept open,
// XFixesGetCursorImage gives nothing once the client that last changed the cursor has gone.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "map_picture.h"
#include "platform/x11/cursor_file.h"

// X11 last: its macros (None, Status, Bool) break Qt headers included after it.
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

constexpr int kUsage = 2;
constexpr int kNoDisplay = 3;
constexpr int kFailed = 4;

struct Pointer {
    int x = 0;  // position on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, row by row

    bool SamePicture(const Pointer& o) const {
        return width == o.width && height == o.height && hotX == o.hotX && hotY == o.hotY &&
               pixels == o.pixels;
    }
    QImage Image() const {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int row = 0; row < height; ++row) {
            std::copy_n(pixels.begin() + row * width, width,
                        reinterpret_cast<uint32_t*>(image.scanLine(row)));
        }
        return image;
    }
};

std::optional<Pointer> ShownPointer(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 4;
    int minor = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase) ||
        !XFixesQueryVersion(display, &major, &minor)) {
        return std::nullopt;
    }
    XFixesCursorImage* shown = XFixesGetCursorImage(display);
    if (shown == nullptr) return std::nullopt;
    Pointer p{shown->x, shown->y, shown->width, shown->height, shown->xhot, shown->yhot, {}};
    p.pixels.reserve(static_cast<size_t>(p.width * p.height));
    for (int i = 0; i < p.width * p.height; ++i) {
        p.pixels.push_back(static_cast<uint32_t>(shown->pixels[i]));  // held in a long each
    }
    XFree(shown);
    return p;
}

// The picture a program showing this cursor file as its pointer at that side would give the
// server.
std::optional<Pointer> FromCursorFile(const QString& path, int side) {
    const auto file = torvenik::ReadCursorFile(path, side);
    if (!file) return std::nullopt;
    Pointer p{
        0, 0, file->picture.width(), file->picture.height(), file->hotSpot.x(), file->hotSpot.y(),
        {}};
    for (int row = 0; row < p.height; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(file->picture.constScanLine(row));
        p.pixels.insert(p.pixels.end(), line, line + p.width);
    }
    return p;
}

// The theme's picture for the name at the display's cursor size, as XcursorLibraryLoadCursor
// picks it.
std::optional<Pointer> FromTheme(Display* display, const char* name) {
    XcursorImages* images =
        XcursorLibraryLoadImages(name, XcursorGetTheme(display), XcursorGetDefaultSize(display));
    if (images == nullptr) return std::nullopt;
    std::optional<Pointer> p;
    if (images->nimage > 0) {
        const XcursorImage* first = images->images[0];
        p = Pointer{0,
                    0,
                    static_cast<int>(first->width),
                    static_cast<int>(first->height),
                    static_cast<int>(first->xhot),
                    static_cast<int>(first->yhot),
                    {first->pixels, first->pixels + first->width * first->height}};
    }
    XcursorImagesDestroy(images);
    return p;
}

int Which(Display* display, int fileCount, char** files) {
    const std::optional<Pointer> shown = ShownPointer(display);
    if (!shown) {
        std::puts("none");
        return 0;
    }
    for (int i = 0; i < fileCount; ++i) {
        const QString path = QString::fromLocal8Bit(files[i]);
        const std::optional<Pointer> picture = FromCursorFile(path, shown->width);
        if (!picture) {
            std::fprintf(stderr, "cursor_probe: cannot read %s\n", files[i]);
            return kFailed;
        }
        if (picture->SamePicture(*shown)) {
            std::puts(QFileInfo(path).fileName().toLocal8Bit().constData());
            return 0;
        }
    }
    const std::optional<Pointer> arrow = FromTheme(display, "left_ptr");
    if (arrow && arrow->SamePicture(*shown)) {
        std::puts("left_ptr");
        return 0;
    }
    std::printf("other %dx%d hot %d,%d\n", shown->width, shown->height, shown->hotX, shown->hotY);
    return 0;
}

// A picture blown up to twice its side has each pixel repeated in a 2x2 block.
bool Enlarged(const Pointer& p) {
    if (p.width % 2 != 0 || p.height % 2 != 0) return false;
    for (int y = 0; y < p.height; y += 2) {
        for (int x = 0; x < p.width; x += 2) {
            const auto at = [&](int dx, int dy) {
                return p.pixels[static_cast<size_t>((y + dy) * p.width + x + dx)];
            };
            if (at(1, 0) != at(0, 0) || at(0, 1) != at(0, 0) || at(1, 1) != at(0, 0)) return false;
        }
    }
    return true;
}

int Shape(Display* display) {
    const std::optional<Pointer> shown = ShownPointer(display);
    if (!shown) {
        std::puts("none");
        return 0;
    }
    std::printf("%dx%d hot %d,%d %s\n", shown->width, shown->height, shown->hotX, shown->hotY,
                Enlarged(*shown) ? "enlarged" : "drawn");
    return 0;
}

QImage GrabScreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* grab = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (grab == nullptr) return {};
    QImage screen(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            line[x] = 0xff000000u | static_cast<QRgb>(XGetPixel(grab, x, y) & 0xffffffu);
        }
    }
    XDestroyImage(grab);
    return screen;
}

int Shot(Display* display, const QString& out, const QRect& crop) {
    QImage screen = GrabScreen(display);
    if (screen.isNull()) return kFailed;
    if (const std::optional<Pointer> pointer = ShownPointer(display)) {
        QPainter painter(&screen);
        painter.drawImage(QPoint(pointer->x - pointer->hotX, pointer->y - pointer->hotY),
                          pointer->Image());
    }
    if (!crop.isNull()) screen = screen.copy(crop);
    return screen.save(out, "PNG") ? 0 : kFailed;
}

// Packs a 32-bit picture for a 24-bit TrueColor visual (Xvfb's default).
Pixmap UploadPicture(Display* display, Window window, const QImage& picture) {
    const int screen = DefaultScreen(display);
    const Pixmap pixmap = XCreatePixmap(display, window, static_cast<unsigned>(picture.width()),
                                        static_cast<unsigned>(picture.height()),
                                        static_cast<unsigned>(DefaultDepth(display, screen)));
    XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(picture.width()),
                                 static_cast<unsigned>(picture.height()), 32, 0);
    std::vector<char> bytes(static_cast<size_t>(image->bytes_per_line * picture.height()));
    image->data = bytes.data();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            XPutPixel(image, x, y, line[x] & 0xffffffu);
        }
    }
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture.width()),
              static_cast<unsigned>(picture.height()));
    XFreeGC(display, gc);
    image->data = nullptr;  // the vector owns the bytes
    XDestroyImage(image);
    return pixmap;
}

int Backdrop(Display* display) {
    // Blocked before anything else, so the signal that ends us waits for sigwait.
    sigset_t quit;
    sigemptyset(&quit);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) sigaddset(&quit, s);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // exactly full-screen, no frame
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect, &attributes);
    const Pixmap map = UploadPicture(display, window, torvenik::e2e::DrawMapPicture(width, height));
    XSetWindowBackgroundPixmap(display, window, map);  // the server repaints it by itself
    XDefineCursor(display, window, XcursorLibraryLoadCursor(display, "left_ptr"));
    XMapWindow(display, window);
    XLowerWindow(display, window);  // beneath every program's windows, like a desktop
    XClearWindow(display, window);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    int received = 0;
    int left = 0;
    while (sigwait(&quit, &received) == 0 && received == SIGUSR1) {
        left += 200;
        XMoveWindow(display, window, -left, 0);
        XSync(display, False);
        std::puts("panned");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures and fonts only; the probe's own windows are plain X windows.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return kUsage;
    const QString command = QString::fromLatin1(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cursor_probe: no X display\n", stderr);
        return kNoDisplay;
    }
    int code = kUsage;
    if (command == QLatin1String("backdrop") && argc == 2) {
        return Backdrop(display);
    } else if (command == QLatin1String("shape") && argc == 2) {
        code = Shape(display);
    } else if (command == QLatin1String("which")) {
        code = Which(display, argc - 2, argv + 2);
    } else if (command == QLatin1String("shot") && (argc == 3 || argc == 7)) {
        QRect crop;
        if (argc == 7) {
            crop = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                         std::atoi(argv[6]));
        }
        code = Shot(display, QString::fromLocal8Bit(argv[2]), crop);
    }
    XCloseDisplay(display);
    return code;
}
