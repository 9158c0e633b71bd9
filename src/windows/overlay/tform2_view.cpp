/*
 * Adapts the engine's layout and drawing calls to the TForm2 overlay, the main window, the route
 * sheet and the platform. Layout calls gather cursor, screen and main-window state, turn pixel
 * lengths into text with the sheet's scale factor, and pass them to the overlay. Red lines go
 * through Red(): the picture DrawOnPicture set, or else LiveRedDrawing over the red line window.
 * Switching target clears the old one and redraws the road trace, preview line and marks kept
 * here. redLineJustHidden_ notes that the live red window left the screen, so the next pause
 * snapshot waits for a repaint.
 */
#include "windows/overlay/tform2_view.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "engine/loupe.h"
#include "engine/road_follow.h"
#include "platform/process/session_kind.h"
#include "platform/x11/screens.h"
#include "sheet/distance_units.h"
#include "sheet/scale_calibration.h"
#include "windows/message_boxes.h"
#include "windows/overlay/loupe_window.h"
#include "windows/overlay/pointer_label.h"
#include "windows/overlay/tform2.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace torvenik {

namespace {

// Long enough to read the refusal's words once; the next press says them again.
constexpr int kStartRefusalShownMs = 3000;

}  // namespace

// The red line window as a painter: one shape for the road and the line, kept above by the
// overlay. The marks are the overlay's own drawing there.
class TForm2View::LiveRedDrawing : public RedDrawing {
  public:
    // Keeps its own copies of the road and line runs because the red line window is given the
    // whole set on each Set, so road and line must be merged here.
    LiveRedDrawing(RedLineWindow& window, TForm2& overlay) : window_(window), overlay_(overlay) {}

    // Road runs only accumulate; an empty batch returns early so the window is never asked to add
    // nothing.
    void AddRoad(const std::vector<WindowRect>& runs) override {
        if (runs.empty()) return;
        road_.insert(road_.end(), runs.begin(), runs.end());
        window_.Add(runs, overlay_.internalWinId());
    }
    // Returns the window's Hide() result only when no preview line remains; when a line is left,
    // the window is reset to the line alone and false is returned. Callers read true as "the live
    // red window left the screen".
    bool ClearRoad() override {
        road_.clear();
        if (line_.empty()) return window_.Hide();
        window_.Set(line_, overlay_.internalWinId());
        return false;
    }
    // Replaces only the line part; the road stays, so the window is set to road first, then line.
    // With both empty the window is hidden instead of set to nothing.
    void SetLine(const std::vector<WindowRect>& runs) override {
        line_ = runs;
        if (road_.empty() && line_.empty()) {
            window_.Hide();
            return;
        }
        std::vector<WindowRect> all = road_;
        all.insert(all.end(), line_.begin(), line_.end());
        window_.Set(all, overlay_.internalWinId());
    }
    // Marks are ignored here: on the live window they are the overlay's own drawing.
    void SetMarks(const std::vector<WindowRect>&) override {}

  private:
    RedLineWindow& window_;
    TForm2& overlay_;
    std::vector<WindowRect> road_;
    std::vector<WindowRect> line_;
};

TForm2View::TForm2View(TForm2& overlay, RouteSheet& sheet, MainWindowPort& main,
                       EnginePlatform& platform)
    : overlay_(overlay),
      sheet_(sheet),
      main_(main),
      platform_(platform),
      live_(std::make_unique<LiveRedDrawing>(redLine_, overlay)) {
    // Single-shot, so the refusal label hides once, 3000 ms after the last start() call.
    refusalTimer_.setSingleShot(true);
    refusalTimer_.setInterval(kStartRefusalShownMs);
    refusalTimer_.callOnTimeout([this] { HideStartRefusal(); });
    // The figures script traces once with and once without the drawn road to measure
    // what drawing it costs.
    if (const char* line = std::getenv("TORVENIK_ROAD_LINE"); line && std::string(line) == "off")
        drawRoad_ = false;
}

// Defined here, where LiveRedDrawing is a complete type, so the unique_ptr member can destroy it.
TForm2View::~TForm2View() = default;

