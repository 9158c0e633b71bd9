#include "windows/main_window/tform1_layout.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "windows/design_colours.h"
#include "windows/qt_text.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

// Design font of the window; the font substitutions map it onto IPAGothic.
constexpr int kFontPixels = 13;
constexpr int kEditHeight = 21;
// Labels beside a 21-pixel edit box sit this much lower so their text lines up with it.
constexpr int kLabelDrop = 4;
constexpr int kRowTop = 134;
constexpr int kRowPitch = 30;

const QColor kLime(0, 255, 0);

QFont DesignFont() {
    QFont font(QString::fromUtf8(kTForm1FontFace));
    font.setPixelSize(kFontPixels);
    return font;
}

void SetBold(QWidget* widget, int pixels = kFontPixels) {
    SetFontPixels(widget, pixels, true);
}

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* AddRedHeading(QWidget* parent, const QString& text, int x, int y) {
    QLabel* label = AddLabel(parent, text, x, y);
    SetTextColour(label, kRed);
    SetBold(label);
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const QString& name, int x, int y, int width,
                   const QString& text = QString()) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, width, kEditHeight);
    return edit;
}

QComboBox* AddList(QWidget* parent, const QString& name, int x, int y, int width,
                   const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);  // a drop-down list without free text
    list->addItems(items);
    list->setGeometry(x, y, width, kEditHeight);
    return list;
}

// The style's usual frame, padding and arrow leave about 55 of the 78 design pixels for the
// text, and "車(一般道)" needs 65 at the design font: a slimmer arrow and frame let every
// transport name show whole, at any scale factor (all of it scales together).
void FitTransportNames(QComboBox* list) {
    // A thin frame, no padding, a small drawn arrow (a triangle made of borders).
    list->setStyleSheet(QStringLiteral(
        "QComboBox { border: 1px solid #8c8c8c; border-radius: 2px; background: white;"
        " padding: 0px; padding-left: 1px; }"
        "QComboBox::drop-down { width: 9px; border: none; }"
        "QComboBox::down-arrow { width: 0px; height: 0px; border-left: 3px solid white;"
        " border-right: 3px solid white; border-top: 4px solid #404040; }"));
    // The open list draws its entries as a plain list with the desktop's highlight: the
    // menu-like entries would take the white above for the highlighted entry too, behind
    // its white text.
    list->setItemDelegate(new QStyledItemDelegate(list));
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                       int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    return button;
}

QString Indexed(const char* stem, int i) {
    return QString::fromLatin1(stem) + QString::number(i);
}

void BuildScaleRow(QWidget* client, TForm1Controls& c) {
    AddRedHeading(client, QStringLiteral("縮尺"), 8, 5);
    c.EditShukushaku_M =
        AddEdit(client, QStringLiteral("EditShukushaku_M"), 24, 25, 81, QStringLiteral("0"));
    c.ComboBoxShukushaku_M = AddList(client, QStringLiteral("ComboBoxShukushaku_M"), 111, 25, 53,
                                     {QStringLiteral("m"), QStringLiteral("Km")});
    c.ComboBoxShukushaku_M->setCurrentIndex(1);
    AddLabel(client, QStringLiteral("/"), 168, 25 + kLabelDrop);
    c.EditShukuShaku_P =
        AddEdit(client, QStringLiteral("EditShukuShaku_P"), 192, 25, 81, QStringLiteral("0"));
    QLabel* pixel = AddLabel(client, QStringLiteral("pixel"), 279, 25 + kLabelDrop);
    SetBold(pixel);
    pixel->adjustSize();
}

void BuildModeGroup(QWidget* client, TForm1Controls& c) {
    AddRedHeading(client, QStringLiteral("測定"), 8, 52 + 12);
    c.RadioGroupSokuteiMode = new QGroupBox(client);
    c.RadioGroupSokuteiMode->setObjectName(QStringLiteral("RadioGroupSokuteiMode"));
    c.RadioGroupSokuteiMode->setGeometry(46, 52, 231, 38);
    SetTextColour(c.RadioGroupSokuteiMode, kRed);
    SetBold(c.RadioGroupSokuteiMode);
    c.SokuteiModeItems = new QButtonGroup(c.RadioGroupSokuteiMode);
    c.SokuteiModeItems->setExclusive(true);
    const QString items[] = {QStringLiteral("道路距離"), QStringLiteral("直線距離")};
    // Two columns of equal width inside the frame.
    constexpr int kColumnWidth = (231 - 16) / 2;
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], c.RadioGroupSokuteiMode);
        item->setObjectName(Indexed("RadioGroupSokuteiModeItem", i));
        item->setGeometry(8 + i * kColumnWidth, 13, kColumnWidth, 20);
        c.SokuteiModeItems->addButton(item, i);
    }
    c.SokuteiModeItems->button(0)->setChecked(true);
}

