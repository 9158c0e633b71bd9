#pragma once
// The frozen-screen mode in the program: the flow of the core run with the real windows.
// It asks the desktop picture source for a picture, shows it on every monitor, switches
// the engine's inputs, and follows every tick of the engine.
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "engine/frozen_screen_flow.h"
#include "platform/portal/desktop_picture.h"
#include "windows/frozen/frozen_picture_drawing.h"

namespace torvenik {

class EngineBridge;
class FrozenPictureWindow;
class InputSwitch;
class TForm2;

class FrozenScreen : public QObject, public FrozenScreenHost {
    Q_OBJECT
  public:
    // `inputs` is the platform the bridge's engine reads; the bridge calls back after
    // every tick until this object is gone.
    // `live` says how much of the live desktop the engine sees (a Wayland session: part).
    FrozenScreen(EngineBridge& bridge, TForm2& overlay, InputSwitch& inputs,
                 std::unique_ptr<DesktopPictureSource> pictures,
                 LiveDesktop live = LiveDesktop::Seen, QObject* parent = nullptr);
    ~FrozenScreen() override;

    const FrozenScreenFlow& Flow() const { return flow_; }
    // The picture's windows, one a monitor (empty while none is shown or kept).
    const std::vector<std::unique_ptr<FrozenPictureWindow>>& Windows() const { return windows_; }
    // What the picture's windows draw over it: the road, the straight line, the marks.
    const FrozenPictureDrawing& Drawing() const { return drawing_; }

  public slots:
    // "画面を固定して測定": the menu item of the main window and the desktop's shortcut.
    // Nothing happens while a picture is taken or shown.
    void Start();
    // "道をたどって測定": the frozen-screen mode with road measurements following the road on
    // the picture, until the mode ends.
    void StartFollowingRoads();

  private:
    // ---- FrozenScreenHost ----
    bool MainWindowShown() override;
    void HideMainWindow() override;
    void ShowMainWindow() override;
    void HideOverlay() override;
    void ShowOverlay() override;
    void TakePicture() override;
    void ShowPicture() override;
    void HidePicture() override;
    void ClosePicture() override;
    void ReportPictureFailure(const std::string& why, bool startTakenBack) override;
    void SetInputSource(InputSource source) override;
    void MoveStartTo(Point p) override;
    void StartOneStepBefore(Point p) override;
    void CountPointerSteps(bool on) override;
    Point PointerSteps() override;
    void TakeBackStart() override;
    void AskToStartAgain() override;

    void AfterTick(const EngineActivity& before);
    // The picture's banner for the sheet and the engine as they are now.
    void UpdateBanner();
    void CloseAskingNotice();
    // No window of ours has the keyboard: a road running on the picture is paused, and the
    // picture says how to go on.
    void KeyboardLost();
    void SetNote(const QString& note);

    EngineBridge& bridge_;
    TForm2& overlay_;
    InputSwitch& inputs_;
    std::unique_ptr<DesktopPictureSource> pictures_;
    FrozenScreenFlow flow_;
    QImage picture_;
    FrozenPictureDrawing drawing_;  // outlives the windows that paint it
    std::vector<std::unique_ptr<FrozenPictureWindow>> windows_;
    // The notice that the desktop asks for permission, while it shows.
    QPointer<QMessageBox> asking_;
    bool answered_ = false;  // the notice is closed because the desktop answered
    // The picture was asked for again, after one taken with the notice on screen; until
    // the flow asks for the next one.
    bool retaken_ = false;
    bool noticeShown_ = false;      // the notice was shown while the picture was asked for
    bool asked_ = false;            // the desktop asked the user for this start's picture
    bool overdue_ = false;          // the desktop may have stopped waiting for its dialog
    bool pictureHadFocus_ = false;  // a window of the picture shown now had the keyboard
};

}  // namespace torvenik
