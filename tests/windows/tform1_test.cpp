// The main window on the offscreen platform: layout and names, start-up settings, the
// handlers that open dialogs, the close query, and saving and loading through the file
// dialogs with their failure paths.
#include "windows/main_window/tform1.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/program_windows.h"
#include "app/torvenik_application.h"
#include "dialog/start_map.h"
#include "modal_script.h"
#include "platform/files/code_page_932.h"
#include "platform/files/ini_file.h"
#include "platform/files/user_folders.h"
#include "sheet/start_refusal.h"
#include "windows/dialog/tform4.h"
#include "windows/ignore_exception.h"
#include "windows/message_boxes.h"
#include "windows/number_style.h"

namespace torvenik {
namespace {

using testing::Answer;
using testing::ChooseFile;
using testing::ModalScript;
using testing::SeenMessage;
namespace fs = std::filesystem;

// The windows under test, wired as main() wires them.
TForm1* Form1 = nullptr;
TForm4* Form4 = nullptr;

// The Base colour the window gives the armed cell: a selected length cell, or the pixel box.
const QColor kYellow(255, 255, 0);

// Each test starts with no data folder and its own temporary folder. The windows are built only
// when Start() is called, so a test can write Settei.ini first and have it read at start-up.
class TForm1Test : public ::testing::Test {
  protected:
    // Closing the window writes Settei.ini, as the close-query tests show. Removing the data
    // folder keeps one test's settings from changing the next test's start-up options.
    void SetUp() override {
        fs::remove_all(DataFolderPath());
        ASSERT_TRUE(files_.isValid());
    }

    // The pointers in windows_ and the globals are nulled before each window is destroyed, and the
    // dialog goes before the main window. Nothing is then reachable through them once freed.
    void TearDown() override {
        windows_.dialog = Form4 = nullptr;
        form4_.reset();
        windows_.main = Form1 = nullptr;
        form1_.reset();
    }

    // Creates the main window (and the dialog when asked) as the program does.
    TForm1& Start(bool with_dialog = false) {
        // Settings are read before the main window is built, so the menu checks and unit labels
        // show the stored options from the first moment.
        windows_.ReadSettings();
        form1_ = std::make_unique<TForm1>(windows_.sheet, &windows_);
        windows_.main = Form1 = form1_.get();
        // Without the dialog, windows_.dialog stays null. Only the tests that drive the rest
        // dialog or its map choice ask for it.
        if (with_dialog) {
            form4_ = std::make_unique<TForm4>(windows_.dataFolder, &windows_.sheet, &windows_);
            windows_.dialog = Form4 = form4_.get();
        }
        return *form1_;
    }

    template <class T = QWidget>
    T* Child(const char* name) const {
        // A missing name records a failure but still returns null. Callers test the result before
        // use, as the layout loop does.
        T* child = form1_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static void WriteSettingsText(const std::string& text) {
        // SetUp removed the folder, so it is created here. The ofstream is a temporary, so the
        // file is flushed and closed at the end of the statement, before Start() reads it.
        fs::create_directories(DataFolderPath());
        std::ofstream(DataFolderPath() + "/Settei.ini") << text;
    }

    // A scale of 10 m per pixel typed into the scale row.
    void TypeScale() {
        // The unit list starts at Km, so "1" is 1000 m. Typing "100" pixels gives 1000 / 100 = 10
        // m per pixel, the factor asserted. selectAll() makes each typed text replace what the box
        // held.
        QLineEdit* distance = form1_->Controls().EditShukushaku_M;
        distance->selectAll();
        QTest::keyClicks(distance, QStringLiteral("1"));
        QLineEdit* pixels = form1_->Controls().EditShukuShaku_P;
        pixels->selectAll();
        QTest::keyClicks(pixels, QStringLiteral("100"));
        ASSERT_EQ(form1_->Sheet().ScaleFactor(), 10);
    }

    // The user picks item `kind` in row's transport list, after the list got the focus.
    void ChooseTransport(int row, int kind) {
        // The focus-in comes first because the row's transport is remembered when its list gets
        // the focus, and a cancelled rest dialog puts that back. setCurrentIndex() alone does not
        // emit activated(), so the signal is emitted here as a user's pick would.
        QComboBox* list = form1_->Controls().TransportCombos[row];
        QFocusEvent focus_in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(list, &focus_in);
        list->setCurrentIndex(kind);
        emit list->activated(kind);
    }

    // A file path inside this test's temporary folder. The file need not exist.
    QString Path(const QString& name) const { return files_.filePath(name); }

    QTemporaryDir files_;
    ProgramWindows windows_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm4> form4_;
};

// The window marks the armed cell through this palette role.
QColor Base(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base);
}

// Text as an input method delivers it: one key event per character, carrying its text.
void Type(QWidget* widget, const QString& text) {
    // A surrogate pair is sent as one event of two code units; the i += length - 1 together with
    // ++i steps past both halves. For example, "東京😀é駅" gives five events. Key code 0 means only
    // the carried text matters, as with an input-method commit.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &press);
        i += length - 1;
    }
}

// ---- Layout, names and captions -------------------------------------------------------

TEST_F(TForm1Test, ControlsStandWhereTheDesignPutsThemUnderTheirNames) {
    Start();
    // A widget's object name and its expected geometry in the central widget.
    struct Place {
        const char* name;
        QRect frame;
    };
    const Place places[] = {
        {"EditShukushaku_M", {24, 25, 81, 21}},  {"ComboBoxShukushaku_M", {111, 25, 53, 21}},
        {"EditShukuShaku_P", {192, 25, 81, 21}}, {"RadioGroupSokuteiMode", {46, 52, 231, 38}},
        {"EditStartHour", {385, 91, 25, 21}},    {"EditStartMinit", {422, 91, 25, 21}},
        {"EditPoint0", {24, 134, 120, 21}},      {"ComboBoxShudan3", {150, 224, 78, 21}},
        {"EditLength6", {230, 314, 75, 21}},     {"EditHour1", {352, 164, 80, 21}},
        {"EditArriveTime5", {438, 284, 67, 21}}, {"BtnInsart", {8, 349, 56, 28}},
        {"BtnClear", {72, 349, 56, 28}},         {"BtnAllClear", {134, 349, 56, 28}},
        {"Label7", {8, 387, 497, 100}},
    };
    for (const Place& place : places) {
        // Child() has already reported a missing name; the null it returns skips the geometry
        // check.
        if (QWidget* widget = Child(place.name)) {
            EXPECT_EQ(widget->geometry(), place.frame) << place.name;
        }
    }
    // Each column's seven cells, by name; the third unit label keeps its lower-case name.
    for (int i = 0; i < kLegCount; ++i) {
        const QString n = QString::number(i);
        const QString unit = i == 2 ? QStringLiteral("lblLengthTani2") : "LblLengthTani" + n;
        EXPECT_EQ(form1_->Controls().UnitLabels[i]->objectName(), unit);
        EXPECT_EQ(form1_->Controls().PointEdits[i]->objectName(), "EditPoint" + n);
        EXPECT_EQ(form1_->Controls().TransportCombos[i]->objectName(), "ComboBoxShudan" + n);
        EXPECT_EQ(form1_->Controls().LengthEdits[i]->objectName(), "EditLength" + n);
        EXPECT_EQ(form1_->Controls().DurationEdits[i]->objectName(), "EditHour" + n);
        EXPECT_EQ(form1_->Controls().ArrivalEdits[i]->objectName(), "EditArriveTime" + n);
        EXPECT_EQ(form1_->Controls().UnitLabels[i]->x(), 311);
    }
    EXPECT_EQ(form1_->findChild<QLabel*>(QStringLiteral("LblLengthTani2")), nullptr);
    EXPECT_EQ(form1_->centralWidget()->size(), QSize(518, 495));
    // These four only need to exist under their names; their places are not checked.
    for (const char* name :
         {"BtnArriveTimeChange", "EditTotalLength", "LblTotalLengthTani", "EditTotalHour"}) {
        Child(name);
    }
}

TEST_F(TForm1Test, CaptionsMenusAndListsAreThoseOfTheDesign) {
    TForm1& form = Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("設定－Torvenik"));
    // The window can be minimised but not maximised.
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    QStringList menus;
    // Top-level menu titles, in menu-bar order.
    for (QAction* menu : form.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus,
              (QStringList{"ファイル(&F)", "編集(&E)", "設定(&S)", "測定(&M)", "ヘルプ(&H)"}));

