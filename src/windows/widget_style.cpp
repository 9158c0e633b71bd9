#include "windows/widget_style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cstdio>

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
    const QString face = QFontDatabase::systemFont(QFontDatabase::TitleFont).family();
    // A platform without a theme names no face: fontconfig's choice for "Sans" then.
    if (face.isEmpty()) return QFontInfo(QFont(QStringLiteral("Sans"))).family();
    // A face the desktop names but has not installed (the bare X11 theme names "DejaVu LGC
    // Sans") draws nothing, yet every control's text would look it up and sort all the
    // machine's fonts for its fallbacks, script by script, before the Japanese face draws.
    return QFontDatabase::hasFamily(face) ? face : QString();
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
    const QString japanese = QString::fromLatin1(kJapaneseFallbackFace);
    font.setFamilies(face.isEmpty() ? QStringList{japanese} : QStringList{face, japanese});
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

namespace {

// A font drawn narrower than this looks squashed; below it the size goes down instead.
constexpr int kNarrowestStretch = 80;
constexpr int kStretchStep = 5;
constexpr int kSmallestPixels = 8;

QRect ButtonContents(const QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

QRect ListTextField(const QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         list);
}

QRect GroupCaption(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, group);
    return caption.intersected(group->rect());
}

// A narrower font for the control, then a smaller one, until its texts fit.
void NarrowUntilFits(QWidget* control, const TextRoom& room) {
    QFont font = control->font();
    for (int stretch = 100 - kStretchStep; !TextsFit(font, room) && stretch >= kNarrowestStretch;
         stretch -= kStretchStep)
        font.setStretch(stretch);
    while (!TextsFit(font, room)) {
        if (font.pixelSize() > kSmallestPixels) {
            font.setPixelSize(font.pixelSize() - 1);
        } else if (font.pixelSize() < 0 && font.pointSizeF() > kSmallestPixels * 0.75) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
        } else {
            std::fprintf(stderr, "torvenik: %s cannot show \"%s\" whole in the font %s\n",
                         qPrintable(control->objectName()), qPrintable(room.texts.join(u' ')),
                         qPrintable(font.family()));
            break;
        }
    }
    control->setFont(font);
}

// An open list as wide as its entries need, however narrow the closed list is.
void WidenOpenList(QComboBox* list) {
    QAbstractItemView* view = list->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth());
}

void FitText(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) WidenOpenList(list);
    const TextRoom room = TextRoomOf(control);
    if (room.texts.isEmpty() || TextsFit(control->font(), room)) return;
    auto* label = qobject_cast<QLabel*>(control);
    if (label != nullptr && !label->wordWrap()) {
        // Grown from the top left corner, never shrunk below the design's rectangle; tall
        // enough for the inked text too (a synthetic bold inks a pixel beyond the line).
        const QSize need = label->sizeHint();
        const int ink = label->fontMetrics().tightBoundingRect(label->text()).height();
        label->resize(std::max(label->width(), need.width()),
                      std::max({label->height(), need.height(), ink}));
        if (TextsFit(control->font(), TextRoomOf(control))) return;
    }
    NarrowUntilFits(control, room);
}

}  // namespace

TextRoom TextRoomOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        return {label->contentsRect(), {label->text()}, label->wordWrap()};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(control))
        return {ButtonContents(radio, QStyle::SE_RadioButtonContents), {radio->text()}};
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return {ButtonContents(check, QStyle::SE_CheckBoxContents), {check->text()}};
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty()) return {};
        return {ButtonContents(button, QStyle::SE_PushButtonContents), {button->text()}};
    }
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        TextRoom room{ListTextField(list), {}};
        for (int i = 0; i < list->count(); ++i) room.texts << list->itemText(i);
        return room;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        if (group->title().isEmpty()) return {};
        return {GroupCaption(group), {group->title()}};
    }
    return {};
}

bool TextsFit(const QFont& font, const TextRoom& room) {
    const QFontMetrics metrics(font);
    for (const QString& text : room.texts) {
        if (room.wraps) {
            const QRect lines = metrics.boundingRect(QRect(0, 0, room.room.width(), 1 << 20),
                                                     Qt::TextWordWrap, text);
            if (lines.height() > room.room.height()) return false;
            continue;
        }
        if (metrics.size(Qt::TextShowMnemonic, text).width() > room.room.width()) return false;
        if (metrics.tightBoundingRect(text).height() > room.room.height()) return false;
    }
    return true;
}

void FitTextsToControls(QWidget* window) {
    // The controls first: a narrower group caption must not be undone by its items.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        FitTextsToControls(child);
    }
    FitText(window);
}

void FitFileDialogColumns(QFileDialog& dialog) {
    // The details view Qt's dialog names "treeView"; without it (another dialog) nothing to do.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void SetHintHidePause(QWidget* window, int milliseconds) {
    window->setToolTipDuration(milliseconds);
    for (QWidget* child : window->findChildren<QWidget*>()) child->setToolTipDuration(milliseconds);
}

}  // namespace torvenik
