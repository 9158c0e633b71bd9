#include "platform/number_style.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace torvenik {

void SetNumberStyle(QLineEdit* edit) {
    if (!edit) return;
    // ASCII digits only: \d would also take the full-width digits of a Japanese IME.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    auto* validator = qobject_cast<const QRegularExpressionValidator*>(edit->validator());
    if (!validator || validator->regularExpression() != digits)
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace torvenik
