// The frozen-screen mode with the real engine, overlay and picture windows: the picture
// comes from a stand-in source, the desktop's global pointer and keys never move, and
// every input reaches the engine as an event of the picture's window.
#include "windows/frozen/frozen_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "bridge_fakes.h"
#include "modal_script.h"
#include "sheet/start_refusal.h"
#include "windows/frozen/frozen_picture_window.h"
#include "windows/frozen/input_switch.h"
#include "windows/overlay/engine_bridge.h"
#include "windows/overlay/tform2.h"

namespace torvenik {
namespace {

using test::FakeMain;
using test::FakePlatform;

// Answers each Take with the picture, or with the failure when one is set; with askMs,
// first says that the desktop asks the user, and answers that much later.
class StandInPictures : public DesktopPictureSource {
  public:
    QImage picture;
    QString failure;
    int askMs = -1;
    int overdueMs = -1;  // says that the desktop may have stopped waiting, that much later
    bool refused = false;
    bool asksOnce = false;  // the desktop stores the answer: it asks at the first Take only
    int takes = 0;
    std::vector<bool> noticeAtTake;  // whether a notice of ours showed at each Take
    void Take() override {
        ++takes;
        bool notice = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            notice |= w->objectName() == QLatin1String("TorvenikNotice") && w->isVisible();
        noticeAtTake.push_back(notice);
        if (askMs >= 0) QTimer::singleShot(0, this, [this] { emit Asking(); });
        if (asksOnce && askMs >= 0) {
            const int ms = askMs;
            askMs = -1;
            QTimer::singleShot(ms, this, [this] { emit Taken(picture); });
            return;
        }
        if (overdueMs >= 0) QTimer::singleShot(overdueMs, this, [this] { emit AskingOverdue(); });
        QTimer::singleShot(std::max(askMs, 0), this, [this] {
            if (failure.isEmpty()) {
                emit Taken(picture);
            } else {
                emit Failed(failure);
            }
        });
    }
    QString Name() const override { return QStringLiteral("stand-in"); }
    bool PermissionRefused() const override { return refused; }
    bool remembered = false;  // refused for a "no" the desktop remembers
    bool forgets = true;      // ForgetRefusal works
    int forgotten = 0;
    bool RefusalRemembered() const override { return remembered; }
    QString missingFolder;
    QString MissingPicturesFolder() const override { return missingFolder; }
    bool ForgetRefusal(QString* why) override {
        ++forgotten;
        if (!forgets) *why = QStringLiteral("stand-in: the store said no");
        return forgets;
    }
};

class FrozenScreenFixture : public ::testing::Test {
  protected:
    explicit FrozenScreenFixture(LiveDesktop live)
        : frozen{bridge, overlay, *inputs, std::unique_ptr<DesktopPictureSource>(pictures), live} {}

    TForm2 overlay;
    FakeMain* main = new FakeMain;
    FakePlatform* desktop = new FakePlatform;  // the live inputs: never touched below
    InputSwitch* inputs = new InputSwitch(std::unique_ptr<EnginePlatform>(desktop));
    EngineBridge bridge{main->sheet, std::unique_ptr<MainWindowPort>(main),
                        std::unique_ptr<EnginePlatform>(inputs), overlay};
    StandInPictures* pictures = new StandInPictures;
    FrozenScreen frozen;

