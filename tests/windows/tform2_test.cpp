// The overlay window's layouts on the offscreen platform: sizes, positions, visibility,
// texts, the red marks and the see-through shape.
#include "windows/overlay/tform2.h"
#include "windows/widget_style.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QBitmap>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace torvenik {
namespace {

// Drives a TForm2 overlay on the offscreen platform through its public setup and readout calls,
// then checks the window flags, geometry, child visibility, label texts, drawn red marks and mask
// that result. Each test gets a fresh form from the fixture. Most tests call FormCreate first,
// then either UpdateReadout with a request built by Request, or one of the straight-line, capture
// or pause setups, and only then read geometry. Shape() forces RefreshShape so the mask matches
// the current content, and ShapeBuilds() counts how often the mask was actually rebuilt. kScreen
// is the 1280x1024 size passed wherever a call takes screen edges.
constexpr PixelSize kScreen{1280, 1024};

// Converts a WindowRect, stored as left, top, width and height, into a QRect so that mark bounds
// can be compared with Qt geometry.
QRect Rect(const WindowRect& r) {
    return {r.left, r.top, r.width, r.height};
}

class TForm2Test : public testing::Test {
  protected:
    // The fixture builds the form anew for every test, so each test starts from the state that
    // StartsAsDesigned checks.
    TForm2 form;

