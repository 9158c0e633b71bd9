#include "windows/frozen/frozen_screen.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "engine/frozen_banner.h"
#include "platform/x11/screens.h"
#include "windows/frozen/frozen_picture_window.h"
#include "windows/frozen/input_switch.h"
#include "windows/message_boxes.h"
#include "windows/overlay/engine_bridge.h"
#include "windows/overlay/tform2.h"

namespace torvenik {

namespace {

PictureView PictureViewOf(const QImage& picture) {
    return PictureView{reinterpret_cast<const uint32_t*>(picture.constBits()), picture.width(),
                       picture.height(), static_cast<int32_t>(picture.bytesPerLine() / 4)};
}

// The X server takes our hidden windows off the screen at once, but without a compositor
// the programs below repaint the uncovered area when they get to it; the picture waits
// that long, or it would show the main window's ghost over the map.
constexpr int kRepaintSettleMs = 150;

// While the desktop asks the user for permission to take pictures of the screen (GNOME,
// the first time), and when it was not given.
constexpr const char* kAskingText =
    "デスクトップが、画面の取り込みを許可するかどうかを確認しています。"
    "デスクトップの確認画面で「許可」を選んでください。"
    "待つのをやめるときは「キャンセル」を押してください。";
// Long after asking, with no answer: GNOME 43's portal has given up its dialog by then
// without a word, and an Allow clicked now is stored nowhere.
constexpr const char* kOverdueText =
    "デスクトップの確認画面が出てから時間がたったため、デスクトップはもう答えを待っていない"
    "かもしれません。確認画面で「許可」を選んでも画面が固定されないときは、「キャンセル」を"
    "押して、もう一度「画面を固定して測定」を選び、出てきた確認画面ですぐに「許可」を選んで"
    "ください。";
// The refusals begin alike; the desktop asks again at the next try unless it remembers
// the answer.
constexpr const char* kNotAllowedText = "画面の取り込みが許可されませんでした。";
constexpr const char* kAsksAgainText =
    "もう一度「画面を固定して測定」を選ぶと、デスクトップがまた許可を確認します。"
    "そこで「許可」を選んでください。";
constexpr const char* kRememberedText =
    "デスクトップはこの答えを覚えていて、次からは確認せずに断ります。取り込めるようにするには、"
    "もう一度「画面を固定して測定」を選び、この答えを取り消してください。";
// The desktop stopped waiting for its dialog's answer (GNOME 43 after 25 s) and the user
// then stopped waiting too: nobody refused, and nothing was stored.
constexpr const char* kGaveUpText =
    "デスクトップが確認画面の答えを待つのをやめたため、画面を取り込めませんでした。";
// Once told to forget its remembered "no", the desktop asks again at the next try.
constexpr const char* kForgottenText = "取り消しました。";
// On the picture, when another window took the keyboard during a road: the keys the road
// needs would go there.
constexpr const char* kKeyboardLostText =
    "キーボードがほかのウィンドウに移ったため、測定を一時停止しました。続けるには、この画像を"
    "クリックしてから、道路の続きの場所（赤い点）で Shift を押してください。";
// The desktop asked the user before the picture of a start from the live desktop came: the
// pointer went to its dialog, so where the start was is not known.
constexpr const char* kStartAgainText =
    "デスクトップの確認に答える間にマウスが動いたため、測定はまだ始めていません。測定を始める"
    "場所で、もう一度 Shift を押してください。";
// A desktop that keeps every picture it takes in the user's pictures folder (KDE) takes
// none while that folder is missing.
constexpr const char* kNoPicturesFolderText =
    "デスクトップが画像を保存できませんでした。デスクトップは画面の画像を「%1」に保存しますが、"
    "このフォルダがありません。フォルダを作ってから、もう一度「画面を固定して測定」を選んで"
    "ください。";
// After the failure's own words, when what a Shift (or click) on the live desktop began was
// undone: under Wayland the program sees the pointer and keys over the map only on the
// picture.
constexpr const char* kStartTakenBackText =
    "このデスクトップでは固定した画面の上でしか測れないため、測定の開始を取り消しました。";

QString Joined(const char* first, const char* second) {
    return QString::fromUtf8(first) + QString::fromUtf8(second);
}

}  // namespace

FrozenScreen::FrozenScreen(EngineBridge& bridge, TForm2& overlay, InputSwitch& inputs,
                           std::unique_ptr<DesktopPictureSource> pictures, LiveDesktop live,
                           QObject* parent)
    : QObject(parent),
      bridge_(bridge),
      overlay_(overlay),
      inputs_(inputs),
      pictures_(std::move(pictures)),
      flow_(*this, live) {
    connect(pictures_.get(), &DesktopPictureSource::Taken, this, [this](const QImage& picture) {
        const bool noticeShown = noticeShown_;
        noticeShown_ = false;
        CloseAskingNotice();
        if (noticeShown && !retaken_) {
            // The desktop took the picture once the user had answered its dialog, with our
            // notice still in it. The answer is stored by now: once more, without the notice.
            std::fprintf(stderr,
                         "torvenik: the picture holds the notice that the desktop asks; taking "
                         "it again\n");
            retaken_ = true;
            QTimer::singleShot(kRepaintSettleMs, pictures_.get(), &DesktopPictureSource::Take);
            return;
        }
        // The road follower reads 0xAARRGGBB words, as this format holds them.
        picture_ =
            picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                ? picture
                : picture.convertToFormat(QImage::Format_RGB32);
        inputs_.SetPicture(picture_);
        flow_.PictureTaken(asked_);
    });
    connect(pictures_.get(), &DesktopPictureSource::Failed, this, [this](const QString& why) {
        CloseAskingNotice();
        flow_.PictureFailed(why.toStdString());
    });
    connect(pictures_.get(), &DesktopPictureSource::Asking, this, [this] {
        std::fprintf(stderr,
                     "torvenik: the desktop asks the user whether Torvenik may take "
                     "pictures of the screen\n");
        CloseAskingNotice();
        noticeShown_ = true;
        asked_ = true;
        asking_ = ShowNotice(QString::fromUtf8(kAskingText), nullptr);
        asking_->setStandardButtons(QMessageBox::Cancel);
        // Closed by the user, not by the answer: some desktops never answer a request
        // whose dialog could not be shown.
        connect(asking_, &QMessageBox::finished, this, [this] {
            if (!answered_) QTimer::singleShot(0, pictures_.get(), &DesktopPictureSource::Cancel);
        });
    });
    connect(pictures_.get(), &DesktopPictureSource::AskingOverdue, this, [this] {
        std::fprintf(stderr,
                     "torvenik: the desktop has not answered long after asking the user: it "
                     "may have stopped waiting (the notice says to cancel and try again)\n");
        overdue_ = true;
        if (asking_) asking_->setText(QString::fromUtf8(kOverdueText));
    });
    bridge_.SetAfterTick(
        [this](const EngineState& before) { AfterTick(EngineActivity::Of(before)); });
    // Alt+Tab, a click elsewhere: the keyboard leaves every window of ours.
    // Only once the picture had it: while it is shown the focus may still be on its way.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        for (const auto& window : windows_)
            if (focus != nullptr && window->windowHandle() == focus) pictureHadFocus_ = true;
        if (pictureHadFocus_ && QApplication::activeWindow() == nullptr) KeyboardLost();
    });
    inputs_.Frozen().SetPointerFound([this](Point p) { flow_.PointerOnPicture(p); });
}