// ---- Layouts ----

PixelSize TForm2View::ScreenEdges() {
    // Returns right and bottom edges, not a size: a screen at left 1920, width 1920 gives a right
    // edge of 3840.
    const WindowRect s = platform_.ScreenRectAt(platform_.CursorPos());
    return {s.left + s.width, s.top + s.height};
}

void TForm2View::UpdateReadout(const EngineState& state) {
    QWidget* main = main_.Window();
    TForm2::ReadoutRequest r;
    r.state.cursor = platform_.CursorPos();
    r.state.mainWindowMinimized = main->isMinimized();
    // True only when neither the minimised nor the maximised flag is set.
    r.state.mainWindowNormal =
        (main->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
    r.state.mainWindowVisible = main->isVisible();
    r.state.mainWindowRect = DeviceFrameRect(main);
    r.state.speedsDialogVisible = main_.SpeedsDialogVisible();
    r.state.measuring = state.Measuring;
    r.state.paused = state.Paused;
    // Under Wayland the cursor position is treated as out of date while the pointer is not over
    // one of the program's windows.
    r.state.pointerPlaceStale =
        CurrentSessionKind() == SessionKind::Wayland && !platform_.PointerOnWindow();
    r.showIdleScale = ShowIdleScale(r.state.mainWindowMinimized, sheet_.Options().minimized);
    r.snapshotCorner = state.SnapshotCorner;
    if (state.Measuring) {
        r.lengthText = RunningReadoutText(RunningMetres(state, sheet_.ScaleFactor()),
                                          sheet_.Options().yard, sheet_.ShukushakuUnitIndex());
        // The followed leg found no road: the user sees that the length is a straight one.
        if (state.FollowRoads && state.FollowStraight) r.lengthText += kStraightLegNote;
    }
    r.screenEdges = ScreenEdges();
    overlay_.UpdateReadout(r);
}

// The red line window's recent hiding is passed on so the copy waits for the screen to repaint;
// the flag is then spent.
void TForm2View::TakePauseSnapshot(const EngineState& /*state*/) {
    const Point cursor = platform_.CursorPos();
    overlay_.TakePauseSnapshot(cursor, platform_.ScreenRectAt(cursor), redLineJustHidden_,
                               snapshotPicture_);
    redLineJustHidden_ = false;
}

void TForm2View::ShowStraightResult(const EngineState& state) {
    // Pixel distance times the sheet's scale factor gives metres, formatted by StraightResultText
    // in metres or yards per the options.
    const Extended metres = StraightPixels(state) * sheet_.ScaleFactor();
    overlay_.ShowStraightResult(state.StraightStart, state.StraightEnd,
                                StraightResultText(metres, sheet_.Options().yard), ScreenEdges());
    // The result's marks are the overlay's.
    marks_.clear();
    Red().SetMarks(marks_);
    // Raised and kept on top so BtnHide over the result can be clicked.
    overlay_.ForceForeground();
    overlay_.MakeTopmost();
}

void TForm2View::ClearStraightResult() {
    overlay_.ClearStraightResult();
    // A negative index means no current leg, so no cell is focused.
    const int leg = sheet_.CurrentLeg();
    if (leg >= 0) main_.FocusLengthCell(leg);
}

void TForm2View::EraseOverlayDrawing() {
    overlay_.EraseDrawing();
    marks_.clear();
    Red().SetMarks(marks_);
}
void TForm2View::SetUpCaptureLayout(Point cursor) {
    overlay_.SetUpCaptureLayout(cursor, ScreenEdges());
}
void TForm2View::SetUpStraightFirstPoint(Point p) {
    overlay_.SetUpStraightFirstPoint(p);
    // The overlay's disc, where it lies on the screen.
    const FirstPointLayout layout = LayOutFirstPoint(p, MarkSizesAt(overlay_.devicePixelRatioF()));
    marks_ = {{layout.window.left + layout.disc.left, layout.window.top + layout.disc.top,
               layout.disc.width, layout.disc.height}};
    Red().SetMarks(marks_);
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
    // Unchanged keeps whatever height the label has; WithHint derives the height from LblLength's
    // current height.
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
// BtnHide is shown only with a straight result, so its visibility stands for the result being up.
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

RedDrawing& TForm2View::Red() {
    // The picture set by DrawOnPicture takes precedence; with none, drawing goes to the live red
    // line window.
    return picture_ != nullptr ? *picture_ : *live_;
}

int32_t TForm2View::LineWidth() const {
    return MarkSizesAt(overlay_.devicePixelRatioF()).line;
}

std::vector<WindowRect> TForm2View::RoadRuns(const RoadTrace& trace, size_t from) const {
    const std::vector<Point>& points = trace.Points();
    std::vector<WindowRect> runs;
    const int32_t width = LineWidth();
    // Step i joins points[i-1] and points[i], so starting at from (the count already drawn) draws
    // the segment from the last drawn point onwards; from is raised to 1 because point 0 has no
    // segment before it.
    for (size_t i = std::max<size_t>(from, 1); i < points.size(); ++i) {
        const std::vector<WindowRect> step = LinePixelRuns(points[i - 1], points[i], width);
        runs.insert(runs.end(), step.begin(), step.end());
    }
    return runs;
}

void TForm2View::DrawOnPicture(RedDrawing* picture) {
    // Setting the same target again would clear and redraw for nothing.
    if (picture == picture_) return;
    RedDrawing& was = Red();
    // Only the live window's hiding counts for the snapshot's repaint wait; a picture never leaves
    // the screen.
    if (was.ClearRoad() && picture_ == nullptr) redLineJustHidden_ = true;
    was.SetLine({});
    was.SetMarks({});
    picture_ = picture;
    RedDrawing& now = Red();
    // The road is redrawn on the new target only when the stored trace is the generation last
    // drawn; traceDrawn_ is set to its full length so later calls add only new steps.
    if (drawRoad_ && trace_ != nullptr && trace_->Generation() == traceGeneration_) {
        traceDrawn_ = trace_->Points().size();
        if (const std::vector<WindowRect> runs = RoadRuns(*trace_, 0); !runs.empty())
            now.AddRoad(runs);
    }
    now.SetLine(line_);
    now.SetMarks(marks_);
}

void TForm2View::ShowRoadTrace(const RoadTrace& trace) {
    if (!drawRoad_) return;
    trace_ = &trace;
    const std::vector<Point>& points = trace.Points();
    // Segments after StraightFrom belong to the leg where no road was found and are drawn dashed;
    // the rest solid.
    if (trace.Replaced()) {
        // A followed road, found anew at every motion: the whole line at once, its straight
        // leg (no road found) dashed.
        std::vector<WindowRect> runs;
        const int32_t width = LineWidth();
        for (size_t i = 1; i < points.size(); ++i) {
            const std::vector<WindowRect> step =
                i > trace.StraightFrom() ? DashedLinePixelRuns(points[i - 1], points[i], width)
                                         : LinePixelRuns(points[i - 1], points[i], width);
            runs.insert(runs.end(), step.begin(), step.end());
        }
        traceGeneration_ = trace.Generation();
        traceDrawn_ = points.size();
        // The hiding counts only when nothing is redrawn: with runs, the window is shown again
        // straight away.
        if (Red().ClearRoad() && picture_ == nullptr && runs.empty()) redLineJustHidden_ = true;
        if (!runs.empty()) Red().AddRoad(runs);
        return;
    }
    // A new generation, or fewer points than drawn so far, means the trace was restarted, so the
    // drawn road is cleared and drawing starts from point 0.
    if (trace.Generation() != traceGeneration_ || points.size() < traceDrawn_) {
        traceGeneration_ = trace.Generation();
        traceDrawn_ = 0;
        if (Red().ClearRoad() && picture_ == nullptr) redLineJustHidden_ = true;
    }
    // Only the steps not drawn yet.
    const std::vector<WindowRect> runs = RoadRuns(trace, traceDrawn_);
    traceDrawn_ = points.size();
    if (!runs.empty()) Red().AddRoad(runs);
}

void TForm2View::ShowStraightPreview(const EngineState& state, Point cursor) {
    // previewAt_ is empty after HideStraightPreview, so the first motion afterwards always
    // redraws.
    if (previewAt_ == cursor) return;
    previewAt_ = cursor;
    line_ = LinePixelRuns(state.StraightStart, cursor, LineWidth());
    Red().SetLine(line_);
    // The result's own text for the distance so far.
    EngineState sofar = state;
    sofar.StraightEnd = cursor;
    const std::string text =
        StraightResultText(StraightPixels(sofar) * sheet_.ScaleFactor(), sheet_.Options().yard);
    // Created on first use; later calls move and refill the same label.
    if (!straightLength_) straightLength_ = std::make_unique<PointerLabel>();
    straightLength_->ShowAt(QString::fromStdString(text), cursor, ScreenEdges());
}

void TForm2View::ShowScaleBarFound(const ScaleBar& bar) {
    // The line's own rows (or columns), at least two thick so that the mark is seen.
    const int32_t thick = std::max<int32_t>(bar.thickness, 2);
    // Centres the mark across the bar: a vertical bar at x 50 with thickness 5 gives across 48,
    // covering 48 to 52. With thickness 1, the mark is 2 wide and covers 50 to 51.
    const int32_t across = (bar.vertical ? bar.first.x : bar.first.y) - (thick - 1) / 2;
    const WindowRect run =
        bar.vertical ? WindowRect{across, bar.first.y, thick, bar.last.y - bar.first.y + 1}
                     : WindowRect{bar.first.x, across, bar.last.x - bar.first.x + 1, thick};
    barMark_.Set({run}, overlay_.internalWinId());
    if (!barMarkTimer_) {
        barMarkTimer_ = std::make_unique<QTimer>();
        barMarkTimer_->setSingleShot(true);
        QObject::connect(barMarkTimer_.get(), &QTimer::timeout, [this] { barMark_.Hide(); });
    }
    // Restarting on each find keeps the mark up for kScaleBarMarkMs after the latest one.
    barMarkTimer_->start(kScaleBarMarkMs);
}

void TForm2View::ShowNoScaleBar() {
    std::fprintf(stderr, "torvenik: F3 found no scale bar under the pointer\n");
    // A notice already made is raised rather than opening a second one for each failed press.
    if (noBarNotice_) {
        noBarNotice_->raise();
        return;
    }
    noBarNotice_ = ShowNotice(QString::fromUtf8(kNoScaleBarMessage), main_.Window());
}

void TForm2View::ShowLoupe(Point hotSpot, std::optional<Point> lastPoint) {
    // Only the loupe's small square is read, and only now that the pointer moved.
    const QImage pixels = platform_.ScreenPixels(LoupeArea(hotSpot), ScreenRead::EveryMotion);
    if (!loupe_) loupe_ = std::make_unique<LoupeWindow>();
    loupe_->ShowAt(pixels, hotSpot, lastPoint, platform_.ScreenRectAt(hotSpot));
}

void TForm2View::HideLoupe() {
    if (loupe_) loupe_->hide();
}

void TForm2View::HideStraightPreview() {
    // Resetting previewAt_ makes the next preview draw even at the same cursor.
    previewAt_.reset();
    line_.clear();
    Red().SetLine(line_);
    if (straightLength_) straightLength_->hide();
}

// ---- Why a Shift measured nothing ----

void TForm2View::ShowStartRefusal(std::string_view text, Point cursor) {
    if (!refusal_) {
        refusal_ = std::make_unique<PointerLabel>();
        refusal_->setObjectName(QStringLiteral("StartRefusal"));
        refusal_->setWindowTitle(QStringLiteral("Torvenik start refusal"));
    }
    // The view is converted with its explicit size, so text need not be null-terminated.
    refusal_->ShowAt(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), cursor,
                     ScreenEdges());
    // Restarting the timer on each refusal keeps the label up 3000 ms after the latest press.
    refusalTimer_.start();
}

void TForm2View::HideStartRefusal() {
    // Stops the timer as well, so a label hidden early is not hidden again later by a stale
    // timeout.
    refusalTimer_.stop();
    if (refusal_) refusal_->hide();
}

}  // namespace torvenik
