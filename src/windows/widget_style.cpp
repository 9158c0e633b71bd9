#include "windows/widget_style.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

namespace torvenik {

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void SetFontPixels(QWidget* widget, int pixels, bool bold) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    widget->setFont(font);
}

QString DesktopFontFace() {
    return QFontDatabase::systemFont(QFontDatabase::TitleFont).family();
}

namespace {

// The proportional Japanese face installed with the program's packages.
constexpr const char* kJapaneseFallbackFace = "IPAPGothic";

bool KeepsSystemFont(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) != nullptr ||
           qobject_cast<const QMenu*>(widget) != nullptr;
}

void GiveFace(QWidget* widget, const QString& face) {
    QFont font = widget->font();  // the control's own size, weight and style
    font.setFamilies({face, QString::fromLatin1(kJapaneseFallbackFace)});
    widget->setFont(font);
}

}  // namespace

void ApplyFontFace(QWidget* window, const QString& face) {
    QCoreApplication::processEvents();
    GiveFace(window, face);
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || KeepsSystemFont(child)) continue;
        QCoreApplication::processEvents();
        ApplyFontFace(child, face);
    }
}

void SetHintHidePause(QWidget* window, int milliseconds) {
    window->setToolTipDuration(milliseconds);
    for (QWidget* child : window->findChildren<QWidget*>()) child->setToolTipDuration(milliseconds);
}

}  // namespace torvenik
