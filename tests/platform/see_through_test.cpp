// The black see-through overlay and the screen copy, checked on the real X server: what
// the screen shows under a masked window and where clicks land.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform/x11/screen_grab.h"
#include "windows/transparent_mask.h"
#include "platform_test_support.h"

namespace torvenik {
namespace {

using test::WaitUntil;

TEST(MaskFromNonBlackTest, SetBitsExactlyWhereThePixelIsNotBlack) {
    struct Case {
        QRgb colour;
        bool shown;
    } cases[] = {
        {qRgb(0, 0, 0), false},       {qRgb(255, 0, 0), true},       {qRgb(1, 0, 0), true},
        {qRgb(0, 0, 1), true},        {qRgb(255, 255, 255), true},   {qRgba(0, 0, 0, 0), false},
        {qRgba(0, 0, 0, 128), false}, {qRgba(255, 255, 0, 0), true},
    };
    const int n = static_cast<int>(std::size(cases));
    // Two rows and a width that is not a multiple of 8, so row padding shows up.
    QImage image(n + 3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    for (int i = 0; i < n; ++i) image.setPixel(i, 1, cases[i].colour);

    const QBitmap mask = MaskFromNonBlack(image);
    ASSERT_EQ(mask.size(), image.size());
    const QImage bits = mask.toImage();
    const QRegion region(mask);  // what QWidget::setMask makes of it
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(region.contains(QPoint(i, 1)), cases[i].shown);
        EXPECT_EQ(bits.pixel(i, 1), cases[i].shown ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        EXPECT_FALSE(region.contains(QPoint(i, 0)));
    }
    EXPECT_TRUE(MaskFromNonBlack(QImage()).isNull());
}

class PressCounter : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A red window with a black overlay over it; the overlay carries a white label.
class SeeThroughTest : public ::testing::Test {
  protected:
    static constexpr QRect kBackdrop{200, 200, 300, 200};
    static constexpr QRect kOverlay{220, 220, 200, 100};
    static constexpr QPoint kOverBlack{370, 300};  // screen point over the overlay's black
    static constexpr QPoint kOverLabel{230, 230};  // screen point over the white label

    void SetUp() override {
        REQUIRE_X11_TOOLS("xdotool");
        // A button still held or a grab still open (the window manager's desktop menu, say)
        // after an earlier test or program would swallow the first click here.
        ASSERT_TRUE(WaitUntil(test::PointerIsFree)) << test::DescribePointer();
        const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;
        backdrop = std::make_unique<PressCounter>(nullptr, flags);
        Paint(backdrop.get(), Qt::red);
        backdrop->setGeometry(kBackdrop);
        overlay = std::make_unique<PressCounter>(nullptr, flags | Qt::WindowStaysOnTopHint);
        Paint(overlay.get(), Qt::black);
        overlay->setGeometry(kOverlay);
        label = new QLabel(overlay.get());
        Paint(label, Qt::white);
        label->setGeometry(0, 0, 60, 30);
        backdrop->show();
        overlay->show();
        ASSERT_TRUE(WaitUntil([&] {
            return backdrop->windowHandle()->isExposed() && overlay->windowHandle()->isExposed();
        }));
    }

    static void Paint(QWidget* w, Qt::GlobalColor colour) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }

    // The screen pixel at p once it shows `expected` (the X server applies a shape or a
    // repaint a little later), or the last colour seen when it has not within the limit.
    static QRgb ScreenPixel(QPoint p, QRgb expected) {
        QRgb seen = 0;
        WaitUntil([&] {
            seen = GrabScreenRect(p.x(), p.y(), 1, 1).pixel(0, 0);
            return seen == expected;
        });
        return seen;
    }

    static void ClickAt(QPoint p) {
        test::Run("xdotool",
                  {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }

    // Said when a click did not arrive, so that the failure tells where it went instead.
    std::string WhereThePointerIs() const {
        return test::DescribePointer(
            {{backdrop->winId(), "the red window"}, {overlay->winId(), "the black overlay"}});
    }

    std::unique_ptr<PressCounter> backdrop;
    std::unique_ptr<PressCounter> overlay;
    QLabel* label = nullptr;
};

TEST_F(SeeThroughTest, BlackShowsWhatIsBelowAndLetsClicksThrough) {
    ASSERT_EQ(ScreenPixel(kOverBlack, qRgb(0, 0, 0)), qRgb(0, 0, 0))
        << "overlay opaque before the mask";
    ApplyBlackTransparency(overlay.get());
    EXPECT_EQ(ScreenPixel(kOverBlack, qRgb(255, 0, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(kOverLabel, qRgb(255, 255, 255)), qRgb(255, 255, 255));

    ClickAt(kOverBlack);
    EXPECT_TRUE(WaitUntil([&] { return backdrop->presses == 1; })) << WhereThePointerIs();
    EXPECT_EQ(overlay->presses, 0);
    ClickAt(kOverLabel);
    EXPECT_TRUE(WaitUntil([&] { return overlay->presses == 1; })) << WhereThePointerIs();
    EXPECT_EQ(backdrop->presses, 1);

    ClearBlackTransparency(overlay.get());
    EXPECT_EQ(ScreenPixel(kOverBlack, qRgb(0, 0, 0)), qRgb(0, 0, 0));
}

TEST_F(SeeThroughTest, AllBlackWindowIsWhollySeeThrough) {
    label->hide();
    ApplyBlackTransparency(overlay.get());
    EXPECT_EQ(ScreenPixel(kOverBlack, qRgb(255, 0, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(kOverLabel, qRgb(255, 0, 0)), qRgb(255, 0, 0));
    ClickAt(kOverLabel);
    EXPECT_TRUE(WaitUntil([&] { return backdrop->presses == 1; })) << WhereThePointerIs();
    EXPECT_EQ(overlay->presses, 0);
}

TEST(ScreenGrabTest, PartsOutsideTheDesktopStayBlack) {
    REQUIRE_X11_TOOLS("xwininfo");
    const test::XGeometry root = test::XWinInfo(0);
    ASSERT_TRUE(root.ok);
    const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;
    QWidget nearOrigin(nullptr, flags), nearCorner(nullptr, flags);
    nearOrigin.setStyleSheet("background: #00ff00");
    nearCorner.setStyleSheet("background: #0000ff");
    nearOrigin.setGeometry(0, 0, 60, 60);
    nearCorner.setGeometry(root.width - 60, root.height - 60, 60, 60);
    nearOrigin.show();
    nearCorner.show();
    // Both squares painted on the screen, not only mapped.
    ASSERT_TRUE(WaitUntil([&] {
        return GrabScreenRect(0, 0, 1, 1).pixel(0, 0) == qRgb(0, 255, 0) &&
               GrabScreenRect(root.width - 1, root.height - 1, 1, 1).pixel(0, 0) ==
                   qRgb(0, 0, 255);
    }));

    const QImage topLeft = GrabScreenRect(-20, -20, 50, 50);
    ASSERT_EQ(topLeft.size(), QSize(50, 50));
    const QImage bottomRight = GrabScreenRect(root.width - 30, root.height - 30, 50, 50);
    ASSERT_EQ(bottomRight.size(), QSize(50, 50));
    struct Case {
        const QImage* image;
        QPoint at;
        QRgb colour;
    } cases[] = {
        {&topLeft, {5, 5}, qRgb(0, 0, 0)},       {&topLeft, {19, 40}, qRgb(0, 0, 0)},
        {&topLeft, {20, 20}, qRgb(0, 255, 0)},   {&topLeft, {49, 49}, qRgb(0, 255, 0)},
        {&bottomRight, {0, 0}, qRgb(0, 0, 255)}, {&bottomRight, {29, 29}, qRgb(0, 0, 255)},
        {&bottomRight, {30, 5}, qRgb(0, 0, 0)},  {&bottomRight, {45, 45}, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.image->pixel(c.at), c.colour) << c.at.x() << "," << c.at.y();
    EXPECT_TRUE(GrabScreenRect(0, 0, 0, 10).isNull());
}

}  // namespace
}  // namespace torvenik
