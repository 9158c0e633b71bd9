/*
 * The main window's behaviour: it builds and wires the controls, forwards each user action to the
 * RouteSheet, and repaints every control from the sheet. User input reaches the sheet as raw text
 * or indexes through Handle, which swallows exceptions; the sheet then calls SheetChanged, which
 * repaints. While a repaint runs, repainting_ is set so that the radio group and the combo
 * selection handlers do not send programmatic changes back to the sheet. Closing runs
 * FormCloseQuery (the save question and a settings write), then FormClose, which ends the program.
 * Each call to the other windows goes through links_ and is skipped when links_ is null.
 */
#include "windows/main_window/tform1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <stdexcept>

#include "platform/desktop/text_editor.h"
#include "platform/files/user_folders.h"
#include "platform/process/quit_request.h"
#include "platform/x11/system_cursor.h"
#include "platform/x11/window_ops.h"
#include "results/results_text.h"
#include "sheet/number_format.h"
#include "sheet/scale_calibration.h"
#include "windows/design_colours.h"
#include "windows/ignore_exception.h"
#include "windows/main_window/point_name_validator.h"
#include "windows/main_window/tform1_files.h"
#include "windows/message_boxes.h"
#include "windows/number_style.h"
#include "windows/qt_text.h"

namespace torvenik {
namespace {

// Sets the text only when it differs, so a repaint with an unchanged value leaves the edit's caret
// and selection as they are.
void SetText(QLineEdit* edit, std::string_view text) {
    const QString q = Q(text);
    if (edit->text() != q) edit->setText(q);
}

void SetText(QLabel* label, std::string_view text) {
    const QString q = Q(text);
    if (label->text() != q) label->setText(q);
}

// Maps the sheet's cell colour to the Base palette role; Normal takes the application's default
// base colour.
void SetColour(QLineEdit* edit, CellColour colour) {
    QColor base;
    switch (colour) {
        case CellColour::Yellow:
            base = kArmedYellow;
            break;
        case CellColour::Olive:
            base = kSuspendedOlive;
            break;
        case CellColour::Normal:
            base = QPalette().color(QPalette::Base);
            break;
    }
    QPalette palette = edit->palette();
    // An unchanged colour returns early, so a repaint does not replace the palette of every cell.
    if (palette.color(QPalette::Base) == base) return;
    palette.setColor(QPalette::Base, base);
    edit->setPalette(palette);
}

// The row of a cell: the index in its column array, or -1.
template <class Array>
int RowOf(const Array& column, const QObject* cell) {
    // Compares addresses only, so any array of kLegCount widget pointers works; a cell that is not
    // in the column gives -1.
    for (int i = 0; i < kLegCount; ++i) {
        if (column[i] == cell) return i;
    }
    return -1;
}

// Counts only a left-button release that lands inside the widget's rectangle (both in widget
// coordinates), so a press dragged out of the cell before release is not a click.
bool IsLeftClickRelease(const QEvent* event, const QWidget* widget) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton &&
           widget->rect().contains(mouse->position().toPoint());
}

}  // namespace

// CustomizeWindowHint keeps only the listed hints: a title bar with system menu, minimise and
// close buttons, and no maximise button.
TForm1::TForm1(RouteSheet& sheet, MainWindowLinks* links, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      sheet_(sheet),
      links_(links) {
    // The sheet calls back through this view (focus, balloons, SheetChanged); the destructor
    // unregisters it.
    sheet_.SetView(this);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kTForm1Caption));
    // The controls must exist before FormCreate connects them and fills them from the sheet.
    c_ = BuildTForm1Controls(*this);
    FormCreate();
}

// Exceptions from restoring the pointer are swallowed because a destructor must not throw;
// unregistering afterwards keeps the sheet from calling a deleted window.
TForm1::~TForm1() {
    // FormDestroy: the pointer pictures of a road measurement must not outlive the program.
    IgnoreException([&] {
        if (sheet_.Options().change_cursor) SystemCursor().Restore();
    });
    sheet_.SetView(nullptr);
}

