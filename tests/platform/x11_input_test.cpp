// The global input reader against real synthetic input from xdotool: keys and buttons
// pressed on the server are seen whatever window has the focus.
#include "platform/x11/x11_input.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>

#include "platform/x11/engine_platform.h"
#include "platform/x11/key_press_latch.h"
#include "platform/x11/window_ops.h"
#include "platform_test_support.h"

namespace torvenik {
namespace {

using test::WaitUntil;

bool StateOf(const InputState& s, InputKey key) {
    switch (key) {
        case InputKey::Shift:
            return s.shift;
        case InputKey::Ctrl:
            return s.control;
        case InputKey::Space:
            return s.space;
        case InputKey::Esc:
            return s.escape;
        case InputKey::F2:
            return s.f2;
        case InputKey::F3:
            return s.f3;
        case InputKey::LeftButton:
            return s.leftButton;
        case InputKey::Backspace:  // not read from the live desktop
            break;
    }
    return false;
}

constexpr InputKey kAllKeys[] = {InputKey::Shift,     InputKey::Ctrl, InputKey::Space,
                                 InputKey::Esc,       InputKey::F2,   InputKey::F3,
                                 InputKey::LeftButton};

struct KeyCase {
    const char* press;  // xdotool command
    const char* release;
    const char* name;  // key name or button number
    InputKey key;
    const char* alsoUp = nullptr;  // xdotool holds Shift_L with Shift_R: let it go
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.press << ' ' << c.name;
}

class KeyDownTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTest, SeenWhileHeldAndNotAfterRelease) {
    REQUIRE_X11_TOOLS("xdotool");
    const KeyCase& c = GetParam();
    ASSERT_FALSE(IsKeyDown(c.key));

    ASSERT_TRUE(test::Run("xdotool", {c.press, c.name}));
    if (c.alsoUp) {
        ASSERT_TRUE(test::Run("xdotool", {"keyup", c.alsoUp}));
    }
    EXPECT_TRUE(WaitUntil([&] { return IsKeyDown(c.key); }));
    const InputState held = ReadInputState();
    for (InputKey k : kAllKeys) {
        EXPECT_EQ(StateOf(held, k), k == c.key) << "key " << static_cast<int>(k);
    }
    // The single pointer query agrees on Shift, Ctrl and the button.
    const PointerState pointer = ReadPointerState();
    EXPECT_EQ(pointer.shift, c.key == InputKey::Shift);
    EXPECT_EQ(pointer.control, c.key == InputKey::Ctrl);
    EXPECT_EQ(pointer.leftButton, c.key == InputKey::LeftButton);

    ASSERT_TRUE(test::Run("xdotool", {c.release, c.name}));
    EXPECT_TRUE(WaitUntil([&] { return !IsKeyDown(c.key); }));
    EXPECT_FALSE(StateOf(ReadInputState(), c.key));
    const PointerState released = ReadPointerState();
    EXPECT_FALSE(released.shift || released.control || released.leftButton);
}

// Left and right Shift and Ctrl count alike.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(KeyCase{"keydown", "keyup", "Shift_L", InputKey::Shift},
                      KeyCase{"keydown", "keyup", "Shift_R", InputKey::Shift, "Shift_L"},
                      KeyCase{"keydown", "keyup", "Control_L", InputKey::Ctrl},
                      KeyCase{"keydown", "keyup", "Control_R", InputKey::Ctrl, "Control_L"},
                      KeyCase{"keydown", "keyup", "space", InputKey::Space},
                      KeyCase{"keydown", "keyup", "Escape", InputKey::Esc},
                      KeyCase{"keydown", "keyup", "F2", InputKey::F2},
                      KeyCase{"keydown", "keyup", "F3", InputKey::F3},
                      KeyCase{"mousedown", "mouseup", "1", InputKey::LeftButton}));

TEST(CursorPosTest, FollowsThePointerInRootPixels) {
    REQUIRE_X11_TOOLS("xdotool", "xwininfo");
    const test::XGeometry root = test::XWinInfo(0);
    ASSERT_TRUE(root.ok);
    const Point points[] = {{0, 0}, {641, 377}, {root.width - 1, root.height - 1}};
    for (Point p : points) {
        ASSERT_TRUE(
            test::Run("xdotool", {"mousemove", QString::number(p.x), QString::number(p.y)}));
        EXPECT_TRUE(WaitUntil([&] { return GetCursorPos() == p; }))
            << p.x << "," << p.y << " read " << GetCursorPos().x << "," << GetCursorPos().y;
        EXPECT_EQ(ReadInputState().cursor, p);
    }
}

