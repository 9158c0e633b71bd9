#include "windows/route_sheet_port.h"

#include <QWidget>
#include <QWindow>

#include "platform/x11/window_ops.h"
#include "sheet/route_sheet.h"
#include "sheet/scale_calibration.h"

namespace torvenik {

// ---- The sheet's values ----

int MainWindowSheetPort::CurrentLeg() {
    return sheet_.CurrentLeg();
}

void MainWindowSheetPort::SetCurrentLeg(int leg) {
    if (leg == sheet_.CurrentLeg()) return;
    // The engine moves CurrentLeg only back to SavedLeg at the end of a scale capture,
    // which the sheet does with its focus and colours in one step.
    if (leg == sheet_.SavedLeg() && sheet_.ReturnToSavedLeg()) return;
    if (leg >= 0 && leg < RouteSheet::kLegCount) sheet_.SelectLeg(leg);
}

int MainWindowSheetPort::SavedLeg() {
    return sheet_.SavedLeg();
}
int MainWindowSheetPort::MeasureMode() {
    return sheet_.MeasureMode();
}
Extended MainWindowSheetPort::ScaleFactor() {
    return sheet_.ScaleFactor();
}

const SheetOptions& MainWindowSheetPort::Options() {
    return sheet_.Options();
}

std::string MainWindowSheetPort::PixelText() {
    return sheet_.ShukuShakuPText();
}

int MainWindowSheetPort::ScaleUnitIndex() {
    return sheet_.ShukushakuUnitIndex();
}

std::string MainWindowSheetPort::ScaleLabelText() {
    return ScaleText(sheet_.ShukushakuMText(), sheet_.ShukushakuUnitText(),
                     sheet_.ShukuShakuPText());
}

std::string MainWindowSheetPort::ScaleLabelTextWithPixels(int64_t pixels) {
    return ScaleText(sheet_.ShukushakuMText(), sheet_.ShukushakuUnitText(), std::to_string(pixels));
}

int MainWindowSheetPort::TransportKind(int row) {
    if (row < 0 || row >= RouteSheet::kLegCount) return kNoTransport;
    return sheet_.Transport(row);
}

// ---- The sheet's operations and the main window ----

void MainWindowSheetPort::SelectLeg(int row) {
    if (row >= 0 && row < RouteSheet::kLegCount) sheet_.EditLengthClick(row);
}
void MainWindowSheetPort::DisarmLeg() {
    sheet_.DisarmLeg();
}
void MainWindowSheetPort::ClearLegLength(int row) {
    sheet_.ClearLegLength(row);
}
void MainWindowSheetPort::RestoreClearedLeg() {
    sheet_.RestoreClearedLeg();
}
void MainWindowSheetPort::StoreLegLength(int row, Extended metres) {
    sheet_.StoreLegLength(row, metres);
}
void MainWindowSheetPort::SetPixelText(const std::string& text) {
    sheet_.SetShukuShakuPText(text);
}
void MainWindowSheetPort::FocusLengthCell(int row) {
    main_.FocusLengthCell(row);
}
// The sheet colours the cells when CurrentLeg moves; the window shows them.
void MainWindowSheetPort::ColourLengthCells() {
    main_.Repaint();
}
void MainWindowSheetPort::SetMeasureModeEnabled(bool enabled) {
    main_.SetSokuteiModeEnabled(enabled);
}
void MainWindowSheetPort::ShowMainWindow() {
    QWidget* w = main_.Window();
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
void MainWindowSheetPort::HideMainWindow() {
    QWidget* w = main_.Window();
    if (!w->isVisible()) return;
    mainWindowPos_ = w->geometry().topLeft();  // the client area, as setPosition takes it
    w->hide();
}

void MainWindowSheetPort::NormaliseMainWindow() {
    QWidget* w = main_.Window();
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->show();
}

void MainWindowSheetPort::MakeMainWindowTopmost() {
    SetStayOnTop(main_.Window(), true);
}

}  // namespace torvenik