    // The main window is normal, visible and at 0,0 with size 300x200, so a cursor inside that
    // rectangle (such as 150,100) counts as over it. The length text is always "800.00m". The
    // remaining fields keep their defaults until a test sets them (speedsDialogVisible,
    // showIdleScale, snapshotCorner).
    TForm2::ReadoutRequest Request(Point cursor, bool measuring, bool paused) {
        TForm2::ReadoutRequest r;
        r.state.cursor = cursor;
        r.state.mainWindowNormal = true;
        r.state.mainWindowVisible = true;
        r.state.mainWindowRect = {0, 0, 300, 200};
        r.state.measuring = measuring;
        r.state.paused = paused;
        r.screenEdges = kScreen;
        r.lengthText = "800.00m";
        return r;
    }
    // RefreshShape runs first because the mask otherwise follows only on a later event loop pass,
    // as the last test shows.
    QRegion Shape() {
        form.RefreshShape();
        return form.mask();
    }
};

TEST_F(TForm2Test, StartsAsDesigned) {
    const Qt::WindowFlags flags = form.windowFlags();
    for (Qt::WindowType f : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                             Qt::X11BypassWindowManagerHint, Qt::WindowDoesNotAcceptFocus}) {
        EXPECT_TRUE(flags.testFlag(f)) << f;
    }
    EXPECT_TRUE(form.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(form.windowTitle(), "Torvenik");
    // 142x118 is the size before any layout call; FormCreate later shrinks the form to the length
    // label.
    EXPECT_EQ(form.size(), QSize(142, 118));
    EXPECT_EQ(form.font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(form.font().pixelSize(), 11);

    EXPECT_EQ(form.Image1->geometry(), QRect(24, 64, 100, 100));
    EXPECT_EQ(form.LblLength->pos(), QPoint(56, 80));
    EXPECT_EQ(form.LblShukushaku->geometry(), QRect(16, 8, 108, 13));
    EXPECT_TRUE(form.LblShukushaku->wordWrap());
    EXPECT_EQ(form.BtnHide->geometry(), QRect(88, 40, 49, 33));
    EXPECT_EQ(form.BtnHide->text(), "非表示");
    EXPECT_EQ(form.LblLength->text(), "0");
    EXPECT_EQ(form.LblShukushaku->text(), "0");
    for (QWidget* w :
         {static_cast<QWidget*>(form.LblLength), static_cast<QWidget*>(form.LblShukushaku),
          static_cast<QWidget*>(form.BtnHide)}) {
        EXPECT_EQ(w->font().family(), "ＭＳ Ｐゴシック") << w->objectName().toStdString();
        EXPECT_EQ(w->font().pixelSize(), 13);
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(form.LblLength->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(form.LblLength->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.BtnHide->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // isVisibleTo(&form) reads the child's own shown or hidden state, whether or not the form
    // itself is on screen.
    EXPECT_FALSE(form.Image1->isVisibleTo(&form));
    EXPECT_FALSE(form.LblShukushaku->isVisibleTo(&form));
    EXPECT_FALSE(form.BtnHide->isVisibleTo(&form));
    // Stacking: the image at the bottom, the hide button on top.
    const QObjectList& kids = form.children();
    // For sibling widgets, Qt's children() order is their stacking order, so a lower index means
    // drawn further below.
    EXPECT_LT(kids.indexOf(form.Image1), kids.indexOf(form.LblLength));
    EXPECT_LT(kids.indexOf(form.LblLength), kids.indexOf(form.LblShukushaku));
    EXPECT_LT(kids.indexOf(form.LblShukushaku), kids.indexOf(form.BtnHide));
}

TEST_F(TForm2Test, FormCreatePlacesTheEmptyWindowBesideTheCursorAndMapsItOnlyWithContent) {
    form.FormCreate({100, 200});
    // The cursor at 100,200 plus a 30 px offset on both axes gives 130,230.
    EXPECT_EQ(form.pos(), QPoint(130, 230));
    EXPECT_EQ(form.size(), form.LblLength->size());
    EXPECT_EQ(form.LblLength->pos(), QPoint(0, 0));
    EXPECT_FALSE(form.LblLength->isVisibleTo(&form));
    // Nothing to show (no scale yet): no window on the screen, however often it is asked.
    form.RefreshShape();
    EXPECT_FALSE(form.isVisible());
    // Even an explicit show() leaves the window unmapped while none of its content is visible.
    form.show();
    EXPECT_FALSE(form.isVisible());
    // The scale label appears: the window with it; gone again when the label goes.
    form.SetLblShukushakuVisible(true);
    form.RefreshShape();
    EXPECT_TRUE(form.isVisible());
    form.SetLblShukushakuVisible(false);
    form.RefreshShape();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TForm2Test, RunningReadoutIsTheLengthLabelAloneThirtyPixelsFromTheCursor) {
    form.FormCreate({0, 0});
    form.UpdateReadout(Request({600, 500}, true, false));
    EXPECT_EQ(form.LblLength->text(), "800.00m");
    EXPECT_EQ(form.LblLength->size(), form.LblLength->sizeHint());
    // Cursor 600,500 plus the 30 px offset gives 630,530, and the window is exactly the size of
    // the label.
    EXPECT_EQ(form.geometry(), QRect(QPoint(630, 530), form.LblLength->size()));
    EXPECT_EQ(form.LblLength->pos(), QPoint(0, 0));
    EXPECT_TRUE(form.LblLength->isVisible());
    EXPECT_FALSE(form.LblShukushaku->isVisible());
    EXPECT_FALSE(form.Image1->isVisible());

    // Near the bottom-right corner it flips to the left of and above the cursor.
    form.UpdateReadout(Request({1270, 1020}, true, false));
    const QSize s = form.LblLength->size();
    EXPECT_EQ(form.pos(), QPoint(1270 - s.width() - 30, 1020 - s.height() - 30));
}

TEST_F(TForm2Test, ReadoutHidesEverythingOverTheMainWindowOrWhileTheSpeedsDialogIsOpen) {
    form.FormCreate({0, 0});
    form.SetLblShukushakuVisible(true);
    form.UpdateReadout(Request({600, 500}, true, false));
    const QPoint placed = form.pos();

    // 150,100 lies inside the 0,0 300x200 main window rectangle set by Request.
    auto overMain = Request({150, 100}, true, false);
    auto speeds = Request({700, 500}, true, false);
    speeds.state.speedsDialogVisible = true;
    for (const auto& r : {overMain, speeds}) {
        form.UpdateReadout(r);
        EXPECT_FALSE(form.LblLength->isVisible());
        EXPECT_FALSE(form.LblShukushaku->isVisible());
        EXPECT_FALSE(form.Image1->isVisible());
        // Once everything is hidden, the transparent colour is switched back on.
        EXPECT_TRUE(form.TransparentColour());
        EXPECT_EQ(form.pos(), placed);  // not placed while hidden
    }
}

TEST_F(TForm2Test, IdleReadoutShowsTheScaleLabelUnlessMinimisedWithoutTheOption) {
    form.FormCreate({0, 0});
    form.SetLblShukushakuText("1Km/100pixel");
    auto idle = Request({400, 300}, false, false);
    form.UpdateReadout(idle);
    // Cursor 400,300 plus 30 gives 430,330, and the window takes the scale label's 108x13 size.
    EXPECT_EQ(form.geometry(), QRect(430, 330, 108, 13));
    EXPECT_EQ(form.LblShukushaku->pos(), QPoint(0, 0));
    EXPECT_TRUE(form.LblShukushaku->isVisible());
    EXPECT_FALSE(form.LblLength->isVisible());

    form.SetLblShukushakuVisible(false);
    // The label is already hidden and the option is off, so this idle update must not bring the
    // label back.
    idle.showIdleScale = false;
    form.UpdateReadout(idle);
    EXPECT_FALSE(form.LblShukushaku->isVisible());  // left as it was
}

TEST_F(TForm2Test, ScaleTextCarriageReturnsBreakTheLine) {
    form.SetLblShukushakuText("1Km/100pixel\r\r地図の操作は[Esc]キーを押してから行ってください。");
    // Each carriage return becomes a newline, and doubled ones give an empty line.
    EXPECT_EQ(form.LblShukushaku->text(),
              "1Km/100pixel\n\n地図の操作は[Esc]キーを押してから行ってください。");
    form.SetLblShukushakuHeight(130);
    // Only the height changes; the width stays at the designed 108.
    EXPECT_EQ(form.LblShukushaku->size(), QSize(108, 130));
}

TEST_F(TForm2Test, PauseSnapshotIsFramedAndDottedAndLaidOutBySnapshotCorner) {
    form.FormCreate({0, 0});
    form.UpdateReadout(Request({600, 500}, true, false));
    const QSize label = form.LblLength->size();
    form.TakePauseSnapshot({600, 500}, {0, 0, 1280, 1024});
    EXPECT_TRUE(form.isVisible());

    const QImage& shot = form.Snapshot();
    // The image is twice the label size padded by 30 and 50. A 50x13 label, for example, gives
    // (80*2)x(63*2) = 160x126.
    const QSize expected((label.width() + 30) * 2, (label.height() + 50) * 2);
    ASSERT_EQ(shot.size(), expected);
    const QRgb red = qRgb(255, 0, 0);
    const int w = expected.width(), h = expected.height();
    for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1),
                     QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w / 2, h / 2)}) {
        EXPECT_EQ(shot.pixel(p), red) << p.x() << "," << p.y();
    }
    EXPECT_NE(shot.pixel(w / 2 + 4, h / 2), red);  // the dot is 6 px across

    struct Case {
        int32_t corner;
        bool lengthOnTop;
    };
    // Corners 0 and 1 put the length label at the top of the snapshot; corners 2 and 3 put it at
    // the bottom.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.corner);
        auto paused = Request({600, 500}, true, true);
        paused.snapshotCorner = c.corner;
        form.UpdateReadout(paused);
        // The 108-wide scale label sits to the right of the snapshot, so the form is w + 108 wide
        // and h high, whatever the corner.
        EXPECT_EQ(form.size(), QSize(w + 108, h));
        EXPECT_EQ(form.pos(), QPoint(630, 530));
        EXPECT_EQ(form.Image1->geometry(), QRect(QPoint(0, 0), expected));
        EXPECT_TRUE(form.Image1->isVisible());
        EXPECT_TRUE(form.LblLength->isVisible());
        EXPECT_TRUE(form.LblShukushaku->isVisible());
        EXPECT_FALSE(form.TransparentColour());
        // The snapshot and both labels opaque, black or not; nothing beside them shows.
        const QRegion shape = Shape();
        EXPECT_EQ(shape, QRegion(form.Image1->geometry()) + form.LblLength->geometry() +
                             form.LblShukushaku->geometry());
        // x = w + 50 lies in the scale label's column but on the row opposite the label. When the
        // label is at the bottom (y = h - 13), y = 2 is empty. When it is at the top, y = h - 2 is
        // empty.
        EXPECT_FALSE(shape.contains(QPoint(w + 50, c.lengthOnTop ? 2 : h - 2)));
        if (c.lengthOnTop) {
            EXPECT_EQ(form.LblLength->pos(), QPoint(0, 0));
            EXPECT_EQ(form.LblShukushaku->pos(), QPoint(w, h - 13));
        } else {
            EXPECT_EQ(form.LblLength->pos(), QPoint(0, h - form.LblLength->height()));
            EXPECT_EQ(form.LblShukushaku->pos(), QPoint(w, 0));
        }
    }
}

