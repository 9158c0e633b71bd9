/*
 * Connects the settings dialog's controls to the rules kept elsewhere and to the route sheet, and
 * runs each handler inside IgnoreException. The map field is filled in four ways: from a map
 * choice, from the browse button, from a link dropped on the field, or from one file dropped on
 * the dialog; the last three go through TakeOwnMap. Each slider and its box copy into each other
 * only while the side that changed has the focus, so a value set by the program does not bounce
 * back. Every way of closing ends in CloseSteps, which drops a rest leg that was not accepted and
 * enables the controls again.
 */
#include "windows/dialog/tform4.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <cstdio>

#include "dialog/rest_time.h"
#include "dialog/speed_limits.h"
#include "dialog/start_map.h"
#include "platform/process/quit_request.h"
#include "platform/x11/window_ops.h"
#include "settings/settings_file.h"
#include "sheet/route_sheet.h"
#include "windows/desktop_launch.h"
#include "windows/ignore_exception.h"
#include "windows/message_boxes.h"
#include "windows/qt_text.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

// A focus leave the user caused: not the window losing its activation or a pop-up.
bool UserLeft(const QEvent* event) {
    // Only a FocusOut counts; FocusIn and every other event give false.
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Switching to another window or opening a pop-up gives false, so the exit checks and their
    // messages run only when the user moves on inside the dialog.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TForm4::TForm4(const std::string& data_folder, RouteSheet* sheet, MainWindowShow* main,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      sheet_(sheet),
      main_(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf8(kTForm4Caption));
    // Must come first: ConnectHandlers and ReadMapSettings use the controls this copies into the
    // TForm4Controls base.
    TForm4Controls::operator=(BuildTForm4Controls(*this));
    ConnectHandlers();
    // DropURLTarget1: the field takes dragged links itself (a read-only line edit refuses
    // drops on its own); files dropped anywhere else on the dialog go to dropEvent.
    LEMapURL->setAcceptDrops(true);
    setAcceptDrops(true);
    // Runs after ConnectHandlers, so the choice it sets already fires RadioGroupMapClick through
    // idToggled.
    IgnoreException([&] { ReadMapSettings(data_folder); });
    LEMapURL->setToolTip(LEMapURL->text());
}

void TForm4::ConnectHandlers() {
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int position) { IgnoreException([&] { TrackBar1Change(position); }); });
    connect(EditKyukeiHour, &QLineEdit::textChanged, this,
            [this] { IgnoreException([&] { EditKyukeiHourChange(); }); });
    connect(EditKyukeiMinit, &QLineEdit::textChanged, this,
            [this] { IgnoreException([&] { EditKyukeiMinitChange(); }); });
    EditKyukeiHour->installEventFilter(this);
    EditKyukeiMinit->installEventFilter(this);
    // Kinds 0 to 3 index SpeedTrackBars and SpeedEdits in step, and each lambda keeps its own copy
    // of kind.
    for (int kind = 0; kind < 4; ++kind) {
        connect(SpeedTrackBars[kind], &QSlider::valueChanged, this, [this, kind](int position) {
            IgnoreException([&] { SpeedTrackBarChange(kind, position); });
        });
        connect(SpeedEdits[kind], &QLineEdit::textChanged, this,
                [this, kind] { IgnoreException([&] { SpeedEditChange(kind); }); });
        // The filter gets the kind back from the box's "tag" property, not from this loop.
        SpeedEdits[kind]->installEventFilter(this);
    }
    connect(BtnOK, &QPushButton::clicked, this, [this] { IgnoreException([&] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this,
            [this] { IgnoreException([&] { BtnCancelClick(); }); });
    // idToggled fires for the item that is unchecked as well as for the one that is checked, so
    // this test makes RadioGroupMapClick run once for each change.
    connect(MapItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) IgnoreException([&] { RadioGroupMapClick(); });
    });
    LEMapURL->installEventFilter(this);
    connect(BtnSansho, &QPushButton::clicked, this,
            [this] { IgnoreException([&] { BtnSanshoClick(); }); });
}

