#include "windows/dialog/tform4.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QUrl>
#include <cstdio>

#include "dialog/rest_time.h"
#include "dialog/speed_limits.h"
#include "dialog/start_map.h"
#include "windows/desktop_launch.h"
#include "windows/number_style.h"
#include "platform/x11/window_ops.h"
#include "sheet/route_sheet.h"
#include "platform/process/quit_request.h"
#include "sheet/settings_file.h"
#include "windows/ignore_exception.h"
#include "windows/message_boxes.h"
#include "windows/qt_text.h"
#include "windows/design_colours.h"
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
    AddLabel(parent, label, at.right() + 4, at.y() + 4);
    return box;
}

// A focus leave the user caused: not the window losing its activation or a pop-up.
bool UserLeft(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TForm4::TForm4(const std::string& data_folder, RouteSheet* sheet, MainWindowShow* main,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      sheet_(sheet),
      main_(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf8(kTForm4Caption));
    // Default font of the design: MS UI Gothic 13 pixels bold red; the face of buttons as
    // the background. Boxes show their numbers in it too.
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    // Enabled controls only: a disabled box or label greys out as usual, which is how the
    // user tells the two modes apart.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, kRed);
        palette.setColor(group, QPalette::ButtonText, kRed);
        palette.setColor(group, QPalette::Text, kRed);
    }
    setPalette(palette);
    setFixedSize(kDialogWidth, kDialogHeight);

    BuildRestControls();
    BuildSpeedControls();
    BuildButtons();
    BuildMapControls();
    SetTabOrder();
    // Files dropped anywhere on the dialog but the field (which takes URLs).
    setAcceptDrops(true);
    IgnoreException([&] { ReadMapSettings(data_folder); });
    LEMapURL->setToolTip(LEMapURL->text());
}

void TForm4::BuildRestControls() {
    AddLabel(this, QStringLiteral("休憩時間"), 8, 5);
    TrackBar1 = AddTrackBar(this, "TrackBar1", {16, 32, 153, 25}, 0, kRestMinutesMax, 0);
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int position) { IgnoreException([&] { TrackBar1Change(position); }); });
    EditKyukeiHour =
        AddNumberBox(this, "EditKyukeiHour", {183, 32, 25, 21}, QStringLiteral("0"),
                     QStringLiteral("時間"));
    EditKyukeiMinit = AddNumberBox(this, "EditKyukeiMinit", {248, 32, 25, 21},
                                   QStringLiteral("0"), QStringLiteral("分"));
    AddLabel(this, QStringLiteral("(5時間以下)"), 299, 32);
    connect(EditKyukeiHour, &QLineEdit::textChanged, this,
            [this] { IgnoreException([&] { EditKyukeiHourChange(); }); });
    connect(EditKyukeiMinit, &QLineEdit::textChanged, this,
            [this] { IgnoreException([&] { EditKyukeiMinitChange(); }); });
    EditKyukeiHour->installEventFilter(this);
    EditKyukeiMinit->installEventFilter(this);
}

void TForm4::BuildSpeedControls() {
    const std::array<int, 4> defaults = kDefaultSpeeds;
    for (int kind = 0; kind < 4; ++kind) {
        const SpeedRow& row = kSpeedRows[kind];
        const SpeedRange& range = kSpeedRanges[kind];
        AddLabel(this, Q(kTransportItems[kind]) + QStringLiteral("の平均速度"), 8, row.caption_y);
        QSlider* bar = AddTrackBar(this, row.bar_name, {16, row.bar_y, 209, 25}, range.min,
                                   range.max, defaults[kind]);
        bar->setProperty("tag", kind);
        QLineEdit* box = AddNumberBox(this, row.edit_name, {239, row.edit_y, 34, 21},
                                      QString::number(defaults[kind]), QStringLiteral("Km/時"));
        box->setProperty("tag", kind);
        AddLabel(this, QStringLiteral("(%1～%2)").arg(range.min).arg(range.max), row.range_x,
                 row.range_y);
        connect(bar, &QSlider::valueChanged, this, [this, kind](int position) {
            IgnoreException([&] { SpeedTrackBarChange(kind, position); });
        });
        connect(box, &QLineEdit::textChanged, this,
                [this, kind] { IgnoreException([&] { SpeedEditChange(kind); }); });
        box->installEventFilter(this);
        SpeedTrackBars[kind] = bar;
        SpeedEdits[kind] = box;
    }
}