    void SetUp() override {
        pictures->picture = QImage(400, 300, QImage::Format_RGB32);
        pictures->picture.fill(QColor(0x33, 0x99, 0x66));
        desktop->cursor = {5, 5};
        main->window.show();
        main->sheet.SetShukushakuMText("1");
        main->sheet.SetShukuShakuPText("100");  // 10 m per pixel
        main->sheet.EditLengthClick(0);
        bridge.Start();
    }
    void Tick() {
        desktop->clock += 50;
        ASSERT_TRUE(bridge.Idle());
    }
    QWindow* Shown() {
        const auto& windows = frozen.Windows();
        for (const auto& w : windows)
            if (w->isVisible()) return w->windowHandle();
        return nullptr;
    }
    void WaitForPicture() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() != nullptr; }, 3000));
    }
    // The picture's window as the screen shows it.
    QImage OnScreen() {
        QApplication::processEvents();
        return frozen.Windows().at(0)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

class FrozenScreenTest : public FrozenScreenFixture {
  protected:
    FrozenScreenTest() : FrozenScreenFixture(LiveDesktop::Seen) {}
};

// A Wayland session: the live desktop shows the X server only part of the pointer and keys.
class WaylandFrozenScreenTest : public FrozenScreenFixture {
  protected:
    WaylandFrozenScreenTest() : FrozenScreenFixture(LiveDesktop::PartlySeen) {}
};

TEST_F(FrozenScreenTest, RoadOnThePictureTakesThePointerAndKeysFromItsWindow) {
    frozen.Start();
    EXPECT_FALSE(main->window.isVisible()) << "the main window is not to be in the picture";
    EXPECT_EQ(inputs->Source(), InputSource::Held);
    WaitForPicture();
    EXPECT_EQ(inputs->Source(), InputSource::FrozenWindow);
    ASSERT_EQ(frozen.Windows().size(), 1u);
    EXPECT_EQ(frozen.Windows()[0]->Part().pixelColor(200, 150), QColor(0x33, 0x99, 0x66));
    QWindow* window = Shown();

    QTest::mouseMove(window, QPoint(100, 100));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);  // a tap between two ticks still counts
    Tick();
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_FALSE(desktop->held) << "the picture's keys and clicks are ours: nothing is held";
    EXPECT_EQ(bridge.Engine().State().LastSample, (Point{100, 100}));
    QTest::mouseMove(window, QPoint(130, 140));
    Tick();
    Tick();  // at rest: 50 pixels
    EXPECT_EQ(overlay.LblLength->text(), "0.50Km");
    EXPECT_EQ(overlay.DevicePlacement().left, 160) << "the readout beside the window's pointer";

    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();  // the tick closes the window
    EXPECT_EQ(main->sheet.LegMetres(0), 500);
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_TRUE(frozen.Windows().empty());
    EXPECT_EQ(inputs->Source(), InputSource::Live);
    EXPECT_TRUE(main->window.isVisible());
    EXPECT_EQ(pictures->takes, 1);
}

// In click mode a click on the picture starts and a second one ends.
TEST_F(FrozenScreenTest, ClicksOnThePictureStartAndEndInClickMode) {
    main->sheet.MenuOptionClick(&SheetOptions::get_length_by_click);
    ASSERT_TRUE(main->sheet.Options().get_length_by_click);
    frozen.Start();
    WaitForPicture();
    QWindow* window = Shown();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 200));
    Tick();
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    QTest::mouseMove(window, QPoint(200, 260));
    Tick();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 260));
    Tick();
    EXPECT_EQ(main->sheet.LegMetres(0), 600);
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
}

TEST_F(FrozenScreenTest, ScaleCapturedOnThePictureFillsThePixelBox) {
    main->sheet.EditShukuShaku_PClick();
    ASSERT_EQ(main->sheet.CurrentLeg(), -1);
    frozen.Start();
    WaitForPicture();
    QWindow* window = Shown();
    QTest::mouseMove(window, QPoint(50, 60));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    ASSERT_TRUE(bridge.Engine().State().CapturingScale);
    QTest::mouseMove(window, QPoint(350, 460));
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();
    EXPECT_EQ(main->sheet.ShukuShakuPText(), "500");
    EXPECT_EQ(main->sheet.CurrentLeg(), 0) << "back to the row selected before";
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_TRUE(main->window.isVisible());
}

// Entered with no row armed, the picture is not a trap: its banner says that it is a still
// picture, why Shift measures nothing, and that Esc goes back; it names the armed row once
// there is one, and leaves the map's middle free.
TEST_F(FrozenScreenTest, ThePictureSaysItIsStillAndWhatTheKeysDoThere) {
    main->sheet.DisarmLeg();
    frozen.Start();
    WaitForPicture();
    const FrozenPictureWindow& picture = *frozen.Windows().front();
    const QLabel* banner = picture.Banner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->text().startsWith(QStringLiteral("静止画です。")));
    EXPECT_TRUE(banner->text().contains(QString::fromUtf8(kNoRowText)));
    EXPECT_TRUE(banner->text().contains(QStringLiteral("Escで元の画面に戻ります")));
    const QRect middle(picture.width() / 4, picture.height() / 4, picture.width() / 2,
                       picture.height() / 2);
    EXPECT_FALSE(banner->geometry().intersects(middle)) << "over the map's middle";
    EXPECT_EQ(banner->y(), 0);

    QWindow* window = Shown();
    QTest::mouseMove(window, QPoint(100, 100));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    EXPECT_FALSE(bridge.Engine().State().Measuring);
    main->sheet.SelectLeg(1);
    Tick();
    EXPECT_TRUE(banner->text().contains(QStringLiteral("2行目に距離が入ります")))
        << banner->text().toStdString();
}