    struct Item {
        const char* name;
        const char* caption;
        bool checkable;
        bool checked;
    };
    // With no settings file (SetUp removed it), the checkable items start with these marks, which
    // are the built-in defaults.
    const Item items[] = {
        {"MenuLoad", "読み込み(&L)", false, false},
        {"MenuSave", "保存(&S)", false, false},
        {"MenuPrint", "印刷(&P)", false, false},
        {"MenuSavePdf", "PDFに保存(&D)", false, false},
        {"MenuExit", "終了(&X)", false, false},
        {"MenuCopy", "コピー(&C)", false, false},
        {"MenuSetSpeed", "平均速度と起動時に表示する地図の設定(&S)", false, false},
        {"MenuGetLengthByClick", "マウスクリックで縮尺設定と距離測定の開始/終了を行う(&A)", true,
         false},
        {"MenuChangeCursor", "道路距離測定中はマウスポインタを変更する(&C)", true, true},
        {"MenuMinimized", "設定ウィンドウを最小化しているときも距離測定を開始する(&M)", true,
         false},
        {"MenuShowShukushaku", "測定していないときは設定された縮尺を表示する(&Z)", true, true},
        {"MenuLoupe", "点を置くときはマウスの周りを拡大して表示する(&L)", true, true},
        {"MenuYard", "距離の単位をヤードにする(&Y)", true, false},
        {"MenuFreezeScreen", "画面を固定して測定(&F)", false, false},
        {"MenuHelp", "使い方(&H)", false, false},
        {"MenuVersion", "バージョン情報(&V)", false, false},
    };
    for (const Item& item : items) {
        auto* action = form.findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(action->isCheckable(), item.checkable) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }

