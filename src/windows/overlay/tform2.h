#pragma once
// TForm2: the small borderless overlay that floats next to the cursor. Black is its
// see-through colour, so over the map only the labels and the red marks show. It never
// takes the keyboard focus and has no taskbar entry. The engine drives it (through the
// engine bridge); the window itself holds no measuring state.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay_layout.h"

class QLabel;
class QPushButton;

namespace torvenik {

// The overlay's labels' look (bold, blue on yellow), also given to the running straight
// length beside the pointer.
void StyleReadoutLabel(QLabel* label);

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    // Builds the window as designed, unshown. The program's main() then starts the engine
    // on it (EngineBridge::Start), whose FormCreate places and shows the overlay.
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Controls, as designed (stacked Image1 at the bottom, then LblLength, LblShukushaku,
    // BtnHide on top).
    QLabel* Image1 = nullptr;         // pause snapshot, hidden
    QLabel* LblLength = nullptr;      // running length / straight result, sized to its text
    QLabel* LblShukushaku = nullptr;  // scale label, 108 x 13, word wrap, hidden
    QPushButton* BtnHide = nullptr;   // "非表示", removes a straight result, hidden

    // Places the empty window 30 px right of and below the cursor, sized to LblLength
    // (hidden), and shows it (mapped once it has something to show). Starting the engine
    // is the caller's part.
    void FormCreate(Point cursor);

    // What UpdateReadout needs besides its own controls.
    struct ReadoutRequest {
        ReadoutInputs state;         // cursor, main window, speeds dialog, measuring
        bool showIdleScale = true;   // false: main window minimised without MenuMinimized
        int32_t snapshotCorner = 0;  // SnapshotCorner of the last pause
        std::string lengthText;      // running readout text (used while measuring)
        PixelSize screenEdges;       // right and bottom edges of the screen (not its size)
    };
    // Fills and places the window for the state: the running length, the pause layout,
    // the scale label, or nothing over the shown main window / while the speeds dialog is
    // open.
    void UpdateReadout(const ReadoutRequest& request);

    // Pause snapshot: hides the window, copies the screen around the cursor into Image1
    // (under a Wayland session cut from the desktop portal's picture, since XWayland holds
    // only X windows' pixels; black where the copy fails and outside `monitor`, the
    // monitor under the cursor),
    // marks the cursor with a red dot and frames the picture, then shows the window again.
    // `othersUnmapped`: another window of ours left the screen just before, and the
    // copy waits for the screen to repaint even when this one was not shown.
    // `desktop` (a picture of the whole desktop, the frozen one): cut from it instead of
    // the screen, without waiting for the screen to repaint.
    void TakePauseSnapshot(Point cursor, const WindowRect& monitor, bool othersUnmapped = false,
                           const QImage* desktop = nullptr);

    // Scale capture start: the scale label "0" alone, transparent colour on, placed by the
    // capture placement.
    void SetUpCaptureLayout(Point cursor, PixelSize screenEdges);

    // Straight first point: a red disc centred on p (10 px at scale 1), nothing else.
    void SetUpStraightFirstPoint(Point p);

    // The straight result between a and b: circles on both points joined by a line, the
    // distance text centred, BtnHide above it.
    void ShowStraightResult(Point a, Point b, const std::string& text, PixelSize screenEdges);

    // A press on BtnHide (any button), and the same action asked for by the main window:
    // runs the hide handler (the engine records the press time and clears the result
    // through ClearStraightResult); without one, clears the result directly.
    void BtnHideMouseDown();
    void SetHideHandler(std::function<void()> handler) { hideHandler_ = std::move(handler); }

    // The window part of removing a straight result: erase the drawing, hide LblLength and
    // BtnHide.
    void ClearStraightResult();
    // Erase the red marks (the window shows black, i.e. nothing, where they were).
    void EraseDrawing();

    // Texts and visibility used by the engine and the main window. A carriage return in
    // the scale text breaks the line.
    void SetLblLengthText(const QString& text);  // resizes LblLength to the text
    void SetLblShukushakuText(const QString& text);
    // The height the engine's rule gives, or more where the text needs more in the user's font.
    void SetLblShukushakuHeight(int height);
    void SetLblLengthVisible(bool visible);
    void SetLblShukushakuVisible(bool visible);
    void SetImage1Visible(bool visible);

    // On: black pixels of the window are see-through and let clicks pass. Off: the whole
    // window rectangle is opaque.
    void SetTransparentColour(bool on);
    bool TransparentColour() const { return transparent_; }

    // Where the window was last placed, in device pixels of the X screen.
    WindowRect DevicePlacement() const { return placed_; }
    // A control's size in device pixels.
    PixelSize DeviceSize(const QWidget* control) const;

    // The window is shown only while it has something to show (a control, a mark, or the
    // opaque pause layout): an empty see-through window would still be a mapped X window,
    // and without a shape extension or before its shape arrives it shows as a black box.
    void setVisible(bool visible) override;

    // Brings the window to the front without taking the focus; true when it could.
    bool ForceForeground();
    // Keeps the window above all others (not moved, sized or activated).
    void MakeTopmost();

    // Rebuilds the see-through shape when what the window shows has changed since the
    // last build (sizes, positions, visibility, texts, marks, snapshot); moving the window
    // alone never rebuilds it. Called after each change on the next pass of the event
    // loop, and by the engine at the end of every tick.
    void RefreshShape();
    // How many times the shape has been built (for checks of the rebuild rule).
    int ShapeBuilds() const { return shapeBuilds_; }
    // The red marks drawn on the window, in window coordinates.
    struct Mark {
        enum Kind { Disc, Line } kind = Disc;
        WindowRect bounds;  // Disc: ellipse bounds, right and bottom exclusive
        Point from, to;     // Line
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    const std::vector<Mark>& Marks() const { return marks_; }
    // The last snapshot picture (null before the first pause).
    const QImage& Snapshot() const { return snapshot_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // LblShukushaku at the rule's height, taller by what the user's face needs more than the
    // design's on each of its lines.
    void FitLblShukushakuHeight();
    OverlayControls Controls() const;
    double Ratio() const;
    QPoint Logical(Point deviceInWindow) const;
    // Sizes and places the window in device pixels.
    void Place(const WindowRect& device);
    bool HasContent() const;
    // Maps or unmaps the window to match what it shows and what was asked.
    void SyncMapped();
    // The window's shape now: black see-through, or only the controls where the
    // transparent colour is off.
    void ApplyShape();
    void ScheduleShape();
    // Everything the see-through shape depends on; compared on every tick, so it is built
    // from shared copies without formatting anything.
    struct ShapeKey {
        QSize size;
        bool transparent = true;
        int snapshotSerial = 0;
        std::vector<Mark> marks;
        std::array<bool, 4> visible{};
        std::array<QRect, 4> geometry{};
        QString lengthText, scaleText;
        QFont lengthFont, scaleFont, hideFont;
        bool operator==(const ShapeKey&) const = default;
    };
    ShapeKey ContentKey() const;

    std::vector<Mark> marks_;
    int lineWidth_ = 1;  // device pixels of the marks' line
    WindowRect placed_;
    bool wanted_ = false;      // show() was asked for (and no hide() since)
    int scaleRuleHeight_ = 0;  // LblShukushaku's height by the design and the engine's rule
    QImage snapshot_;
    int snapshotSerial_ = 0;
    bool transparent_ = true;
    bool shapeApplied_ = false;  // a see-through shape is set (else the window is opaque)
    ShapeKey lastKey_;
    int shapeBuilds_ = 0;
    QTimer shapeTimer_;
    std::function<void()> hideHandler_;
};

}  // namespace torvenik