void TForm1::FormCreate() {
    // Kept with its trailing "/", because MenuHelpClick appends "ReadMe.txt" directly.
    programFolder_ = ProgramFolderPath();
    ConnectHandlers();
    c_.Label7->setText(Label7StartText());
    for (QLineEdit* edit : c_.LengthEdits) SetNumberStyle(edit);
    for (QLineEdit* edit :
         {c_.EditShukuShaku_P, c_.EditTotalLength, c_.EditStartMinit, c_.EditStartHour}) {
        SetNumberStyle(edit);
    }
    // The scale distance box gets its own typing rule and hint instead of the default number
    // style.
    SetNumberStyle(c_.EditShukushaku_M, ScaleDistanceTypable, kDecimalOnlyHint);
    // The controls show the sheet's values before the window is sized to its hint and shown.
    RepaintFromSheet();
    resize(sizeHint());
    show();
}

template <class Body>
void TForm1::Handle(Body&& body) {
    // Every user-action path runs through here, so an exception from the sheet never leaves a Qt
    // signal or event handler.
    IgnoreException(std::forward<Body>(body));
}

void TForm1::ConnectHandlers() {
    for (int i = 0; i < kLegCount; ++i) {
        QLineEdit* point = c_.PointEdits[i];
        // The validator is parented to the edit, so Qt deletes it with the edit.
        point->setValidator(new PointNameValidator(point));
        // textEdited fires only for the user's typing or pasting, not for setText, so the
        // repaint's own updates are not sent back to the sheet.
        connect(point, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            Handle([&] { sheet_.EditPointChange(i, text.toStdString()); });
        });
        // Focus and mouse events of the point cells reach HandleEditEvent through eventFilter.
        point->installEventFilter(this);

        c_.LengthEdits[i]->setReadOnly(true);
        // Read-only, yet still filtered: a left click on a length cell is forwarded as
        // EditLengthClick.
        c_.LengthEdits[i]->installEventFilter(this);
        c_.DurationEdits[i]->setReadOnly(true);
        c_.ArrivalEdits[i]->setReadOnly(true);

        QComboBox* transport = c_.TransportCombos[i];
        // A starting selection only; the first repaint sets each combo to the sheet's transport
        // for its row.
        transport->setCurrentIndex(kCarOrdinaryRoad);
        transport->installEventFilter(this);
        // activated fires on every user choice, even of the item already shown, which is why the
        // index is compared with the sheet's value.
        connect(transport, &QComboBox::activated, this, [this, i](int index) {
            // A change of the selection only; choosing the item already shown is none.
            if (repainting_ || index == sheet_.Transport(i)) return;
            Handle([&] { sheet_.ComboBoxShudanChange(i, index); });
        });
    }
    c_.EditTotalLength->setReadOnly(true);
    c_.EditTotalHour->setReadOnly(true);

    // Each edit forwards the box's whole text; parsing is left to the sheet.
    connect(c_.EditShukushaku_M, &QLineEdit::textEdited, this, [this](const QString& text) {
        Handle([&] { sheet_.SetShukushakuMText(text.toStdString()); });
    });
    connect(c_.ComboBoxShukushaku_M, &QComboBox::activated, this,
            [this](int index) { Handle([&] { sheet_.ComboBoxShukushaku_MChange(index); }); });
    connect(c_.EditShukuShaku_P, &QLineEdit::textEdited, this, [this](const QString& text) {
        Handle([&] { sheet_.SetShukuShakuPText(text.toStdString()); });
    });
    connect(c_.EditStartHour, &QLineEdit::textEdited, this, [this](const QString& text) {
        Handle([&] { sheet_.SetStartHourText(text.toStdString()); });
    });
    connect(c_.EditStartMinit, &QLineEdit::textEdited, this, [this](const QString& text) {
        Handle([&] { sheet_.SetStartMinitText(text.toStdString()); });
    });
    for (QWidget* widget :
         {static_cast<QWidget*>(c_.EditShukushaku_M), static_cast<QWidget*>(c_.EditShukuShaku_P),
          static_cast<QWidget*>(c_.EditStartHour), static_cast<QWidget*>(c_.EditStartMinit),
          static_cast<QWidget*>(c_.EditTotalLength)}) {
        // These boxes are filtered for their click and focus handling in HandleEditEvent.
        widget->installEventFilter(this);
    }

    // idToggled fires twice per change, once for the button turned off and once for the one turned
    // on; only the checked one acts, and setChecked during a repaint is skipped.
    connect(c_.SokuteiModeItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !repainting_) Handle([&] { RadioGroupSokuteiModeClick(); });
    });

    connect(c_.BtnInsart, &QPushButton::clicked, this, [this] {
        Handle([&] {
            // The question appears only when the sheet says the insert would drop the last row; No
            // leaves the sheet unchanged.
            if (sheet_.InsertDropsLastRow() && !AskToDropLastRow(this)) return;
            sheet_.BtnInsartClick();
        });
    });
    connect(c_.BtnClear, &QPushButton::clicked, this,
            [this] { Handle([&] { sheet_.BtnClearClick(); }); });
    connect(c_.BtnAllClear, &QPushButton::clicked, this, [this] {
        Handle([&] {
            // Asks only when the sheet reports unsaved results that a full clear would drop; No
            // cancels the clear.
            if (sheet_.AllClearDropsUnsaved() && !AskToClearAll(this)) return;
            sheet_.BtnAllClearClick();
        });
    });
    connect(c_.BtnArriveTimeChange, &QPushButton::clicked, this,
            [this] { Handle([&] { sheet_.BtnArriveTimeChangeClick(); }); });

    // Wraps a member handler taking no arguments so the menu action runs it under Handle.
    auto bind = [this](QAction* item, void (TForm1::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { Handle([&] { (this->*handler)(); }); });
    };
    // Each option's check item, found by its name in the options table.
    for (size_t i = 0; i < kOptionItems.size(); ++i) {
        const OptionItem& option = kOptionItems[i];
        // Found by object name; this runs from the constructor outside Handle, so a table entry
        // with no such item makes the exception leave the constructor.
        QAction* item = findChild<QAction*>(Q(option.menu_item));
        if (item == nullptr)
            throw std::logic_error("no menu item " + std::string(option.menu_item));
        optionItems_[i] = item;
        // field is a pointer to a member of the options, used the same way in RepaintFromSheet to
        // set the item's check mark.
        connect(item, &QAction::triggered, this,
                [this, field = option.field] { Handle([&] { sheet_.MenuOptionClick(field); }); });
    }
    bind(c_.MenuSetSpeed, &TForm1::MenuSetSpeedClick);
    bind(c_.MenuHelp, &TForm1::MenuHelpClick);
    bind(c_.MenuVersion, &TForm1::MenuVersionClick);
    bind(c_.MenuFreezeScreen, &TForm1::MenuFreezeScreenClick);
    bind(c_.MenuFollowRoad, &TForm1::MenuFollowRoadClick);
    bind(c_.MenuLoad, &TForm1::MenuLoadClick);
    bind(c_.MenuPrint, &TForm1::MenuPrintClick);
    bind(c_.MenuSavePdf, &TForm1::MenuSavePdfClick);
    bind(c_.MenuCopy, &TForm1::MenuCopyClick);
    // A text box keeps Ctrl+C for itself only while it has a selection to copy.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(&copyKey_);
    // Connected separately because MenuSaveClick returns bool and bind takes only handlers
    // returning void.
    connect(c_.MenuSave, &QAction::triggered, this, [this] { Handle([&] { MenuSaveClick(); }); });
    // As the window's close box: the close query asks about unsaved results first.
    connect(c_.MenuExit, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
}

