#include "windows/overlay/engine_bridge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "windows/overlay/tform2.h"
#include "platform/x11/screens.h"
#include "platform/x11/window_ops.h"
#include "engine/taskbar_panel.h"
#include "sheet/distance_units.h"
#include "sheet/route_sheet.h"
#include "sheet/scale_calibration.h"
#include "windows/ignore_exception.h"

namespace torvenik {

namespace {

// While waiting for the left button's release, the button is read this often.
constexpr int kButtonPollMs = 10;

}  // namespace

// The engine's and the overlay's part of the main window's SheetHost.
class EngineBridge::SheetSideImpl : public SheetHost {
  public:
    explicit SheetSideImpl(EngineBridge& bridge) : b_(bridge) {}
    bool EnginePaused() const override { return b_.engine_.State().Paused; }
    void ClearCapturingScale() override { b_.engine_.State().CapturingScale = false; }
    bool StraightResultVisible() const override {
        return b_.overlay_.BtnHide->isVisibleTo(&b_.overlay_);
    }
    void ClearStraightResult() override { b_.engine_.BtnHideMouseDown(); }
    Extended StraightResultPixels() const override {
        return StraightPixels(b_.engine_.State());
    }
    void ShowOverlayLength(const std::string& text) override {
        b_.overlay_.SetLblLengthText(QString::fromStdString(text));
    }
    void ScaleLabelChanged(const ScaleLabel& label) override {
        b_.view_.ApplyScaleLabel(label);
        b_.WakeTicks();
    }
    // A scale, an option or a row changed in the main window: the overlay may show otherwise.
    void SheetChanged() override { b_.WakeTicks(); }

  private:
    EngineBridge& b_;
};

// The engine's gate as the pacer drives it.
class EngineBridge::PacerGate : public TickPacer::Gate {
  public:
    explicit PacerGate(EngineBridge& bridge) : b_(bridge) {}
    TickPacer::Pass TryTick() override {
        if (b_.inTick_ || !b_.engine_.Started()) return TickPacer::Pass::Busy;
        // A file dialog or message box runs its own event loop, in which the pacing timer
        // still fires; what the user types there (a capital, "_", Ctrl) is not for the
        // engine, and nothing may start, pause, resume or end until it closes. The pacer
        // rests meanwhile; the dialog's closing unblocks our windows and wakes it, and what
        // was pressed while it was open is forgotten then.
        if (QApplication::activeModalWidget() != nullptr) {
            b_.platform_->ForgetKeyPresses();
            held_ = true;
            return TickPacer::Pass::Held;
        }
        if (held_) {
            b_.platform_->ForgetKeyPresses();
            held_ = false;
        }
        b_.inTick_ = true;
        bool ticked = false;
        const EngineState before = b_.engine_.State();
        b_.platform_->BeginInputSnapshot();
        IgnoreException([&] {
            ticked = b_.engine_.Idle();
            if (ticked) b_.restDue_ = b_.TickLeavesRest();
        });
        b_.platform_->EndInputSnapshot();
        b_.inTick_ = false;
        if (!ticked) return TickPacer::Pass::Closed;
        if (b_.afterTick_) IgnoreException([&] { b_.afterTick_(before); });
        b_.platform_->ForgetKeyPresses();
        b_.overlay_.RefreshShape();
        return TickPacer::Pass::Ticked;
    }
    uint32_t Clock() override { return b_.platform_->Clock(); }
    uint32_t LastTick() override { return b_.engine_.State().LastTick; }
    bool Measuring() override { return b_.engine_.State().Measuring; }
    bool Rest() override { return b_.restDue_ && b_.platform_->Rest(b_.restCursor_); }

  private:
    EngineBridge& b_;
    bool held_ = false;  // the last pass was held by a dialog
};

EngineBridge::EngineBridge(std::unique_ptr<MainWindowPort> main,
                           std::unique_ptr<EnginePlatform> platform, TForm2& overlay,
                           QObject* parent)
    : QObject(parent),
      main_(std::move(main)),
      platform_(std::move(platform)),
      overlay_(overlay),
      view_(overlay_, *main_, *platform_),
      engine_(*this, *this, view_, *this),
      sheetSide_(std::make_unique<SheetSideImpl>(*this)),
      gate_(std::make_unique<PacerGate>(*this)),
      pacer_(*gate_, kTickPeriodMs) {
    // A press on BtnHide records its time in the engine, which then clears the result.
    overlay_.SetHideHandler([this] {
        IgnoreException([this] { engine_.BtnHideMouseDown(); });
        WakeTicks();
    });
    main_->RegisterEngine(sheetSide_.get());
    platform_->SetWakeHandler([this] { WakeTicks(); });
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool EngineBridge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowUnblocked) WakeTicks();
    return QObject::eventFilter(watched, event);
}

