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
#include <QVariant>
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
// How far a button's caption keeps from the bevel beside it (the glyphs drawn at a
// fractional or double scale ink up to a pixel beyond the font's measures).
constexpr int kButtonTextClearance = 2;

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

// A label keeps this much blank around its text's ink, so that no face's stroke meets its
// edge (where it would be cut) or the control beside it. Two pixels: at a fractional or
// double scale the glyphs drawn for the screen ink up to a pixel beyond the font's
// measures.
constexpr int kLabelMargin = 2;
// Where the design put each label, before any face moved it (a second pass starts there).
constexpr const char* kDesignRectProperty = "torvenikDesignRect";

// A label whatever the face: the middle of its text's ink stays at the middle of the
// design's rectangle, so that the text stays level with the box or row it labels (faces
// draw their ink at different heights in their lines, and some have taller lines than the
// design's face), and its ink starts where the design's text starts. The label grows to
// the right and about its middle as far as its ink and margin need, never smaller than the
// design's rectangle. The text's baseline is fixed by the margins: a later text of the
// label (another unit) stands on the same line.
void PlaceLabel(QLabel* label) {
    if (!label->property(kDesignRectProperty).isValid())
        label->setProperty(kDesignRectProperty, label->geometry());
    const QRect design = label->property(kDesignRectProperty).toRect();
    const QFontMetrics metrics(label->font());
    // About the start of the baseline; a synthetic bold inks beyond the advance and above
    // the ascent.
    const QRect ink = metrics.tightBoundingRect(label->text());
    const int advance = metrics.size(Qt::TextShowMnemonic, label->text()).width();
    const int ink_left = std::min(0, ink.left());
    const int ink_right = std::max(advance, ink.left() + ink.width());
    // From the top of the line the label draws to the middle of its ink.
    const int to_middle = metrics.ascent() + ink.top() + ink.height() / 2;
    int height = std::max(design.height(), ink.height() + 2 * kLabelMargin);
    height = std::max(height, 2 * to_middle);  // the line starts inside the label
    const int top = design.y() + (design.height() - height) / 2;
    const int margin_left = kLabelMargin - ink_left;
    const int width = std::max(design.width(), ink_right - ink_left) + 2 * kLabelMargin;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setContentsMargins(margin_left, height / 2 - to_middle, kLabelMargin, 0);
    label->setGeometry(design.x() - margin_left, top, width, height);
}

void FitText(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) WidenOpenList(list);
    if (TextRoomOf(control).texts.isEmpty()) return;
    auto* label = qobject_cast<QLabel*>(control);
    if (label != nullptr && !label->wordWrap()) PlaceLabel(label);
    const TextRoom room = TextRoomOf(control);
    if (!TextsFit(control->font(), room)) NarrowUntilFits(control, room);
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
        // Clear of the bevel on either side: a caption that meets it looks cut.
        const QRect contents = ButtonContents(button, QStyle::SE_PushButtonContents);
        return {contents.adjusted(kButtonTextClearance, 0, -kButtonTextClearance, 0),
                {button->text()}};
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