    const QStringList kinds = {"車(一般道)", "車(高速道)", "徒歩", "自転車", "休憩"};
    // Every transport list holds the five kinds in this order, starts on the first one and cannot
    // be typed into.
    for (QComboBox* list : form.Controls().TransportCombos) {
        QStringList texts;
        for (int k = 0; k < list->count(); ++k) texts << list->itemText(k);
        EXPECT_EQ(texts, kinds);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(list->isEditable());
    }
    EXPECT_EQ(form.Controls().ComboBoxShukushaku_M->currentText(), QStringLiteral("Km"));
    EXPECT_EQ(form.Controls().SokuteiModeItems->button(0)->text(), QStringLiteral("道路距離"));
    EXPECT_EQ(form.Controls().SokuteiModeItems->button(1)->text(), QStringLiteral("直線距離"));
    EXPECT_EQ(form.Controls().SokuteiModeItems->checkedId(), 0);
    EXPECT_EQ(form.Controls().BtnArriveTimeChange->text(), QStringLiteral("更新"));
    EXPECT_EQ(form.Controls().Label7->text(),
              QStringLiteral("[Shift]測定開始/再開 [Ctrl]測定終了 [Space]測定一時停止\n\n"
                             "マウスクリックで測定開始/終了をする設定の場合、地図の操作は[Esc]"
                             "キーを押してから行ってください。"));
    // Label7's background is pure green.
    EXPECT_EQ(form.Controls().Label7->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(TForm1Test, NumberBoxesTakeDigitsOnlyAndTheCalculatedCellsAreReadOnly) {
    TForm1& form = Start();
    const TForm1Controls& c = form.Controls();
    // The length cells plus five boxes, all numeric. The scale distance box is among them: it
    // takes a decimal point but still refuses a letter.
    std::vector<QLineEdit*> numbers(c.LengthEdits.begin(), c.LengthEdits.end());
    numbers.insert(numbers.end(), {c.EditShukushaku_M, c.EditShukuShaku_P, c.EditTotalLength,
                                   c.EditStartMinit, c.EditStartHour});
    for (QLineEdit* edit : numbers) {
        ASSERT_NE(edit->validator(), nullptr) << edit->objectName().toStdString();
        // The whole string is offered at once; the letter alone makes validate() answer Invalid.
        QString typed = QStringLiteral("12a");
        int pos = 0;
        EXPECT_EQ(edit->validator()->validate(typed, pos), QValidator::Invalid);
        EXPECT_TRUE(edit->alignment().testFlag(Qt::AlignRight));
    }
    // Length, duration and arrival cells are computed, so they are read-only; only point names are
    // typed.
    for (int i = 0; i < kLegCount; ++i) {
        EXPECT_TRUE(c.LengthEdits[i]->isReadOnly());
        EXPECT_TRUE(c.DurationEdits[i]->isReadOnly());
        EXPECT_TRUE(c.ArrivalEdits[i]->isReadOnly());
        EXPECT_FALSE(c.PointEdits[i]->isReadOnly());
    }
    EXPECT_TRUE(c.EditTotalLength->isReadOnly());
    EXPECT_TRUE(c.EditTotalHour->isReadOnly());
}

// "1.5" typed into the scale's distance box stays "1.5" (1.5 Km, not 15); a character the
// box refuses is told in a balloon next to it; a digit or the point raises none. The pixel
// box stays whole pixels.
TEST_F(TForm1Test, TheDistanceBoxTakesADecimalPointAndTellsARefusedCharacter) {
    TForm1& form = Start();
    form.show();
    QLineEdit* box = form.Controls().EditShukushaku_M;
    // TypeScale() leaves the pixels at 100. "1.5" Km is then 1500 m / 100 px = 15 m per pixel, the
    // factor checked below.
    TypeScale();  // 1 Km / 100 pixel
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1.5"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    EXPECT_EQ(form.Sheet().ScaleFactor(), 15);  // 1500 m over 100 pixels
    EXPECT_FALSE(QToolTip::isVisible());
    // The refused letter leaves the text as it was and raises the decimal-only balloon.
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(kDecimalOnlyHint));
    QToolTip::hideText();

    QLineEdit* pixels = form.Controls().EditShukuShaku_P;
    pixels->setFocus();
    pixels->selectAll();
    // In the pixel box the point is refused while the digits pass. "0.5" therefore leaves "05",
    // with the digits-only hint shown.
    QTest::keyClicks(pixels, QStringLiteral("0.5"));
    EXPECT_EQ(pixels->text(), QStringLiteral("05"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(kDigitsOnlyHint));
    QToolTip::hideText();
}

// Every transport name shows whole in the 78-pixel lists.
TEST_F(TForm1Test, TransportListsShowEveryNameWhole) {
    TForm1& form = Start();
    for (QComboBox* list : form.Controls().TransportCombos) {
        ASSERT_EQ(list->width(), 78);
        // The option is filled as the style would fill it for this non-editable list. The
        // edit-field rectangle is then the room the current text gets, and every item's pixel
        // width must fit inside it.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        for (int k = 0; k < list->count(); ++k) {
            EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(list->itemText(k)))
                << list->itemText(k).toStdString();
        }
    }
}

// The results file is in code page 932: a point name it cannot hold would be lost.
TEST_F(TForm1Test, PointNameCellsRefuseCharactersTheResultsFileCannotHold) {
    TForm1& form = Start();
    QLineEdit* point = form.Controls().PointEdits[0];
    struct Case {
        QString text;
        QValidator::State state;
    };
    // Kanji, an ASCII comma, a circled digit and Greek are all accepted by code page 932. An
    // accented Latin letter and an emoji are refused.
    const Case cases[] = {
        {QStringLiteral("東京駅"), QValidator::Acceptable},
        {QStringLiteral("A,B ①Ω"), QValidator::Acceptable},
        {QStringLiteral("café"), QValidator::Invalid},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QValidator::Invalid},  // an emoji
    };
    for (Case c : cases) {
        int pos = 0;
        EXPECT_EQ(point->validator()->validate(c.text, pos), c.state) << c.text.toStdString();
    }
    // Typed: the refused character does not reach the cell or the sheet.
    Type(point, QStringLiteral("東京") + QString::fromUtf8("\xF0\x9F\x98\x80") + "é" + "駅");
    EXPECT_EQ(point->text(), QStringLiteral("東京駅"));
    EXPECT_EQ(form.Sheet().Leg(0).point_name, "東京駅");
}

// ---- Settings at start-up -------------------------------------------------------------