void FrozenScreen::CloseAskingNotice() {
    answered_ = true;
    if (asking_) asking_->close();
    answered_ = false;
}

FrozenScreen::~FrozenScreen() {
    CloseAskingNotice();
    bridge_.View().DrawOnPicture(nullptr);
    bridge_.View().SnapshotFrom(nullptr);
    bridge_.SetAfterTick(nullptr);
    inputs_.Frozen().SetPointerFound(nullptr);
    inputs_.SetSource(InputSource::Live);
    windows_.clear();
}

void FrozenScreen::Start() {
    flow_.Start();
    bridge_.WakeTicks();  // the flow goes on from the ticks; the shortcut may come at rest
}

void FrozenScreen::StartFollowingRoads() {
    // On a picture already shown the roads are followed from now on.
    if (!flow_.Start() && flow_.Phase() != FrozenPhase::Frozen) return;
    bridge_.Engine().SetFollowRoads(true);
    if (flow_.Phase() == FrozenPhase::Frozen && !picture_.isNull())
        bridge_.Engine().SetFollowPicture(PictureViewOf(picture_));
    bridge_.WakeTicks();
}

void FrozenScreen::AfterTick(const EngineActivity& before) {
    const EventKeys& keys = inputs_.Frozen().Keys();
    flow_.AfterTick(before, EngineActivity::Of(bridge_.Engine().State()),
                    {keys.Down(InputKey::Ctrl), keys.Down(InputKey::Esc)});
    // Something started or ended: the note has done its work.
    const EngineActivity after = EngineActivity::Of(bridge_.Engine().State());
    if (after.measuring != before.measuring || after.paused != before.paused ||
        after.capturingScale != before.capturingScale ||
        after.straightPending != before.straightPending)
        SetNote({});
    UpdateBanner();
}

