#include "windows/overlay/tform2_view.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/x11/screens.h"
#include "sheet/distance_units.h"
#include "sheet/scale_calibration.h"
#include "windows/overlay/pointer_label.h"
#include "windows/overlay/tform2.h"

#include <cstdlib>
#include <string>

namespace torvenik {

namespace {

// Long enough to read the refusal's words once; the next press says them again.
constexpr int kStartRefusalShownMs = 3000;

}  // namespace

TForm2View::TForm2View(TForm2& overlay, RouteSheet& sheet, MainWindowPort& main,
                       EnginePlatform& platform)
    : overlay_(overlay), sheet_(sheet), main_(main), platform_(platform) {
    refusalTimer_.setSingleShot(true);
    refusalTimer_.setInterval(kStartRefusalShownMs);
    refusalTimer_.callOnTimeout([this] { HideStartRefusal(); });
    // The figures script traces once with and once without the drawn road to measure
    // what drawing it costs.
    if (const char* line = std::getenv("TORVENIK_ROAD_LINE"); line && std::string(line) == "off")
        drawRoad_ = false;
}

TForm2View::~TForm2View() = default;

// ---- Layouts ----

PixelSize TForm2View::ScreenEdges() {
    const WindowRect s = platform_.ScreenRectAt(platform_.CursorPos());
    return {s.left + s.width, s.top + s.height};
}

void TForm2View::UpdateReadout(const EngineState& state) {
    QWidget* main = main_.Window();
    TForm2::ReadoutRequest r;
    r.state.cursor = platform_.CursorPos();
    r.state.mainWindowMinimized = main->isMinimized();
    r.state.mainWindowNormal =
        (main->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
    r.state.mainWindowVisible = main->isVisible();
    r.state.mainWindowRect = DeviceFrameRect(main);
    r.state.speedsDialogVisible = main_.SpeedsDialogVisible();
    r.state.measuring = state.Measuring;
    r.state.paused = state.Paused;
    r.showIdleScale = ShowIdleScale(r.state.mainWindowMinimized, sheet_.Options().minimized);
    r.snapshotCorner = state.SnapshotCorner;
    if (state.Measuring) {
        r.lengthText = RunningReadoutText(RunningMetres(state, sheet_.ScaleFactor()),
                                          sheet_.Options().yard, sheet_.ShukushakuUnitIndex());
    }
    r.screenEdges = ScreenEdges();
    overlay_.UpdateReadout(r);
}

void TForm2View::TakePauseSnapshot(const EngineState& /*state*/) {
    const Point cursor = platform_.CursorPos();
    overlay_.TakePauseSnapshot(cursor, platform_.ScreenRectAt(cursor), redLineJustHidden_);
    redLineJustHidden_ = false;
}

void TForm2View::ShowStraightResult(const EngineState& state) {
    const Extended metres = StraightPixels(state) * sheet_.ScaleFactor();
    overlay_.ShowStraightResult(state.StraightStart, state.StraightEnd,
                                StraightResultText(metres, sheet_.Options().yard), ScreenEdges());
    overlay_.ForceForeground();
    overlay_.MakeTopmost();
}

void TForm2View::ClearStraightResult() {
    overlay_.ClearStraightResult();
    const int leg = sheet_.CurrentLeg();
    if (leg >= 0) main_.FocusLengthCell(leg);
}

void TForm2View::EraseOverlayDrawing() {
    overlay_.EraseDrawing();
}
void TForm2View::SetUpCaptureLayout(Point cursor) {
    overlay_.SetUpCaptureLayout(cursor, ScreenEdges());
}
void TForm2View::SetUpStraightFirstPoint(Point p) {
    overlay_.SetUpStraightFirstPoint(p);
}

void TForm2View::ShowCaptureScaleText(bool /*paused*/) {
    // The sheet's scale text with the Esc hint; it reads Paused from the engine and hands
    // the label back through ScaleLabelChanged (also when no engine watches the sheet,
    // as in tests).
    sheet_.ShowScaleText(ScaleHintRule::Esc);
    ApplyScaleLabel(sheet_.LastScaleLabel());
}

void TForm2View::ApplyScaleLabel(const ScaleLabel& label) {
    overlay_.SetLblShukushakuText(QString::fromStdString(label.caption));
    switch (label.height) {
        case ScaleLabelHeight::Unchanged:
            break;
        case ScaleLabelHeight::OneLine:
            overlay_.SetLblShukushakuHeight(kScaleLabelOneLineHeight);
            break;
        case ScaleLabelHeight::WithHint:
            overlay_.SetLblShukushakuHeight(ScaleLabelHintHeight(overlay_.LblLength->height()));
            break;
    }
}

void TForm2View::SetScaleText(const std::string& text) {
    overlay_.SetLblShukushakuText(QString::fromStdString(text));
}
void TForm2View::SetLengthText(const std::string& text) {
    overlay_.SetLblLengthText(QString::fromStdString(text));
}
void TForm2View::SetLengthVisible(bool visible) {
    overlay_.SetLblLengthVisible(visible);
}
void TForm2View::SetScaleVisible(bool visible) {
    overlay_.SetLblShukushakuVisible(visible);
}
void TForm2View::SetSnapshotVisible(bool visible) {
    overlay_.SetImage1Visible(visible);
}
// The controls' own visibility, also while the overlay itself is hidden for a snapshot.
bool TForm2View::LengthVisible() {
    return overlay_.LblLength->isVisibleTo(&overlay_);
}
bool TForm2View::ScaleVisible() {
    return overlay_.LblShukushaku->isVisibleTo(&overlay_);
}
bool TForm2View::StraightResultShown() {
    return overlay_.BtnHide->isVisibleTo(&overlay_);
}
void TForm2View::SetTransparentColour(bool on) {
    overlay_.SetTransparentColour(on);
}
void TForm2View::ShowOverlay() {
    overlay_.show();
}

WindowRect TForm2View::OverlayRect() {
    return overlay_.DevicePlacement();
}

void TForm2View::ForceForegroundOverlay() {
    overlay_.ForceForeground();
}
void TForm2View::MakeOverlayTopmost() {
    overlay_.MakeTopmost();
}

// ---- Lines that follow the pointer ----

void TForm2View::ShowRoadTrace(const RoadTrace& trace) {
    if (!drawRoad_) return;
    const std::vector<Point>& points = trace.Points();
    if (trace.Generation() != traceGeneration_ || points.size() < traceDrawn_) {
        traceGeneration_ = trace.Generation();
        traceDrawn_ = 0;
        if (redLine_.Hide()) redLineJustHidden_ = true;
    }
    // Only the steps not drawn yet: the window's shape grows by their pixels.
    std::vector<WindowRect> runs;
    for (size_t i = std::max<size_t>(traceDrawn_, 1); i < points.size(); ++i) {
        const std::vector<WindowRect> step =
            LinePixelRuns(points[i - 1], points[i], MarkSizesAt(overlay_.devicePixelRatioF()).line);
        runs.insert(runs.end(), step.begin(), step.end());
    }
    traceDrawn_ = points.size();
    if (!runs.empty()) redLine_.Add(runs, overlay_.internalWinId());
}

void TForm2View::ShowStraightPreview(const EngineState& state, Point cursor) {
    if (previewAt_ == cursor) return;
    previewAt_ = cursor;
    redLine_.Set(
        LinePixelRuns(state.StraightStart, cursor, MarkSizesAt(overlay_.devicePixelRatioF()).line),
        overlay_.internalWinId());
    // The result's own text for the distance so far.
    EngineState sofar = state;
    sofar.StraightEnd = cursor;
    const std::string text =
        StraightResultText(StraightPixels(sofar) * sheet_.ScaleFactor(), sheet_.Options().yard);
    if (!straightLength_) straightLength_ = std::make_unique<PointerLabel>();
    straightLength_->ShowAt(QString::fromStdString(text), cursor, ScreenEdges());
}

void TForm2View::HideStraightPreview() {
    previewAt_.reset();
    redLine_.Hide();
    if (straightLength_) straightLength_->hide();
}

// ---- Why a Shift measured nothing ----

void TForm2View::ShowStartRefusal(std::string_view text, Point cursor) {
    if (!refusal_) {
        refusal_ = std::make_unique<PointerLabel>();
        refusal_->setObjectName(QStringLiteral("StartRefusal"));
        refusal_->setWindowTitle(QStringLiteral("Torvenik start refusal"));
    }
    refusal_->ShowAt(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), cursor,
                     ScreenEdges());
    refusalTimer_.start();
}

void TForm2View::HideStartRefusal() {
    refusalTimer_.stop();
    if (refusal_) refusal_->hide();
}

}  // namespace torvenik
