#include "windows/dialog/tform4.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

#include "platform/number_style.h"
#include "platform/window_ops.h"
#include "sheet/settings_file.h"
#include "windows/main_window/tform1.h"
#include "windows/about/tform3.h"
#include "windows/forms.h"
#include "windows/ignore_exception.h"
#include "windows/message_boxes.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

constexpr int kDialogWidth = 642;
constexpr int kDialogHeight = 283;
constexpr int kRestMinutesMax = 300;  // five hours
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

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

}  // namespace

TForm4::TForm4(const std::string& data_folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf8(kTForm4Caption));
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setFixedSize(kDialogWidth, kDialogHeight);
    BuildControls();
    IgnoreException([&] { ReadMapSettings(data_folder); });
    // After the windows' fonts are settled: the link's width depends on its face.
    if (Form3 != nullptr) Form3->PlaceLblURL();
}

void TForm4::BuildControls() {
    AddLabel(this, QStringLiteral("休憩時間"), 8, 5);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(16, 32, 153, 25);
    TrackBar1->setRange(0, kRestMinutesMax);
    TrackBar1->setTickPosition(QSlider::NoTicks);
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int position) { IgnoreException([&] { TrackBar1Change(position); }); });

    EditKyukeiHour = new QLineEdit(QStringLiteral("0"), this);
    EditKyukeiHour->setObjectName(QStringLiteral("EditKyukeiHour"));
    EditKyukeiHour->setGeometry(183, 32, 25, 21);
    AddLabel(this, QStringLiteral("時間"), 212, 36);
    EditKyukeiMinit = new QLineEdit(QStringLiteral("0"), this);
    EditKyukeiMinit->setObjectName(QStringLiteral("EditKyukeiMinit"));
    EditKyukeiMinit->setGeometry(248, 32, 25, 21);
    AddLabel(this, QStringLiteral("分"), 277, 36);
    AddLabel(this, QStringLiteral("(5時間以下)"), 299, 32);
    SetNumberStyle(EditKyukeiHour);
    SetNumberStyle(EditKyukeiMinit);

    RadioGroupMap = new QGroupBox(QStringLiteral("起動時に表示する地図"), this);
    RadioGroupMap->setObjectName(QStringLiteral("RadioGroupMap"));
    RadioGroupMap->setGeometry(400, 8, 177, 91);
    Style(RadioGroupMap, kGreen, 13);
    MapItems = new QButtonGroup(RadioGroupMap);
    const QString items[] = {QStringLiteral("Google マップ"), QStringLiteral("Yahoo! 地図"),
                             QStringLiteral("自分で設定")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(items[i], RadioGroupMap);
        item->setObjectName(QStringLiteral("RadioGroupMapItem") + QString::number(i));
        item->setGeometry(8, 20 + i * 22, 160, 20);
        MapItems->addButton(item, i);
    }
    MapItems->button(kMapGoogle)->setChecked(true);
    connect(MapItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) IgnoreException([&] { RadioGroupMapClick(); });
    });

    LEMapURLLabel = new QLabel(QStringLiteral("URLまたはファイル名"), this);
    LEMapURLLabel->setGeometry(409, 112, 225, 14);
    Style(LEMapURLLabel, kGreen, 13);
    LEMapURL = new QLineEdit(QString::fromUtf8(kGoogleMapURL), this);
    LEMapURL->setObjectName(QStringLiteral("LEMapURL"));
    LEMapURL->setGeometry(409, 128, 225, 21);
    LEMapURL->setReadOnly(true);
    LEMapURL->setToolTip(LEMapURL->text());
    Style(LEMapURL, Qt::black, 13);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(432, 233, 89, 40);
    Style(BtnOK, kRed, 16);
    BtnOK->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { IgnoreException([&] { BtnOKClick(); }); });
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(544, 234, 89, 40);
    Style(BtnCancel, kRed, 12);
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, this,
            [this] { IgnoreException([&] { BtnCancelClick(); }); });
}

void TForm4::ReadMapSettings(const std::string& data_folder) {
    Settings settings;
    ReadDialogSettings(data_folder, settings);
    if (!settings.map_value_present) return;
    SetMapIndex(settings.map_index);  // may run RadioGroupMapClick
    LEMapURL->setText(QString::fromStdString(settings.map_value));
    LEMapURL->setToolTip(LEMapURL->text());
}

int TForm4::MapIndex() const {
    return MapItems->checkedId();
}

void TForm4::SetMapIndex(int index) {
    index = std::clamp(index, -1, kMapOwn);
    if (index == MapIndex()) return;
    if (index < 0) {
        // An exclusive group cannot uncheck its checked item; lift the rule for a moment.
        MapItems->setExclusive(false);
        MapItems->checkedButton()->setChecked(false);
        MapItems->setExclusive(true);
        RadioGroupMapClick();
        return;
    }
    MapItems->button(index)->setChecked(true);  // idToggled runs RadioGroupMapClick
}

QString TForm4::MapText() const {
    return LEMapURL->text();
}

void TForm4::RadioGroupMapClick() {
    switch (MapIndex()) {
        case kMapGoogle:
            LEMapURL->setText(QString::fromUtf8(kGoogleMapURL));
            break;
        case kMapYahoo:
            LEMapURL->setText(QString::fromUtf8(kYahooMapURL));
            break;
        case kMapOwn:
            LEMapURL->clear();
            break;
        default:
            break;
    }
}

bool TForm4::RestMode() const {
    return TrackBar1->isEnabled();
}

void TForm4::OpenSpeedsMode() {
    TrackBar1->setEnabled(false);
    EditKyukeiHour->setEnabled(false);
    EditKyukeiMinit->setEnabled(false);
    rest_accepted_ = false;
    show();
    ForceForeground(this);
    // Stays on top from now on, in rest mode too.
    SetStayOnTop(this, true);
}

void TForm4::OpenRestMode() {
    rest_accepted_ = false;
    exec();
}

void TForm4::TrackBar1Change(int position) {
    if (!TrackBar1->hasFocus()) return;
    EditKyukeiHour->setText(QString::number(position / 60));
    EditKyukeiMinit->setText(QString::number(position % 60));
}

void TForm4::BtnOKClick() {
    if (RestMode()) {
        if (TrackBar1->value() < 1) {
            ShowMessage(QStringLiteral("休憩時間を1分以上5時間以下に設定してください。"), this);
            return;
        }
        if (Form1 != nullptr) Form1->Sheet().SetRestLeg(TrackBar1->value());
        rest_accepted_ = true;
    }
    accept();
}

void TForm4::BtnCancelClick() {
    rest_accepted_ = false;
    reject();
}

void TForm4::done(int result) {
    IgnoreException([&] { CloseSteps(); });
    QDialog::done(result);
}

void TForm4::CloseSteps() {
    if (RestMode() && !rest_accepted_ && Form1 != nullptr) {
        Form1->Sheet().CancelRestLeg();
        Form1->showNormal();
    }
    TrackBar1->setEnabled(true);
    EditKyukeiHour->setEnabled(true);
    EditKyukeiMinit->setEnabled(true);
    if (Form1 != nullptr) Form1->showNormal();
}

}  // namespace torvenik
