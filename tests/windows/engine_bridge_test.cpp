// The engine running on the real overlay and route sheet through the bridge, with the X
// inputs scripted: what the user sees on the overlay and in the sheet after each tick.
#include "windows/overlay/engine_bridge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "bridge_fakes.h"
#include "sheet/route_sheet.h"
#include "sheet/start_refusal.h"
#include "windows/overlay/tform2.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

using test::FakeMain;
using test::FakePlatform;

class EngineBridgeTest : public testing::Test {
  protected:
    TForm2 overlay;
    FakeMain* main = new FakeMain;
    FakePlatform* input = new FakePlatform;
    EngineBridge bridge{main->sheet, std::unique_ptr<MainWindowPort>(main),
                        std::unique_ptr<EnginePlatform>(input), overlay};

    void SetUp() override {
        main->window.show();
        // 1 Km per 100 pixels: 10 m per pixel.
        main->sheet.SetShukushakuMText("1");
        main->sheet.SetShukuShakuPText("100");
        bridge.Start();
    }
    // The next tick, 50 ms after the last.
    void Tick() {
        input->clock += 50;
        ASSERT_TRUE(bridge.Idle());
    }
    void Press(InputKey key) {
        input->keys[key] = true;
        Tick();
        input->keys[key] = false;
    }
    void MoveTo(Point p) {
        input->cursor = p;
        Tick();
    }
    bool Shown(QWidget* w) { return w->isVisibleTo(&overlay); }
};

TEST_F(EngineBridgeTest, StartPlacesTheOverlayAndPacesTicksFiftyMillisecondsApart) {
    // Placed beside the cursor, but nothing is on the screen before there is something to show.
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.pos(), QPoint(130, 130));
    EXPECT_EQ(overlay.LblShukushaku->text(), "1Km/100pixel");
    EXPECT_TRUE(bridge.PacingTimer().isActive());
    EXPECT_EQ(bridge.PacingTimer().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(bridge.PacingTimer().interval(), 50);

    input->clock += 49;
    EXPECT_FALSE(bridge.Idle());
    input->clock += 1;
    EXPECT_TRUE(bridge.Idle());
    // The idle display: the scale label follows the cursor.
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_TRUE(overlay.LblShukushaku->isVisible());
    EXPECT_EQ(overlay.pos(), QPoint(130, 130));
    MoveTo({200, 300});
    EXPECT_EQ(overlay.pos(), QPoint(230, 330));
}

// A Shift that measures nothing says why beside the pointer, in the readout's colours, and
// the words go again after a while: nothing stays at rest.
TEST_F(EngineBridgeTest, AShiftWithNothingToMeasureSaysWhyBesideThePointerForAWhile) {
    const auto refusal = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("StartRefusal"))
                return qobject_cast<QLabel*>(top);
        }
        return static_cast<QLabel*>(nullptr);
    };
    struct Case {
        const char* name;
        std::function<void(RouteSheet&)> setUp;
        std::string_view said;
    };
    const Case cases[] = {
        {"nothing armed", [](RouteSheet&) {}, kNoRowText},
        {"a suspended row",
         [](RouteSheet& s) {
             s.EditLengthClick(1);
             s.DisarmLeg();
         },
         kNoRowText},
        {"a row armed, then the scale emptied",
         [](RouteSheet& s) {
             s.EditLengthClick(1);
             s.SetShukuShakuPText("0");
         },
         kNoScaleText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(main->sheet);
        MoveTo({200, 300});
        Press(InputKey::Shift);
        EXPECT_FALSE(bridge.Engine().State().Measuring);
        QLabel* label = refusal();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QString::fromUtf8(c.said.data(), c.said.size()));
        EXPECT_EQ(label->pos(), QPoint(230, 330));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !label->isVisible(); }, 6000));
        main->sheet.SetShukuShakuPText("100");
        main->sheet.DisarmLeg();
    }
}

