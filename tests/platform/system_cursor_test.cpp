// The arrow pointer on a real X server (the test script's Xvfb): windows of
// another client, with cursors taken from the theme by name as toolkits do,
// show what SystemCursor sets, read back with XFixesGetCursorImage.
#include "platform/x11/system_cursor.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/cursor_file.h"
#include "temp_folder.h"

// X11 last: its macros (None, Status, Bool) break Qt and GoogleTest headers.
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace torvenik {
namespace {

constexpr int kWindowSide = 80;

std::string DataFile(const char* name) {
    return std::string(TORVENIK_BUILD_DATA_DIR) + "/" + name;
}

struct PointerImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied ARGB
    bool operator==(const PointerImage&) const = default;
};

void PrintTo(const PointerImage& p, std::ostream* os) {
    *os << p.width << "x" << p.height << " hot " << p.hotX << "," << p.hotY;
}

// side 0: the file's first picture; otherwise the one drawn nearest that side.
PointerImage FromFile(const std::string& path, int side = 0) {
    const auto file = ReadCursorFile(QString::fromStdString(path), side);
    if (!file) return {};
    PointerImage image{
        file->picture.width(), file->picture.height(), file->hotSpot.x(), file->hotSpot.y(), {}};
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(file->picture.constScanLine(y));
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

// Another program on the display: its own connection and windows.
class SystemCursorOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
        other_ = XOpenDisplay(nullptr);
        ASSERT_NE(other_, nullptr);
        system_.Restore();  // a clean start whatever an earlier case left
    }

    void TearDown() override {
        if (other_ == nullptr) return;
        system_.Restore();
        XCloseDisplay(other_);
    }

    // A window showing the theme's cursor of that name, the way toolkits load it.
    Window OpenWindow(const char* cursorName) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;  // exactly where asked, no frame
        const int x = kWindowSide * static_cast<int>(windows_.size());
        const Window w = XCreateWindow(other_, DefaultRootWindow(other_), x, 0, kWindowSide,
                                       kWindowSide, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect, &attributes);
        XDefineCursor(other_, w, XcursorLibraryLoadCursor(other_, cursorName));
        XMapRaised(other_, w);
        XSync(other_, False);
        windows_.push_back(w);
        return w;
    }

    // The picture the X server shows for the pointer over the window. Read on a
    // fresh connection: on a connection that is kept, XFixesGetCursorImage gives
    // nothing once the client that last changed the cursor has gone.
    PointerImage PointerOver(Window w) {
        XWarpPointer(other_, None, w, 0, 0, 0, 0, kWindowSide / 2, kWindowSide / 2);
        XSync(other_, False);
        Display* reader = XOpenDisplay(nullptr);
        if (reader == nullptr) return {};
        int eventBase = 0;
        int errorBase = 0;
        int major = 4;
        int minor = 0;
        PointerImage image;
        if (XFixesQueryExtension(reader, &eventBase, &errorBase) &&
            XFixesQueryVersion(reader, &major, &minor)) {
            if (XFixesCursorImage* shown = XFixesGetCursorImage(reader)) {
                image = {shown->width, shown->height, shown->xhot, shown->yhot, {}};
                for (int i = 0; i < shown->width * shown->height; ++i) {
                    image.pixels.push_back(static_cast<std::uint32_t>(shown->pixels[i]));
                }
                XFree(shown);
            }
        }
        XCloseDisplay(reader);
        return image;
    }

    Display* other_ = nullptr;
    std::vector<Window> windows_;
    SystemCursor system_;
};

TEST_F(SystemCursorOnX, ApplyReplacesTheArrowInEveryWindowAndNoOtherPointer) {
    const struct {
        const char* cursorName;
        bool isArrow;
    } cases[] = {
        {"left_ptr", true}, {"default", true}, {"arrow", true}, {"xterm", false}, {"hand2", false}};
    std::vector<PointerImage> before;
    for (const auto& c : cases) before.push_back(PointerOver(OpenWindow(c.cursorName)));

    const PointerImage car = FromFile(DataFile("car_UpRight.cur"));
    ASSERT_EQ(car.width, 32);
    ASSERT_TRUE(system_.Apply(DataFile("car_UpRight.cur")));
    EXPECT_TRUE(system_.Changed());
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        SCOPED_TRACE(cases[i].cursorName);
        EXPECT_EQ(PointerOver(windows_[i]), cases[i].isArrow ? car : before[i]);
    }
}

