#pragma once

#include <string_view>

class QLineEdit;
class QString;

namespace torvenik {

// What a digits-only box says, in a balloon next to it, when it refuses a character.
inline constexpr const char* kDigitsOnlyHint = "数字だけを入力できます。";

// ES_NUMBER | ES_RIGHT: the edit box takes only the ASCII digits 0-9 (empty text is
// allowed) and shows its text right-aligned. A refused character is not dropped
// silently ("0.5" would become "05", a scale ten times too large): a balloon under the
// box says that only digits are taken, as such boxes do on other desktops.
void SetNumberStyle(QLineEdit* edit);

// What the scale's distance box says when it refuses a character: it takes a decimal
// point too (kScaleDistanceDecimals decimals).
inline constexpr const char* kDecimalOnlyHint = "数字と小数点（小数第3位まで）だけを入力できます。";

// SetNumberStyle with the texts the box may hold given by a rule of the sheet (what may
// stand in it while typed) instead of digits only; a refused key press shows refusedHint.
void SetNumberStyle(QLineEdit* edit, bool (*typable)(std::string_view), const char* refusedHint);

// A balloon under the box with one sentence about what it refused, shown long enough to
// read.
void ShowBoxBalloon(QLineEdit* edit, const QString& text);

}  // namespace torvenik
