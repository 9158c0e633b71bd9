#include "windows/number_style.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace torvenik {

namespace {
// Long enough to read the one sentence.
constexpr int kHintShownMs = 4000;

// The box also reports a refusal when the program sets a text its digits-only rule would
// not take ("2.10" into the total, "1.50" into a length cell): only a refusal of what the
// user typed is told, in a box that takes typing and is its window's focus box.
bool RefusedWhileTyping(const QLineEdit& edit) {
    return !edit.isReadOnly() && edit.window()->focusWidget() == &edit;
}
}  // namespace

void SetNumberStyle(QLineEdit* edit) {
    if (!edit) return;
    // ASCII digits only: \d would also take the full-width digits of a Japanese IME.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
    if (!validator || validator->regularExpression() != digits) {
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
            if (!RefusedWhileTyping(*edit)) return;
            ShowBoxBalloon(edit, QString::fromUtf8(kDigitsOnlyHint));
        });
    }
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

namespace {
// Takes what the rule takes; anything else is refused as typed (no fix-up).
class RuleValidator : public QValidator {
  public:
    RuleValidator(bool (*typable)(std::string_view), QObject* parent)
        : QValidator(parent), typable_(typable) {}
    State validate(QString& input, int& /*pos*/) const override {
        return typable_(input.toStdString()) ? Acceptable : Invalid;
    }

  private:
    bool (*typable_)(std::string_view);
};
}  // namespace

void SetNumberStyle(QLineEdit* edit, bool (*typable)(std::string_view), const char* refusedHint) {
    if (!edit) return;
    if (!dynamic_cast<const RuleValidator*>(edit->validator())) {
        delete edit->validator();
        edit->setValidator(new RuleValidator(typable, edit));
        // Only this rule's balloon: the digits-only one goes with its validator.
        QObject::disconnect(edit, &QLineEdit::inputRejected, edit, nullptr);
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, refusedHint] {
            if (!RefusedWhileTyping(*edit)) return;
            ShowBoxBalloon(edit, QString::fromUtf8(refusedHint));
        });
    }
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ShowBoxBalloon(QLineEdit* edit, const QString& text) {
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit, QRect(),
                       kHintShownMs);
}

}  // namespace torvenik