TEST_F(SystemCursorOnX, EachApplyShowsItsFileAndRestoreBringsBackTheThemeArrow) {
    std::vector<PointerImage> theme;
    for (const char* name : {"left_ptr", "default", "arrow"}) {
        theme.push_back(PointerOver(OpenWindow(name)));
    }
    // Turning to and fro exercises both the cache and the names that each
    // change must hand on to the next.
    for (const char* file : {"car_UpRight.cur", "man_L.cur", "bike_R.cur", "car_UpRight.cur"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(system_.Apply(DataFile(file)));
        const PointerImage expected = FromFile(DataFile(file));
        for (Window w : windows_) EXPECT_EQ(PointerOver(w), expected);
    }
    system_.Restore();
    EXPECT_FALSE(system_.Changed());
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        EXPECT_EQ(PointerOver(windows_[i]), theme[i]);
        EXPECT_NE(PointerOver(windows_[i]), FromFile(DataFile("car_UpRight.cur")));
    }
}

TEST_F(SystemCursorOnX, MissingOrUnreadableFileLeavesThePointerAlone) {
    testing::TempFolder dir;
    testing::WriteAll(dir.File("empty.cur"), "");
    testing::WriteAll(dir.File("text.cur"), "not a cursor\n");
    const std::string badFiles[] = {dir.File("missing.cur"), dir.File("empty.cur"),
                                    dir.File("text.cur"), dir.path().string()};
    const Window w = OpenWindow("left_ptr");
    const PointerImage theme = PointerOver(w);
    const PointerImage bike = FromFile(DataFile("bike_L.cur"));
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(system_.Apply(bad));
        EXPECT_EQ(PointerOver(w), theme);
        ASSERT_TRUE(system_.Apply(DataFile("bike_L.cur")));
        EXPECT_FALSE(system_.Apply(bad));
        EXPECT_EQ(PointerOver(w), bike);
        system_.Restore();
    }
}

// Qt 6.5 and later load their arrow through xcb-cursor, which names no cursor: a change by
// name misses a window showing it. Given the system arrow, such a window of ours shows the
// picture applied at the time and every change after.
TEST_F(SystemCursorOnX, OurWindowGivenTheSystemArrowFollowsEveryChange) {
    const PointerImage theme = PointerOver(OpenWindow("left_ptr"));
    const Window ours = OpenWindow("left_ptr");
    XcursorImages* images = XcursorLibraryLoadImages("left_ptr", XcursorGetTheme(other_),
                                                     XcursorGetDefaultSize(other_));
    ASSERT_NE(images, nullptr);
    XDefineCursor(other_, ours, XcursorImagesLoadCursor(other_, images));  // no name
    XcursorImagesDestroy(images);
    const PointerImage car = FromFile(DataFile("car_UpRight.cur"));
    const PointerImage man = FromFile(DataFile("man_L.cur"));

    ASSERT_TRUE(system_.Apply(DataFile("car_UpRight.cur")));
    EXPECT_NE(PointerOver(ours), car) << "an unnamed arrow should have kept its picture";
    ShowSystemArrow(ours);
    EXPECT_EQ(PointerOver(ours), car);
    ASSERT_TRUE(system_.Apply(DataFile("man_L.cur")));
    EXPECT_EQ(PointerOver(ours), man);
    system_.Restore();
    EXPECT_EQ(PointerOver(ours), theme);
}

// The X resources on the root window, as a desktop's settings (or xrdb) write them; the
// ones found are put back when it goes, and XCURSOR_SIZE likewise.
class DesktopPointerSettings {
  public:
    explicit DesktopPointerSettings(Display* display) : display_(display) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, 0,
                               1 << 20, False, XA_STRING, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 8) {
            resources_ = std::string(reinterpret_cast<char*>(data), count);
        }
        if (data != nullptr) XFree(data);
        if (const char* size = std::getenv("XCURSOR_SIZE")) environment_ = size;
    }
    ~DesktopPointerSettings() {
        Set(resources_ ? resources_->c_str() : nullptr,
            environment_ ? environment_->c_str() : nullptr);
    }
    // nullptr: no resources at all, no XCURSOR_SIZE.
    void Set(const char* resources, const char* environment) {
        if (resources != nullptr) {
            XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING,
                            8, PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                            static_cast<int>(std::string(resources).size()));
        } else {
            XDeleteProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER);
        }
        XSync(display_, False);
        if (environment != nullptr) {
            setenv("XCURSOR_SIZE", environment, 1);
        } else {
            unsetenv("XCURSOR_SIZE");
        }
    }

  private:
    Display* display_;
    std::optional<std::string> resources_;
    std::optional<std::string> environment_;
};

