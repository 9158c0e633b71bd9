#pragma once
// Which desktop panel counts as the taskbar for the start check: the one under the cursor.
// A desktop may have panels on several edges; the box around all of them would cover the
// whole screen and refuse every start, so each panel is tested on its own.
#include <optional>
#include <span>

#include "base/geometry.h"

namespace torvenik {

// The panel that holds p (edges included), or none: then there is no taskbar test.
inline std::optional<WindowRect> PanelUnder(Point p, std::span<const WindowRect> panels) {
    for (const WindowRect& panel : panels) {
        if (panel.ContainsInclusive(p)) return panel;
    }
    return std::nullopt;
}

}  // namespace torvenik
