#include "windows/dialog/tform4_layout.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <vector>

#include "dialog/speed_limits.h"
#include "dialog/start_map.h"
#include "settings/settings_file.h"
#include "sheet/route_legs.h"
#include "windows/design_colours.h"
#include "windows/number_style.h"
#include "windows/qt_text.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

constexpr int kDialogWidth = 642;
constexpr int kDialogHeight = 283;
const QColor kGreen(0, 128, 0);

struct SpeedRow {
    const char* bar_name;
    const char* edit_name;
    // The caption, the transport's name and "の平均速度", at 8, caption_y.
    int caption_y;
    int bar_y;
    int edit_y;
    // The bar's range, "(min～max)", at range_x, range_y.
    int range_x;
    int range_y;
};
// By TransportKind 0..3.
constexpr SpeedRow kSpeedRows[] = {
    {"TrackBarRoadSpeed", "LabeledEditRoadSpeed", 75, 94, 94, 325, 97},
    {"TrackBarHighwaySpeed", "LabeledEditHighwaySpeed", 125, 144, 148, 325, 151},
    {"TrackBarWalkSpeed", "LabeledEditWalkSpeed", 179, 198, 202, 332, 205},
    {"TrackBarBycSpeed", "LabeledEditBycSpeed", 229, 248, 252, 332, 255},
};

void Style(QWidget* widget, const QColor& colour, int pixels) {
    SetFontPixels(widget, pixels, true);
    SetTextColour(widget, colour);
}

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    Style(label, kGreen, 13);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A track bar: no ticks, no selection range.
QSlider* AddTrackBar(QWidget* parent, const char* name, QRect at, int min, int max, int value) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(at);
    bar->setRange(min, max);
    bar->setValue(value);
    bar->setTickPosition(QSlider::NoTicks);
    return bar;
}

// A labelled number box: digits only, right-aligned, its label to its right. Drops are
// not taken (only the map field and the dialog itself take them).
QLineEdit* AddNumberBox(QWidget* parent, const char* name, QRect at, const QString& text,
                        const QString& label) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    box->setAcceptDrops(false);
    SetNumberStyle(box);
    // Over the box's own rows: its text stands level with the box's whatever the face.
    QLabel* unit = AddLabel(parent, label, at.right() + 4, at.y());
    unit->resize(unit->width(), at.height());
    return box;
}

// Default font of the design: MS UI Gothic 13 pixels bold red; the face of buttons as the
// background. Boxes show their numbers in it too. Set before the controls are made: each
// control that sets its own size and weight starts from this face.
void SetDesignLook(QDialog& dialog) {
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(13);
    font.setBold(true);
    dialog.setFont(font);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    // Enabled controls only: a disabled box or label greys out as usual, which is how the
    // user tells the two modes apart.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, kRed);
        palette.setColor(group, QPalette::ButtonText, kRed);
        palette.setColor(group, QPalette::Text, kRed);
    }
    dialog.setPalette(palette);
    dialog.setFixedSize(kDialogWidth, kDialogHeight);
}

void BuildRestControls(QDialog* dialog, TForm4Controls& c) {
    AddLabel(dialog, QStringLiteral("休憩時間"), 8, 5);
    c.TrackBar1 = AddTrackBar(dialog, "TrackBar1", {16, 32, 153, 25}, 0, kRestMinutesMax, 0);
    c.EditKyukeiHour = AddNumberBox(dialog, "EditKyukeiHour", {183, 32, 25, 21},
                                    QStringLiteral("0"), QStringLiteral("時間"));
    c.EditKyukeiMinit = AddNumberBox(dialog, "EditKyukeiMinit", {248, 32, 25, 21},
                                     QStringLiteral("0"), QStringLiteral("分"));
    AddLabel(dialog, QStringLiteral("(5時間以下)"), 299, 32);
}