// Should the pacing timer ever fire before the gate opens, the tick must follow when the
// gate opens, not a whole period later.
TEST_F(EngineBridgeTest, TimerFiringBeforeTheGateOpensTicksWhenItOpens) {
    auto fire = [](const QTimer& timer) {
        ASSERT_TRUE(QMetaObject::invokeMethod(const_cast<QTimer*>(&timer), "timeout"));
    };
    for (int early : {1, 3, 20}) {
        SCOPED_TRACE(early);
        MoveTo({400, 500});
        ASSERT_EQ(overlay.pos(), QPoint(430, 530));
        input->cursor = {400 + early, 500};
        input->clock += 50 - early;
        fire(bridge.PacingTimer());
        EXPECT_EQ(overlay.pos(), QPoint(430, 530)) << "no tick before 50 ms";
        ASSERT_TRUE(bridge.PacingTimer().isActive());
        EXPECT_EQ(bridge.PacingTimer().interval(), early);
        input->clock += early;
        fire(bridge.PacingTimer());
        EXPECT_EQ(overlay.pos(), QPoint(430 + early, 530));
        EXPECT_EQ(bridge.PacingTimer().interval(), 50) << "armed for the next gate";
    }
}

TEST_F(EngineBridgeTest, RoadMeasurementShowsTheReadoutAndStoresTheLegInTheSheet) {
    main->sheet.EditLengthClick(0);
    ASSERT_EQ(main->sheet.CurrentLeg(), 0);

    Press(InputKey::Shift);
    EXPECT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_FALSE(main->window.isVisible());
    EXPECT_FALSE(main->sokuteiEnabled);
    ASSERT_FALSE(input->pointers.empty());
    EXPECT_EQ(input->pointers.front(), "/opt/torvenik/Data/car_UpRight.cur");
    EXPECT_TRUE(input->held) << "the keys and the pointer are held on the live desktop";

    MoveTo({100, 130});  // moving: the readout hides, the car turns down-right
    EXPECT_FALSE(Shown(overlay.LblLength));
    EXPECT_EQ(input->pointers.back(), "/opt/torvenik/Data/car_DownRight.cur");

    Tick();  // resting: 30 px at 10 m per pixel, shown in the scale's unit
    EXPECT_EQ(overlay.LblLength->text(), "0.30Km");
    EXPECT_TRUE(overlay.LblLength->isVisible());
    EXPECT_EQ(overlay.geometry(), QRect(QPoint(130, 160), overlay.LblLength->size()));

    Press(InputKey::Ctrl);
    EXPECT_FALSE(bridge.Engine().State().Measuring);
    EXPECT_EQ(input->restores, 1);
    EXPECT_FALSE(input->held);
    EXPECT_TRUE(main->window.isVisible());
    EXPECT_TRUE(main->sokuteiEnabled);
    EXPECT_EQ(main->sheet.LegMetres(0), 300);
    EXPECT_EQ(main->sheet.Leg(0).length_text, "0.30");
    EXPECT_EQ(main->sheet.Leg(0).unit_label, "Km");
    EXPECT_EQ(main->sheet.CurrentLeg(), 1);
    EXPECT_FALSE(Shown(overlay.LblLength));
}

// The user types a file name with a capital ("_" too needs Shift) and presses Ctrl in a
// dialog of ours: the measured row keeps its length, nothing starts; the keys typed there
// are forgotten, the ticks rest, and the engine goes on once it closes.
TEST_F(EngineBridgeTest, NoTickWhileAModalDialogOfOursIsOpenAndTheEngineGoesOnAfter) {
    main->sheet.EditLengthClick(0);
    Press(InputKey::Shift);
    MoveTo({100, 130});
    Press(InputKey::Ctrl);
    ASSERT_EQ(main->sheet.Leg(0).length_text, "0.30");
    ASSERT_EQ(main->sheet.CurrentLeg(), 1);
    main->sheet.EditLengthClick(0);  // the measured row selected again, as in the issue

    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    const int forgets = input->forgets;
    for (InputKey key : {InputKey::Shift, InputKey::Ctrl, InputKey::Space, InputKey::Shift}) {
        input->keys[key] = true;
        input->clock += 50;
        EXPECT_FALSE(bridge.Idle());
        input->keys[key] = false;
    }
    EXPECT_FALSE(bridge.Engine().State().Measuring);
    EXPECT_EQ(main->sheet.Leg(0).length_text, "0.30");
    EXPECT_EQ(main->sheet.LegMetres(0), 300);
    EXPECT_GT(input->forgets, forgets);
    ASSERT_TRUE(QMetaObject::invokeMethod(const_cast<QTimer*>(&bridge.PacingTimer()), "timeout"));
    EXPECT_TRUE(bridge.Pacer().Resting()) << "nothing to look at while the dialog is open";
    EXPECT_FALSE(bridge.PacingTimer().isActive());
    input->latched = {InputKey::Shift};  // a capital typed in it while the ticks rested

    dialog.hide();  // unblocks our windows
    EXPECT_FALSE(bridge.Pacer().Resting()) << "closing the dialog wakes the ticks";
    EXPECT_TRUE(bridge.PacingTimer().isActive());
    MoveTo({400, 500});  // a tick runs again: the idle label follows the pointer
    EXPECT_EQ(overlay.pos(), QPoint(430, 530));
    EXPECT_FALSE(bridge.Engine().State().Measuring) << "a Shift typed in the dialog started it";
    Press(InputKey::Shift);
    EXPECT_TRUE(bridge.Engine().State().Measuring);
}

