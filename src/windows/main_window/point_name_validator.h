#pragma once
// The point-name cells take only what the results file (code page 932) can hold: typing
// or pasting a character outside CP932 (an emoji, most non-Japanese scripts) is refused,
// so a saved sheet never loses or garbles a name.
#include <QValidator>

namespace torvenik {

class PointNameValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace torvenik