TEST_F(FrozenScreenTest, EscLeavesThePictureAndTheDesktopsInputsComeBack) {
    frozen.Start();
    WaitForPicture();
    QWindow* window = Shown();
    QTest::keyPress(window, Qt::Key_Escape);
    QTest::keyRelease(window, Qt::Key_Escape);
    Tick();
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_TRUE(frozen.Windows().empty());
    EXPECT_TRUE(main->window.isVisible());
    // Now the desktop's Shift starts, from the desktop's pointer.
    desktop->cursor = {300, 200};
    desktop->keys[InputKey::Shift] = true;
    Tick();
    EXPECT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_EQ(bridge.Engine().State().LastSample, (Point{300, 200}));
}

// The frozen mode asked for while the ticks rest (the desktop's shortcut needs no X input)
// wakes them; on the picture they never rest, however still its pointer; back on the
// desktop they rest again.
TEST_F(FrozenScreenTest, TheFrozenModeWakesRestingTicksAndKeepsThemUntilItEnds) {
    desktop->canWatch = true;
    auto tickUntilRest = [&] {
        for (int i = 0; i < 10 && !bridge.Pacer().Resting(); ++i) Tick();
        return bridge.Pacer().Resting();
    };
    ASSERT_TRUE(tickUntilRest());
    frozen.Start();
    EXPECT_FALSE(bridge.Pacer().Resting());
    WaitForPicture();
    QWindow* window = Shown();
    QTest::mouseMove(window, QPoint(100, 100));
    EXPECT_FALSE(tickUntilRest()) << "rested on the frozen picture";

    QTest::keyPress(window, Qt::Key_Escape);
    QTest::keyRelease(window, Qt::Key_Escape);
    Tick();
    ASSERT_EQ(inputs->Source(), InputSource::Live);
    EXPECT_TRUE(tickUntilRest());
}

TEST_F(FrozenScreenTest, APictureThatDoesNotComeIsReportedAndTheDesktopStays) {
    pictures->failure = QStringLiteral("the screen could not be copied");
    const struct Case {
        const char* missingFolder;
        const char* message;
    } cases[] = {
        {"", "画面を取り込めませんでした。"},
        // A desktop without the pictures folder it keeps its pictures in says where it is.
        {"/home/u/Pictures",
         "デスクトップが画像を保存できませんでした。デスクトップは画面の画像を"
         "「/home/u/Pictures」に保存しますが、このフォルダがありません。フォルダを作ってから、"
         "もう一度「画面を固定して測定」を選んでください。"},
    };
    for (const Case& c : cases) {
        pictures->missingFolder = QString::fromUtf8(c.missingFolder);
        QString shown;
        testing::ModalScript script({[&](QWidget* box) {
            shown = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        }});
        frozen.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1; }, 3000));
        QTest::qWait(10);
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_EQ(inputs->Source(), InputSource::Live);
    EXPECT_TRUE(main->window.isVisible());
    EXPECT_TRUE(frozen.Windows().empty());
}

// Shift on the live desktop, read with the pointer where the X server last saw it: the
// road goes on on a picture, from where the picture's window first sees the pointer.
TEST_F(WaylandFrozenScreenTest, ShiftOnTheLiveDesktopMeasuresOnAPictureFromThePointerThere) {
    // The real pointer is at (100, 100); the live inputs still say (5, 5). The picture's
    // window, mapped under the pointer, is entered there.
    QCursor::setPos(100, 100);
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_EQ(inputs->Source(), InputSource::Held);
    WaitForPicture();
    EXPECT_EQ(pictures->takes, 1);
    QWindow* window = Shown();
    QTest::mouseMove(window, QPoint(100, 100));  // in case the entering is still on its way
    Tick();
    QTest::mouseMove(window, QPoint(130, 140));
    Tick();
    Tick();  // at rest: 50 pixels from the pointer on the picture, none from (5, 5)
    EXPECT_EQ(overlay.LblLength->text(), "0.50Km");
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();
    EXPECT_EQ(main->sheet.LegMetres(0), 500);
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_TRUE(main->window.isVisible());
}