TEST_F(EngineBridgeTest, HelpViewerKeepsTheMainWindowDownUntilItsWindowIsGone) {
    // As the help item leaves things: main window minimised, the editor's window sought.
    main->window.showMinimized();
    bridge.SetHelpViewer(true, 0);
    bridge.SetHelpViewerSearching(true);
    for (int i = 0; i < 3; ++i) {
        Tick();  // no window yet: still counts as shown while it is sought
        EXPECT_TRUE(main->window.isMinimized());
        EXPECT_FALSE(Shown(overlay.LblShukushaku));
    }
    constexpr unsigned long kEditor = 0x2a00007;
    input->windows.insert(kEditor);
    bridge.SetHelpViewerSearching(false);
    bridge.SetHelpViewer(true, kEditor);
    Tick();
    EXPECT_TRUE(main->window.isMinimized());
    EXPECT_FALSE(Shown(overlay.LblShukushaku));

    input->windows.erase(kEditor);  // the editor closed
    Tick();
    EXPECT_FALSE(bridge.HelpViewerOpen());
    EXPECT_FALSE(main->window.isMinimized());
    EXPECT_TRUE(Shown(overlay.LblShukushaku));  // the show-the-scale option is on
}

TEST_F(EngineBridgeTest, PauseShowsTheSnapshotBesideTheScaleLabelOpaque) {
    main->sheet.EditLengthClick(0);
    Press(InputKey::Shift);
    MoveTo({400, 300});
    Tick();
    const QSize label = overlay.LblLength->size();

    Press(InputKey::Space);
    const EngineState& s = bridge.Engine().State();
    EXPECT_TRUE(s.Paused);
    EXPECT_EQ(s.SnapshotCorner, kNearNeither);
    EXPECT_TRUE(main->window.isVisible());
    const QSize image((label.width() + 30) * 2, (label.height() + 50) * 2);
    EXPECT_EQ(overlay.Image1->size(), image);
    EXPECT_TRUE(overlay.Image1->isVisible());
    EXPECT_TRUE(overlay.LblShukushaku->isVisible());
    EXPECT_EQ(overlay.size(), QSize(image.width() + 108, image.height()));
    EXPECT_EQ(overlay.LblLength->pos(), QPoint(0, image.height() - overlay.LblLength->height()));
    EXPECT_FALSE(overlay.TransparentColour());

    Press(InputKey::Shift);  // resume: the committed length, see-through again
    EXPECT_FALSE(s.Paused);
    EXPECT_EQ(overlay.LblLength->text(), "3.61Km");  // 361 px from (100,100) to (400,300)
    EXPECT_FALSE(overlay.Image1->isVisibleTo(&overlay));
    EXPECT_TRUE(overlay.TransparentColour());
}