void BuildDeparture(QWidget* client, TForm1Controls& c) {
    constexpr int y = 91;
    QLabel* departure = AddLabel(client, QStringLiteral("出発時刻"), 311, y + kLabelDrop);
    SetTextColour(departure, kRed);
    c.EditStartHour =
        AddEdit(client, QStringLiteral("EditStartHour"), 385, y, 25, QStringLiteral("00"));
    AddLabel(client, QStringLiteral(":"), 413, y + kLabelDrop);
    c.EditStartMinit =
        AddEdit(client, QStringLiteral("EditStartMinit"), 422, y, 25, QStringLiteral("00"));
    c.BtnArriveTimeChange =
        AddButton(client, "BtnArriveTimeChange", QStringLiteral("更新"), 458, y - 2, 47, 25);
}

void BuildRows(QWidget* client, TForm1Controls& c) {
    AddRedHeading(client, QStringLiteral("道路距離と所要時間"), 8, 100);
    AddLabel(client, QStringLiteral("経路"), 72, 118);
    AddLabel(client, QStringLiteral("交通手段"), 160, 118);
    AddLabel(client, QStringLiteral("距離"), 245, 118);
    AddLabel(client, QStringLiteral("所要時間"), 360, 118);
    AddLabel(client, QStringLiteral("到着時刻"), 440, 118);

    QStringList kinds;
    for (const std::string_view kind : kTransportItems) kinds.append(Q(kind));
    for (int i = 0; i < kLegCount; ++i) {
        const int y = kRowTop + i * kRowPitch;
        c.RowNumbers[i] = AddLabel(client, QString::number(i + 1), 8, y + kLabelDrop);
        c.PointEdits[i] = AddEdit(client, Indexed("EditPoint", i), 24, y, 120);
        c.TransportCombos[i] = AddList(client, Indexed("ComboBoxShudan", i), 150, y, 78, kinds);
        FitTransportNames(c.TransportCombos[i]);
        c.LengthEdits[i] =
            AddEdit(client, Indexed("EditLength", i), 230, y, 75, QStringLiteral("0"));
        // The third label carries a lower-case name in the design; kept as it is.
        const QString unit_name =
            i == 2 ? QStringLiteral("lblLengthTani2") : Indexed("LblLengthTani", i);
        c.UnitLabels[i] = new QLabel(QStringLiteral("Km"), client);
        c.UnitLabels[i]->setObjectName(unit_name);
        c.UnitLabels[i]->setGeometry(311, y + kLabelDrop, 40, 13);
        c.DurationEdits[i] =
            AddEdit(client, Indexed("EditHour", i), 352, y, 80, QStringLiteral("0時間0分"));
        c.ArrivalEdits[i] =
            AddEdit(client, Indexed("EditArriveTime", i), 438, y, 67, QStringLiteral("00:00"));
    }
}

void BuildTotals(QWidget* client, TForm1Controls& c) {
    constexpr int y = 349;
    c.BtnInsart = AddButton(client, "BtnInsart", QStringLiteral("割り込み"), 8, y, 56, 28);
    c.BtnClear = AddButton(client, "BtnClear", QStringLiteral("クリア"), 72, y, 56, 28);
    c.BtnAllClear = AddButton(client, "BtnAllClear", QStringLiteral("全クリア"), 134, y, 56, 28);
    QLabel* total = AddLabel(client, QStringLiteral("合計"), 196, y + 7);
    SetTextColour(total, kRed);
    c.EditTotalLength =
        AddEdit(client, QStringLiteral("EditTotalLength"), 230, y + 3, 75, QStringLiteral("0"));
    c.LblTotalLengthTani = new QLabel(QStringLiteral("Km"), client);
    c.LblTotalLengthTani->setObjectName(QStringLiteral("LblTotalLengthTani"));
    c.LblTotalLengthTani->setGeometry(311, y + 7, 40, 13);
    c.EditTotalHour = AddEdit(client, QStringLiteral("EditTotalHour"), 352, y + 3, 80,
                              QStringLiteral("0時間0分"));
}

void BuildHelpText(QWidget* client, TForm1Controls& c) {
    c.Label7 = new QLabel(client);
    c.Label7->setObjectName(QStringLiteral("Label7"));
    c.Label7->setGeometry(8, 387, 497, 100);
    c.Label7->setWordWrap(true);
    c.Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Label7->setAutoFillBackground(true);
    QPalette palette = c.Label7->palette();
    palette.setColor(QPalette::Window, kLime);
    palette.setColor(QPalette::WindowText, Qt::black);
    c.Label7->setPalette(palette);
    SetBold(c.Label7, 16);
}

// Tab order: the scale row, the mode, the departure, then each row from left to right.
void SetTabOrder(TForm1Controls& c) {
    QList<QWidget*> order = {c.EditShukushaku_M,
                             c.ComboBoxShukushaku_M,
                             c.EditShukuShaku_P,
                             c.SokuteiModeItems->button(0),
                             c.SokuteiModeItems->button(1),
                             c.EditStartHour,
                             c.EditStartMinit,
                             c.BtnArriveTimeChange};
    for (int i = 0; i < kLegCount; ++i) {
        order << c.PointEdits[i] << c.TransportCombos[i] << c.LengthEdits[i] << c.DurationEdits[i]
              << c.ArrivalEdits[i];
    }
    order << c.BtnInsart << c.BtnClear << c.BtnAllClear << c.EditTotalLength << c.EditTotalHour;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                 bool checked = false) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

