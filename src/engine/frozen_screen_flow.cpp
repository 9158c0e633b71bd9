#include "engine/frozen_screen_flow.h"

namespace torvenik {

namespace {

// A hand moving a mouse reports a step every few milliseconds; a step that no other
// follows for this many ticks was the X server's old news.
constexpr int kTicksForTheNextStep = 3;

// A tick began a measurement, a resume, a scale capture or a straight first point.
bool Started(const EngineActivity& before, const EngineActivity& after) {
    return (!before.Running() && after.Running()) ||
           (!before.capturingScale && after.capturingScale) ||
           (!before.straightPending && after.straightPending);
}

// A tick finished what was measured: the road handed off or discarded, the scale
// captured, the straight result shown. (A scale capture ends with Measuring false even
// when a paused road waits; Paused tells it.)
bool Ended(const EngineActivity& before, const EngineActivity& after) {
    return (before.measuring && !after.measuring && !after.paused) ||
           (before.capturingScale && !after.capturingScale) ||
           (before.straightPending && !after.straightPending);
}

}  // namespace

InputSource InputSourceOf(FrozenPhase phase) {
    switch (phase) {
        case FrozenPhase::Taking:
            return InputSource::Held;
        case FrozenPhase::Frozen:
            return InputSource::FrozenWindow;
        case FrozenPhase::Off:
        case FrozenPhase::Paused:
            break;
    }
    return InputSource::Live;
}

bool FrozenScreenFlow::Start() {
    if (phase_ != FrozenPhase::Off && phase_ != FrozenPhase::Paused) return false;
    BeginTaking(phase_);
    return true;
}

void FrozenScreenFlow::BeginTaking(FrozenPhase onFailure) {
    onFailure_ = onFailure;
    // Neither the main window nor the overlay belongs in the picture of the map.
    if (host_.MainWindowShown()) {
        host_.HideMainWindow();
        hidMainWindow_ = true;
    }
    host_.HideOverlay();
    SetPhase(FrozenPhase::Taking);
    host_.TakePicture();
}

void FrozenScreenFlow::PictureTaken(bool afterDialog) {
    if (phase_ != FrozenPhase::Taking) return;
    const bool startAgain = afterDialog && moveStart_;
    if (startAgain) {
        moveStart_ = false;
        host_.TakeBackStart();
        // The take-back shows the main window as at the end; it stays out of the way
        // until the user leaves the picture.
        if (host_.MainWindowShown()) {
            host_.HideMainWindow();
            hidMainWindow_ = true;
        }
    }
    SetPhase(FrozenPhase::Frozen);
    // Some desktops tell the X server where the pointer is over the picture only at its
    // first motion there (KDE): the step it made then leads back from the first place the
    // picture reports to where the user pressed.
    if (moveStart_) CountPointerSteps(true);
    host_.ShowPicture();
    host_.ShowOverlay();  // after the picture, so that it stands above it
    if (startAgain) host_.AskToStartAgain();
}

void FrozenScreenFlow::FreezeLiveStart() {
    const bool partly = live_ == LiveDesktop::PartlySeen;
    // On an X11 desktop what was started goes on live when no picture comes; on a partly
    // seen one it is taken back, and the user is where the start found them.
    BeginTaking(partly ? phase_ : FrozenPhase::Off);
    moveStart_ = partly;
}

void FrozenScreenFlow::PictureFailed(const std::string& why) {
    if (phase_ != FrozenPhase::Taking) return;
    const bool takeBack = moveStart_;
    if (takeBack) host_.TakeBackStart();
    if (onFailure_ == FrozenPhase::Off) host_.ClosePicture();
    SetPhase(onFailure_);
    host_.ShowOverlay();
    GiveBackMainWindow(false);
    host_.ReportPictureFailure(why, takeBack);
}

void FrozenScreenFlow::PointerOnPicture(Point p) {
    if (phase_ != FrozenPhase::Frozen || !moveStart_) return;
    moveStart_ = false;
    host_.MoveStartTo(p);
    const Point steps = host_.PointerSteps();
    if (steps == Point{0, 0}) {
        CountPointerSteps(false);
        return;
    }
    // A step came with the report: the hand's first (the desktop told the X server where
    // the pointer is only then), or one the X server held back since the pointer left an X
    // window, handed on as the desktop told it the place when the picture appeared
    // (GNOME, sway). Only a hand goes on moving at once.
    awaitingHand_ = true;
    reported_ = p;
    reportSteps_ = steps;
    ticksSinceReport_ = 0;
}

void FrozenScreenFlow::WatchForTheHand() {
    if (!awaitingHand_) return;
    if (host_.PointerSteps() != reportSteps_) {
        awaitingHand_ = false;
        CountPointerSteps(false);
        host_.StartOneStepBefore({reported_.x - reportSteps_.x, reported_.y - reportSteps_.y});
    } else if (++ticksSinceReport_ >= kTicksForTheNextStep) {
        awaitingHand_ = false;
        CountPointerSteps(false);
    }
}

void FrozenScreenFlow::CountPointerSteps(bool on) {
    if (on == countingSteps_) return;
    countingSteps_ = on;
    host_.CountPointerSteps(on);
}

void FrozenScreenFlow::AfterTick(const EngineActivity& before, const EngineActivity& after,
                                 FrozenKeys keys) {
    switch (phase_) {
        case FrozenPhase::Frozen:
            WatchForTheHand();
            if (keys.ctrl || keys.esc || Ended(before, after)) {
                if (after.paused) {
                    SetPhase(FrozenPhase::Paused);
                    host_.HidePicture();
                    GiveBackMainWindow(false);
                } else {
                    SetPhase(FrozenPhase::Off);
                    host_.ClosePicture();
                    // Esc has given up a running road by now (the engine's Esc check);
                    // a road still running goes on over the live desktop.
                    GiveBackMainWindow(after.Running());
                }
            } else if (!before.paused && after.paused) {
                SetPhase(FrozenPhase::Paused);
                host_.HidePicture();
                GiveBackMainWindow(false);
            }
            break;
        case FrozenPhase::Paused:
            if (Started(before, after)) {
                // The engine already goes on from the pointer; a picture that does not come
                // leaves it measuring over the live desktop.
                FreezeLiveStart();
            } else if (!after.measuring && !after.paused) {
                // The paused road was discarded (Ctrl while the main window is minimised).
                SetPhase(FrozenPhase::Off);
                host_.ClosePicture();
            }
            break;
        case FrozenPhase::Off:
            if (live_ == LiveDesktop::PartlySeen && Started(before, after)) FreezeLiveStart();
            break;
        case FrozenPhase::Taking:
            break;
    }
}

void FrozenScreenFlow::Leave() {
    if (phase_ == FrozenPhase::Off) return;
    const bool overlayHidden = phase_ == FrozenPhase::Taking;
    SetPhase(FrozenPhase::Off);
    host_.ClosePicture();
    if (overlayHidden) host_.ShowOverlay();
    GiveBackMainWindow(false);
}

void FrozenScreenFlow::SetPhase(FrozenPhase phase) {
    phase_ = phase;
    if (phase == FrozenPhase::Off || phase == FrozenPhase::Paused) {
        moveStart_ = false;
        awaitingHand_ = false;
        CountPointerSteps(false);
    }
    host_.SetInputSource(InputSourceOf(phase));
}

void FrozenScreenFlow::GiveBackMainWindow(bool engineRunning) {
    const bool hid = hidMainWindow_;
    hidMainWindow_ = false;
    const bool wanted = engineRunning ? live_ == LiveDesktop::PartlySeen : hid;
    if (wanted && !host_.MainWindowShown()) host_.ShowMainWindow();
}

}  // namespace torvenik
