#pragma once

class QLineEdit;

namespace torvenik {

// What a digits-only box says, in a balloon next to it, when it refuses a character.
inline constexpr const char* kDigitsOnlyHint = "数字だけを入力できます。";

// ES_NUMBER | ES_RIGHT: the edit box takes only the ASCII digits 0-9 (empty text is
// allowed) and shows its text right-aligned. A refused character is not dropped
// silently ("0.5" would become "05", a scale ten times too large): a balloon under the
// box says that only digits are taken, as such boxes do on other desktops.
void SetNumberStyle(QLineEdit* edit);

}  // namespace torvenik