// ---- Repaint -------------------------------------------------------------------------

void TForm1::RepaintFromSheet() {
    // Programmatic changes must not run the user-action handlers again.
    const bool was_repainting = repainting_;
    // The previous value is restored at the end, so a nested repaint does not clear an outer
    // repaint's flag early.
    repainting_ = true;
    for (int i = 0; i < kLegCount; ++i) {
        const RouteLeg& leg = sheet_.Leg(i);
        SetText(c_.PointEdits[i], leg.point_name);
        if (c_.TransportCombos[i]->currentIndex() != leg.transport) {
            // Blocks the combo's signals while its index is set from the sheet.
            const QSignalBlocker block(c_.TransportCombos[i]);
            c_.TransportCombos[i]->setCurrentIndex(leg.transport);
        }
        SetText(c_.LengthEdits[i], leg.length_text);
        SetColour(c_.LengthEdits[i], leg.length_colour);
        SetText(c_.UnitLabels[i], leg.unit_label);
        SetText(c_.DurationEdits[i], leg.duration_text);
        SetText(c_.ArrivalEdits[i], leg.arrival_text);
    }
    SetText(c_.EditShukushaku_M, sheet_.ShukushakuMText());
    if (c_.ComboBoxShukushaku_M->currentIndex() != sheet_.ShukushakuUnitIndex()) {
        const QSignalBlocker block(c_.ComboBoxShukushaku_M);
        c_.ComboBoxShukushaku_M->setCurrentIndex(sheet_.ShukushakuUnitIndex());
    }
    SetText(c_.EditShukuShaku_P, sheet_.ShukuShakuPText());
    SetColour(c_.EditShukuShaku_P, sheet_.PixelBoxColour());
    SetText(c_.EditStartHour, sheet_.StartHourText());
    SetText(c_.EditStartMinit, sheet_.StartMinitText());
    // The sheet alone decides whether 更新 is enabled; the tooltips below follow the same value.
    c_.BtnArriveTimeChange->setEnabled(sheet_.ArriveTimeChangeEnabled());
    // A greyed-out "更新" says why where the user looks: on itself and on the boxes.
    const QString departure_hint = Q(kDepartureTimeHint);
    const QString disabled_hint =
        sheet_.ArriveTimeChangeEnabled() ? QString() : Q(kArriveTimeChangeDisabledHint);
    // Only the hour box is compared because both boxes are always set together.
    if (c_.EditStartHour->toolTip() != departure_hint) {
        c_.EditStartHour->setToolTip(departure_hint);
        c_.EditStartMinit->setToolTip(departure_hint);
    }
    if (c_.BtnArriveTimeChange->toolTip() != disabled_hint)
        c_.BtnArriveTimeChange->setToolTip(disabled_hint);
    SetText(c_.EditTotalLength, sheet_.TotalLengthText());
    SetText(c_.LblTotalLengthTani, sheet_.TotalUnitText());
    SetText(c_.EditTotalHour, sheet_.TotalHourText());
    // A mode with no button in the group checks nothing; setChecked fires idToggled, which
    // repainting_ makes the handler ignore.
    if (QAbstractButton* mode = c_.SokuteiModeItems->button(sheet_.MeasureMode());
        mode != nullptr && !mode->isChecked()) {
        mode->setChecked(true);
    }
    for (size_t i = 0; i < kOptionItems.size(); ++i)
        optionItems_[i]->setChecked(sheet_.Options().*kOptionItems[i].field);
    repainting_ = was_repainting;
}

