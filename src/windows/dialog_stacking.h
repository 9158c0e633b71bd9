#pragma once
// Our dialogs above our overlays: a message box, a file dialog, the about box or the
// speeds dialog is never covered by the overlay, the straight result, the red line or a
// label beside the pointer.

class QApplication;

namespace torvenik {

// Watches for our dialogs appearing (or being activated) and puts every overlay window of
// ours below them at once and again while the window manager frames and maps them. The
// overlays themselves stay below shown dialogs whenever they are raised (SetStayOnTop).
void KeepDialogsAboveOverlays(QApplication& app);

}  // namespace torvenik
