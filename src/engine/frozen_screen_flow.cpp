#include "engine/frozen_screen_flow.h"

namespace torvenik {

namespace {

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
}

void FrozenScreenFlow::AfterTick(const EngineActivity& before, const EngineActivity& after,
                                 FrozenKeys keys) {
    switch (phase_) {
        case FrozenPhase::Frozen:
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
    if (phase == FrozenPhase::Off || phase == FrozenPhase::Paused) moveStart_ = false;
    host_.SetInputSource(InputSourceOf(phase));
}

void FrozenScreenFlow::GiveBackMainWindow(bool engineRunning) {
    const bool hid = hidMainWindow_;
    hidMainWindow_ = false;
    const bool wanted = engineRunning ? live_ == LiveDesktop::PartlySeen : hid;
    if (wanted && !host_.MainWindowShown()) host_.ShowMainWindow();
}

}  // namespace torvenik