EngineBridge::~EngineBridge() {
    overlay_.SetHideHandler(nullptr);
    main_->RegisterEngine(nullptr);
    platform_->SetWakeHandler(nullptr);
}

SheetHost& EngineBridge::SheetSide() {
    return *sheetSide_;
}

void EngineBridge::Start() {
    engine_.Start();
    overlay_.FormCreate(engine_.State().LastSample);
    view_.ApplyScaleLabel(main_->Sheet().LastScaleLabel());
    pacer_.ArmForGate();
}

bool EngineBridge::Idle() {
    return pacer_.TryTick() == TickPacer::Pass::Ticked;
}

void EngineBridge::SetHelpViewer(bool open, unsigned long window) {
    helpViewerOpen_ = open;
    helpViewerWindow_ = window;
    // Its closing or minimising reaches a resting engine as an X event; where that cannot
    // be had, the ticks keep polling the window while it is open. Asked afresh every time:
    // a new editor's window can carry the id of the closed one.
    watchedHelpWindow_ = platform_->WatchWindow(window) ? window : 0;
    WakeTicks();
}

void EngineBridge::HelpViewerStarted() {
    SetHelpViewer(true, HelpViewerWindow());
    SetHelpViewerSearching(true);
}

void EngineBridge::HelpViewerFound(unsigned long window) {
    SetHelpViewerSearching(false);
    if (window != 0) SetHelpViewer(HelpViewerOpen(), window);
}

void EngineBridge::WakeTicks() {
    if (!pacer_.Resting()) return;
    rest_.Woken();
    pacer_.Wake();
}

bool EngineBridge::TickLeavesRest() {
    TickFacts facts;
    facts.cursor = platform_->CursorPos();
    facts.inputActive = platform_->AnyPressSince();
    for (InputKey key : kHeldInputsThatCount) facts.inputActive = facts.inputActive || KeyDown(key);
    facts.straightResultShown = view_.StraightResultShown();
    facts.helpViewerPolled =
        helpViewerSearching_ ||
        (helpViewerOpen_ && (helpViewerWindow_ == 0 || watchedHelpWindow_ != helpViewerWindow_));
    facts.clock = engine_.State().LastTick;
    restCursor_ = facts.cursor;
    return rest_.AfterTick(engine_.State(), facts);
}

// ---- Inputs ----

Point EngineBridge::CursorPos() {
    return platform_->CursorPos();
}
bool EngineBridge::KeyDown(InputKey key) {
    return platform_->KeyDown(key);
}
uint32_t EngineBridge::Clock() {
    return platform_->Clock();
}
WindowRect EngineBridge::ScreenRect() {
    return platform_->ScreenRectAt(CursorPos());
}

std::optional<WindowRect> EngineBridge::TaskbarRect() {
    return PanelUnder(CursorPos(), platform_->DockRects());
}

// ---- Watched windows ----

bool EngineBridge::MainWindowMinimized() {
    return main_->Window()->isMinimized();
}
bool EngineBridge::MainWindowVisible() {
    return main_->Window()->isVisible();
}

// In device pixels, like the pointer it is compared with.
WindowRect EngineBridge::MainWindowRect() {
    return DeviceFrameRect(main_->Window());
}

bool EngineBridge::MainWindowIsForeground() {
    return platform_->IsForeground(main_->Window());
}
bool EngineBridge::AboutBoxVisible() {
    return main_->AboutBoxVisible();
}
bool EngineBridge::SpeedsDialogVisible() {
    return main_->SpeedsDialogVisible();
}
bool EngineBridge::HelpViewerOpen() {
    return helpViewerOpen_;
}
void EngineBridge::SetHelpViewerOpen(bool open) {
    helpViewerOpen_ = open;
}
bool EngineBridge::HelpViewerWindowExists() {
    return helpViewerSearching_ || platform_->WindowExists(helpViewerWindow_);
}
bool EngineBridge::HelpViewerIconic() {
    return !helpViewerSearching_ && platform_->WindowMinimized(helpViewerWindow_);
}

// ---- Main window values ----

int EngineBridge::CurrentLeg() {
    return main_->Sheet().CurrentLeg();
}

void EngineBridge::SetCurrentLeg(int leg) {
    RouteSheet& sheet = main_->Sheet();
    if (leg == sheet.CurrentLeg()) return;
    // The engine moves CurrentLeg only back to SavedLeg at the end of a scale capture,
    // which the sheet does with its focus and colours in one step.
    if (leg == sheet.SavedLeg() && sheet.ReturnToSavedLeg()) return;
    if (leg >= 0 && leg < RouteSheet::kLegCount) sheet.SelectLeg(leg);
}

