#include "windows/frozen/frozen_screen.h"

#include <QTimer>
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
// Once told to forget its remembered "no", the desktop asks again at the next try.
constexpr const char* kForgottenText = "取り消しました。";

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
        CloseAskingNotice();
        picture_ = picture;
        flow_.PictureTaken();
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
        if (asking_) asking_->setText(QString::fromUtf8(kOverdueText));
    });
    bridge_.SetAfterTick(
        [this](const EngineState& before) { AfterTick(EngineActivity::Of(before)); });
    inputs_.Frozen().SetPointerFound([this](Point p) { flow_.PointerOnPicture(p); });
}

void FrozenScreen::CloseAskingNotice() {
    answered_ = true;
    if (asking_) asking_->close();
    answered_ = false;
}

FrozenScreen::~FrozenScreen() {
    CloseAskingNotice();
    bridge_.SetAfterTick(nullptr);
    inputs_.Frozen().SetPointerFound(nullptr);
    inputs_.SetSource(InputSource::Live);
    windows_.clear();
}

void FrozenScreen::Start() {
    flow_.Start();
    bridge_.WakeTicks();  // the flow goes on from the ticks; the shortcut may come at rest
}

void FrozenScreen::AfterTick(const EngineActivity& before) {
    const EventKeys& keys = inputs_.Frozen().Keys();
    flow_.AfterTick(before, EngineActivity::Of(bridge_.Engine().State()),
                    {keys.Down(InputKey::Ctrl), keys.Down(InputKey::Esc)});
    UpdateBanner();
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
    QTimer::singleShot(kRepaintSettleMs, pictures_.get(), &DesktopPictureSource::Take);
}

void FrozenScreen::ShowPicture() {
    windows_.clear();
    std::vector<WindowRect> monitors = MonitorRects();
    // Without an X server to ask (Qt on another platform), the picture is one monitor.
    if (monitors.empty()) monitors.push_back({0, 0, picture_.width(), picture_.height()});
    const WindowRect focusOn = MonitorAt(monitors, inputs_.Frozen().CursorPos(), monitors.front());
    for (const WindowRect& monitor : monitors) {
        auto window =
            std::make_unique<FrozenPictureWindow>(MonitorPart(picture_, monitor), monitor);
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
    UpdateBanner();
}

void FrozenScreen::HidePicture() {
    for (const auto& window : windows_) window->hide();
}

void FrozenScreen::ClosePicture() {
    windows_.clear();
    picture_ = QImage();
}

void FrozenScreen::ReportPictureFailure(const std::string& why) {
    std::fprintf(stderr, "torvenik: no picture of the screen for the frozen mode (%s): %s\n",
                 qPrintable(pictures_->Name()), why.c_str());
    // A Deny given just now: the desktop stores it and asks no more.
    if (pictures_->RefusalRemembered() && pictures_->PermissionRefused()) {
        ShowMessage(Joined(kNotAllowedText, kRememberedText));
        return;
    }
    if (pictures_->RefusalRemembered()) {
        if (!AskToForgetRefusal(nullptr)) return;
        QString notTaken;
        if (pictures_->ForgetRefusal(&notTaken)) {
            std::fprintf(stderr,
                         "torvenik: the desktop forgot the screenshot refusal at the "
                         "user's word: it asks again next time\n");
            ShowMessage(Joined(kForgottenText, kAsksAgainText));
        } else {
            std::fprintf(stderr, "torvenik: the desktop's refusal could not be withdrawn: %s\n",
                         qPrintable(notTaken));
            ShowMessage(QStringLiteral("取り消せませんでした。"));
        }
        return;
    }
    ShowMessage(pictures_->PermissionRefused() ? Joined(kNotAllowedText, kAsksAgainText)
                                               : QStringLiteral("画面を取り込めませんでした。"));
}

void FrozenScreen::MoveStartTo(Point p) {
    bridge_.Engine().MoveStartTo(p);
}

void FrozenScreen::SetInputSource(InputSource source) {
    inputs_.SetSource(source);
    bridge_.WakeTicks();
}

}  // namespace torvenik