// Under XWayland the picture's window, mapped over the place where the X server last saw
// the pointer (inside the main window it left for a native one), is entered there first;
// then the desktop tells where the pointer really is. The road starts there.
TEST_F(WaylandFrozenScreenTest, AnEntryWhereTheServerLastSawThePointerPlacesNoStart) {
    QCursor::setPos(5, 5);  // where the X server and the live inputs last saw it
    desktop->pointerOnWindow = false;
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    WaitForPicture();
    QWindow* window = Shown();
    QTest::mouseMove(window, QPoint(5, 5));
    Tick();
    QTest::mouseMove(window, QPoint(100, 100));
    Tick();
    QTest::mouseMove(window, QPoint(130, 140));
    Tick();
    Tick();  // at rest: 50 pixels from (100, 100); from (5, 5) it would be 184
    EXPECT_EQ(overlay.LblLength->text(), "0.50Km");
}

// KWin tells XWayland where the pointer is over the picture only at its first motion there:
// the first entry comes one step on from where Shift was pressed, the hand going on. The
// road starts where that step began.
TEST_F(WaylandFrozenScreenTest, ThePointersFirstStepOverThePictureIsPartOfTheRoad) {
    QCursor::setPos(5, 5);
    desktop->pointerOnWindow = false;
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    WaitForPicture();
    EXPECT_TRUE(desktop->countingSteps) << "the steps over the picture are not counted";
    // The pointer enters the picture with its first step, and the hand goes on.
    desktop->steps = {3, 4};
    QCursor::setPos(103, 104);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputs->Frozen().CursorPos() == Point{103, 104}; }));
    Tick();
    desktop->steps = {30, 40};
    QCursor::setPos(130, 140);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputs->Frozen().CursorPos() == Point{130, 140}; }));
    Tick();
    EXPECT_FALSE(desktop->countingSteps) << "still counting once the start is known";
    Tick();  // at rest: 50 pixels from (100, 100); from the first entry it would be 45
    EXPECT_EQ(overlay.LblLength->text(), "0.50Km");
}

// The road on the picture is drawn on the picture's own window, from where the road starts
// (not from where the X server last saw the pointer); no full-screen line window shows.
TEST_F(WaylandFrozenScreenTest, TheRoadIsDrawnOnThePictureFromItsStart) {
    QCursor::setPos(5, 5);
    desktop->pointerOnWindow = false;
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    WaitForPicture();
    QWindow* window = Shown();
    // The platform's pointer moves along, as the entries Qt makes for a window shown or
    // hidden under it are placed there.
    for (const QPoint p : {QPoint(5, 5), QPoint(100, 100), QPoint(130, 100), QPoint(130, 140)}) {
        QCursor::setPos(p);
        QTest::mouseMove(window, p);
        Tick();
    }
    EXPECT_FALSE(bridge.View().RedLine().Shown()) << "a line window over the picture";
    const QImage shown = OnScreen();
    const QColor red(255, 0, 0), map(0x33, 0x99, 0x66);
    for (const QPoint p :
         {QPoint(100, 100), QPoint(115, 100), QPoint(130, 100), QPoint(130, 120), QPoint(130, 140)})
        EXPECT_EQ(shown.pixelColor(p), red) << "no line at " << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(5, 5), QPoint(50, 50), QPoint(99, 99), QPoint(115, 120)})
        EXPECT_EQ(shown.pixelColor(p), map) << "a stray line at " << p.x() << "," << p.y();

    // The end takes the line away with the picture.
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();
    EXPECT_TRUE(frozen.Windows().empty());
    EXPECT_TRUE(frozen.Drawing().Empty());
    EXPECT_FALSE(bridge.View().RedLine().Shown());
}

