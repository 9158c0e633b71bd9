#pragma once
// The engine's inputs while the frozen picture is shown: the pointer and the six keys as
// our own windows' events report them, not the X server's global state (which a Wayland
// session does not give, and which a map moving under the pointer would make useless).
// While active it watches the events of every window of ours, so the pointer stays known
// over the overlay too and a key reaches it whichever of our windows has the focus.
#include <QObject>
#include <functional>
#include <optional>

#include "base/geometry.h"
#include "base/input_key.h"
#include "engine/event_keys.h"

class QEvent;

namespace torvenik {

class FrozenWindowInputs : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~FrozenWindowInputs() override;

    // Starts watching, from the pointer at `pointer` (where the engine last read it; Qt's
    // own QCursor::pos() is in whole logical pixels, a device pixel off at a scale of 2)
    // and the modifiers held now.
    // `onWindow` false: the X server placed the pointer on no window, so under Wayland
    // `pointer` is only where it last saw it.
    void Begin(Point pointer, bool onWindow = true);
    void End();
    bool Active() const { return active_; }

    // Pointer in device pixels of the whole X screen, as the last event placed it.
    Point CursorPos() const { return pointer_; }
    const EventKeys& Keys() const { return keys_; }
    EventKeys& Keys() { return keys_; }

    // Applies one event as if a window of ours had received it (the filter's work).
    void Apply(const QEvent& event);

    // Called with the pointer at the first pointer event after Begin (elsewhere than
    // Begin's place when that was stale): where the pointer really is, which the X server
    // may not have known before our window was under it. (XWayland enters a window mapped
    // over the place it last saw the pointer there, before the desktop tells it where the
    // pointer is.)
    void SetPointerFound(std::function<void(Point)> found) { found_ = std::move(found); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FoundPointer();

    EventKeys keys_;
    Point pointer_;
    std::optional<Point> stale_;  // Begin's place, when the X server had the pointer on no window
    bool active_ = false;
    bool pointerFound_ = false;
    std::function<void(Point)> found_;
};

}  // namespace torvenik