TEST_F(EngineBridgeTest, StraightDistanceIsDrawnOverThePointsAndNeverStored) {
    ApplyFontFace(&overlay, DesktopFontFace());  // the face the program's start gives its windows
    main->sheet.RadioGroupSokuteiModeClick(1);
    ASSERT_EQ(main->sheet.CurrentLeg(), 0);

    input->cursor = {200, 200};
    Press(InputKey::Shift);
    EXPECT_TRUE(bridge.Engine().State().StraightPending);
    EXPECT_EQ(overlay.geometry(), QRect(195, 195, 10, 10));  // the disc alone

    input->cursor = {230, 240};
    Press(InputKey::Ctrl);
    EXPECT_EQ(overlay.LblLength->text(), "500.00m");  // 50 px x 10 m, metres below 1 Km
    EXPECT_TRUE(overlay.BtnHide->isVisible());
    EXPECT_EQ(overlay.Marks().size(), 3u);
    EXPECT_EQ(main->sheet.LegMetres(0), 0);
    // The sheet sees the result through the bridge: shown, 50 pixels long.
    ASSERT_TRUE(main->sheet.ShownStraightMetres().has_value());
    EXPECT_EQ(*main->sheet.ShownStraightMetres(), 50 * main->sheet.ScaleFactor());

    // A press on BtnHide (any button) records its time in the engine and clears it.
    input->clock += 7;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(overlay.BtnHide, &press);
    EXPECT_EQ(bridge.Engine().State().HideClickTime, input->clock);
    EXPECT_FALSE(Shown(overlay.BtnHide));
    EXPECT_FALSE(Shown(overlay.LblLength));
    EXPECT_TRUE(overlay.Marks().empty());
    ASSERT_FALSE(main->focused.empty());
    EXPECT_EQ(main->focused.back(), 0);
}

TEST_F(EngineBridgeTest, ChoosingRoadModeRemovesAStraightResultAsBtnHideWould) {
    main->sheet.RadioGroupSokuteiModeClick(1);
    input->cursor = {200, 200};
    Press(InputKey::Shift);
    input->cursor = {260, 200};
    Press(InputKey::Ctrl);
    ASSERT_TRUE(Shown(overlay.BtnHide));

    input->clock += 3;
    main->sheet.RadioGroupSokuteiModeClick(0);
    EXPECT_FALSE(Shown(overlay.BtnHide));
    EXPECT_EQ(bridge.Engine().State().HideClickTime, input->clock);
}

TEST_F(EngineBridgeTest, ScaleCaptureWritesThePixelBoxAndReturnsToTheSavedRow) {
    main->sheet.EditLengthClick(2);
    main->sheet.EditShukuShaku_PClick();
    ASSERT_EQ(main->sheet.CurrentLeg(), -1);

    input->cursor = {0, 0};
    Press(InputKey::Shift);
    EXPECT_TRUE(bridge.Engine().State().CapturingScale);
    EXPECT_EQ(main->sheet.ShukuShakuPText(), "0");
    EXPECT_EQ(overlay.LblShukushaku->text(), "1Km/0pixel");
    EXPECT_EQ(overlay.pos(), QPoint(30, 30));

    input->cursor = {300, 400};
    Press(InputKey::Ctrl);
    EXPECT_EQ(main->sheet.ShukuShakuPText(), "500");
    EXPECT_EQ(main->sheet.ScaleFactor(), 2);
    EXPECT_EQ(main->sheet.CurrentLeg(), 2);
    EXPECT_EQ(main->sheet.Leg(2).length_colour, CellColour::Yellow);
    EXPECT_EQ(overlay.LblShukushaku->text(), "1Km/500pixel");
    EXPECT_EQ(overlay.LblShukushaku->height(), 13);
}

TEST_F(EngineBridgeTest, ClickModeScaleLabelCarriesTheEscHintOnItsOwnLines) {
    main->sheet.MenuOptionClick(&SheetOptions::get_length_by_click);
    main->sheet.EditLengthClick(0);
    EXPECT_EQ(overlay.LblShukushaku->text(),
              "1Km/100pixel\n\n地図の操作は[Esc]キーを押してから行ってください。");
    EXPECT_EQ(overlay.LblShukushaku->height(), 2 * overlay.LblLength->height() + 100);
}