TEST_F(TForm1Test, StartsWithTheBuiltInOptionsAndSpeedsWithoutASettingsFile) {
    TForm1& form = Start();
    const SheetOptions defaults{};
    EXPECT_EQ(form.Sheet().Options(), defaults);
    // Built-in speeds, indexed by the numbered keys of the [Speed] section.
    EXPECT_EQ(form.Sheet().Speeds(), (std::array<int, 4>{40, 80, 4, 10}));
    EXPECT_TRUE(form.Controls().MenuChangeCursor->isChecked());
    EXPECT_TRUE(form.Controls().MenuShowShukushaku->isChecked());
    EXPECT_FALSE(form.Controls().MenuYard->isChecked());
    EXPECT_EQ(form.Sheet().CurrentLeg(), kNothingSelected);
    EXPECT_TRUE(form.Sheet().Saved());
    // SetUp removed the data folder; it still being absent shows that ReadSettings() writes
    // nothing.
    EXPECT_FALSE(fs::exists(DataFolderPath())) << "reading must not create the folder";
}

TEST_F(TForm1Test, StoredOptionsAndSpeedsAreShownFromTheFirstMoment) {
    // Sokutei=2 is not 0 or 1, and "yes" is a word. Only speed keys 0 and 3 are given.
    WriteSettingsText(
        "[Minimized]\nSokutei=2\n[ChangeCursor]\nValue=yes\n[Yard]\nValue=1\n"
        "[ShowShukushaku]\nValue=0\n[Speed]\n0=200\n3=12\n");
    TForm1& form = Start();
    const TForm1Controls& c = form.Controls();
    EXPECT_TRUE(c.MenuMinimized->isChecked());     // 2 reads as true
    EXPECT_TRUE(c.MenuChangeCursor->isChecked());  // a word reads as the default
    EXPECT_FALSE(c.MenuShowShukushaku->isChecked());
    EXPECT_TRUE(c.MenuYard->isChecked());
    EXPECT_FALSE(c.MenuGetLengthByClick->isChecked());
    // Keys 1 and 2 were absent, so they keep their defaults, 80 and 4.
    EXPECT_EQ(form.Sheet().Speeds(), (std::array<int, 4>{200, 80, 4, 12}));
    // Yard is on from the file, so every unit label reads ヤード before any menu is touched.
    for (QLabel* unit : c.UnitLabels) EXPECT_EQ(unit->text(), QStringLiteral("ヤード"));
    EXPECT_EQ(c.LblTotalLengthTani->text(), QStringLiteral("ヤード"));
}

// ---- Handlers -------------------------------------------------------------------------

TEST_F(TForm1Test, ClicksOnLengthCellsSelectTheLegAndClicksOnPointCellsSuspendIt) {
    TForm1& form = Start();
    const TForm1Controls& c = form.Controls();
    // Without a scale, a click on a length cell selects nothing.
    QTest::mouseClick(c.LengthEdits[2], Qt::LeftButton);
    EXPECT_EQ(form.Sheet().CurrentLeg(), kNothingSelected) << "no scale yet";
    // The click is answered under the scale box still to fill: the distance, then the pixels.
    const auto balloon_under = [](const QLineEdit* box) {
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(kNoScaleText));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->inherits("QTipLabel")) {
                EXPECT_LT(std::abs(top->x() - box->mapToGlobal(QPoint(0, 0)).x()), 40)
                    << box->objectName().toStdString();
            }
        }
        QToolTip::hideText();
    };
    balloon_under(c.EditShukushaku_M);
    // With only the distance typed, the next click's balloon moves under the pixel box, the one
    // still empty.
    c.EditShukushaku_M->selectAll();
    QTest::keyClicks(c.EditShukushaku_M, QStringLiteral("1"));
    QTest::mouseClick(c.LengthEdits[2], Qt::LeftButton);
    balloon_under(c.EditShukuShaku_P);

    TypeScale();
    // With the scale complete, the same click arms leg 2 and paints it yellow.
    QTest::mouseClick(c.LengthEdits[2], Qt::LeftButton);
    EXPECT_EQ(form.Sheet().CurrentLeg(), 2);
    EXPECT_EQ(Base(c.LengthEdits[2]), kYellow);

    // A click on a point cell suspends measuring. CurrentLeg becomes nothing, while SavedLeg keeps
    // 2 so the row can be armed again.
    QTest::mouseClick(c.PointEdits[0], Qt::LeftButton);
    EXPECT_EQ(form.Sheet().CurrentLeg(), kNothingSelected);
    EXPECT_EQ(form.Sheet().SavedLeg(), 2);
    // The focus left for the point name; the remembered row turns olive (Shift measures
    // nothing now), its text black.
    EXPECT_EQ(Base(c.LengthEdits[2]), QColor(128, 128, 0));
    EXPECT_EQ(c.LengthEdits[2]->palette().color(QPalette::Text), QColor(Qt::black));
    // One click on the remembered length cell re-arms it; the click after it suspends it again
    // before the pixel box is clicked.
    QTest::mouseClick(c.LengthEdits[2], Qt::LeftButton);
    EXPECT_EQ(Base(c.LengthEdits[2]), kYellow) << "armed again";
    QTest::mouseClick(c.PointEdits[0], Qt::LeftButton);

    // Clicking the pixel box arms that box instead. The length cell loses its yellow, so at most
    // one cell is shown armed.
    QTest::mouseClick(c.EditShukuShaku_P, Qt::LeftButton);
    EXPECT_EQ(form.Sheet().CurrentLeg(), kPixelBoxSelected);
    EXPECT_EQ(Base(c.EditShukuShaku_P), kYellow);
    EXPECT_NE(Base(c.LengthEdits[2]), kYellow);
}

