/*
 * Tracks the pointer and the engine's keys from the Qt input events of the program's own windows
 * while the frozen picture is shown. Begin seeds the key state from the modifiers held now and
 * installs an application-wide event filter. The filter passes each event aimed at a top-level
 * window to Apply, which moves the pointer in device pixels and presses or releases keys in
 * EventKeys. FoundPointer reports the first trustworthy pointer place once per Begin. End removes
 * the filter and releases every key, and the destructor calls End.
 */
#include "windows/frozen/frozen_inputs.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

#include "platform/x11/screens.h"

namespace torvenik {

namespace {

// Any key not listed gives nullopt, which Apply uses only to resync Shift and Ctrl from the
// event's modifiers.
std::optional<InputKey> EngineKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Shift:
            return InputKey::Shift;
        case Qt::Key_Control:
            return InputKey::Ctrl;
        case Qt::Key_Space:
            return InputKey::Space;
        case Qt::Key_Escape:
            return InputKey::Esc;
        case Qt::Key_F2:
            return InputKey::F2;
        case Qt::Key_F3:
            return InputKey::F3;
        case Qt::Key_Backspace:
            return InputKey::Backspace;
        default:
            return std::nullopt;
    }
}

// Qt gives global positions in logical pixels; converting them to device pixels puts them in the
// same units as Begin's pointer and the drawing.
Point Device(const QPointF& global) {
    return DevicePointFromLogical(global.x(), global.y());
}

}  // namespace

FrozenWindowInputs::~FrozenWindowInputs() {
    End();
}

void FrozenWindowInputs::Begin(Point pointer, bool onWindow) {
    // A second Begin while active is ignored, so the filter is installed once and the key state is
    // kept.
    if (active_) return;
    active_ = true;
    pointerFound_ = false;
    pointer_ = pointer;
    // stale_ is set only when the X server had the pointer on no window; FoundPointer then skips
    // events reporting exactly that place.
    stale_ = onWindow ? std::nullopt : std::optional<Point>(pointer);
    keys_ = EventKeys{};
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    keys_.SyncModifiers(held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier));
    keys_.Forget();  // held, not pressed: a key the user still holds from before counts as held
    QCoreApplication::instance()->installEventFilter(this);
}

void FrozenWindowInputs::End() {
    if (!active_) return;
    active_ = false;
    // The application may already be gone when this runs from the destructor, so it is checked
    // before use.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    // Releasing and then forgetting leaves no key held or pressed to carry into the next Begin.
    keys_.ReleaseAll();
    keys_.Forget();
}

bool FrozenWindowInputs::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands each input event to the top-level window first, then to the widget under
    // it; taking it at the window counts it once.
    if (watched->isWindowType()) Apply(*event);
    // Returning false lets every event reach its target; the filter only observes.
    return false;
}

void FrozenWindowInputs::Apply(const QEvent& event) {
    switch (event.type()) {
        case QEvent::Enter: {
            pointer_ = Device(static_cast<const QEnterEvent&>(event).globalPosition());
            FoundPointer();
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto& mouse = static_cast<const QMouseEvent&>(event);
            pointer_ = Device(mouse.globalPosition());
            FoundPointer();
            const Qt::KeyboardModifiers m = mouse.modifiers();
            keys_.SyncModifiers(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier));
            // Only the left button is an engine key, and a double-click counts as a press; other
            // buttons update only the pointer and modifiers.
            if (mouse.button() == Qt::LeftButton) {
                if (event.type() == QEvent::MouseButtonRelease) {
                    keys_.Release(InputKey::LeftButton);
                } else {
                    keys_.Press(InputKey::LeftButton);
                }
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto& key = static_cast<const QKeyEvent&>(event);
            // Without this, a held key's auto-repeat would send Press again and again.
            if (key.isAutoRepeat()) break;
            const std::optional<InputKey> engineKey = EngineKey(key.key());
            if (!engineKey) {
                // Any other key tells which modifiers are held with it.
                const Qt::KeyboardModifiers m = key.modifiers();
                keys_.SyncModifiers(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier));
            } else if (event.type() == QEvent::KeyPress) {
                keys_.Press(*engineKey);
            } else {
                keys_.Release(*engineKey);
            }
            break;
        }
        default:
            break;
    }
}

void FrozenWindowInputs::FoundPointer() {
    // Fires at most once per Begin, never after End. For example, after Begin at (100,50)
    // off-window, an Enter at (100,50) is ignored, while a move to (101,50) calls found_ with
    // (101,50).
    if (pointerFound_ || !active_ || (stale_ && pointer_ == *stale_)) return;
    pointerFound_ = true;
    if (found_) found_(pointer_);
}

}  // namespace torvenik
