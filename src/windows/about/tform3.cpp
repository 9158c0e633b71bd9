#include "windows/about/tform3.h"

#include <QLabel>

#include "windows/main_window/tform1.h"
#include "windows/forms.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, const QColor& colour, int pixels,
                 const QRect& frame) {
    auto* label = new QLabel(text, parent);
    SetFontPixels(label, pixels, true);
    SetTextColour(label, colour);
    label->setGeometry(frame);
    return label;
}

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(kTForm3Caption));
    setFixedSize(339, 172);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(palette);
    Label1 = AddLabel(this, QStringLiteral("Torvenik"), Qt::blue, 27, QRect(104, 8, 188, 27));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = AddLabel(this, QStringLiteral("Ver 1.71"), Qt::red, 21, QRect(210, 41, 82, 21));
    Label2->setObjectName(QStringLiteral("Label2"));
}

void TForm3::done(int result) {
    QDialog::done(result);
    if (Form1 != nullptr) Form1->showNormal();
}

}  // namespace torvenik