TEST_F(TForm1Test, ChoosingStraightDistanceSelectsTheFirstRowWhenAScaleIsSet) {
    TForm1& form = Start();
    TypeScale();
    // With a scale set, choosing straight distance arms row 0 at once.
    QTest::mouseClick(form.Controls().SokuteiModeItems->button(1), Qt::LeftButton);
    EXPECT_EQ(form.Sheet().MeasureMode(), kStraightDistance);
    EXPECT_EQ(form.Sheet().CurrentLeg(), 0);
    EXPECT_EQ(Base(form.Controls().LengthEdits[0]), kYellow);
    QTest::mouseClick(form.Controls().SokuteiModeItems->button(0), Qt::LeftButton);
    EXPECT_EQ(form.Sheet().MeasureMode(), kRoadDistance);
}

// "更新" greyed out says why: the departure boxes take 0-23 and 0-59.
TEST_F(TForm1Test, AGreyedOutUpdateButtonSaysWhatTheDepartureBoxesTake) {
    TForm1& form = Start();
    const TForm1Controls& c = form.Controls();
    // The hour and minute boxes both carry both ranges in their tooltips.
    for (QLineEdit* box : {c.EditStartHour, c.EditStartMinit}) {
        EXPECT_TRUE(box->toolTip().contains(QStringLiteral("0〜23")));
        EXPECT_TRUE(box->toolTip().contains(QStringLiteral("0〜59")));
    }
    EXPECT_TRUE(c.BtnArriveTimeChange->isEnabled());
    c.EditStartHour->selectAll();
    // 25 is outside 0〜23. The button greys out and its tooltip names the range; a valid 23 enables
    // it and clears the tooltip.
    QTest::keyClicks(c.EditStartHour, QStringLiteral("25"));
    EXPECT_FALSE(c.BtnArriveTimeChange->isEnabled());
    EXPECT_TRUE(c.BtnArriveTimeChange->toolTip().contains(QStringLiteral("0〜23")));
    c.EditStartHour->selectAll();
    QTest::keyClicks(c.EditStartHour, QStringLiteral("23"));
    EXPECT_TRUE(c.BtnArriveTimeChange->isEnabled());
    EXPECT_TRUE(c.BtnArriveTimeChange->toolTip().isEmpty());
}

TEST_F(TForm1Test, OptionItemsToggleTheSheetsOptions) {
    TForm1& form = Start();
    // trigger() flips the check mark and runs the handler. Yard also relabels the unit cells.
    form.Controls().MenuYard->trigger();
    form.Controls().MenuMinimized->trigger();
    EXPECT_TRUE(form.Sheet().Options().yard);
    EXPECT_TRUE(form.Sheet().Options().minimized);
    EXPECT_TRUE(form.Controls().MenuYard->isChecked());
    EXPECT_EQ(form.Controls().UnitLabels[0]->text(), QStringLiteral("ヤード"));
    form.Controls().MenuChangeCursor->trigger();
    EXPECT_FALSE(form.Sheet().Options().change_cursor);
    EXPECT_FALSE(form.Controls().MenuChangeCursor->isChecked());
    form.Controls().MenuLoupe->trigger();
    EXPECT_FALSE(form.Sheet().Options().loupe);
    EXPECT_FALSE(form.Controls().MenuLoupe->isChecked());

    // 画面を固定して測定 is no option: it asks for the frozen mode and leaves the sheet.
    int asked = 0;
    // Counts emissions of the frozen-mode request. The leg is compared before and after to show
    // the sheet is left alone.
    QObject::connect(&form, &TForm1::FreezeScreenRequested, [&] { ++asked; });
    const int leg = form.Sheet().CurrentLeg();
    form.Controls().MenuFreezeScreen->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.Sheet().CurrentLeg(), leg);
}

// Every option's check item sits in the 設定 menu, turns over its own option and no other,
// and shows its mark.
TEST_F(TForm1Test, EachOptionsCheckItemTogglesOnlyItsOwnOption) {
    TForm1& form = Start();
    QMenu* settings = Child<QMenu>("MenuSettei");
    ASSERT_NE(settings, nullptr);
    // Each entry pairs a menu item's name with a SheetOptions member pointer. The expected options
    // are the current ones with only that field flipped, so comparing the whole struct proves that
    // no other option moved. Flips accumulate across iterations because each starts from the state
    // the previous one left.
    for (const OptionItem& item : kOptionItems) {
        SCOPED_TRACE(std::string(item.menu_item));
        auto* action = Child<QAction>(std::string(item.menu_item).c_str());
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(settings->actions().contains(action));
        EXPECT_TRUE(action->isCheckable());
        SheetOptions expected = form.Sheet().Options();
        expected.*item.field = !(expected.*item.field);
        action->trigger();
        EXPECT_EQ(form.Sheet().Options(), expected);
        EXPECT_EQ(action->isChecked(), expected.*item.field);
    }
}

// name becomes the instance suffix; accept picks OK or Cancel. point, transport and duration are
// what row 1 must show afterwards.
struct RestChoiceCase {
    const char* name;
    bool accept;
    const char* point;
    int transport;
    const char* duration;
};
class TForm1RestChoiceTest : public TForm1Test,
                             public ::testing::WithParamInterface<RestChoiceCase> {};

