#pragma once
// The main window as the engine bridge reaches it: the route sheet, the window itself and
// the few controls the engine enables or focuses.
#include <memory>

#include "windows/window_links.h"

namespace torvenik {

class TForm1;

// `others` answers whether the about box or the dialog is shown; it outlives the port.
std::unique_ptr<MainWindowPort> MakeTForm1Port(TForm1& form1, MainWindowLinks& others);

}  // namespace torvenik
