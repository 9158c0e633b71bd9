#include "windows/number_style.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace torvenik {

namespace {
// Long enough to read the one sentence.
constexpr int kHintShownMs = 4000;
}  // namespace

void SetNumberStyle(QLineEdit* edit) {
    if (!edit) return;
    // ASCII digits only: \d would also take the full-width digits of a Japanese IME.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
    if (!validator || validator->regularExpression() != digits) {
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                               QString::fromUtf8(kDigitsOnlyHint), edit, QRect(), kHintShownMs);
        });
    }
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace torvenik