// The pointer takes the picture drawn for the desktop's pointer size, read anew at each
// change: the X resources first (changed here while the program runs, as a settings panel
// does), then XCURSOR_SIZE; shown as drawn, hot spot and all.
TEST_F(SystemCursorOnX, ApplyShowsThePictureDrawnForTheDesktopsPointerSize) {
    DesktopPointerSettings settings(other_);
    const Window w = OpenWindow("left_ptr");
    const struct {
        const char* resources;
        const char* environment;
        int wanted;
        int side;  // of the picture shown
    } cases[] = {
        {nullptr, nullptr, 32, 32},
        {"Xcursor.size:\t64\n", nullptr, 64, 64},
        {"Xft.dpi:\t96\nXcursor.theme:\tAdwaita\nXcursor.size:\t48\n", nullptr, 48, 48},
        {"Xcursor.size:\t24\n", nullptr, 24, 32},  // the desktops' usual arrow: our plain 32
        {"Xft.dpi:\t192\n", "96", 96, 96},
        {"Xcursor.size:\t64\n", "48", 64, 64},  // what the settings say now wins
        {nullptr, nullptr, 32, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resources ? c.resources : "(no resources)") + " XCURSOR_SIZE " +
                     (c.environment ? c.environment : "unset"));
        settings.Set(c.resources, c.environment);
        EXPECT_EQ(system_.WantedSide(), c.wanted);
        for (const char* file : {"car_DownRight.cur", "man_L.cur"}) {
            ASSERT_TRUE(system_.Apply(DataFile(file)));
            const PointerImage shown = PointerOver(w);
            EXPECT_EQ(shown.width, c.side) << file;
            EXPECT_EQ(shown, FromFile(DataFile(file), c.side)) << file;
        }
    }
}

// The probe program applies a car, then gets a signal.
class ProbeRun {
  public:
    // blocked: the probe's main thread then blocks for good, as in a call that never
    // returns, and never reads its event loop again.
    explicit ProbeRun(const std::string& cursorFile, bool blocked = false) {
        QStringList arguments{QString::fromStdString(cursorFile)};
        if (blocked) arguments << QStringLiteral("--block");
        probe_.start(CURSOR_SIGNAL_PROBE_PATH, arguments);
        ready_ = probe_.waitForReadyRead(10000) && probe_.readLine().trimmed() == "applied";
    }
    ~ProbeRun() {
        if (probe_.state() != QProcess::NotRunning) {
            probe_.kill();
            probe_.waitForFinished(5000);
        }
    }
    bool Ready() const { return ready_; }
    // Sends the signal; the exit code, or -1 when it did not end normally.
    int EndWith(int signalNumber) {
        ::kill(static_cast<pid_t>(probe_.processId()), signalNumber);
        if (!probe_.waitForFinished(10000) || probe_.exitStatus() != QProcess::NormalExit)
            return -1;
        return probe_.exitCode();
    }

  private:
    QProcess probe_;
    bool ready_ = false;
};

TEST_F(SystemCursorOnX, QuitSignalsPutThePointerBackBeforeTheProgramEnds) {
    const Window w = OpenWindow("left_ptr");
    const PointerImage theme = PointerOver(w);
    const PointerImage car = FromFile(DataFile("car_DownLeft.cur"));
    struct Case {
        int signalNumber;
        bool blocked;  // the main thread never comes back to its event loop
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false},
                         Case{SIGTERM, true}, Case{SIGINT, true}}) {
        SCOPED_TRACE(std::to_string(c.signalNumber) + (c.blocked ? " blocked" : ""));
        ProbeRun probe(DataFile("car_DownLeft.cur"), c.blocked);
        ASSERT_TRUE(probe.Ready());
        EXPECT_EQ(PointerOver(w), car);
        EXPECT_EQ(probe.EndWith(c.signalNumber), 128 + c.signalNumber);
        EXPECT_EQ(PointerOver(w), theme);
    }
}

// A copy that dies without cleaning up leaves the car behind (the change lives
// on the server); the restore at the next start mends it.
TEST_F(SystemCursorOnX, RestoreAtStartMendsThePointerOfACrashedCopy) {
    const Window w = OpenWindow("left_ptr");
    const PointerImage theme = PointerOver(w);
    {
        ProbeRun probe(DataFile("car_UpLeft.cur"));
        ASSERT_TRUE(probe.Ready());
        EXPECT_EQ(probe.EndWith(SIGKILL), -1);
    }
    EXPECT_EQ(PointerOver(w), FromFile(DataFile("car_UpLeft.cur")));
    SystemCursor nextStart;
    nextStart.Restore();
    EXPECT_EQ(PointerOver(w), theme);
}

}  // namespace
}  // namespace torvenik