TEST_F(TForm2Test, CaptureStartShowsTheScaleLabelAloneByTheCapturePlacement) {
    form.FormCreate({0, 0});
    form.SetLblLengthVisible(true);
    form.SetTransparentColour(false);
    // Setting the length label visible and the transparent colour off first shows that this
    // capture setup resets both.
    form.SetUpCaptureLayout({1250, 1020}, kScreen);
    EXPECT_EQ(form.LblShukushaku->text(), "0");
    EXPECT_TRUE(form.LblShukushaku->isVisible());
    EXPECT_FALSE(form.LblLength->isVisible());
    EXPECT_TRUE(form.TransparentColour());
    // The label ends at the cursor's x and 10 px above its y: 1250 - 108 = 1142 and 1020 - 13 - 10
    // = 997.
    EXPECT_EQ(form.geometry(), QRect(1250 - 108, 1020 - 13 - 10, 108, 13));
}

TEST_F(TForm2Test, StraightFirstPointIsARedDiscOnThePointAndNothingElse) {
    ApplyFontFace(&form, DesktopFontFace());  // the face the program's start gives its windows
    form.SetUpStraightFirstPoint({400, 300});
    EXPECT_TRUE(form.isVisible());
    // The 10x10 window is centred on the point: 400 - 5 = 395 and 300 - 5 = 295.
    EXPECT_EQ(form.geometry(), QRect(395, 295, 10, 10));
    // The length so far shows beside the pointer: no second readout under the point.
    EXPECT_FALSE(form.LblLength->isVisible());
    ASSERT_EQ(form.Marks().size(), 1u);
    // Mark bounds are in window coordinates, so the disc fills the whole window.
    EXPECT_EQ(Rect(form.Marks()[0].bounds), QRect(0, 0, 10, 10));
    const QImage drawn = form.grab().toImage();
    EXPECT_EQ(drawn.pixel(5, 5), qRgb(255, 0, 0));
    // Black corners of the disc's square are see-through.
    const QRegion shape = Shape();
    EXPECT_TRUE(shape.contains(QPoint(5, 5)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
}

TEST_F(TForm2Test, StraightResultMarksBothPointsAndCentresTheLabelUnderTheButton) {
    form.FormCreate({0, 0});
    const Point a{300, 200}, b{500, 400};
    form.ShowStraightResult(a, b, "2.00Km", kScreen);
    EXPECT_EQ(form.LblLength->text(), "2.00Km");
    // The points span 200 px; a 5 px margin on each side for the circles gives 295,195 and a size
    // of 210x210.
    EXPECT_EQ(form.geometry(), QRect(295, 195, 210, 210));
    const QSize label = form.LblLength->size();
    const QPoint labelAt((210 - label.width()) / 2, (210 - label.height()) / 2);
    EXPECT_EQ(form.LblLength->pos(), labelAt);
    // The button's top-left sits 38 px above the label's: its 33 px height plus a 5 px gap.
    EXPECT_EQ(form.BtnHide->pos(), labelAt - QPoint(0, 33 + 5));
    EXPECT_TRUE(form.LblLength->isVisible());
    EXPECT_TRUE(form.BtnHide->isVisible());

    const QImage drawn = form.grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    // A maps to window 5,5 and B to 205,205; 30,30 lies on the diagonal between them.
    EXPECT_EQ(drawn.pixel(5, 5), red);      // circle on A
    EXPECT_EQ(drawn.pixel(205, 205), red);  // circle on B
    EXPECT_EQ(drawn.pixel(30, 30), red);    // on the line
    const QRegion shape = Shape();
    EXPECT_TRUE(shape.contains(QPoint(205, 205)));
    EXPECT_TRUE(shape.contains(labelAt + QPoint(1, 1)));
    EXPECT_FALSE(shape.contains(QPoint(200, 10)));  // black: see-through
    // Nothing dark in the button: its rounded corners are filled, not left to the window's
    // black, which the style's anti-aliasing blends into dark dots that show on the map.
    // (Its red text is the darkest thing it draws.)
    const QRect button = form.BtnHide->geometry();
    // Only pixels inside the mask are scanned. The darkest grey there must stay within 10 of the
    // red text's grey.
    int darkest = 255;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            if (shape.contains(QPoint(x, y))) darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    EXPECT_GE(darkest, qGray(red) - 10);
}

TEST_F(TForm2Test, PressOnBtnHideWithAnyButtonRunsTheHideHandler) {
    form.FormCreate({0, 0});
    form.ShowStraightResult({300, 200}, {310, 200}, "10.00m", kScreen);
    int handled = 0;
    // The handler clears the result itself, so the checks below show only what the handler did.
    form.SetHideHandler([&] {
        ++handled;
        form.ClearStraightResult();
    });
    // The press lands at 5,5 inside the button, using the right button to show that any button
    // triggers the handler.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(form.BtnHide, &press);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(form.LblLength->isVisibleTo(&form));
    EXPECT_FALSE(form.BtnHide->isVisibleTo(&form));
    EXPECT_TRUE(form.Marks().empty());
}

TEST_F(TForm2Test, WithoutAHandlerBtnHideMouseDownClearsTheResultItself) {
    form.FormCreate({0, 0});
    form.ShowStraightResult({300, 200}, {310, 200}, "10.00m", kScreen);
    // With no handler set, the mouse-down call clears the result directly.
    form.BtnHideMouseDown();
    EXPECT_FALSE(form.BtnHide->isVisibleTo(&form));
    EXPECT_FALSE(form.LblLength->isVisibleTo(&form));
    EXPECT_TRUE(form.Marks().empty());
    // Nothing left but black: the window shows nothing.
    const QRegion shape = Shape();
    // With only black left, the mask covers no part of the window rectangle.
    EXPECT_FALSE(shape.intersects(form.rect()));
}

TEST_F(TForm2Test, ShapeIsRebuiltOnlyWhenTheContentChanges) {
    form.FormCreate({0, 0});
    form.SetLblShukushakuText("1Km/100pixel");
    form.UpdateReadout(Request({400, 300}, false, false));
    form.RefreshShape();
    // The baseline is taken after an explicit refresh, so later differences count only the
    // rebuilds that the content changes caused.
    const int builds = form.ShapeBuilds();
    EXPECT_TRUE(form.mask().contains(QPoint(2, 2)));

    // Following the cursor moves the window only.
    for (int x = 401; x < 420; ++x) {
        form.UpdateReadout(Request({x, 300}, false, false));
        form.RefreshShape();
    }
    EXPECT_EQ(form.ShapeBuilds(), builds);
    // The last cursor is 419,300, which puts the window at 449,330.
    EXPECT_EQ(form.pos(), QPoint(449, 330));

    form.SetLblShukushakuText("1Km/250pixel");
    form.RefreshShape();
    EXPECT_EQ(form.ShapeBuilds(), builds + 1);

    // Running readout: a new text rebuilds, the same text at a new place does not.
    form.UpdateReadout(Request({400, 300}, true, false));
    form.RefreshShape();
    const int running = form.ShapeBuilds();
    // Switching to the running readout shows a new text in a different label, which is the second
    // rebuild since the baseline.
    EXPECT_EQ(running, builds + 2);
    form.UpdateReadout(Request({450, 320}, true, false));
    form.RefreshShape();
    EXPECT_EQ(form.ShapeBuilds(), running);
    auto longer = Request({450, 320}, true, false);
    longer.lengthText = "1.50Km";
    form.UpdateReadout(longer);
    form.RefreshShape();
    EXPECT_EQ(form.ShapeBuilds(), running + 1);
}

TEST_F(TForm2Test, ShapeFollowsOnTheNextEventLoopPassWithoutAnExplicitRefresh) {
    form.FormCreate({0, 0});
    form.SetUpStraightFirstPoint({400, 300});
    const int before = form.ShapeBuilds();
    // No RefreshShape call here: the event loop pass alone runs the queued rebuild, exactly once.
    QApplication::processEvents();
    EXPECT_EQ(form.ShapeBuilds(), before + 1);
    EXPECT_TRUE(form.mask().contains(QPoint(5, 5)));
}

}  // namespace
}  // namespace torvenik