// A straight distance on the picture: its first point's disc and its line to the pointer
// are drawn on the picture's window.
TEST_F(FrozenScreenTest, TheStraightLineAndItsFirstPointAreDrawnOnThePicture) {
    main->sheet.RadioGroupSokuteiModeClick(kStraightDistance);
    frozen.Start();
    WaitForPicture();
    QWindow* window = Shown();
    QCursor::setPos(100, 100);
    QTest::mouseMove(window, QPoint(100, 100));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    ASSERT_TRUE(bridge.Engine().State().StraightPending);
    QCursor::setPos(200, 100);
    QTest::mouseMove(window, QPoint(200, 100));
    Tick();
    EXPECT_FALSE(bridge.View().RedLine().Shown());
    EXPECT_EQ(frozen.Drawing().Marks().size(), 1u);
    const QImage shown = OnScreen();
    const QColor red(255, 0, 0);
    for (const QPoint p : {QPoint(100, 100), QPoint(103, 97), QPoint(150, 100), QPoint(200, 100)})
        EXPECT_EQ(shown.pixelColor(p), red) << "not drawn at " << p.x() << "," << p.y();
    EXPECT_NE(shown.pixelColor(150, 110), red);
}

// Another program takes the keyboard during a road on the picture (Alt+Tab): the road is
// paused there, the picture stays and says how to go on, and a click and Shift go on.
TEST_F(FrozenScreenTest, ThePictureLosingTheKeyboardPausesTheRoadOnIt) {
    frozen.Start();
    WaitForPicture();
    QWindow* window = Shown();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto moveTo = [&](QPoint p) {
        QCursor::setPos(p);
        QTest::mouseMove(window, p);
        Tick();
    };
    moveTo({100, 100});
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    moveTo({130, 140});  // 50 pixels

    QWindow other;  // another program's window
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.Engine().State().Paused; }, 1000));
    Tick();
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Frozen);
    EXPECT_TRUE(window->isVisible()) << "the picture went away";
    EXPECT_FALSE(main->window.isVisible()) << "the main window came over the picture";
    EXPECT_EQ(frozen.Windows()[0]->Note(),
              QStringLiteral("キーボードがほかのウィンドウに移ったため、測定を一時停止しました。"
                             "続けるには、この画像をクリックしてから、道路の続きの場所（赤い点）"
                             "で Shift を押してください。"));
    // The pause's snapshot comes from the picture itself.
    EXPECT_EQ(overlay.Image1->pixmap().toImage().pixelColor(5, 5), QColor(0x33, 0x99, 0x66));

    other.hide();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    ASSERT_FALSE(bridge.Engine().State().Paused);
    EXPECT_TRUE(frozen.Windows()[0]->Note().isEmpty());
    moveTo({160, 180});  // 50 pixels more
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();
    EXPECT_EQ(main->sheet.LegMetres(0), 1000);
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
}

// The desktop asked the user before the picture of a live Shift came (GNOME's dialog, its
// Allow clicked with the mouse): the road does not count the pointer's way to the button
// and back, but starts where the user presses Shift again on the picture.
TEST_F(WaylandFrozenScreenTest, AfterTheDesktopsDialogTheRoadStartsWhereShownAgain) {
    main->sheet.StoreLegLength(0, 1234);
    main->sheet.EditLengthClick(0);
    main->sheet.SetSaved(true);
    pictures->askMs = 300;
    pictures->asksOnce = true;
    QCursor::setPos(5, 5);
    desktop->pointerOnWindow = false;
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    WaitForPicture();
    QWindow* window = Shown();
    EXPECT_FALSE(bridge.Engine().State().Measuring) << "the start stands after the dialog";
    EXPECT_EQ(main->sheet.LegMetres(0), 1234);
    EXPECT_TRUE(main->sheet.Saved());
    EXPECT_FALSE(main->window.isVisible()) << "the main window over the picture";
    EXPECT_EQ(frozen.Windows()[0]->Note(),
              QStringLiteral("デスクトップの確認に答える間にマウスが動いたため、測定はまだ始めて"
                             "いません。測定を始める場所で、もう一度 Shift を押してください。"));
    const auto moveTo = [&](QPoint p) {
        QCursor::setPos(p);
        QTest::mouseMove(window, p);
        Tick();
    };
    moveTo({300, 250});  // back from the dialog's button
    moveTo({100, 100});
    Tick();
    EXPECT_FALSE(bridge.Engine().State().Measuring);
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::keyRelease(window, Qt::Key_Shift);
    Tick();
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_TRUE(frozen.Windows()[0]->Note().isEmpty());
    moveTo({130, 140});
    Tick();
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyRelease(window, Qt::Key_Control);
    Tick();
    EXPECT_EQ(main->sheet.LegMetres(0), 500) << "the way to the dialog counted";
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_TRUE(main->window.isVisible());
}

