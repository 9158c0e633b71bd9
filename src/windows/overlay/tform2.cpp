#include "windows/overlay/tform2.h"

#include <algorithm>

#include <QEvent>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>

#include "platform/portal/desktop_picture.h"
#include "platform/x11/device_pixels.h"
#include "platform/x11/screen_grab.h"
#include "platform/x11/screens.h"
#include "platform/x11/window_ops.h"
#include "windows/design_colours.h"
#include "windows/transparent_mask.h"

namespace torvenik {

namespace {

// Design values of the window and its controls.
constexpr int kDesignWidth = 142;
constexpr int kDesignHeight = 118;
const char* const kFontFamily = "ＭＳ Ｐゴシック";  // substituted by IPAPGothic
constexpr int kFormFontPixels = 11;
constexpr int kLabelFontPixels = 13;
constexpr QRect kImage1Design{24, 64, 100, 100};
constexpr QPoint kLblLengthDesign{56, 80};
constexpr QRect kLblShukushakuDesign{16, 8, 108, 13};
// How much taller than its size the line of the face LblShukushaku's rule heights hold for.
constexpr int kDesignLineOverSize = 1;
constexpr QRect kBtnHideDesign{88, 40, 49, 33};
// Time the X server and the windows below get to take the hidden overlay off the screen
// before the snapshot copies it (without a compositor the area is repainted by the
// windows underneath, asynchronously).
constexpr int kUnmapSettleMs = 40;

const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);

QFont DesignFont(int pixels, bool bold) {
    QFont font(QString::fromUtf8(kFontFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    StyleReadoutLabel(label);
    return label;
}

QRect ToQRect(const WindowRect& r) {
    return {r.left, r.top, r.width, r.height};
}
QPoint ToQPoint(Point p) {
    return {p.x, p.y};
}

}  // namespace

void StyleReadoutLabel(QLabel* label) {
    label->setFont(DesignFont(kLabelFontPixels, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kYellow);
    pal.setColor(QPalette::WindowText, kBlue);
    label->setPalette(pal);
    label->setFocusPolicy(Qt::NoFocus);
}

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Torvenik"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(DesignFont(kFormFontPixels, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(kDesignWidth, kDesignHeight);

    // Created bottom to top: later siblings are drawn over earlier ones.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1Design);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->hide();

    LblLength = MakeLabel(this, "LblLength");
    LblLength->move(kLblLengthDesign);
    LblLength->adjustSize();

    LblShukushaku = MakeLabel(this, "LblShukushaku");
    LblShukushaku->setWordWrap(true);
    LblShukushaku->setGeometry(kLblShukushakuDesign);
    scaleRuleHeight_ = kLblShukushakuDesign.height();
    LblShukushaku->hide();

    BtnHide = new QPushButton(QStringLiteral("非表示"), this);
    BtnHide->setObjectName(QStringLiteral("BtnHide"));
    BtnHide->setFont(DesignFont(kLabelFontPixels, true));
    QPalette btnPal = BtnHide->palette();
    btnPal.setColor(QPalette::ButtonText, kRed);
    // The style rounds the button's corners; what it leaves there would be the window's
    // black (a see-through colour only where the transparent colour is on): a black pixel at
    // each corner of the straight result's button. The button fills its whole rectangle.
    btnPal.setColor(QPalette::Window, btnPal.color(QPalette::Button));
    BtnHide->setPalette(btnPal);
    BtnHide->setAutoFillBackground(true);
    BtnHide->setFocusPolicy(Qt::NoFocus);
    BtnHide->setGeometry(kBtnHideDesign);
    BtnHide->hide();
    BtnHide->installEventFilter(this);

    shapeTimer_.setSingleShot(true);
    shapeTimer_.setInterval(0);
    connect(&shapeTimer_, &QTimer::timeout, this, &TForm2::RefreshShape);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(Point cursor) {
    LblLength->move(0, 0);
    LblLength->hide();
    const PixelSize size = DeviceSize(LblLength);
    Place({cursor.x + kReadoutGap, cursor.y + kReadoutGap, size.width, size.height});
    show();
    ScheduleShape();
}

// The layout rules work in device pixels, like the pointer; the controls are sized by Qt
// in logical pixels.
double TForm2::Ratio() const {
    return devicePixelRatioF();
}

PixelSize TForm2::DeviceSize(const QWidget* control) const {
    return {DeviceLength(control->width(), Ratio()), DeviceLength(control->height(), Ratio())};
}

QPoint TForm2::Logical(Point p) const {
    return {LogicalLength(p.x, Ratio()), LogicalLength(p.y, Ratio())};
}

void TForm2::Place(const WindowRect& device) {
    placed_ = device;
    PlaceInDevicePixels(this, device);
}

OverlayControls TForm2::Controls() const {
    const double r = Ratio();
    OverlayControls c;
    c.length = DeviceSize(LblLength);
    c.scale = DeviceSize(LblShukushaku);
    c.image = DeviceSize(Image1);
    c.lengthAt = {DeviceLength(LblLength->x(), r), DeviceLength(LblLength->y(), r)};
    c.scaleAt = {DeviceLength(LblShukushaku->x(), r), DeviceLength(LblShukushaku->y(), r)};
    return c;
}

void TForm2::UpdateReadout(const ReadoutRequest& request) {
    const ReadoutDisplay display = ChooseReadoutDisplay(request.state);
    if (display == ReadoutDisplay::Running || display == ReadoutDisplay::Paused) {
        SetLblLengthText(QString::fromStdString(request.lengthText));
    }
    const ReadoutLayout layout =
        LayOutReadout(display, Controls(), request.snapshotCorner, request.showIdleScale,
                      request.state.cursor, request.screenEdges);
    LblLength->setVisible(layout.lengthVisible);
    if (layout.scaleVisible) LblShukushaku->setVisible(*layout.scaleVisible);
    Image1->setVisible(layout.imageVisible);
    SetTransparentColour(layout.transparent);
    ScheduleShape();
    if (display == ReadoutDisplay::Hidden) return;  // not placed, not raised

    Image1->move(Logical(layout.imageAt));
    LblLength->move(Logical(layout.lengthAt));
    LblShukushaku->move(Logical(layout.scaleAt));
    Place({layout.windowAt.x, layout.windowAt.y, layout.window.width, layout.window.height});
    MakeTopmost();
}

void TForm2::TakePauseSnapshot(Point cursor, const WindowRect& monitor, bool othersUnmapped,
                               const QImage* desktop) {
    const MarkSizes marks = MarkSizesAt(Ratio());
    const SnapshotGeometry g = SnapshotAround(cursor, DeviceSize(LblLength), marks);
    const bool wasVisible = isVisible();
    hide();
    if (desktop == nullptr && (wasVisible || othersUnmapped) &&
        QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Waits on a timer (no spinning); input events stay queued for after the tick.
        QEventLoop settle;
        QTimer::singleShot(kUnmapSettleMs, &settle, &QEventLoop::quit);
        settle.exec(QEventLoop::ExcludeUserInputEvents);
    }

    QImage picture(g.source.width, g.source.height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QImage copy =
        desktop != nullptr
            ? CopyPictureRect(*desktop, {DesktopRect().left, DesktopRect().top}, g.source.left,
                              g.source.top, g.source.width, g.source.height, monitor)
            : GrabSessionRect(g.source.left, g.source.top, g.source.width, g.source.height,
                              monitor);
    QPainter painter(&picture);
    if (!copy.isNull()) painter.drawImage(0, 0, copy);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawEllipse(ToQRect(g.dot));
    // The frame as wide as the marks' lines, inside the picture's edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    const int w = g.source.width, h = g.source.height, line = marks.line;
    painter.drawRect(0, 0, w, line);
    painter.drawRect(0, h - line, w, line);
    painter.drawRect(0, 0, line, h);
    painter.drawRect(w - line, 0, line, h);
    painter.end();

    snapshot_ = picture;
    ++snapshotSerial_;
    // One picture pixel on one device pixel, at any scale factor.
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setDevicePixelRatio(Ratio());
    Image1->setPixmap(shown);
    Image1->resize(LogicalLength(picture.width(), Ratio()),
                   LogicalLength(picture.height(), Ratio()));
    show();
    ScheduleShape();
}

void TForm2::SetUpCaptureLayout(Point cursor, PixelSize screenEdges) {
    LblShukushaku->setText(QStringLiteral("0"));
    LblShukushaku->show();
    LblLength->hide();
    SetTransparentColour(true);
    const PixelSize size = DeviceSize(LblShukushaku);
    LblShukushaku->move(0, 0);
    const Point at = PlaceForCapture(cursor, size, screenEdges);
    Place({at.x, at.y, size.width, size.height});
    ScheduleShape();
}

void TForm2::SetUpStraightFirstPoint(Point p) {
    // The straight length so far shows beside the pointer; nothing under the point.
    SetLblLengthText(QStringLiteral("0"));
    LblLength->hide();
    BtnHide->hide();
    const FirstPointLayout layout = LayOutFirstPoint(p, MarkSizesAt(Ratio()));
    marks_ = {Mark{Mark::Disc, layout.disc, {}, {}}};
    show();
    Place(layout.window);
    update();
    ScheduleShape();
}

void TForm2::ShowStraightResult(Point a, Point b, const std::string& text, PixelSize screenEdges) {
    SetLblLengthText(QString::fromStdString(text));
    const MarkSizes sizes = MarkSizesAt(Ratio());
    const StraightResultLayout layout =
        LayOutStraightResult(a, b, DeviceSize(LblLength), DeviceSize(BtnHide), screenEdges, sizes);
    lineWidth_ = sizes.line;
    Place(layout.window);
    LblLength->move(Logical(layout.lengthAt));
    LblLength->show();
    BtnHide->move(Logical(layout.buttonAt));
    BtnHide->show();
    // Earlier marks are erased; the new ones stay until the result is hidden.
    marks_ = {Mark{Mark::Disc, layout.circleA, {}, {}}, Mark{Mark::Disc, layout.circleB, {}, {}},
              Mark{Mark::Line, {}, layout.lineFrom, layout.lineTo}};
    if (!isVisible()) show();
    update();
    ScheduleShape();
}

void TForm2::BtnHideMouseDown() {
    if (hideHandler_) {
        hideHandler_();
    } else {
        ClearStraightResult();
    }
}

void TForm2::ClearStraightResult() {
    EraseDrawing();
    LblLength->hide();
    BtnHide->hide();
    ScheduleShape();
}

void TForm2::EraseDrawing() {
    if (marks_.empty()) return;
    marks_.clear();
    update();
    ScheduleShape();
}

void TForm2::SetLblLengthText(const QString& text) {
    if (LblLength->text() != text) LblLength->setText(text);
    LblLength->adjustSize();
    ScheduleShape();
}

void TForm2::SetLblShukushakuText(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LblShukushaku->setText(lines);
    FitLblShukushakuHeight();
    ScheduleShape();
}

void TForm2::SetLblShukushakuHeight(int height) {
    scaleRuleHeight_ = height;
    FitLblShukushakuHeight();
    ScheduleShape();
}

void TForm2::FitLblShukushakuHeight() {
    // The rule's heights hold for the design's face, whose line is one pixel taller than its
    // size (IPAPGothic: 14 at 13). A face with a taller line (Noto Sans CJK JP's is 19 at 13)
    // would lose the bottom of every glyph: the label grows by the difference on each line.
    // (Measured against the size, not the design's face, which may not be installed.)
    const int line = LblShukushaku->fontMetrics().lineSpacing();
    const int taller = line - (QFontInfo(LblShukushaku->font()).pixelSize() + kDesignLineOverSize);
    const int lines = std::max(1, LblShukushaku->heightForWidth(LblShukushaku->width()) / line);
    LblShukushaku->resize(LblShukushaku->width(), scaleRuleHeight_ + std::max(0, taller) * lines);
}

void TForm2::SetLblLengthVisible(bool visible) {
    LblLength->setVisible(visible);
    ScheduleShape();
}

void TForm2::SetLblShukushakuVisible(bool visible) {
    LblShukushaku->setVisible(visible);
    ScheduleShape();
}

void TForm2::SetImage1Visible(bool visible) {
    Image1->setVisible(visible);
    ScheduleShape();
}

void TForm2::SetTransparentColour(bool on) {
    if (transparent_ == on) return;
    transparent_ = on;
    ScheduleShape();
}

bool TForm2::ForceForeground() {
    if (!isVisible()) show();
    return torvenik::ForceForeground(static_cast<QWidget*>(this));
}

void TForm2::MakeTopmost() {
    SetStayOnTop(this, true);
}

void TForm2::ScheduleShape() {
    // Something to show appears at once; the rest waits for the next pass of the loop.
    if (wanted_ && !isVisible() && HasContent()) SyncMapped();
    if (!shapeTimer_.isActive()) shapeTimer_.start();
}

TForm2::ShapeKey TForm2::ContentKey() const {
    ShapeKey key;
    key.size = size();
    key.transparent = transparent_;
    key.snapshotSerial = snapshotSerial_;
    key.marks = marks_;
    const QWidget* const controls[] = {Image1, LblLength, LblShukushaku, BtnHide};
    for (size_t i = 0; i < key.visible.size(); ++i) {
        key.visible[i] = controls[i]->isVisibleTo(this);
        key.geometry[i] = controls[i]->geometry();
    }
    key.lengthText = LblLength->text();
    key.scaleText = LblShukushaku->text();
    key.lengthFont = LblLength->font();
    key.scaleFont = LblShukushaku->font();
    key.hideFont = BtnHide->font();
    return key;
}

void TForm2::RefreshShape() {
    shapeTimer_.stop();
    ShapeKey key = ContentKey();
    if (!shapeApplied_ || !(key == lastKey_)) {
        ApplyShape();
        shapeApplied_ = true;
        lastKey_ = std::move(key);
        ++shapeBuilds_;
    }
    SyncMapped();
}

void TForm2::ApplyShape() {
    if (transparent_) {
        ApplyBlackTransparency(this);
        return;
    }
    // Transparent colour off (the pause): the snapshot and the labels are opaque, the map's
    // own black pixels in the snapshot included; the window's black background beside them
    // shows nothing.
    QRegion shown;
    for (const QWidget* control :
         {static_cast<const QWidget*>(Image1), static_cast<const QWidget*>(LblLength),
          static_cast<const QWidget*>(LblShukushaku), static_cast<const QWidget*>(BtnHide)}) {
        if (control->isVisibleTo(this)) shown += control->geometry();
    }
    if (shown.isEmpty()) {
        ClearBlackTransparency(this);
    } else {
        setMask(shown);
    }
}

bool TForm2::HasContent() const {
    if (!transparent_ || !marks_.empty()) return true;
    for (const QWidget* control :
         {static_cast<const QWidget*>(Image1), static_cast<const QWidget*>(LblLength),
          static_cast<const QWidget*>(LblShukushaku), static_cast<const QWidget*>(BtnHide)}) {
        if (control->isVisibleTo(this)) return true;
    }
    return false;
}

void TForm2::setVisible(bool visible) {
    wanted_ = visible;
    if (!visible) {
        QWidget::setVisible(false);
        return;
    }
    SyncMapped();
}

void TForm2::SyncMapped() {
    const bool map = wanted_ && HasContent();
    if (map == isVisible()) return;
    if (!map) {
        QWidget::setVisible(false);
        return;
    }
    // The shape first, so the window never appears as a black rectangle.
    ApplyShape();
    shapeApplied_ = true;
    lastKey_ = ContentKey();
    QWidget::setVisible(true);
    // Qt maps the window at its logical position; the exact one follows.
    if (placed_.width > 0) Place(placed_);
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The marks are in device pixels of the window, like the points they mark.
    painter.scale(1.0 / Ratio(), 1.0 / Ratio());
    for (const Mark& m : marks_) {
        if (m.kind == Mark::Disc) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kRed);
            painter.drawEllipse(ToQRect(m.bounds));
        } else {
            // Whole device pixels wide (one at scale 1), solid at any scale.
            painter.setPen(lineWidth_ > 1 ? QPen(kRed, lineWidth_) : QPen(kRed, 0));
            painter.drawLine(ToQPoint(m.from), ToQPoint(m.to));
        }
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BtnHide && event->type() == QEvent::MouseButtonPress) {
        BtnHideMouseDown();  // any button
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace torvenik