int EngineBridge::SavedLeg() {
    return main_->Sheet().SavedLeg();
}
int EngineBridge::MeasureMode() {
    return main_->Sheet().MeasureMode();
}
Extended EngineBridge::ScaleFactor() {
    return main_->Sheet().ScaleFactor();
}

bool EngineBridge::OptionChecked(EngineOption option) {
    const RouteSheet& sheet = main_->Sheet();
    switch (option) {
        case EngineOption::GetLengthByClick:
            return sheet.MenuGetLengthByClick();
        case EngineOption::ChangeCursor:
            return sheet.MenuChangeCursor();
        case EngineOption::Minimized:
            return sheet.MenuMinimized();
        case EngineOption::ShowShukushaku:
            return sheet.MenuShowShukushaku();
        case EngineOption::Yard:
            return sheet.MenuYard();
    }
    return false;
}

int EngineBridge::ScaleUnitIndex() {
    return main_->Sheet().ShukushakuUnitIndex();
}

std::string EngineBridge::ScaleLabelText() {
    const RouteSheet& sheet = main_->Sheet();
    return ScaleText(sheet.ShukushakuMText(), sheet.ShukushakuUnitText(), sheet.ShukuShakuPText());
}

int EngineBridge::TransportKind(int row) {
    if (row < 0 || row >= RouteSheet::kLegCount) return kNoTransport;
    return main_->Sheet().Transport(row);
}

// ---- Main window operations ----

void EngineBridge::SelectLeg(int row) {
    if (row >= 0 && row < RouteSheet::kLegCount) main_->Sheet().EditLengthClick(row);
}
void EngineBridge::DisarmLeg() {
    main_->Sheet().DisarmLeg();
}
void EngineBridge::ClearLegLength(int row) {
    main_->Sheet().ClearLegLength(row);
}
void EngineBridge::StoreLegLength(int row, Extended metres) {
    main_->Sheet().StoreLegLength(row, metres);
}
void EngineBridge::SetPixelText(const std::string& text) {
    main_->Sheet().SetShukuShakuPText(text);
}
void EngineBridge::FocusLengthCell(int row) {
    main_->FocusLengthCell(row);
}
// The sheet colours the cells when CurrentLeg moves; the window shows them.
void EngineBridge::ColourLengthCells() {
    main_->Repaint();
}
void EngineBridge::SetMeasureModeEnabled(bool enabled) {
    main_->SetSokuteiModeEnabled(enabled);
}
void EngineBridge::ShowMainWindow() {
    QWidget* w = main_->Window();
    if (w->isVisible()) return;
    // The window manager would place a window that is mapped again as a new one; the
    // user's window comes back where it was.
    // QWindow::setPosition also marks the position as chosen, which QWidget::move to the
    // unchanged position would not; the window manager then keeps it.
    if (mainWindowPos_) {
        if (QWindow* handle = w->windowHandle())
            handle->setPosition(*mainWindowPos_);
        else
            w->move(*mainWindowPos_);
    }
    w->show();
}
void EngineBridge::HideMainWindow() {
    QWidget* w = main_->Window();
    if (!w->isVisible()) return;
    mainWindowPos_ = w->geometry().topLeft();  // the client area, as setPosition takes it
    w->hide();
}

void EngineBridge::NormaliseMainWindow() {
    QWidget* w = main_->Window();
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->show();
}

void EngineBridge::MakeMainWindowTopmost() {
    SetStayOnTop(main_->Window(), true);
}

// ---- Pointer ----

void EngineBridge::SetCursorFile(std::string_view relativeFile) {
    platform_->SetPointer(main_->ProgramFolder() + std::string(relativeFile));
}
void EngineBridge::RestoreSystemCursors() {
    platform_->RestorePointer();
}

// ---- Pumping ----

void EngineBridge::PumpMessages() {
    QCoreApplication::processEvents();
    // Handlers may have run and the user moved on: the rest of the tick reads afresh.
    platform_->EndInputSnapshot();
    platform_->BeginInputSnapshot();
}

void EngineBridge::PumpUntilLeftButtonUp() {
    platform_->EndInputSnapshot();
    QCoreApplication::processEvents();
    while (platform_->KeyDown(InputKey::LeftButton)) {
        // Sleeps in the event loop between polls: events are handled, no core spins.
        QEventLoop wait;
        QTimer::singleShot(kButtonPollMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    platform_->BeginInputSnapshot();
}

}  // namespace torvenik