// No picture for a Shift on the live desktop of a Wayland session: the start is taken
// back, so the row keeps its length and the sheet stays saved, the main window returns,
// nothing runs on, and the message says why.
TEST_F(WaylandFrozenScreenTest, NoPictureForALiveShiftTakesTheStartBack) {
    main->sheet.StoreLegLength(0, 1234);
    main->sheet.EditLengthClick(0);  // measured again into the same row
    main->sheet.SetSaved(true);
    pictures->failure = QStringLiteral("Screenshot.Screenshot: ended (response 2)");
    pictures->refused = true;
    pictures->askMs = 100;
    QString shown;
    testing::ModalScript script({[&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    }});
    desktop->keys[InputKey::Shift] = true;
    Tick();
    desktop->keys[InputKey::Shift] = false;
    ASSERT_TRUE(bridge.Engine().State().Measuring);
    EXPECT_EQ(main->sheet.LegMetres(0), 0) << "the start empties the row";
    EXPECT_FALSE(main->window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1; }, 3000));
    EXPECT_EQ(shown, QStringLiteral("画面の取り込みが許可されませんでした。もう一度「画面を固定"
                                    "して測定」を選ぶと、デスクトップがまた許可を確認します。そ"
                                    "こで「許可」を選んでください。このデスクトップでは固定した"
                                    "画面の上でしか測れないため、測定の開始を取り消しました。"));
    EXPECT_FALSE(bridge.Engine().State().Measuring);
    EXPECT_EQ(main->sheet.LegMetres(0), 1234) << "the row lost its length";
    EXPECT_TRUE(main->sheet.Saved()) << "a sheet nothing was measured into is unsaved";
    EXPECT_TRUE(main->window.isVisible());
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    EXPECT_EQ(inputs->Source(), InputSource::Live);
    desktop->cursor = {300, 300};
    Tick();
    Tick();
    EXPECT_FALSE(bridge.View().RedLine().Shown());
    EXPECT_EQ(main->sheet.LegMetres(0), 1234);
}

// The desktop asked the user, and took the picture once the answer came, with our notice
// still on the screen: the picture is taken once more without it.
TEST_F(FrozenScreenTest, OurNoticeIsNeverInThePictureMeasuredOn) {
    pictures->askMs = 300;
    pictures->asksOnce = true;
    frozen.Start();
    WaitForPicture();
    EXPECT_EQ(pictures->takes, 2);
    ASSERT_EQ(pictures->noticeAtTake.size(), 2u);
    EXPECT_FALSE(pictures->noticeAtTake[1]) << "the notice was on the screen";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("TorvenikNotice") && w->isVisible());
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Frozen);
}

// A desktop that asks the user first: a notice while it asks; unanswered, the message
// says that permission was not given and how to ask again.
TEST_F(FrozenScreenTest, ThePermissionAskedIsToldAndARefusalSaysHowToTryAgain) {
    const struct Case {
        bool refused;
        const char* message;
        bool remembered = false;
    } cases[] = {
        {true,
         "画面の取り込みが許可されませんでした。もう一度「画面を固定して測定」を選ぶと、"
         "デスクトップがまた許可を確認します。そこで「許可」を選んでください。"},
        {false, "画面を取り込めませんでした。"},
        // Deny, which the desktop stores
        {true,
         "画面の取り込みが許可されませんでした。デスクトップはこの答えを覚えていて、次からは"
         "確認せずに断ります。取り込めるようにするには、もう一度「画面を固定して測定」を選び、"
         "この答えを取り消してください。",
         true},
    };
    for (const Case& c : cases) {
        pictures->failure = QStringLiteral("Screenshot.Screenshot: ended (response 2)");
        pictures->askMs = 300;
        pictures->refused = c.refused;
        pictures->remembered = c.remembered;
        QString shown;
        bool noticeGone = false;
        testing::ModalScript script({[&](QWidget* box) {
            shown = static_cast<QMessageBox*>(box)->text();
            noticeGone = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TorvenikNotice") && w->isVisible())
                    noticeGone = false;
            static_cast<QMessageBox*>(box)->accept();
        }});
        frozen.Start();
        QString notice;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("TorvenikNotice") && w->isVisible())
                        notice = static_cast<QMessageBox*>(w)->text();
                return !notice.isEmpty();
            },
            3000));
        EXPECT_EQ(notice, QStringLiteral(
                              "デスクトップが、画面の取り込みを許可するかどうかを確認しています。"
                              "デスクトップの確認画面で「許可」を選んでください。"
                              "待つのをやめるときは「キャンセル」を押してください。"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1; }, 3000));
        EXPECT_EQ(shown, QString::fromUtf8(c.message));
        EXPECT_TRUE(noticeGone) << "the notice closes when the desktop answers";
        EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    }
}