TEST_P(TForm1RestChoiceTest, OpensTheRestDialogModallyAndItsAnswerReachesTheRow) {
    const RestChoiceCase& c = GetParam();
    TForm1& form = Start(true);
    // Row 1 is set to walking first, so walking is the kind its list remembers when it gets the
    // focus.
    ChooseTransport(1, kWalking);
    bool was_modal_rest_dialog = false;
    bool main_minimised = false;
    // Runs while the dialog is the modal window. It records whether that window is the dialog in
    // rest mode and whether the main window was minimised meanwhile, then answers.
    ModalScript script({[&](QWidget* window) {
        was_modal_rest_dialog = window == Form4 && Form4->RestMode();
        main_minimised = form.isMinimized();
        if (c.accept) {
            // The slider at 30 is what the accepted case expects to read as "30分".
            Form4->TrackBar1->setValue(30);
            Form4->BtnOK->click();
        } else {
            Form4->BtnCancel->click();
        }
    }});
    // The dialog is run with exec(), so ChooseTransport returns only once it has closed. Done()
    // can therefore be checked right after.
    ChooseTransport(1, kRestStop);
    EXPECT_EQ(script.Done(), 1u) << "the rest dialog did not open";
    EXPECT_TRUE(was_modal_rest_dialog);
    EXPECT_TRUE(main_minimised);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(form.Controls().PointEdits[1]->text(), QString::fromUtf8(c.point));
    EXPECT_EQ(form.Controls().TransportCombos[1]->currentIndex(), c.transport);
    EXPECT_EQ(form.Sheet().Transport(1), c.transport);
    EXPECT_EQ(form.Controls().DurationEdits[1]->text(), QString::fromUtf8(c.duration));
}

// The row was 徒歩 when its list got the focus; a cancel puts that back.
INSTANTIATE_TEST_SUITE_P(
    ChoosingRest, TForm1RestChoiceTest,
    ::testing::Values(RestChoiceCase{"Accepted", true, "休憩", kRestStop, "30分"},
                      RestChoiceCase{"Cancelled", false, "", kWalking, "0時間0分"}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(TForm1Test, RestDialogRefusesLessThanOneMinute) {
    Start(true);
    SeenMessage seen;
    bool still_open = false;
    // First step: OK with the slider untouched, which the dialog refuses. Its message box is the
    // second modal window.
    ModalScript script({[](QWidget*) { Form4->BtnOK->click(); },
                        [&](QWidget* box) {
                            Answer(QMessageBox::Ok, &seen)(box);
                            // The dialog stays open after the refusal; leave it with Cancel.
                            QMetaObject::invokeMethod(
                                Form4,
                                [&] {
                                    still_open = Form4->isVisible();
                                    Form4->BtnCancel->click();
                                },
                                Qt::QueuedConnection);
                        }});
    ChooseTransport(0, kRestStop);
    EXPECT_EQ(script.Done(), 2u);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(seen.text, QStringLiteral("休憩時間を1分以上5時間以下に設定してください。"));
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    // Row 0 was never changed, so Cancel restores the first kind.
    EXPECT_EQ(Form1->Sheet().Transport(0), kCarOrdinaryRoad);
}

// ---- Close query ----------------------------------------------------------------------

TEST_F(TForm1Test, CancellingTheCloseQuestionKeepsTheWindowAndStillWritesTheSettings) {
    TForm1& form = Start();
    // Changing an option gives the settings file something to prove it was written.
    form.Controls().MenuYard->trigger();
    form.Sheet().SetLengthText(0, "5");  // an unsaved change
    ASSERT_FALSE(form.Sheet().Saved());
    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Cancel, &seen)});
    // close() answers false because Cancel was chosen. The window stays open, yet the settings are
    // written, as checked below.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    EXPECT_EQ(seen.text, QStringLiteral("測定結果を保存しますか？"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const IniFile settings(DataFolderPath() + "/Settei.ini");
    EXPECT_TRUE(settings.ValueExists("Yard", "Value"));
    EXPECT_TRUE(settings.ReadBool("Yard", "Value", false));
}

// ファイル → 終了, last in the menu, closes as the close box does: unsaved results are
// asked about first, and Cancel keeps the window.
TEST_F(TForm1Test, FileExitClosesAsTheCloseBoxDoes) {
    TForm1& form = Start();
    QMenu* file = form.findChild<QMenu*>(QStringLiteral("MenuFile"));
    ASSERT_NE(file, nullptr);
    // 終了 must be the last item of the ファイル menu.
    EXPECT_EQ(file->actions().back(), form.Controls().MenuExit);
    form.Sheet().SetLengthText(0, "5");  // an unsaved change
    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Cancel, &seen)});
    form.Controls().MenuExit->trigger();
    // Waiting lets the question appear either during or after trigger() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1u; }, 3000));
    EXPECT_EQ(seen.text, QStringLiteral("測定結果を保存しますか？"));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TForm1Test, ClosingASavedSheetAsksNothingAndStoresTheDialogsMapChoice) {
    TForm1& form = Start(true);
    // The dialog's map choice is stored in the [MapURL] section on close.
    Form4->SetMapIndex(kMapYahoo);
    // An empty script makes any modal window a failure. It proves a saved sheet is closed without
    // a question.
    ModalScript script({});
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    const IniFile settings(DataFolderPath() + "/Settei.ini");
    // -9 cannot be a stored index, so a missing key fails the check.
    EXPECT_EQ(settings.ReadInteger("MapURL", "Index", -9), kMapYahoo);
    EXPECT_EQ(settings.ReadString("MapURL", "Value", ""), kYahooMapURL);
    EXPECT_EQ(settings.ReadInteger("Speed", "2", -9), 4);
}

// Answering Yes and then not getting the file written must not lose the sheet.
class TForm1CloseYesTest : public TForm1Test, public ::testing::WithParamInterface<bool> {};

TEST_P(TForm1CloseYesTest, ACancelledOrFailedSaveKeepsTheWindowOpen) {
    const bool cancel_dialog = GetParam();
    TForm1& form = Start();
    form.Sheet().SetLengthText(0, "5");
    // After Yes, the save dialog is either cancelled or given a path in folders that do not exist.
    // In the second case writing fails, and the failure box is answered too.
    std::vector<ModalScript::Step> steps = {Answer(QMessageBox::Yes)};
    if (cancel_dialog) {
        steps.push_back(ChooseFile(QString()));
    } else {
        steps.push_back(ChooseFile(Path(QStringLiteral("missing/folder/route.txt"))));
        steps.push_back(Answer(QMessageBox::Ok));
    }
    ModalScript script(steps);
    EXPECT_FALSE(form.close());
    // Every step must have run, so the path under test was really the one taken.
    EXPECT_EQ(script.Done(), steps.size());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Sheet().Saved());
}