void TForm4::ReadMapSettings(const std::string& data_folder) {
    Settings settings;
    ReadDialogSettings(data_folder, settings);
    // Without a stored value, the choice and the field keep what the layout built.
    if (!settings.map_value_present) return;
    SetMapIndex(settings.map_index);  // may run RadioGroupMapClick
    // The stored text is written after the choice, so it replaces the text that RadioGroupMapClick
    // put there.
    LEMapURL->setText(QString::fromStdString(settings.map_value));
}

void TForm4::OpenStartupMap() {
    const QString text = MapText();
    // A close or a quit signal while the windows started: the user is gone, no map opens.
    if (text.isEmpty() || QuitRequested()) return;
    // Captures text by value, because the opener may call this after OpenStartupMap has returned.
    const auto failed = [text] { ShowMessageOnTop(Q(MapOpenFailedText(text.toStdString()))); };
    // False means nothing was started and the callback has not run, so it runs here; a failure
    // that comes later reaches it through the opener.
    if (!OpenInDesktop(text, failed)) failed();
}

// ---- Map choice -------------------------------------------------------------------------

int TForm4::MapIndex() const {
    return MapItems->checkedId();
}

void TForm4::SetMapIndex(int index) {
    index = MapChoiceIndex(index);
    // With no change nothing happens, and the field keeps its text.
    if (index == MapIndex()) return;
    if (index == kMapNone) {
        // An exclusive group cannot uncheck its checked item; lift the rule for a moment.
        MapItems->setExclusive(false);
        // The index differs from the current one and is kMapNone, so some item is checked and
        // checkedButton is not null.
        MapItems->checkedButton()->setChecked(false);
        MapItems->setExclusive(true);
        // Unchecking gives idToggled with checked false, which the connection ignores, so the
        // field is updated here instead.
        RadioGroupMapClick();
        return;
    }
    MapItems->button(index)->setChecked(true);  // idToggled runs RadioGroupMapClick
}

QString TForm4::MapText() const {
    return LEMapURL->text();
}

void TForm4::RadioGroupMapClick() {
    // When the choice gives no text, the field keeps what it holds.
    if (const auto text = MapTextForChoice(MapIndex())) LEMapURL->setText(Q(*text));
}

void TForm4::TakeOwnMap(const QString& text) {
    SetMapIndex(kMapOwn);  // empties the field when the choice changes
    // The text is set after SetMapIndex, which would otherwise empty it again.
    LEMapURL->setText(text);
    LEMapURL->setToolTip(text);
}

void TForm4::BtnSanshoClick() {
    QFileDialog dialog(this, QString::fromUtf8(kOpenMapDialogTitle));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    FitFileDialogColumns(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name whether or not the file exists, and the path is taken as chosen.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog kept on top would cover its own file dialog.
    const bool on_top = isVisible() && (windowFlags() & Qt::WindowStaysOnTopHint);
    // The on-top state comes back after exec however the chooser closed.
    if (on_top) SetStayOnTop(this, false);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (on_top) SetStayOnTop(this, true);
    if (chosen) TakeOwnMap(dialog.selectedFiles().first());
}

QString TForm4::DroppedUrl(const QMimeData* data) {
    QUrl url;
    // A list of links wins over text, and only its first link is used.
    if (data->hasUrls() && !data->urls().isEmpty()) {
        url = data->urls().first();
    } else if (data->hasText()) {
        // Text must be a complete URL with a scheme; a bare path such as maps/a.png has an empty
        // scheme and is refused.
        url = QUrl(data->text().trimmed(), QUrl::StrictMode);
        if (url.scheme().isEmpty()) return {};
    }
    // Data with neither links nor text leaves url empty, so the result is empty.
    if (!url.isValid() || url.isEmpty()) return {};
    // A file link shows as its path, as the browse button gives it.
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QStringList TForm4::DroppedFiles(const QMimeData* data) {
    QStringList files;
    // Web links are skipped, so a drag that carries only web links is not accepted by
    // dragEnterEvent and never reaches dropEvent.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

void TForm4::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm4::dropEvent(QDropEvent* event) {
    IgnoreException([&] {
        const QStringList files = DroppedFiles(event->mimeData());
        // Several files at once: which one would be the map? Nothing changes.
        if (files.size() != 1) return;
        TakeOwnMap(files.first());
        event->acceptProposedAction();
    });
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LEMapURL) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // A drag-enter event is also a drag-move event, so this cast holds for both cases.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (DroppedUrl(drag->mimeData()).isEmpty()) {
                    drag->ignore();
                } else {
                    // A link is kept when one is proposed; otherwise it is a copy, so the source
                    // is never asked to move its data.
                    drag->setDropAction(drag->proposedAction() == Qt::LinkAction ? Qt::LinkAction
                                                                                 : Qt::CopyAction);
                    drag->accept();
                }
                // True keeps the read-only line edit from handling the drag and refusing it.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString url = DroppedUrl(drop->mimeData());
                if (!url.isEmpty()) IgnoreException([&] { TakeOwnMap(url); });
                // The drop is taken up whether or not it gave a URL.
                drop->accept();
                return true;
            }
            default:
                // Other events, focus changes among them, go on to the field as usual.
                return false;
        }
    }
    if (UserLeft(event)) {
        // Either rest box runs EditKyukeiHourExit, which reads both boxes together.
        if (watched == EditKyukeiHour || watched == EditKyukeiMinit) {
            IgnoreException([&] { EditKyukeiHourExit(); });
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            const QVariant tag = box->property("tag");
            // A line edit without a tag is not a speed box and gets no check.
            if (tag.isValid()) {
                const int kind = tag.toInt();
                IgnoreException([&] { SpeedEditExit(kind); });
            }
        }
    }
    // Focus-outs are never consumed here, so the box loses the focus as usual.
    return QDialog::eventFilter(watched, event);
}