TEST_F(EngineBridgeTest, TaskbarIsThePanelUnderTheCursorNotTheBoxAroundAllPanels) {
    input->docks = {{0, 984, 1280, 40}, {0, 0, 40, 1024}};
    input->cursor = {600, 500};  // inside the union of the two panels, on neither
    EXPECT_FALSE(bridge.TaskbarRect().has_value());
    input->cursor = {600, 1000};
    const auto bottom = bridge.TaskbarRect();
    ASSERT_TRUE(bottom.has_value());
    EXPECT_EQ(bottom->top, 984);

    main->sheet.EditLengthClick(0);
    Press(InputKey::Shift);
    EXPECT_FALSE(bridge.Engine().State().Measuring);  // no start over the taskbar
}

TEST_F(EngineBridgeTest, WaitForTheButtonReleaseHandlesEventsAndIsNeverReentered) {
    main->sheet.RadioGroupSokuteiModeClick(1);
    input->keys[InputKey::LeftButton] = true;
    int reads = 0;
    std::vector<bool> nestedTicks;
    input->onLeftButtonRead = [&] {
        if (++reads == 4) {
            input->keys[InputKey::LeftButton] = false;
            return;
        }
        // Events run during the wait; a timer firing there must not start another tick.
        QTimer::singleShot(0, &overlay, [&] {
            input->clock += 50;
            nestedTicks.push_back(bridge.Idle());
        });
    };
    input->cursor = {200, 200};
    Press(InputKey::Shift);  // the straight first point waits for the release
    input->onLeftButtonRead = nullptr;
    EXPECT_TRUE(bridge.Engine().State().StraightPending);
    EXPECT_GE(reads, 4);
    ASSERT_FALSE(nestedTicks.empty());
    for (bool ticked : nestedTicks) EXPECT_FALSE(ticked);
}

// ---- Rest: the pacer stops while nothing can change and the X server's news wakes it ----

class EngineBridgeRestTest : public EngineBridgeTest {
  protected:
    void SetUp() override {
        input->canWatch = true;
        EngineBridgeTest::SetUp();
    }
    // Ticks as the timer would, until the pacer rests; false when it did not within n ticks.
    bool TicksUntilRest(int n = 10) {
        for (int i = 0; i < n && !bridge.Pacer().Resting(); ++i) {
            input->clock += 50;
            if (!bridge.Idle()) return false;
        }
        return bridge.Pacer().Resting();
    }
};

TEST_F(EngineBridgeRestTest, RestsAfterTwoQuietTicksAndAWakeTicksAtOnceWithTheLabel) {
    Tick();  // the first tick shows the label beside the pointer
    ASSERT_TRUE(overlay.LblShukushaku->isVisible());
    Tick();
    EXPECT_FALSE(bridge.Pacer().Resting()) << "one quiet tick is not enough";
    Tick();
    EXPECT_TRUE(bridge.Pacer().Resting());
    EXPECT_FALSE(bridge.PacingTimer().isActive()) << "nothing wakes the program at rest";
    ASSERT_EQ(input->restsAt.size(), 1u);
    EXPECT_EQ(input->restsAt.back(), (Point{100, 100}));

    // A minute later the mouse moves: the platform's wake arms the timer to fire at once.
    input->clock += 60'000;
    input->cursor = {300, 200};
    ASSERT_TRUE(input->wake);
    input->wake();
    EXPECT_FALSE(bridge.Pacer().Resting());
    ASSERT_TRUE(bridge.PacingTimer().isActive());
    EXPECT_EQ(bridge.PacingTimer().interval(), 0);
    ASSERT_TRUE(bridge.Idle());
    EXPECT_EQ(overlay.pos(), QPoint(330, 230));
    input->wake();  // news while awake: the armed timer stays as it is
    EXPECT_EQ(bridge.PacingTimer().interval(), 50);
    EXPECT_TRUE(TicksUntilRest());
}