void BuildMenu(QMainWindow& window, TForm1Controls& c) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("MenuFile"));
    c.MenuLoad = AddItem(file, "MenuLoad", QStringLiteral("読み込み(&L)"));
    c.MenuSave = AddItem(file, "MenuSave", QStringLiteral("保存(&S)"));
    file->addSeparator();
    c.MenuPrint = AddItem(file, "MenuPrint", QStringLiteral("印刷(&P)"));
    c.MenuSavePdf = AddItem(file, "MenuSavePdf", QStringLiteral("PDFに保存(&D)"));
    file->addSeparator();
    // The window's close, with its question about unsaved results.
    c.MenuExit = AddItem(file, "MenuExit", QStringLiteral("終了(&X)"));

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    c.MenuCopy = AddItem(edit, "MenuCopy", QStringLiteral("コピー(&C)"));
    c.MenuCopy->setShortcut(QKeySequence::Copy);
    c.MenuCopy->setShortcutContext(Qt::WindowShortcut);

    QMenu* settings = bar->addMenu(QStringLiteral("設定(&S)"));
    settings->setObjectName(QStringLiteral("MenuSettei"));
    c.MenuSetSpeed = AddItem(settings, "MenuSetSpeed",
                             QStringLiteral("平均速度と起動時に表示する地図の設定(&S)"));
    settings->addSeparator();
    c.MenuGetLengthByClick =
        AddItem(settings, "MenuGetLengthByClick",
                QStringLiteral("マウスクリックで縮尺設定と距離測定の開始/終了を行う(&A)"), true);
    c.MenuChangeCursor =
        AddItem(settings, "MenuChangeCursor",
                QStringLiteral("道路距離測定中はマウスポインタを変更する(&C)"), true, true);
    c.MenuMinimized =
        AddItem(settings, "MenuMinimized",
                QStringLiteral("設定ウィンドウを最小化しているときも距離測定を開始する(&M)"), true);
    c.MenuShowShukushaku =
        AddItem(settings, "MenuShowShukushaku",
                QStringLiteral("測定していないときは設定された縮尺を表示する(&Z)"), true, true);
    c.MenuLoupe =
        AddItem(settings, "MenuLoupe",
                QStringLiteral("点を置くときはマウスの周りを拡大して表示する(&L)"), true, true);
    settings->addSeparator();
    c.MenuYard =
        AddItem(settings, "MenuYard", QStringLiteral("距離の単位をヤードにする(&Y)"), true);

    // Measuring on a still picture of the desktop, for maps that move under the pointer
    // and for Wayland sessions, where the live mode sees only X11 windows.
    QMenu* measure = bar->addMenu(QStringLiteral("測定(&M)"));
    measure->setObjectName(QStringLiteral("MenuSokutei"));
    c.MenuFreezeScreen =
        AddItem(measure, "MenuFreezeScreen", QStringLiteral("画面を固定して測定(&F)"));
    // The same still picture, the road followed on it from point to point.
    c.MenuFollowRoad = AddItem(measure, "MenuFollowRoad", QStringLiteral("道をたどって測定(&R)"));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("MenuHelpRoot"));
    c.MenuHelp = AddItem(help, "MenuHelp", QStringLiteral("使い方(&H)"));
    help->addSeparator();
    c.MenuVersion = AddItem(help, "MenuVersion", QStringLiteral("バージョン情報(&V)"));
}

}  // namespace

QString Label7StartText() {
    // Two line breaks between the key summary and the click-mode note.
    return QStringLiteral("[Shift]測定開始/再開 [Ctrl]測定終了 [Space]測定一時停止") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "マウスクリックで測定開始/終了をする設定の場合、地図の操作は[Esc]"
               "キーを押してから行ってください。");
}

TForm1Controls BuildTForm1Controls(QMainWindow& window) {
    TForm1Controls c;
    c.client = new QWidget(&window);
    c.client->setObjectName(QStringLiteral("ClientArea"));
    c.client->setFont(DesignFont());
    c.client->setFixedSize(kClientWidth, kClientHeight);
    window.setCentralWidget(c.client);

    BuildScaleRow(c.client, c);
    BuildModeGroup(c.client, c);
    BuildDeparture(c.client, c);
    BuildRows(c.client, c);
    BuildTotals(c.client, c);
    BuildHelpText(c.client, c);
    SetTabOrder(c);
    BuildMenu(window, c);
    // The layout is fixed, so a larger window would only add empty space; a window of one
    // size is also what a tiling window manager (sway, i3) keeps floating at that size each
    // time the window is shown again, instead of spreading it over the map.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    return c;
}

}  // namespace torvenik