// ---- Modes, show and close --------------------------------------------------------------

bool TForm4::RestMode() const {
    // OpenSpeedsMode disables the bar and CloseSteps enables it again, so between openings this
    // reads true.
    return TrackBar1->isEnabled();
}

void TForm4::OpenSpeedsMode() {
    TrackBar1->setEnabled(false);
    EditKyukeiHour->setEnabled(false);
    EditKyukeiMinit->setEnabled(false);
    // Modeless: returns at once, and the dialog stays up beside the main window.
    show();
    ForceForeground(this);
    // Stays on top from now on, in rest mode too.
    SetStayOnTop(this, true);
}

void TForm4::OpenRestMode() {
    for (QSlider* bar : SpeedTrackBars) bar->setEnabled(false);
    for (QLineEdit* box : SpeedEdits) box->setEnabled(false);
    // Blocks until done, so whoever calls it can read RestAccepted afterwards.
    exec();
}

void TForm4::showEvent(QShowEvent* event) {
    IgnoreException([&] {
        // Every showing reloads the speeds from the sheet, so slider moves from a showing that was
        // cancelled are gone.
        const std::array<int, 4> speeds = sheet_ != nullptr ? sheet_->Speeds() : kDefaultSpeeds;
        for (int kind = 0; kind < 4; ++kind) {
            SpeedTrackBars[kind]->setValue(SpeedBarPosition(kind, speeds[kind]));
            SpeedEdits[kind]->setText(QString::number(speeds[kind]));  // as stored
        }
        // Reset on every showing, so RestAccepted speaks only of this one.
        restAccepted_ = false;
    });
    QDialog::showEvent(event);
}

void TForm4::BtnOKClick() {
    if (RestMode()) {
        if (const auto refusal = RestOkRefusal(TrackBar1->value())) {
            // The dialog stays open until the rest time is accepted or the user cancels.
            ShowMessage(Q(*refusal), this);
            return;
        }
        if (sheet_ != nullptr) {
            if (!sheet_->SetRestLeg(TrackBar1->value())) {
                std::fprintf(stderr, "torvenik: the route sheet refused a rest of %d minutes\n",
                             TrackBar1->value());
                // When the sheet refuses, the dialog stays open and restAccepted_ stays false.
                return;
            }
        }
        // Set before accept, so the CloseSteps run by done keeps the rest leg.
        restAccepted_ = true;
    } else if (sheet_ != nullptr) {
        std::array<int, 4> speeds{};
        // Speeds are read from the sliders; a box's text reaches its slider only through
        // SpeedEditChange.
        for (int kind = 0; kind < 4; ++kind) speeds[kind] = SpeedTrackBars[kind]->value();
        sheet_->SetSpeeds(speeds);
        // Every leg is timed again with the new speeds.
        sheet_->RetimeAllLegs();
    }
    accept();
}

