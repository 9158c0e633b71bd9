#pragma once
// The engine's six inputs as a window's own key and button events report them, for the
// frozen-screen mode, where the program reads no global state. A key counts as down at a
// tick while it is held, and also when it was pressed since the last Forget, so a tap
// shorter than a tick still counts once (as the live inputs' press latch does).
#include <array>
#include <cstddef>

#include "base/input_key.h"

namespace torvenik {

class EventKeys {
  public:
    void Press(InputKey key) {
        down_[Index(key)] = true;
        pressed_[Index(key)] = true;
    }
    void Release(InputKey key) { down_[Index(key)] = false; }

    // The Shift and Ctrl states every pointer and key event carries. They mend what the
    // press and release events alone miss: a modifier held before our window had the
    // focus (no press comes), or released while another window had it (no release comes).
    void SyncModifiers(bool shift, bool ctrl) {
        Sync(InputKey::Shift, shift);
        Sync(InputKey::Ctrl, ctrl);
    }
    // The window lost the keyboard focus: what was held is let go.
    void ReleaseAll() { down_ = {}; }

    bool Down(InputKey key) const { return down_[Index(key)] || pressed_[Index(key)]; }
    // Held now, whatever was pressed before (waiting for a button's release).
    bool Held(InputKey key) const { return down_[Index(key)]; }
    // The presses a tick has used; keys still held stay down.
    void Forget() { pressed_ = {}; }

  private:
    static std::size_t Index(InputKey key) { return static_cast<std::size_t>(key); }
    void Sync(InputKey key, bool held) {
        if (held && !down_[Index(key)]) {
            Press(key);
        } else if (!held) {
            down_[Index(key)] = false;
        }
    }

    std::array<bool, kInputKeyCount> down_{};
    std::array<bool, kInputKeyCount> pressed_{};
};

}  // namespace torvenik