// What can still change the next tick keeps the 50 ms rhythm, however still the pointer.
TEST_F(EngineBridgeRestTest, NoRestWhileSomethingRunsIsWatchedOrHeld) {
    struct Case {
        const char* what;
        std::function<void()> begin;
    };
    const Case cases[] = {
        {"a road measured",
         [&] {
             main->sheet.EditLengthClick(0);
             Press(InputKey::Shift);
         }},
        {"a straight first point",
         [&] {
             main->sheet.RadioGroupSokuteiModeClick(1);
             Press(InputKey::Shift);
         }},
        {"a scale capture",
         [&] {
             main->sheet.EditShukuShaku_PClick();
             Press(InputKey::Shift);
         }},
        {"the help viewer's window sought",
         [&] {
             bridge.SetHelpViewer(true, 0);
             bridge.SetHelpViewerSearching(true);
         }},
        {"Ctrl held with nothing to end", [&] { input->keys[InputKey::Ctrl] = true; }},
        {"any key pressed between ticks", [&] { input->anyPress = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.begin();
        for (int i = 0; i < 6; ++i) Tick();
        EXPECT_FALSE(bridge.Pacer().Resting());
        EXPECT_TRUE(bridge.PacingTimer().isActive());
        // Back to a plain state for the next case.
        input->keys.clear();
        input->anyPress = false;
        bridge.SetHelpViewerSearching(false);
        bridge.SetHelpViewer(false, 0);
        Press(InputKey::Ctrl);
        main->sheet.RadioGroupSokuteiModeClick(0);  // also hides a straight result
        main->sheet.SetShukuShakuPText("100");
        main->sheet.EditLengthClick(0);
        // Past the second in which a click-start waits after a hidden straight result.
        ASSERT_TRUE(TicksUntilRest(30)) << "rests once it is over";
        input->wake();
    }
}

// The editor's window is watched by X events: the ticks rest while it shows, and its closing
// (reported by the server, which wakes them) brings the main window and the label back.
// A window that cannot be watched is polled on every tick instead.
TEST_F(EngineBridgeRestTest, HelpViewerWatchedByEventsLetsTheTicksRest) {
    constexpr unsigned long kEditor = 0x2a00007, kUnwatchable = 0x2c00003;
    main->window.showMinimized();
    input->windows = {kEditor, kUnwatchable};
    input->watchable = {kEditor};
    bridge.SetHelpViewer(true, kUnwatchable);
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_FALSE(bridge.Pacer().Resting()) << "an unwatched window is polled";

    bridge.SetHelpViewer(true, kEditor);
    ASSERT_TRUE(TicksUntilRest());
    EXPECT_TRUE(main->window.isMinimized());
    EXPECT_FALSE(Shown(overlay.LblShukushaku));

    input->windows.erase(kEditor);  // the editor closes; the server reports it
    input->clock += 30'000;
    input->wake();
    Tick();
    EXPECT_FALSE(bridge.HelpViewerOpen());
    EXPECT_FALSE(main->window.isMinimized());
    EXPECT_TRUE(Shown(overlay.LblShukushaku));

    // The next editor's window gets the closed one's id: it is a new window to watch.
    input->watchAsked.clear();
    input->windows.insert(kEditor);
    bridge.SetHelpViewer(true, kEditor);
    EXPECT_EQ(input->watchAsked, std::vector<unsigned long>{kEditor});
}

// A new scale typed in the main window reaches the resting overlay without a pointer move.
TEST_F(EngineBridgeRestTest, AChangeInTheSheetWakesTheTicks) {
    ASSERT_TRUE(TicksUntilRest());
    main->sheet.SetShukuShakuPText("250");
    EXPECT_FALSE(bridge.Pacer().Resting());
    ASSERT_TRUE(bridge.PacingTimer().isActive());
    Tick();
    EXPECT_EQ(overlay.LblShukushaku->text(), "1Km/250pixel");
    EXPECT_TRUE(overlay.LblShukushaku->isVisible());
}

// The pointer moved between the tick and the watch taking hold: the platform refuses the
// rest, and the pacer goes on ticking as it does where there is no XInput 2.
TEST_F(EngineBridgeRestTest, ARefusedRestKeepsTheRhythm) {
    input->canWatch = false;
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_FALSE(bridge.Pacer().Resting());
    EXPECT_TRUE(bridge.PacingTimer().isActive());
    EXPECT_EQ(bridge.PacingTimer().interval(), 50);
}

}  // namespace
}  // namespace torvenik