INSTANTIATE_TEST_SUITE_P(SaveDialog, TForm1CloseYesTest, ::testing::Bool(),
                         [](const auto& test_info) {
                             return std::string(test_info.param ? "Cancelled" : "Failed");
                         });

// ---- Save and load --------------------------------------------------------------------

TEST_F(TForm1Test, SaveWritesTheFileRemembersItsNameAndAsksBeforeReplacing) {
    TForm1& form = Start();
    form.Sheet().SetPointName(0, "自宅");
    form.Sheet().SetLengthText(0, "5");
    QString title;
    QFileDialog* dialog = nullptr;
    {
        // The block ends this script, stopping its timer, before the next one is made. Two live
        // scripts would both answer the same window.
        ModalScript script({ChooseFile(Path(QStringLiteral("route")), &title, &dialog)});
        EXPECT_TRUE(form.MenuSaveClick());
    }
    EXPECT_EQ(title, QStringLiteral("名前を付けて保存 - Torvenik"));
    // "route" was typed, and the dialog adds the .txt suffix.
    const QString saved = Path(QStringLiteral("route.txt"));  // the default suffix
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(form.Sheet().Saved());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("8F6F94AD8E9E8D8F2C"))) << "CP932 header";
    // The point name must appear in its code page 932 bytes.
    EXPECT_TRUE(bytes.contains(QByteArray::fromStdString(*Utf8ToCp932("自宅"))));

    // Second save: the dialog offers the last name; replacing asks first; the file is
    // replaced whole, with no leftovers beside it.
    form.Sheet().SetPointName(0, "駅");
    QStringList offered;
    SeenMessage replace;
    // The second dialog is read before being accepted, to see which file it preselects.
    ModalScript script({[&](QWidget* window) {
                            auto* again = qobject_cast<QFileDialog*>(window);
                            ASSERT_NE(again, nullptr);
                            offered = again->selectedFiles();
                            QMetaObject::invokeMethod(again, "accept");
                        },
                        Answer(QMessageBox::Yes, &replace)});
    EXPECT_TRUE(form.MenuSaveClick());
    EXPECT_EQ(offered, QStringList{saved});
    EXPECT_FALSE(replace.text.isEmpty()) << "no overwrite prompt";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(QByteArray::fromStdString(*Utf8ToCp932("駅"))));
    // Hidden files are listed too, so a temporary file left beside the result by the write would
    // show up.
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"route.txt"});
}

TEST_F(TForm1Test, FileDialogsOpenInTheDocumentsFolderThenWhereTheLastFileWas) {
    const QString documents = QDir(QString::fromStdString(DocumentsFolder())).absolutePath();
    // HOME is a private folder made for the run. The documents folder is created so the dialog can
    // open there.
    ASSERT_TRUE(QDir().mkpath(documents));
    TForm1& form = Start();
    form.Sheet().SetLengthText(0, "5");
    QString first_folder;
    {
        ModalScript script({[&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            first_folder = dialog->directory().absolutePath();
            ChooseFile(Path(QStringLiteral("route.txt")))(window);
        }});
        EXPECT_TRUE(form.MenuSaveClick());
    }
    EXPECT_EQ(first_folder.toStdString(), documents.toStdString());
    // The saved file's folder must differ from the documents folder, or the load check would prove
    // nothing.
    ASSERT_NE(documents, QDir(files_.path()).absolutePath());

    // The load dialog follows the file just saved, in another folder than the documents.
    QString load_folder;
    ModalScript script({[&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        load_folder = dialog->directory().absolutePath();
        // Only the folder matters here, so the load dialog is cancelled.
        ChooseFile(QString())(window);
    }});
    form.MenuLoadClick();
    EXPECT_EQ(load_folder.toStdString(), QDir(files_.path()).absolutePath().toStdString());
}

// The toolkit's texts read Japanese whatever the locale of the test run.
TEST(JapaneseTranslations, FileDialogsAndMessageBoxButtonsReadJapanese) {
    // Installed on the running application. It is removed and deleted once the texts are read, so
    // other tests see the toolkit's own texts.
    QTranslator* translator = InstallJapaneseTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n missing";
    QMessageBox box(QMessageBox::Question, "Torvenik", "測定結果を保存しますか？",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList buttons;
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        buttons << box.button(b)->text();
    QFileDialog dialog;
    // The widget-based dialog is forced, since the labels looked up below exist only in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* look_in = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    // The type column's word for a folder (Qt 6 asks for it under another name than the
    // translations hold it).
    const QString folder_type = QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));
    QApplication::removeTranslator(translator);
    delete translator;
    // startsWith() lets anything follow the word on the button.
    EXPECT_TRUE(buttons[0].startsWith(QStringLiteral("はい"))) << buttons[0].toStdString();
    EXPECT_TRUE(buttons[1].startsWith(QStringLiteral("いいえ"))) << buttons[1].toStdString();
    EXPECT_TRUE(buttons[2].startsWith(QStringLiteral("キャンセル"))) << buttons[2].toStdString();
    ASSERT_NE(look_in, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(look_in->text().contains(QStringLiteral("Look in")))
        << look_in->text().toStdString();
    EXPECT_FALSE(name->text().contains(QStringLiteral("File name"))) << name->text().toStdString();
    EXPECT_EQ(folder_type, QStringLiteral("フォルダ"));
}