// ---- Window events ----------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    // The base class handles the show first; stay-on-top is applied each time the window is shown.
    QMainWindow::showEvent(event);
    // FormShow: on top of other windows, without moving, sizing or activating it.
    Handle([&] { SetStayOnTop(this, true); });
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // ActivationChange also comes on deactivation; only gaining activation moves the focus, and
    // CurrentLeg -1 (no row selected) moves nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // FormActivate: back to the length cell of the selected row.
        Handle([&] {
            if (sheet_.CurrentLeg() >= 0) c_.LengthEdits[sheet_.CurrentLeg()]->setFocus();
        });
    } else if (event->type() == QEvent::WindowStateChange) {
        // Minimising or restoring changes the state without necessarily resizing, so state changes
        // run FormResize too.
        Handle([&] { FormResize(); });
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Handle([&] { FormResize(); });
}

void TForm1::FormResize() {
    // MainWindowNormal already rules out the minimised and maximised states; the first transport
    // combo takes the focus after each such resize.
    if (isVisible() && MainWindowNormal() && !isMinimized()) c_.TransportCombos[0]->setFocus();
    // While the main window is an icon the overlay keeps showing the scale.
    if (isMinimized() && sheet_.Options().minimized && sheet_.Options().show_shukushaku &&
        links_ != nullptr) {
        links_->ShowOverlay();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Starts true; an exception thrown while asking leaves the value as it was.
    bool close = true;
    Handle([&] { close = FormCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    // The close is accepted before FormClose, which closes the overlay and asks the program to
    // quit.
    event->accept();
    Handle([&] { FormClose(); });
}

bool TForm1::FormCloseQuery() {
    bool close = true;
    Handle([&] {
        if (sheet_.Saved()) return;
        // Yes closes only if the save wrote the file, No closes without saving, and any other
        // answer keeps the window open.
        switch (AskToSaveResults(this, true)) {
            case QMessageBox::Yes:
                // Only a written file lets the window close; a cancelled or failed save keeps
                // the sheet on screen.
                close = MenuSaveClick();
                break;
            case QMessageBox::No:
                break;
            default:
                close = false;
                break;
        }
    });
    // In every case, also when the close was cancelled.
    Handle([&] {
        if (links_ != nullptr) links_->WriteSettings();
    });
    return close;
}

void TForm1::FormClose() {
    // The overlay is closed first when there is one.
    if (links_ != nullptr) links_->CloseOverlay();
    // Closing the main window ends the program, also when the close comes while the
    // windows are still starting and the event loop does not run yet.
    RequestQuit(0);
}

// ---- Handlers -------------------------------------------------------------------------

void TForm1::RadioGroupSokuteiModeClick() {
    // The ids of the mode buttons are the sheet's measure modes, the same ids RepaintFromSheet
    // looks up with button().
    sheet_.RadioGroupSokuteiModeClick(c_.SokuteiModeItems->checkedId());
}

void TForm1::MenuSetSpeedClick() {
    // The armed row is disarmed before the window is minimised and the speeds dialog opens.
    sheet_.DisarmLeg();
    showMinimized();
    if (links_ != nullptr) links_->OpenSpeedsDialog();
}

void TForm1::MenuHelpClick() {
    sheet_.DisarmLeg();
    // The overlay's scale is hidden while help is open; on failure it comes back only when the
    // show_shukushaku option is on.
    if (links_ != nullptr) links_->SetOverlayScaleVisible(false);
    // Not checked for existence: an editor shows a missing file its own way.
    const QString file = QString::fromStdString(programFolder_ + "ReadMe.txt");
    const std::optional<pid_t> pid = StartTextEditor(file);
    // An empty pid means the editor could not be started; the window then stays as it is.
    if (!pid) {
        ShowMessage(QStringLiteral("使い方の表示に失敗しました。"), this);
        if (sheet_.Options().show_shukushaku && links_ != nullptr)
            links_->SetOverlayScaleVisible(true);
        return;
    }
    showMinimized();
    // With no watch set, no search for the editor's window is started.
    if (helpWatch_ == nullptr) return;
    // Open at once; the window found replaces the one of an earlier help start, and when
    // none is found the earlier one stays (gone already: the next tick brings the main
    // window back).
    helpWatch_->HelpViewerStarted();
    // The callback can run later, so the watch is checked again in case main has cleared it
    // meanwhile.
    helpSearch_.Start(*pid, "ReadMe.txt", [this](XWindowId window) {
        if (helpWatch_ != nullptr) helpWatch_->HelpViewerFound(window);
    });
}

void TForm1::MenuVersionClick() {
    sheet_.DisarmLeg();
    if (links_ != nullptr) links_->ShowAboutBox();
}

void TForm1::MenuFreezeScreenClick() {
    // Only emits the signal; the measurement itself is left to whatever is connected to it.
    emit FreezeScreenRequested();
}

void TForm1::MenuFollowRoadClick() {
    emit FollowRoadRequested();
}

bool TForm1::MenuSaveClick() {
    // The window stops staying on top before the modal dialog opens.
    SetStayOnTop(this, false);
    // The dialog updates saveFileName_ and fileFolder_ only when a file is accepted.
    const std::optional<QString> path = RunSaveDialog(this, saveFileName_, fileFolder_);
    if (!path) return false;
    if (!SaveResultsFile(sheet_, path->toStdString())) {
        ShowMessage(QStringLiteral("測定結果の保存に失敗しました。"), this);
        return false;
    }
    return true;
}

void TForm1::MenuLoadClick() {
    if (!sheet_.Saved()) {
        // No leaves the sheet unsaved: it counts as saved only once a save or a load has
        // really been done, so a load cancelled now still asks at close.
        if (AskToSaveResults(this, false) == QMessageBox::Yes) {
            MenuSaveClick();  // the load goes on whatever the save did
        }
    }
    SetStayOnTop(this, false);
    const std::optional<QString> path = RunOpenDialog(this, openFileName_, fileFolder_);
    if (!path) return;
    // The result tests false on failure, and its reason is added under the message.
    const LoadResult result = LoadResultsFile(sheet_, path->toStdString());
    if (!result) {
        ShowMessage(QStringLiteral("測定結果の読み込みに失敗しました。\n") +
                        QString::fromStdString(result.reason),
                    this);
    }
}

// ---- Mouse and focus events of the cells ----------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    // handled stays false if HandleEditEvent throws, so the event still goes to the base filter.
    Handle([&] { handled = HandleEditEvent(watched, event); });
    // HandleEditEvent returns false in every case, so each event still reaches its control; the
    // filter only watches.
    return handled || QMainWindow::eventFilter(watched, event);
}

bool TForm1::HandleEditEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A length cell returns here and never reaches the focus, select-all or click handling below.
    if (const int row = RowOf(c_.LengthEdits, watched); row >= 0) {
        if (IsLeftClickRelease(event, c_.LengthEdits[row])) sheet_.EditLengthClick(row);
        return false;
    }
    if (const int row = RowOf(c_.TransportCombos, watched); row >= 0) {
        // For a transport combo only gaining the focus is reported.
        if (type == QEvent::FocusIn) sheet_.ComboBoxShudanEnter(row);
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) return false;
    const int point_row = RowOf(c_.PointEdits, watched);
    // Point cells and the scale distance box share the enter, exit and select-all behaviour.
    const bool whole_text_box = point_row >= 0 || edit == c_.EditShukushaku_M;
    if (whole_text_box) {
        if (type == QEvent::FocusIn) {
            point_row >= 0 ? sheet_.EditPointEnter(point_row) : sheet_.EditShukushaku_MEnter();
        } else if (type == QEvent::FocusOut) {
            point_row >= 0 ? sheet_.EditPointExit(point_row) : sheet_.EditShukushaku_MExit();
        } else if (type == QEvent::MouseButtonPress) {
            // The sheet decides from whether text is already selected whether this press should
            // end with the whole text selected.
            const bool select_all =
                point_row >= 0 ? sheet_.EditPointMouseDown(point_row, edit->hasSelectedText())
                               : sheet_.EditShukushaku_MMouseDown(edit->hasSelectedText());
            // The edit's own press handling places the caret; select once it is done.
            selectAllPending_ = select_all ? watched : nullptr;
        } else if (type == QEvent::MouseButtonRelease && selectAllPending_ == watched) {
            selectAllPending_ = nullptr;
            // A selection the user dragged during the press is kept.
            if (!edit->hasSelectedText()) edit->selectAll();
        }
    }
    // Every filtered line edit that was not handled above arrives here; only the boxes listed
    // below have a click handler.
    if (IsLeftClickRelease(event, edit)) {
        if (point_row >= 0) {
            sheet_.EditPointClick(point_row);
        } else if (edit == c_.EditShukuShaku_P) {
            sheet_.EditShukuShaku_PClick();
        } else if (edit == c_.EditStartHour) {
            sheet_.EditStartHourClick();
        } else if (edit == c_.EditStartMinit) {
            sheet_.EditStartMinitClick();
        } else if (edit == c_.EditTotalLength) {
            sheet_.EditTotalLengthClick();
        }
    }
    return false;
}

// ---- SheetView ------------------------------------------------------------------------

void TForm1::FocusLengthCell(int row) {
    // Rows outside 0 to kLegCount - 1 are ignored.
    if (row >= 0 && row < kLegCount) c_.LengthEdits[row]->setFocus();
}

void TForm1::FocusPixelBox() {
    c_.EditShukuShaku_P->setFocus();
}

void TForm1::MinimiseMainWindow() {
    showMinimized();
}

bool TForm1::MainWindowMinimised() const {
    return isMinimized();
}

bool TForm1::MainWindowNormal() const {
    // Normal means neither the minimised nor the maximised flag is set.
    return (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

void TForm1::OpenRestDialog() {
    if (links_ != nullptr) links_->OpenRestDialog();
}

void TForm1::LengthRefused(RefusedLength what, std::string_view message) {
    const bool scale = what == RefusedLength::Scale;
    std::fprintf(stderr, "torvenik: %s is longer than a row of the sheet holds; refused\n",
                 scale ? "the scale's distance" : "the measured length");
    // The scale's refusal is shown as a balloon under the distance box; a refused measured length
    // is shown as a notice in the window.
    if (scale)
        ShowBoxBalloon(c_.EditShukushaku_M, Q(message));
    else
        ShowNotice(Q(message), this);
}

void TForm1::ScaleWanted(std::string_view message) {
    if (!isVisible() || isMinimized()) return;  // F2 from the map: the pointer's label says it
    // A positive distance means the distance box is filled, so the balloon goes under the pixels
    // box: "250" picks the pixels box, while "", "0" or unparsable text picks the distance box.
    const std::optional<int32_t> distance = ParseDecimalInt(sheet_.ShukushakuMText());
    QLineEdit* box = distance && *distance > 0 ? c_.EditShukuShaku_P : c_.EditShukushaku_M;
    ShowBoxBalloon(box, Q(message));
}

void TForm1::SheetChanged() {
    // Each change notice repaints every control; SetText and SetColour skip the values that did
    // not change.
    RepaintFromSheet();
}

}  // namespace torvenik