void FrozenScreen::KeyboardLost() {
    const EngineState& state = bridge_.Engine().State();
    if (flow_.Phase() != FrozenPhase::Frozen || !state.Measuring || state.Paused) return;
    std::fprintf(stderr,
                 "torvenik: another window took the keyboard from the picture during a road: "
                 "the road is paused (a click on the picture and Shift go on)\n");
    bridge_.Engine().PauseInPlace();
    SetNote(QString::fromUtf8(kKeyboardLostText));
    bridge_.WakeTicks();
}

void FrozenScreen::SetNote(const QString& note) {
    for (const auto& window : windows_) window->SetNote(note);
}

void FrozenScreen::UpdateBanner() {
    if (windows_.empty()) return;
    RouteSheetPort& sheet = bridge_.SheetPort();
    const FrozenBannerInputs in{sheet.CurrentLeg(), sheet.ScaleFactor(), sheet.MeasureMode(),
                                bridge_.Engine().State()};
    const QString text = QString::fromStdString(FrozenBannerText(in));
    for (const auto& window : windows_) window->SetBanner(text);
}

bool FrozenScreen::MainWindowShown() {
    return bridge_.Inputs().MainWindowVisible() && !bridge_.Inputs().MainWindowMinimized();
}
void FrozenScreen::HideMainWindow() {
    bridge_.SheetPort().HideMainWindow();
}
void FrozenScreen::ShowMainWindow() {
    bridge_.SheetPort().ShowMainWindow();
}
void FrozenScreen::HideOverlay() {
    overlay_.hide();
}
void FrozenScreen::ShowOverlay() {
    overlay_.show();
    overlay_.MakeTopmost();
}

void FrozenScreen::TakePicture() {
    asked_ = false;
    retaken_ = false;
    overdue_ = false;
    noticeShown_ = false;
    QTimer::singleShot(kRepaintSettleMs, pictures_.get(), &DesktopPictureSource::Take);
}

void FrozenScreen::ShowPicture() {
    windows_.clear();
    pictureHadFocus_ = false;
    std::vector<WindowRect> monitors = MonitorRects();
    // Without an X server to ask (Qt on another platform), the picture is one monitor.
    if (monitors.empty()) monitors.push_back({0, 0, picture_.width(), picture_.height()});
    const WindowRect focusOn = MonitorAt(monitors, inputs_.Frozen().CursorPos(), monitors.front());
    for (const WindowRect& monitor : monitors) {
        auto window = std::make_unique<FrozenPictureWindow>(MonitorPart(picture_, monitor), monitor,
                                                            &drawing_);
        connect(&drawing_, &FrozenPictureDrawing::Changed, window.get(),
                &FrozenPictureWindow::DrawingChanged);
        connect(
            window.get(), &FrozenPictureWindow::ClosedFromOutside, this, [this] { flow_.Leave(); },
            Qt::QueuedConnection);
        windows_.push_back(std::move(window));
    }
    // The focused one last, so that it ends up active.
    for (const auto& window : windows_)
        if (!(window->Monitor() == focusOn)) window->ShowOnMonitor(false);
    for (const auto& window : windows_)
        if (window->Monitor() == focusOn) window->ShowOnMonitor(true);
    // The red drawing on the picture itself, not in a window over it; a pause's snapshot
    // cut from the picture.
    bridge_.View().DrawOnPicture(&drawing_);
    bridge_.View().SnapshotFrom(&picture_);
    if (bridge_.Engine().State().FollowRoads)
        bridge_.Engine().SetFollowPicture(PictureViewOf(picture_));
    UpdateBanner();
}