void BuildSpeedControls(QDialog* dialog, TForm4Controls& c) {
    const std::array<int, 4> defaults = kDefaultSpeeds;
    for (int kind = 0; kind < 4; ++kind) {
        const SpeedRow& row = kSpeedRows[kind];
        const SpeedRange& range = kSpeedRanges[kind];
        AddLabel(dialog, Q(kTransportItems[kind]) + QStringLiteral("の平均速度"), 8, row.caption_y);
        QSlider* bar = AddTrackBar(dialog, row.bar_name, {16, row.bar_y, 209, 25}, range.min,
                                   range.max, defaults[kind]);
        bar->setProperty("tag", kind);
        QLineEdit* box = AddNumberBox(dialog, row.edit_name, {239, row.edit_y, 34, 21},
                                      QString::number(defaults[kind]), QStringLiteral("Km/時"));
        box->setProperty("tag", kind);
        AddLabel(dialog, QStringLiteral("(%1～%2)").arg(range.min).arg(range.max), row.range_x,
                 row.range_y);
        c.SpeedTrackBars[kind] = bar;
        c.SpeedEdits[kind] = box;
    }
}

QPushButton* AddButton(QDialog* dialog, const char* name, const QString& caption, QRect at,
                       int pixels) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at);
    Style(button, kRed, pixels);
    button->setAutoDefault(false);
    return button;
}

void BuildButtons(QDialog* dialog, TForm4Controls& c) {
    c.BtnOK = AddButton(dialog, "BtnOK", QStringLiteral("OK"), {432, 233, 89, 40}, 16);
    c.BtnCancel =
        AddButton(dialog, "BtnCancel", QStringLiteral("キャンセル"), {544, 234, 89, 40}, 12);
}

void BuildMapControls(QDialog* dialog, TForm4Controls& c) {
    c.RadioGroupMap = new QGroupBox(QStringLiteral("起動時に表示する地図"), dialog);
    c.RadioGroupMap->setObjectName(QStringLiteral("RadioGroupMap"));
    c.RadioGroupMap->setGeometry(400, 8, 177, 91);
    Style(c.RadioGroupMap, kGreen, 13);
    c.MapItems = new QButtonGroup(c.RadioGroupMap);
    const QString items[] = {QStringLiteral("Google マップ"), QStringLiteral("Yahoo! 地図"),
                             QStringLiteral("自分で設定")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(items[i], c.RadioGroupMap);
        item->setObjectName(QStringLiteral("RadioGroupMapItem") + QString::number(i));
        item->setGeometry(8, 20 + i * 22, 160, 20);
        c.MapItems->addButton(item, i);
    }
    c.MapItems->button(kMapGoogle)->setChecked(true);

    c.LEMapURLLabel = new QLabel(QStringLiteral("URLまたはファイル名"), dialog);
    c.LEMapURLLabel->setGeometry(409, 112, 225, 16);
    Style(c.LEMapURLLabel, kGreen, 13);
    c.LEMapURL = new QLineEdit(Q(kGoogleMapURL), dialog);
    c.LEMapURL->setObjectName(QStringLiteral("LEMapURL"));
    c.LEMapURL->setGeometry(409, 128, 225, 21);
    c.LEMapURL->setReadOnly(false);  // the user's own map may be typed or pasted (OK checks it)
    QPalette palette = c.LEMapURL->palette();
    palette.setColor(QPalette::Text, Qt::black);
    c.LEMapURL->setPalette(palette);
    SetFontPixels(c.LEMapURL, 13, true);

    c.BtnSansho = AddButton(dialog, "BtnSansho", QStringLiteral("参照"), {569, 155, 65, 25}, 13);
    c.BtnSansho->setToolTip(QString::fromUtf8(kBrowseHint));
}

void SetTabOrder(const TForm4Controls& c) {
    std::vector<QWidget*> order{c.TrackBar1, c.BtnOK, c.BtnCancel, c.EditKyukeiHour,
                                c.EditKyukeiMinit};
    // One by one: GCC 12 takes a range insert of these arrays for a copy past their end.
    for (QWidget* bar : c.SpeedTrackBars) order.push_back(bar);
    for (QWidget* edit : c.SpeedEdits) order.push_back(edit);
    const QList<QAbstractButton*> items = c.MapItems->buttons();
    order.insert(order.end(), items.begin(), items.end());
    order.push_back(c.LEMapURL);
    order.push_back(c.BtnSansho);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

TForm4Controls BuildTForm4Controls(QDialog& dialog) {
    SetDesignLook(dialog);
    TForm4Controls c;
    BuildRestControls(&dialog, c);
    BuildSpeedControls(&dialog, c);
    BuildButtons(&dialog, c);
    BuildMapControls(&dialog, c);
    SetTabOrder(c);
    return c;
}

}  // namespace torvenik
