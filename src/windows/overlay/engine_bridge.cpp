#include "windows/overlay/engine_bridge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "sheet/route_sheet.h"
#include "sheet/scale_calibration.h"
#include "windows/ignore_exception.h"
#include "windows/overlay/tform2.h"

namespace torvenik {

// What the sheet asks of the engine and the overlay.
class EngineBridge::SheetWatch : public SheetWatcher {
  public:
    explicit SheetWatch(EngineBridge& bridge) : b_(bridge) {}
    bool EnginePaused() const override { return b_.engine_.State().Paused; }
    void ClearCapturingScale() override { b_.engine_.State().CapturingScale = false; }
    bool StraightResultVisible() const override {
        return b_.overlay_.BtnHide->isVisibleTo(&b_.overlay_);
    }
    void ClearStraightResult() override { b_.engine_.BtnHideMouseDown(); }
    Extended StraightResultPixels() const override { return StraightPixels(b_.engine_.State()); }
    void ShowOverlayLength(const std::string& text) override {
        b_.overlay_.SetLblLengthText(QString::fromStdString(text));
    }
    void ScaleLabelChanged(const ScaleLabel& label) override {
        b_.view_.ApplyScaleLabel(label);
        b_.WakeTicks();
    }
    // A scale, an option or a row changed in the main window: the overlay may show otherwise.
    void SheetUpdated() override { b_.WakeTicks(); }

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
        b_.platform_->ForgetReadKeyPresses();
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

EngineBridge::EngineBridge(RouteSheet& sheet, std::unique_ptr<MainWindowPort> main,
                           std::unique_ptr<EnginePlatform> platform, TForm2& overlay,
                           QObject* parent)
    : QObject(parent),
      sheet_(sheet),
      main_(std::move(main)),
      platform_(std::move(platform)),
      overlay_(overlay),
      inputs_(*main_, *platform_),
      sheetPort_(sheet_, *main_),
      view_(overlay_, sheet_, *main_, *platform_),
      engine_(inputs_, sheetPort_, view_, *this),
      sheetWatch_(std::make_unique<SheetWatch>(*this)),
      gate_(std::make_unique<PacerGate>(*this)),
      pacer_(*gate_, kTickPeriodMs) {
    // A press on BtnHide records its time in the engine, which then clears the result.
    overlay_.SetHideHandler([this] {
        IgnoreException([this] { engine_.BtnHideMouseDown(); });
        WakeTicks();
    });
    sheet_.SetWatcher(sheetWatch_.get());
    platform_->SetWakeHandler([this] { WakeTicks(); });
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool EngineBridge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowUnblocked) WakeTicks();
    return QObject::eventFilter(watched, event);
}

EngineBridge::~EngineBridge() {
    overlay_.SetHideHandler(nullptr);
    sheet_.SetWatcher(nullptr);
    platform_->SetWakeHandler(nullptr);
}

void EngineBridge::Start() {
    engine_.Start();
    overlay_.FormCreate(engine_.State().LastSample);
    view_.ApplyScaleLabel(sheet_.LastScaleLabel());
    pacer_.ArmForGate();
}

bool EngineBridge::Idle() {
    return pacer_.TryTick() == TickPacer::Pass::Ticked;
}

void EngineBridge::SetHelpViewer(bool open, unsigned long window) {
    inputs_.SetHelpViewer(open, window);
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
    for (InputKey key : kHeldInputsThatCount)
        facts.inputActive = facts.inputActive || inputs_.KeyDown(key);
    facts.straightResultShown = view_.StraightResultShown();
    const unsigned long helpWindow = inputs_.HelpViewerWindow();
    facts.helpViewerPolled =
        inputs_.HelpViewerSearching() ||
        (inputs_.HelpViewerOpen() && (helpWindow == 0 || watchedHelpWindow_ != helpWindow));
    facts.clock = engine_.State().LastTick;
    restCursor_ = facts.cursor;
    return rest_.AfterTick(engine_.State(), facts);
}

// ---- Pointer ----

void EngineBridge::SetCursorFile(std::string_view relativeFile) {
    platform_->SetPointer(main_->ProgramFolder() + std::string(relativeFile));
}
void EngineBridge::RestoreSystemCursors() {
    platform_->RestorePointer();
}
void EngineBridge::HoldKeysAndPointer(bool hold) {
    platform_->HoldKeysAndPointer(hold);
}

}  // namespace torvenik