// Long unanswered, the notice says that the desktop may no longer wait for the answer and
// how to try again; it still waits, and the answer that comes still closes it.
TEST_F(FrozenScreenTest, ANoticeLongUnansweredSaysHowToTryAgain) {
    pictures->failure = QStringLiteral("Screenshot.Screenshot: ended (response 2)");
    pictures->askMs = 1500;
    pictures->overdueMs = 300;
    pictures->refused = true;
    QString told;
    testing::ModalScript script({[&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    }});
    frozen.Start();
    QPointer<QMessageBox> notice;
    const auto noticeText = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TorvenikNotice") && w->isVisible())
                notice = static_cast<QMessageBox*>(w);
        return notice ? notice->text() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticeText().startsWith("デスクトップが、"); }, 1000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return noticeText() ==
                   QStringLiteral(
                       "デスクトップの確認画面が出てから時間がたったため、デスクトップは"
                       "もう答えを待っていないかもしれません。確認画面で「許可」を選ん"
                       "でも画面が固定されないときは、「キャンセル」を押して、もう一度"
                       "「画面を固定して測定」を選び、出てきた確認画面ですぐに「許可」"
                       "を選んでください。");
        },
        1000));
    EXPECT_TRUE(notice->button(QMessageBox::Cancel)) << "the wait can still be stopped";
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Taking);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1; }, 3000));
    EXPECT_TRUE(notice.isNull() || !notice->isVisible()) << "the answer closes the notice";
    EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    // The desktop gave up waiting: nobody refused.
    EXPECT_EQ(told,
              QStringLiteral("デスクトップが確認画面の答えを待つのをやめたため、画面を取り込め"
                             "ませんでした。もう一度「画面を固定して測定」を選ぶと、デスク"
                             "トップがまた許可を確認します。そこで「許可」を選んでください。"));
}

// A refusal the desktop remembers is told as such, and only the user's Yes makes the
// desktop forget it.
TEST_F(FrozenScreenTest, ARememberedRefusalIsForgottenOnlyAtTheUsersWord) {
    const struct Case {
        QMessageBox::StandardButton answer;
        bool forgets;
        int forgotten;
        const char* then;  // the message after the question, if any
    } cases[] = {
        {QMessageBox::Yes, true, 1,
         "取り消しました。もう一度「画面を固定して測定」を選ぶと、デスクトップがまた許可を確認"
         "します。そこで「許可」を選んでください。"},
        {QMessageBox::Yes, false, 1, "取り消せませんでした。"},
        {QMessageBox::No, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forgotten);
        pictures->failure = QStringLiteral("Screenshot.Screenshot: ended (response 2)");
        pictures->remembered = true;
        pictures->forgets = c.forgets;
        pictures->forgotten = 0;
        QString question, then;
        std::vector<testing::ModalScript::Step> steps = {[&](QWidget* box) {
            question = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->button(c.answer)->click();
        }};
        if (c.then) {
            steps.push_back([&](QWidget* box) {
                then = static_cast<QMessageBox*>(box)->text();
                static_cast<QMessageBox*>(box)->accept();
            });
        }
        testing::ModalScript script(steps);
        frozen.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.Done() == steps.size(); }, 3000));
        QTest::qWait(100);  // no further box
        EXPECT_EQ(question, QStringLiteral("デスクトップは、以前に画面の取り込みを「許可しない」と"
                                           "答えたことを覚えているため、確認せずに断っています。"
                                           "この答えを取り消しますか？"));
        EXPECT_EQ(pictures->forgotten, c.forgotten);
        EXPECT_EQ(then, c.then ? QString::fromUtf8(c.then) : QString());
        EXPECT_EQ(frozen.Flow().Phase(), FrozenPhase::Off);
    }
}

}  // namespace
}  // namespace torvenik
