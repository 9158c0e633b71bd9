#pragma once
// One monitor's part of the frozen picture: a frameless full-screen window that stays on
// top and shows its part one picture pixel on one device pixel, at any Qt scale factor, so
// that a point of the picture lies exactly where it lay on the desktop. It takes the
// keyboard focus like any window the user opens; the frozen-screen mode reads the pointer
// and keys from its events. Over the picture it paints the red drawing of what is
// measured on it.
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

class QPainter;

#include "base/geometry.h"

namespace torvenik {

class FrozenPictureDrawing;

class FrozenPictureWindow : public QWidget {
    Q_OBJECT
  public:
    // `part` is the picture of `monitor` (device pixels of the whole X screen); `drawing`
    // (none: nothing over the picture) outlives the window.
    FrozenPictureWindow(const QImage& part, const WindowRect& monitor,
                        const FrozenPictureDrawing* drawing = nullptr);

    // Covers the monitor and shows the picture; with `focus`, takes the keyboard focus.
    void ShowOnMonitor(bool focus);
    const WindowRect& Monitor() const { return monitor_; }
    const QImage& Part() const { return part_; }
    // The banner along the top edge: that this is a still picture, and what the keys do.
    // It takes no input; the map's middle stays uncovered.
    void SetBanner(const QString& text);
    const QLabel* Banner() const { return banner_; }
    // The drawing changed in `area` (device pixels of the X screen): that part is painted
    // again where it lies on this monitor.
    void DrawingChanged(const QRect& area);
    // A note near the top of the picture, below the banner, that says how to go on
    // (empty: none).
    void SetNote(const QString& note);
    const QString& Note() const { return note_; }

  signals:
    // The window manager (or the user through it) closed the window.
    void ClosedFromOutside();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void PaintNote(QPainter& painter) const;

    QLabel* banner_ = nullptr;
    QImage part_;
    WindowRect monitor_;
    const FrozenPictureDrawing* drawing_;
    QString note_;
};

// The part of a desktop picture that a monitor shows; black where the picture does not
// reach (a picture older than a monitor added since).
QImage MonitorPart(const QImage& picture, const WindowRect& monitor);

}  // namespace torvenik