TEST_F(TForm1Test, AFailedSaveIsReportedAndTheSheetStaysUnsaved) {
    TForm1& form = Start();
    form.Sheet().SetLengthText(0, "5");
    SeenMessage seen;
    ModalScript script(
        {ChooseFile(Path(QStringLiteral("missing/route.txt"))), Answer(QMessageBox::Ok, &seen)});
    // MenuSaveClick() answers false when the write fails, after the message has been shown.
    EXPECT_FALSE(form.MenuSaveClick());
    EXPECT_EQ(seen.text, QStringLiteral("測定結果の保存に失敗しました。"));
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(form.Sheet().Saved());
}

TEST_F(TForm1Test, LoadAsksAboutUnsavedResultsThenShowsTheFileInTheCells) {
    const QString path = Path(QStringLiteral("trip.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A header line, one leg and a total, in code page 932 with CRLF line ends. The file's
        // duration of 9分 is not what the cells will show.
        file.write(QByteArray::fromStdString(*Utf8ToCp932(
            "出発時刻,09:05\r\n1,自宅,車(一般道),20.00Km,9分,09:14\r\n合計,20.00Km,9分\r\n")));
    }
    TForm1& form = Start();
    form.Sheet().SetLengthText(3, "5");
    SeenMessage question;
    QString title;
    // No discards the unsaved change in row 3; the file is then chosen.
    ModalScript script({Answer(QMessageBox::No, &question), ChooseFile(path, &title)});
    form.MenuLoadClick();
    EXPECT_EQ(question.text, QStringLiteral("測定結果を保存しますか？"));
    // Before loading, the question offers only Yes and No, while on close it also offers Cancel.
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(title, QStringLiteral("読み込み - Torvenik"));
    const TForm1Controls& c = form.Controls();
    EXPECT_EQ(c.EditStartHour->text(), QStringLiteral("09"));
    EXPECT_EQ(c.PointEdits[0]->text(), QStringLiteral("自宅"));
    EXPECT_EQ(c.LengthEdits[0]->text(), QStringLiteral("20.00"));
    EXPECT_EQ(c.UnitLabels[0]->text(), QStringLiteral("Km"));
    // Durations are recomputed from the speeds rather than read: 20 km at 40 km/h is 30 minutes.
    // Departing 09:05 then gives an arrival of 09:35.
    EXPECT_EQ(c.DurationEdits[0]->text(), QStringLiteral("30分"));  // 20 km at 40 km/h
    EXPECT_EQ(c.ArrivalEdits[0]->text(), QStringLiteral("09:35"));
    // Row 3's unsaved 5 is replaced by 0 from the loaded sheet.
    EXPECT_EQ(c.LengthEdits[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(c.EditTotalLength->text(), QStringLiteral("20.00"));
    EXPECT_TRUE(form.Sheet().Saved());  // the No answer
}

TEST_F(TForm1Test, AFailedLoadIsReportedAndLeavesTheSheet) {
    const QString path = Path(QStringLiteral("other.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a results file\r\nat all\r\n");
    }
    TForm1& form = Start();
    form.Sheet().SetPointName(2, "駅");
    // A file that does not parse reports the line and the reason; a path that does not exist
    // reports that it cannot be opened.
    const struct {
        QString chosen;
        QString reason;
    } cases[] = {{path, QStringLiteral("1行目: 項目が足りません。")},
                 {Path(QStringLiteral("absent.txt")), QStringLiteral("ファイルを開けません。")}};
    for (const auto& c : cases) {
        SeenMessage seen;
        ModalScript script({ChooseFile(c.chosen), Answer(QMessageBox::Ok, &seen)});
        form.MenuLoadClick();
        // The message, then on its own line what went wrong where.
        EXPECT_EQ(seen.text, QStringLiteral("測定結果の読み込みに失敗しました。\n") + c.reason);
        // A failed load leaves the cells as they were and does not stay in the loading state.
        EXPECT_EQ(form.Controls().PointEdits[2]->text(), QStringLiteral("駅"));
        EXPECT_FALSE(form.Sheet().Loading());
    }
}

// ---- Program-wide pieces the windows rely on --------------------------------------------

TEST(StartNotice, ASecondCopyShowsTheAlreadyRunningNotice) {
    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Ok, &seen)});
    // The notice is shown modally; the script answers it and records what it showed.
    ShowAlreadyRunning();
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    EXPECT_EQ(seen.text, QStringLiteral("「Torvenik」は既に起動しています。\n"
                                        "タスクバーを確認してください。"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

// An error escaping a handler ends that handler only; the program goes on.
TEST(IgnoreExceptionTest, AnErrorEndsOnlyTheHandlerThatRaisedIt) {
    // Throws on every User event after counting it, so each send ends in an exception escaping the
    // handler.
    struct Throwing : QObject {
        int seen = 0;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) return QObject::event(e);
            ++seen;
            throw std::runtime_error("handler failed");
        }
    } object;
    QEvent user(QEvent::User);
    // The application object catches the exception, so sendEvent() answers false instead of ending
    // the program. The second send shows that event delivery still works.
    EXPECT_FALSE(QApplication::sendEvent(&object, &user));  // swallowed by the application
    EXPECT_FALSE(QApplication::sendEvent(&object, &user));
    EXPECT_EQ(object.seen, 2);

    int steps = 0;
    // IgnoreException runs the callable and swallows what it throws. The step taken before the
    // throw is kept.
    IgnoreException([&] {
        ++steps;
        throw std::out_of_range("row 7");
    });
    EXPECT_EQ(steps, 1);  // what ran before the error stays
}

}  // namespace
}  // namespace torvenik