void TForm4::BuildButtons() {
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

void TForm4::BuildMapControls() {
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
    LEMapURLLabel->setGeometry(409, 112, 225, 16);
    Style(LEMapURLLabel, kGreen, 13);
    LEMapURL = new QLineEdit(Q(kGoogleMapURL), this);
    LEMapURL->setObjectName(QStringLiteral("LEMapURL"));
    LEMapURL->setGeometry(409, 128, 225, 21);
    LEMapURL->setReadOnly(true);
    QPalette palette = LEMapURL->palette();
    palette.setColor(QPalette::Text, Qt::black);
    LEMapURL->setPalette(palette);
    SetFontPixels(LEMapURL, 13, true);
    // DropURLTarget1: the field takes dragged links itself (a read-only line edit refuses
    // drops on its own).
    LEMapURL->setAcceptDrops(true);
    LEMapURL->installEventFilter(this);

    BtnSansho = new QPushButton(QStringLiteral("参照"), this);
    BtnSansho->setObjectName(QStringLiteral("BtnSansho"));
    BtnSansho->setGeometry(569, 155, 65, 25);
    Style(BtnSansho, kRed, 13);
    BtnSansho->setAutoDefault(false);
    BtnSansho->setToolTip(QString::fromUtf8(kBrowseHint));
    connect(BtnSansho, &QPushButton::clicked, this,
            [this] { IgnoreException([&] { BtnSanshoClick(); }); });
}

void TForm4::SetTabOrder() {
    std::vector<QWidget*> order{TrackBar1, BtnOK, BtnCancel, EditKyukeiHour, EditKyukeiMinit};
    order.insert(order.end(), SpeedTrackBars.begin(), SpeedTrackBars.end());
    order.insert(order.end(), SpeedEdits.begin(), SpeedEdits.end());
    const QList<QAbstractButton*> items = MapItems->buttons();
    order.insert(order.end(), items.begin(), items.end());
    order.push_back(LEMapURL);
    order.push_back(BtnSansho);
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm4::ReadMapSettings(const std::string& data_folder) {
    Settings settings;
    ReadDialogSettings(data_folder, settings);
    if (!settings.map_value_present) return;
    SetMapIndex(settings.map_index);  // may run RadioGroupMapClick
    LEMapURL->setText(QString::fromStdString(settings.map_value));
}

void TForm4::OpenStartupMap() {
    const QString text = MapText();
    // A close or a quit signal while the windows started: the user is gone, no map opens.
    if (text.isEmpty() || QuitRequested()) return;
    const auto failed = [] { ShowMessageOnTop(Q(kMapOpenFailedMessage)); };
    if (!OpenInDesktop(text, failed)) failed();
}

// ---- Map choice -------------------------------------------------------------------------

int TForm4::MapIndex() const {
    return MapItems->checkedId();
}

void TForm4::SetMapIndex(int index) {
    index = MapChoiceIndex(index);
    if (index == MapIndex()) return;
    if (index == kMapNone) {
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
    if (const auto text = MapTextForChoice(MapIndex())) LEMapURL->setText(Q(*text));
}

void TForm4::TakeOwnMap(const QString& text) {
    SetMapIndex(kMapOwn);  // empties the field when the choice changes
    LEMapURL->setText(text);
    LEMapURL->setToolTip(text);
}

void TForm4::BtnSanshoClick() {
    QFileDialog dialog(this, QString::fromUtf8(kOpenMapDialogTitle));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    FitFileDialogColumns(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog kept on top would cover its own file dialog.
    const bool on_top = isVisible() && (windowFlags() & Qt::WindowStaysOnTopHint);
    if (on_top) SetStayOnTop(this, false);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (on_top) SetStayOnTop(this, true);
    if (chosen) TakeOwnMap(dialog.selectedFiles().first());
}

QString TForm4::DroppedUrl(const QMimeData* data) {
    QUrl url;
    if (data->hasUrls() && !data->urls().isEmpty()) {
        url = data->urls().first();
    } else if (data->hasText()) {
        url = QUrl(data->text().trimmed(), QUrl::StrictMode);
        if (url.scheme().isEmpty()) return {};
    }
    if (!url.isValid() || url.isEmpty()) return {};
    // A file link shows as its path, as the browse button gives it.
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QStringList TForm4::DroppedFiles(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

void TForm4::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm4::dropEvent(QDropEvent* event) {
    IgnoreException([&] {
        const QStringList files = DroppedFiles(event->mimeData());
        // Several files at once: which one would be the map? Nothing changes.
        if (files.size() != 1) return;
        TakeOwnMap(files.first());
        event->acceptProposedAction();
    });
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LEMapURL) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (DroppedUrl(drag->mimeData()).isEmpty()) {
                    drag->ignore();
                } else {
                    drag->setDropAction(drag->proposedAction() == Qt::LinkAction ? Qt::LinkAction
                                                                                 : Qt::CopyAction);
                    drag->accept();
                }
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString url = DroppedUrl(drop->mimeData());
                if (!url.isEmpty()) IgnoreException([&] { TakeOwnMap(url); });
                drop->accept();
                return true;
            }
            default:
                return false;
        }
    }
    if (UserLeft(event)) {
        if (watched == EditKyukeiHour || watched == EditKyukeiMinit) {
            IgnoreException([&] { EditKyukeiHourExit(); });
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            const QVariant tag = box->property("tag");
            if (tag.isValid()) {
                const int kind = tag.toInt();
                IgnoreException([&] { SpeedEditExit(kind); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Modes, show and close --------------------------------------------------------------

bool TForm4::RestMode() const {
    return TrackBar1->isEnabled();
}

void TForm4::OpenSpeedsMode() {
    TrackBar1->setEnabled(false);
    EditKyukeiHour->setEnabled(false);
    EditKyukeiMinit->setEnabled(false);
    show();
    ForceForeground(this);
    // Stays on top from now on, in rest mode too.
    SetStayOnTop(this, true);
}

void TForm4::OpenRestMode() {
    for (QSlider* bar : SpeedTrackBars) bar->setEnabled(false);
    for (QLineEdit* box : SpeedEdits) box->setEnabled(false);
    exec();
}

void TForm4::showEvent(QShowEvent* event) {
    IgnoreException([&] {
        const std::array<int, 4> speeds = sheet_ != nullptr ? sheet_->Speeds() : kDefaultSpeeds;
        for (int kind = 0; kind < 4; ++kind) {
            SpeedTrackBars[kind]->setValue(SpeedBarPosition(kind, speeds[kind]));
            SpeedEdits[kind]->setText(QString::number(speeds[kind]));  // as stored
        }
        restAccepted_ = false;
    });
    QDialog::showEvent(event);
}

void TForm4::BtnOKClick() {
    if (RestMode()) {
        if (const auto refusal = RestOkRefusal(TrackBar1->value())) {
            ShowMessage(Q(*refusal), this);
            return;
        }
        if (sheet_ != nullptr) {
            if (!sheet_->SetRestLeg(TrackBar1->value())) {
                std::fprintf(stderr, "torvenik: the route sheet refused a rest of %d minutes\n",
                             TrackBar1->value());
                return;
            }
        }
        restAccepted_ = true;
    } else if (sheet_ != nullptr) {
        std::array<int, 4> speeds{};
        for (int kind = 0; kind < 4; ++kind) speeds[kind] = SpeedTrackBars[kind]->value();
        sheet_->SetSpeeds(speeds);
        sheet_->RetimeAllLegs();
    }
    accept();
}

void TForm4::BtnCancelClick() {
    restAccepted_ = false;
    reject();
}

void TForm4::done(int result) {
    IgnoreException([&] { CloseSteps(); });
    QDialog::done(result);
}

void TForm4::CloseSteps() {
    if (RestMode() && !restAccepted_ && sheet_ != nullptr) {
        sheet_->CancelRestLeg();
        if (main_ != nullptr) main_->RestoreMainWindow();
    }
    TrackBar1->setEnabled(true);
    EditKyukeiHour->setEnabled(true);
    EditKyukeiMinit->setEnabled(true);
    for (QSlider* bar : SpeedTrackBars) bar->setEnabled(true);
    for (QLineEdit* box : SpeedEdits) box->setEnabled(true);
    if (main_ != nullptr) main_->RestoreMainWindow();
}

// ---- Rest controls ----------------------------------------------------------------------

void TForm4::TrackBar1Change(int position) {
    if (!TrackBar1->hasFocus()) return;  // only when the user moves it
    const RestBoxes boxes = RestBoxesFromBar(position);
    EditKyukeiHour->setText(QString::fromStdString(boxes.hours));
    EditKyukeiMinit->setText(QString::fromStdString(boxes.minutes));
}

void TForm4::EditKyukeiHourChange() {
    if (TrackBar1->hasFocus()) return;
    const RestTyped typed = RestHoursTyped(EditKyukeiHour->text().toStdString(),
                                           EditKyukeiMinit->text().toStdString());
    if (typed.message) ShowMessage(QString::fromStdString(*typed.message), this);
    if (typed.bar) TrackBar1->setValue(*typed.bar);
}

void TForm4::EditKyukeiMinitChange() {
    if (TrackBar1->hasFocus()) return;
    const RestTyped typed = RestMinutesTyped(EditKyukeiHour->text().toStdString(),
                                             EditKyukeiMinit->text().toStdString());
    if (typed.message) ShowMessage(QString::fromStdString(*typed.message), this);
    if (typed.bar) TrackBar1->setValue(*typed.bar);
}

void TForm4::EditKyukeiHourExit() {
    const auto left = RestBoxesLeft(EditKyukeiHour->text().toStdString(),
                                    EditKyukeiMinit->text().toStdString());
    if (!left) return;
    TrackBar1->setValue(left->bar);
    EditKyukeiHour->setText(QString::fromStdString(left->boxes.hours));
    EditKyukeiMinit->setText(QString::fromStdString(left->boxes.minutes));
}

// ---- Speed controls ---------------------------------------------------------------------

void TForm4::SpeedTrackBarChange(int kind, int position) {
    if (!SpeedTrackBars[kind]->hasFocus()) return;
    SpeedEdits[kind]->setText(QString::number(position));
}

void TForm4::SpeedEditChange(int kind) {
    QLineEdit* box = SpeedEdits[kind];
    if (!box->hasFocus()) return;
    if (const auto speed = SpeedFromBox(kind, box->text().toStdString()))
        SpeedTrackBars[kind]->setValue(*speed);
}

void TForm4::SpeedEditExit(int kind) {
    QLineEdit* box = SpeedEdits[kind];
    if (const auto message = SpeedBoxLeftMessage(kind, box->text().toStdString())) {
        ShowMessage(QString::fromStdString(*message), this);
        box->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace torvenik
