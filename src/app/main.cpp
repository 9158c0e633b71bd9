// Program start: one copy per login session, then the four windows in their fixed order
// (TForm1 main window, TForm2 overlay, TForm3 about box, TForm4 dialog) and the event loop
// until the main window closes.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QTimer>

#include "app/program_windows.h"
#include "app/torvenik_application.h"
#include "platform/portal/global_shortcut.h"
#include "platform/process/freeze_request.h"
#include "platform/process/quit_request.h"
#include "platform/process/session_kind.h"
#include "platform/process/signal_restore.h"
#include "platform/process/single_instance.h"
#include "platform/x11/display_check.h"
#include "platform/x11/system_cursor.h"
#include "windows/about/tform3.h"
#include "windows/dialog/tform4.h"
#include "windows/dialog_stacking.h"
#include "windows/frozen/frozen_screen.h"
#include "windows/frozen/input_switch.h"
#include "windows/ignore_exception.h"
#include "windows/main_window/tform1.h"
#include "windows/main_window/tform1_port.h"
#include "windows/message_boxes.h"
#include "windows/overlay/engine_bridge.h"
#include "windows/overlay/tform2.h"

using namespace torvenik;

namespace {

// Under a Wayland compositor the X server sees the pointer and keys only over X windows, so
// a road traced across other windows comes out wrong without a word; the user learns once
// per start, on standard error and in a notice over the main window that does not wait.
void TellWaylandLimits(TForm1* main_window) {
    if (CurrentSessionKind() != SessionKind::Wayland) return;
    std::fprintf(stderr, "%s\n", WaylandSessionLine().c_str());
    QTimer::singleShot(0, main_window, [main_window] {
        ShowNotice(QString::fromStdString(WaylandSessionNotice(CurrentWaylandDesktop())),
                   main_window);
    });
}

// The settings as a close writes them, where the program ends without a close: a quit
// signal (logout, shutdown) or the X server going away. As soon as the main window exists
// (it is on screen while the other windows are still being made); until the dialog
// exists, its map entries are left as the file holds them.
ProgramWindows* g_windows = nullptr;  // while main() holds them
void WriteSettingsWithoutClose() {
    if (g_windows == nullptr || g_windows->main == nullptr) return;
    IgnoreException([] { g_windows->WriteSettings(); });
}

// A dying X server makes the toolkit (or Xlib) call exit() from whatever X call notices it:
// in the event loop, in the font pass, or while the windows are still being made (the
// engine's first pointer query); exit() runs this. Only on the GUI thread, and only until
// the loop has ended: a close has written the settings by then.
pthread_t g_gui_thread;
bool g_exit_writes_settings = false;
void WriteSettingsAtExit() {
    if (!g_exit_writes_settings || !pthread_equal(pthread_self(), g_gui_thread)) return;
    g_exit_writes_settings = false;
    WriteSettingsWithoutClose();
}

// `torvenik --freeze` from a desktop key binding while a copy runs: that copy starts the
// frozen mode, and this one ends at once without a word unless the request did not arrive.
int AskRunningCopyToFreeze() {
    QString why;
    if (SendFreezeRequest(&why)) return 0;
    std::fprintf(stderr, "torvenik: the running copy did not take the frozen-mode request: %s\n",
                 qPrintable(why));
    ShowMessageOnTop(QStringLiteral("起動中の Torvenik に画面の固定を伝えられませんでした。") +
                     QLatin1Char('\n') +
                     QStringLiteral("測定メニューの「画面を固定して測定」を使ってください。"));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The live mode reads the global pointer and keys, which only an X display gives:
    // Qt's X11 platform is chosen before QApplication exists, whatever QT_QPA_PLATFORM says.
    if (const std::optional<std::string> problem = PrepareDisplay()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }

    // Taken before anything else; held until the process ends (the kernel drops it,
    // after a crash too).
    const InstanceLock lock = AcquireSessionInstanceLock();
    bool freeze = false;
    for (int i = 1; i < argc; ++i) freeze = freeze || std::strcmp(argv[i], kFreezeOption) == 0;

    TorvenikApplication app(argc, argv);
    InstallJapaneseTranslations(app);
    KeepDialogsAboveOverlays(app);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    // The main window stays open all day with a caret in one of its boxes; a blinking caret
    // repaints it twice a second and alone costs more than the whole engine while idle.
    QApplication::setCursorFlashTime(0);
    if (lock == InstanceLock::HeldByAnother) {
        // The running copy is left alone; nothing is read or written.
        if (freeze) return AskRunningCopyToFreeze();
        ShowAlreadyRunning();
        return 0;
    }
    InstallFontSubstitutions();
    // A pointer left changed by a copy that crashed comes back; a quit signal puts the
    // pointer back and writes the settings, as a close does, before the program ends.
    SystemCursor().Restore();
    const SignalRestore quit_signals([] {
        SystemCursor().Restore();
        WriteSettingsWithoutClose();
    });
    // The windows are deleted explicitly below; the last one closing must not end the
    // loop before the main window does.
    QApplication::setQuitOnLastWindowClosed(false);

    // The route sheet and the settings it starts from; the windows reach each other only
    // through these links.
    ProgramWindows windows;
    windows.ReadSettings();
    g_windows = &windows;
    g_gui_thread = pthread_self();
    std::atexit(WriteSettingsAtExit);
    g_exit_writes_settings = true;
    TForm1* const form1 = windows.main = new TForm1(windows.sheet, &windows);
    TForm2* const form2 = windows.overlay = new TForm2();
    // The engine on the overlay, reading the main window and the X server; its creation
    // places and shows the overlay and starts the 50 ms tick.
    // Its pointer and keys come from the X server, or from the frozen picture's windows.
    auto inputs = std::make_unique<InputSwitch>(MakeX11EnginePlatform());
    InputSwitch& inputSwitch = *inputs;
    auto engine = std::make_unique<EngineBridge>(windows.sheet, MakeTForm1Port(*form1, windows),
                                                 std::move(inputs), *form2);
    engine->Start();
    form1->SetHelpViewerWatch(engine.get());
    auto frozen = std::make_unique<FrozenScreen>(
        *engine, *form2, inputSwitch, MakeSessionPictureSource(),
        CurrentSessionKind() == SessionKind::Wayland ? LiveDesktop::PartlySeen : LiveDesktop::Seen);
    QObject::connect(form1, &TForm1::FreezeScreenRequested, frozen.get(), &FrozenScreen::Start);
    QObject::connect(form1, &TForm1::FollowRoadRequested, frozen.get(),
                     &FrozenScreen::StartFollowingRoads);
    // Under Wayland the main window is often behind the map's window: the desktop may bind
    // a shortcut of its own for the frozen mode.
    std::unique_ptr<FrozenModeShortcut> shortcut;
    if (CurrentSessionKind() == SessionKind::Wayland) {
        shortcut = std::make_unique<FrozenModeShortcut>();
        QObject::connect(shortcut.get(), &FrozenModeShortcut::FrozenModeRequested, frozen.get(),
                         &FrozenScreen::Start);
        QObject::connect(shortcut.get(), &FrozenModeShortcut::Unavailable, [](const QString& why) {
            std::fprintf(stderr, "torvenik: no desktop shortcut for the frozen mode: %s\n",
                         qPrintable(why));
        });
        shortcut->Bind();
    }
    // `torvenik --freeze` run by a desktop key binding reaches this copy as that shortcut does.
    auto freezeRequests = std::make_unique<FreezeRequestServer>();
    if (QString why; !freezeRequests->Listen(&why))
        std::fprintf(stderr, "torvenik: %s; torvenik %s will not reach this copy\n",
                     qPrintable(why), kFreezeOption);
    QObject::connect(freezeRequests.get(), &FreezeRequestServer::FreezeRequested, frozen.get(),
                     &FrozenScreen::Start);
    // Not owned by the main window: window managers minimise a window's transients with
    // it, and the about box stays open when its link minimises the main window; both modes
    // of the dialog minimise the main window while the dialog is open.
    windows.about = new TForm3(&windows);
    windows.dialog = new TForm4(windows.dataFolder, &windows.sheet, &windows);
    // The rest of the dialog's FormCreate, once all four windows exist.
    windows.SettleFonts();  // font faces of the four windows, the about link
    windows.dialog->OpenStartupMap();
    TellWaylandLimits(form1);
    // Started with --freeze and no copy running: the frozen mode once the windows are up.
    if (freeze) QTimer::singleShot(0, frozen.get(), &FrozenScreen::Start);

    const int code = RunUntilQuit();
    g_exit_writes_settings = false;
    g_windows = nullptr;

    delete windows.dialog;
    windows.dialog = nullptr;
    delete windows.about;
    windows.about = nullptr;
    freezeRequests.reset();
    shortcut.reset();
    frozen.reset();
    form1->SetHelpViewerWatch(nullptr);
    engine.reset();  // before the windows it reads
    windows.overlay = nullptr;
    delete form2;
    windows.main = nullptr;
    delete form1;  // FormDestroy
    return code;
}
