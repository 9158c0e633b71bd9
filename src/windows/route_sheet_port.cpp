#include "windows/route_sheet_port.h"

#include <QWidget>
#include <QWindow>

#include "platform/x11/window_ops.h"
#include "sheet/route_sheet.h"
#include "sheet/scale_calibration.h"

namespace torvenik {

// ---- Main window values ----

int MainWindowSheetPort::CurrentLeg() {
    return main_.Sheet().CurrentLeg();
}

void MainWindowSheetPort::SetCurrentLeg(int leg) {
    RouteSheet& sheet = main_.Sheet();
    if (leg == sheet.CurrentLeg()) return;
    // The engine moves CurrentLeg only back to SavedLeg at the end of a scale capture,
    // which the sheet does with its focus and colours in one step.
    if (leg == sheet.SavedLeg() && sheet.ReturnToSavedLeg()) return;
    if (leg >= 0 && leg < RouteSheet::kLegCount) sheet.SelectLeg(leg);
}

int MainWindowSheetPort::SavedLeg() {
    return main_.Sheet().SavedLeg();
}
int MainWindowSheetPort::MeasureMode() {
    return main_.Sheet().MeasureMode();
}
Extended MainWindowSheetPort::ScaleFactor() {
    return main_.Sheet().ScaleFactor();
}

bool MainWindowSheetPort::OptionChecked(EngineOption option) {
    const RouteSheet& sheet = main_.Sheet();
    switch (option) {
        case EngineOption::GetLengthByClick:
            return sheet.MenuGetLengthByClick();
        case EngineOption::ChangeCursor:
            return sheet.MenuChangeCursor();
        case EngineOption::Minimized:
            return sheet.MenuMinimized();
        case EngineOption::ShowShukushaku:
            return sheet.MenuShowShukushaku();
        case EngineOption::Yard:
            return sheet.MenuYard();
        case EngineOption::Loupe:
            return sheet.MenuLoupe();
    }
    return false;
}

std::string MainWindowSheetPort::PixelText() {
    return main_.Sheet().ShukuShakuPText();
}

int MainWindowSheetPort::ScaleUnitIndex() {
    return main_.Sheet().ShukushakuUnitIndex();
}

std::string MainWindowSheetPort::ScaleLabelText() {
    const RouteSheet& sheet = main_.Sheet();
    return ScaleText(sheet.ShukushakuMText(), sheet.ShukushakuUnitText(), sheet.ShukuShakuPText());
}

std::string MainWindowSheetPort::ScaleLabelTextWithPixels(int64_t pixels) {
    const RouteSheet& sheet = main_.Sheet();
    return ScaleText(sheet.ShukushakuMText(), sheet.ShukushakuUnitText(), std::to_string(pixels));
}

int MainWindowSheetPort::TransportKind(int row) {
    if (row < 0 || row >= RouteSheet::kLegCount) return kNoTransport;
    return main_.Sheet().Transport(row);
}

// ---- Main window operations ----

void MainWindowSheetPort::SelectLeg(int row) {
    if (row >= 0 && row < RouteSheet::kLegCount) main_.Sheet().EditLengthClick(row);
}
void MainWindowSheetPort::DisarmLeg() {
    main_.Sheet().DisarmLeg();
}
void MainWindowSheetPort::ClearLegLength(int row) {
    main_.Sheet().ClearLegLength(row);
}
void MainWindowSheetPort::RestoreClearedLeg() {
    main_.Sheet().RestoreClearedLeg();
}
void MainWindowSheetPort::StoreLegLength(int row, Extended metres) {
    main_.Sheet().StoreLegLength(row, metres);
}
void MainWindowSheetPort::SetPixelText(const std::string& text) {
    main_.Sheet().SetShukuShakuPText(text);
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
