#pragma once

class QLineEdit;

namespace torvenik {

// ES_NUMBER | ES_RIGHT: the edit box takes only the ASCII digits 0-9 (empty text is
// allowed) and shows its text right-aligned.
void SetNumberStyle(QLineEdit* edit);

}  // namespace torvenik