// A window of the test's own over the whole desktop, so that the right button lands on it
// wherever the pointer is: pressed on the bare desktop it opens the window manager's desktop
// menu, which stays open after the test, holds the pointer grabbed and swallows the next
// test's first click. It bypasses the window manager, which neither frames nor focuses it.
std::unique_ptr<QWidget> CoverTheDesktop() {
    auto cover = std::make_unique<QWidget>(
        nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover->setGeometry(QGuiApplication::primaryScreen()->virtualGeometry());
    cover->show();
    WaitUntil([&] { return cover->windowHandle()->isExposed(); });
    return cover;
}

// A tap the tick's state reading misses (down and up between two readings) is latched
// from the server's own events: once it is up again, the latch still says it was pressed;
// other keys and other buttons latch none of the six (another key counts as typing);
// Clear() forgets.
TEST(KeyPressLatchTest, ATapBetweenTwoReadingsIsLatchedUntilCleared) {
    REQUIRE_X11_TOOLS("xdotool");
    const auto cover = CoverTheDesktop();
    ASSERT_TRUE(cover->windowHandle()->isExposed());
    KeyPressLatch latch;
    ASSERT_TRUE(latch.Active());
    struct Case {
        QStringList tap;  // xdotool arguments: down and up in one command
        std::optional<InputKey> key;
    } cases[] = {
        {{"key", "Shift_L"}, InputKey::Shift},  {{"key", "Control_R"}, InputKey::Ctrl},
        {{"key", "space"}, InputKey::Space},    {{"key", "Escape"}, InputKey::Esc},
        {{"key", "F2"}, InputKey::F2},          {{"key", "F3"}, InputKey::F3},
        {{"click", "1"}, InputKey::LeftButton}, {{"key", "a"}, std::nullopt},
        {{"click", "3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap.join(' ').toStdString());
        latch.Collect();
        latch.Clear();
        ASSERT_TRUE(test::Run("xdotool", c.tap));
        // xdotool has ended: the key is up again, as a tick would read it.
        if (c.key) {
            EXPECT_FALSE(IsKeyDown(*c.key));
            EXPECT_TRUE(WaitUntil([&] {
                latch.Collect();
                return latch.Pressed(*c.key);
            }));
            EXPECT_FALSE(latch.OtherKeyPressed());  // one of the six is no typing
            latch.Clear();
            EXPECT_FALSE(latch.Pressed(*c.key));
        } else {
            // A press that counts comes after it, so all events before it have arrived.
            ASSERT_TRUE(test::Run("xdotool", {"key", "F2"}));
            EXPECT_TRUE(WaitUntil([&] {
                latch.Collect();
                return latch.Pressed(InputKey::F2);
            }));
            for (InputKey k : kAllKeys)
                EXPECT_EQ(latch.Pressed(k), k == InputKey::F2) << static_cast<int>(k);
            // A letter is typing, which a Shift pressed with it belongs to; a button is not.
            EXPECT_EQ(latch.OtherKeyPressed(), c.tap.front() == "key");
        }
    }
}

// The pointer's steps add up to how far it went, after the server's acceleration, from
// the moment the count began; a warp is no step, and nothing is counted while off.
TEST(KeyPressLatchTest, CountedStepsAddUpToHowFarThePointerWent) {
    REQUIRE_X11_TOOLS("xdotool");
    const auto cover = CoverTheDesktop();
    ASSERT_TRUE(cover->windowHandle()->isExposed());
    KeyPressLatch latch;
    ASSERT_TRUE(latch.Active());
    const auto warpTo = [](Point p) {
        ASSERT_TRUE(
            test::Run("xdotool", {"mousemove", QString::number(p.x), QString::number(p.y)}));
        ASSERT_TRUE(WaitUntil([&] { return GetCursorPos() == p; }));
    };
    // Moves the pointer by (dx, dy) as a mouse does; how far it went.
    const auto step = [](int dx, int dy) {
        const Point before = GetCursorPos();
        EXPECT_TRUE(test::Run(
            "xdotool", {"mousemove_relative", "--", QString::number(dx), QString::number(dy)}));
        EXPECT_TRUE(WaitUntil([&] { return GetCursorPos() != before; }));
        const Point after = GetCursorPos();
        return Point{after.x - before.x, after.y - before.y};
    };
    warpTo({400, 300});
    step(30, 0);  // not counted yet
    latch.CountSteps(true);
    EXPECT_EQ(latch.Steps(), (Point{0, 0})) << "a step before the count";
    warpTo({500, 400});
    EXPECT_EQ(latch.Steps(), (Point{0, 0})) << "a warp counted as a step";
    Point went{0, 0};
    const Point steps[] = {{25, -10}, {3, 4}, {-40, 17}, {0, -2}};
    for (const Point s : steps) {
        const Point d = step(s.x, s.y);
        went = {went.x + d.x, went.y + d.y};
        EXPECT_EQ(latch.Steps(), went) << "after a step of " << s.x << "," << s.y;
    }
    latch.CountSteps(false);
    step(12, 9);
    latch.CountSteps(true);
    EXPECT_EQ(latch.Steps(), (Point{0, 0})) << "a step while not counting";
    const Point d = step(-7, 5);
    EXPECT_EQ(latch.Steps(), d);
    latch.CountSteps(false);
}

// A key typed while a tick runs (after its snapshot read the server) belongs to the next
// tick: forgetting what a tick read keeps it, so the Tab typed a moment after the Shift
// that started a road still shows that Shift to be typing. Forgetting every press (a
// dialog of ours held the ticks) drops it.
TEST(EnginePlatformKeysTest, AKeyTypedWhileATickRunsCountsAtTheNextTick) {
    REQUIRE_X11_TOOLS("xdotool");
    const auto cover = CoverTheDesktop();
    ASSERT_TRUE(cover->windowHandle()->isExposed());
    const std::unique_ptr<EnginePlatform> platform = MakeX11EnginePlatform();
    for (const bool dialogHeld : {false, true}) {
        SCOPED_TRACE(dialogHeld ? "all presses forgotten" : "the tick's presses forgotten");
        platform->ForgetKeyPresses();
        platform->BeginInputSnapshot();  // the tick has read the server
        ASSERT_FALSE(platform->OtherKeyPressSince());
        ASSERT_TRUE(test::Run("xdotool", {"key", "Tab"}));
        // A round trip after xdotool's: the server has sent the press to every listener.
        GetCursorPos();
        platform->EndInputSnapshot();
        if (dialogHeld) {
            platform->ForgetKeyPresses();
        } else {
            platform->ForgetReadKeyPresses();
        }
        platform->BeginInputSnapshot();  // the next tick
        EXPECT_EQ(platform->OtherKeyPressSince(), !dialogHeld);
        platform->EndInputSnapshot();
    }
}

// A rest that nothing ends for a moment (the desktop's own window traffic, which also wakes
// a rest, has settled); false when none held within 20 tries.
bool RestQuietly(EnginePlatform& platform, const int& wakes) {
    for (int i = 0; i < 20; ++i) {
        const int before = wakes;
        if (!platform.Rest(GetCursorPos())) continue;
        test::Settle();
        if (wakes == before) return true;
    }
    return false;
}

// At rest the X server's raw events wake the engine through the event loop: a mouse's
// (relative) motion and a key pressed anywhere each call the wake handler once, and the
// rest is refused when the pointer has already left the place the tick read.
TEST(EnginePlatformRestTest, RawMotionOrAPressWakesARestOnceAndAStaleCursorRefusesIt) {
    REQUIRE_X11_TOOLS("xdotool");
    ASSERT_TRUE(test::Run("xdotool", {"mousemove", "400", "300"}));
    ASSERT_TRUE(WaitUntil([] { return GetCursorPos() == Point{400, 300}; }));
    const auto cover = CoverTheDesktop();
    ASSERT_TRUE(cover->windowHandle()->isExposed());
    const std::unique_ptr<EnginePlatform> platform = MakeX11EnginePlatform();
    int wakes = 0;
    platform->SetWakeHandler([&] { ++wakes; });

    EXPECT_FALSE(platform->Rest({401, 300})) << "the pointer is not where the tick read it";
    struct Case {
        QStringList news;  // what the user does, as xdotool arguments
    } cases[] = {
        {{"mousemove_relative", "--", "25", "-10"}},
        {{"key", "a"}},
        {{"click", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.news.join(' ').toStdString());
        ASSERT_TRUE(RestQuietly(*platform, wakes));
        wakes = 0;
        ASSERT_TRUE(test::Run("xdotool", c.news));
        EXPECT_TRUE(WaitUntil([&] { return wakes > 0; }));
        // Awake: more news only latches presses.
        ASSERT_TRUE(test::Run("xdotool", {"mousemove_relative", "--", "-25", "10"}));
        test::Settle();
        EXPECT_EQ(wakes, 1);
        platform->ForgetKeyPresses();
    }
}

// Another program's window (here a window of our own, seen from the latch's connection)
// reports its minimising and its closing to a resting engine; a gone window cannot be
// watched.
TEST(EnginePlatformRestTest, AWatchedWindowChangingOrAnyWindowMappedWakesARest) {
    REQUIRE_X11_TOOLS("xdotool");
    const std::unique_ptr<EnginePlatform> platform = MakeX11EnginePlatform();
    int wakes = 0;
    platform->SetWakeHandler([&] { ++wakes; });
    auto editor = std::make_unique<QWidget>();
    editor->resize(200, 100);
    editor->show();
    ASSERT_TRUE(WaitUntil([&] { return WindowExists(editor->winId()); }));
    const unsigned long window = editor->winId();
    ASSERT_TRUE(platform->WatchWindow(window));

    ASSERT_TRUE(RestQuietly(*platform, wakes));
    int before = wakes;
    editor->showMinimized();
    EXPECT_TRUE(WaitUntil([&] { return wakes == before + 1; })) << "minimised";

    ASSERT_TRUE(RestQuietly(*platform, wakes));
    before = wakes;
    editor.reset();
    EXPECT_TRUE(WaitUntil([&] { return wakes == before + 1; })) << "closed";
    EXPECT_TRUE(WaitUntil([&] { return !WindowExists(window); }));
    EXPECT_FALSE(platform->WatchWindow(window));

    // Any other program's window coming up wakes it too: it may cover the overlay.
    ASSERT_TRUE(RestQuietly(*platform, wakes));
    before = wakes;
    QWidget popup;
    popup.resize(120, 80);
    popup.show();
    EXPECT_TRUE(WaitUntil([&] { return wakes == before + 1; })) << "a window mapped";
}

}  // namespace
}  // namespace torvenik