void TForm4::BtnCancelClick() {
    // Cleared before reject, so CloseSteps cancels the rest leg.
    restAccepted_ = false;
    reject();
}

void TForm4::done(int result) {
    // Runs before QDialog::done, while the controls still show which mode the dialog is in.
    IgnoreException([&] { CloseSteps(); });
    QDialog::done(result);
}

void TForm4::CloseSteps() {
    // Reads the mode before the steps below enable all the controls again.
    if (RestMode() && !restAccepted_ && sheet_ != nullptr) {
        sheet_->CancelRestLeg();
        if (main_ != nullptr) main_->RestoreMainWindow();
    }
    // Both halves are enabled again, so the next opening disables only its own half.
    TrackBar1->setEnabled(true);
    EditKyukeiHour->setEnabled(true);
    EditKyukeiMinit->setEnabled(true);
    for (QSlider* bar : SpeedTrackBars) bar->setEnabled(true);
    for (QLineEdit* box : SpeedEdits) box->setEnabled(true);
    if (main_ != nullptr) main_->RestoreMainWindow();
}

// ---- Rest controls ----------------------------------------------------------------------

void TForm4::TrackBar1Change(int position) {
    // A value the boxes set does not move the focus to the bar, so it is not copied back into
    // them.
    if (!TrackBar1->hasFocus()) return;  // only when the user moves it
    const RestBoxes boxes = RestBoxesFromBar(position);
    EditKyukeiHour->setText(QString::fromStdString(boxes.hours));
    EditKyukeiMinit->setText(QString::fromStdString(boxes.minutes));
}

void TForm4::EditKyukeiHourChange() {
    // While the bar has the focus, its changes rewrite the boxes, and they must not be parsed here
    // again.
    if (TrackBar1->hasFocus()) return;
    const RestTyped typed =
        RestHoursTyped(EditKyukeiHour->text().toStdString(), EditKyukeiMinit->text().toStdString());
    // A message and a new bar position can both come from one edit.
    if (typed.message) ShowMessage(QString::fromStdString(*typed.message), this);
    if (typed.bar) TrackBar1->setValue(*typed.bar);
}

void TForm4::EditKyukeiMinitChange() {
    if (TrackBar1->hasFocus()) return;
    const RestTyped typed = RestMinutesTyped(EditKyukeiHour->text().toStdString(),
                                             EditKyukeiMinit->text().toStdString());
    if (typed.message) ShowMessage(QString::fromStdString(*typed.message), this);
    if (typed.bar) TrackBar1->setValue(*typed.bar);
}

void TForm4::EditKyukeiHourExit() {
    const auto left =
        RestBoxesLeft(EditKyukeiHour->text().toStdString(), EditKyukeiMinit->text().toStdString());
    // Without a result, the boxes stay as typed.
    if (!left) return;
    TrackBar1->setValue(left->bar);
    EditKyukeiHour->setText(QString::fromStdString(left->boxes.hours));
    EditKyukeiMinit->setText(QString::fromStdString(left->boxes.minutes));
}

// ---- Speed controls ---------------------------------------------------------------------

void TForm4::SpeedTrackBarChange(int kind, int position) {
    // The same guard as TrackBar1Change: only a bar the user moves writes into its box.
    if (!SpeedTrackBars[kind]->hasFocus()) return;
    SpeedEdits[kind]->setText(QString::number(position));
}

void TForm4::SpeedEditChange(int kind) {
    QLineEdit* box = SpeedEdits[kind];
    if (!box->hasFocus()) return;
    // Text that gives no speed leaves the slider where it is.
    if (const auto speed = SpeedFromBox(kind, box->text().toStdString()))
        SpeedTrackBars[kind]->setValue(*speed);
}

void TForm4::SpeedEditExit(int kind) {
    QLineEdit* box = SpeedEdits[kind];
    if (const auto message = SpeedBoxLeftMessage(kind, box->text().toStdString())) {
        ShowMessage(QString::fromStdString(*message), this);
        // The focus goes back to the box, so the user has to correct the value before moving on.
        box->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace torvenik