void FrozenScreen::HidePicture() {
    bridge_.Engine().DropFollowPicture();
    bridge_.View().DrawOnPicture(nullptr);
    bridge_.View().SnapshotFrom(nullptr);
    SetNote({});
    for (const auto& window : windows_) window->hide();
}

void FrozenScreen::ClosePicture() {
    bridge_.Engine().DropFollowPicture();
    bridge_.View().DrawOnPicture(nullptr);
    bridge_.View().SnapshotFrom(nullptr);
    windows_.clear();
    picture_ = QImage();
    inputs_.SetPicture(picture_);
}

void FrozenScreen::ReportPictureFailure(const std::string& why, bool startTakenBack) {
    std::fprintf(stderr, "torvenik: no picture of the screen for the frozen mode (%s): %s%s\n",
                 qPrintable(pictures_->Name()), why.c_str(),
                 startTakenBack ? " (the start on the live desktop is taken back)" : "");
    const QString takenBack = startTakenBack ? QString::fromUtf8(kStartTakenBackText) : QString();
    // A Deny given just now: the desktop stores it and asks no more.
    if (pictures_->RefusalRemembered() && pictures_->PermissionRefused()) {
        ShowMessage(Joined(kNotAllowedText, kRememberedText) + takenBack);
        return;
    }
    if (pictures_->RefusalRemembered()) {
        if (!AskToForgetRefusal(nullptr)) {
            if (startTakenBack) ShowMessage(takenBack);
            return;
        }
        QString notTaken;
        if (pictures_->ForgetRefusal(&notTaken)) {
            std::fprintf(stderr,
                         "torvenik: the desktop forgot the screenshot refusal at the "
                         "user's word: it asks again next time\n");
            ShowMessage(Joined(kForgottenText, kAsksAgainText) + takenBack);
        } else {
            std::fprintf(stderr, "torvenik: the desktop's refusal could not be withdrawn: %s\n",
                         qPrintable(notTaken));
            ShowMessage(QStringLiteral("取り消せませんでした。") + takenBack);
        }
        return;
    }
    if (const QString folder = pictures_->MissingPicturesFolder(); !folder.isEmpty()) {
        std::fprintf(stderr,
                     "torvenik: the desktop keeps its pictures in %s, which is missing: create "
                     "it and try again\n",
                     qPrintable(folder));
        ShowMessage(QString::fromUtf8(kNoPicturesFolderText).arg(folder) + takenBack);
        return;
    }
    if (pictures_->PermissionRefused() && overdue_) {
        ShowMessage(Joined(kGaveUpText, kAsksAgainText) + takenBack);
        return;
    }
    ShowMessage((pictures_->PermissionRefused() ? Joined(kNotAllowedText, kAsksAgainText)
                                                : QStringLiteral("画面を取り込めませんでした。")) +
                takenBack);
}

void FrozenScreen::MoveStartTo(Point p) {
    bridge_.Engine().MoveStartTo(p);
}

void FrozenScreen::StartOneStepBefore(Point p) {
    bridge_.Engine().StartOneStepBefore(p);
}

void FrozenScreen::CountPointerSteps(bool on) {
    inputs_.CountPointerSteps(on);
}

Point FrozenScreen::PointerSteps() {
    return inputs_.PointerSteps();
}

void FrozenScreen::TakeBackStart() {
    bridge_.Engine().TakeBackStart();
}

void FrozenScreen::AskToStartAgain() {
    std::fprintf(stderr,
                 "torvenik: the desktop asked the user first; the start waits for Shift on the "
                 "picture\n");
    SetNote(QString::fromUtf8(kStartAgainText));
}

void FrozenScreen::SetInputSource(InputSource source) {
    // Roads are followed on the picture only; back on the live desktop they are traced.
    if (flow_.Phase() == FrozenPhase::Off) bridge_.Engine().SetFollowRoads(false);
    inputs_.SetSource(source);
    // Off the screen before the picture is taken, and off the picture once it is gone. (On
    // the picture the next tick shows it, above the picture's windows shown after this.)
    if (source != InputSource::FrozenWindow) bridge_.Engine().LoupeUpkeep();
    bridge_.WakeTicks();
}

}  // namespace torvenik
