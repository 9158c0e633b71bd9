// The dialog TForm4 on the offscreen platform: its controls, the two modes with their OK
// and cancel paths, the slider and box handlers as the user drives them, and the map
// choice with browse and drops.
#include "windows/dialog/tform4.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/program_windows.h"
#include "dialog/start_map.h"
#include "modal_script.h"
#include "platform/files/user_folders.h"
#include "windows/main_window/tform1.h"
#include "windows/widget_style.h"

namespace torvenik {
namespace {

using testing::Answer;
using testing::ChooseFile;
using testing::ModalScript;
using testing::SeenMessage;
namespace fs = std::filesystem;

// The windows under test, wired as main() wires them.
TForm1* Form1 = nullptr;
// Captureless lambdas handed to ModalScript in the rest-mode test reach the windows only through
// these globals, so TearDown clears them together with the fixture's own pointers.
TForm4* Form4 = nullptr;

// Each test starts without a data folder and builds both windows through Start(); tests that need
// stored settings write Settei.ini before calling Start().
class TForm4Test : public ::testing::Test {
  protected:
    // Removing the data folder means ReadSettings in Start() sees the defaults unless the test has
    // written a settings file since.
    void SetUp() override { fs::remove_all(DataFolderPath()); }
    // The dialog goes before the main window, and each pointer is nulled before its window is
    // freed so nothing is left pointing at a dead window. Calling this twice is harmless because
    // resetting an empty unique_ptr does nothing, which the stored-choice test relies on.
    void TearDown() override {
        windows_.dialog = Form4 = nullptr;
        form4_.reset();
        windows_.main = Form1 = nullptr;
        form1_.reset();
    }
    // Settings are read first so both windows are built from them; TForm4 is built after Form1 is
    // registered in windows_ and shares its sheet. Calling Start() again after TearDown() rebuilds
    // both windows from the current file.
    TForm4& Start() {
        windows_.ReadSettings();
        form1_ = std::make_unique<TForm1>(windows_.sheet, &windows_);
        windows_.main = Form1 = form1_.get();
        form4_ = std::make_unique<TForm4>(windows_.dataFolder, &windows_.sheet, &windows_);
        windows_.dialog = Form4 = form4_.get();
        return *form4_;
    }
    // The stream truncates, so each call replaces the whole file; it takes effect only at the next
    // Start().
    static void WriteSettingsText(const std::string& text) {
        fs::create_directories(DataFolderPath());
        std::ofstream(DataFolderPath() + "/Settei.ini") << text;
    }
    // Makes a window the active one at once. Qt 6.5 deprecates this call for
    // QWidget::activateWindow(), which asks the platform and takes effect later.
    static void MakeActive(QWidget* window) {
        // The push and pop keep the deprecation warning silenced for this one call only.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
    // The speeds dialog as the menu opens it, active so its controls take the focus.
    TForm4& OpenSpeeds() {
        // The menu handler opens the dialog in speeds mode: non-modal, on top, with Form1
        // minimized, as the speeds test checks.
        Form1->MenuSetSpeedClick();
        MakeActive(Form4);
        return *Form4;
    }
    static void Focus(QWidget* widget) {
        // A message box that closed leaves no active window on the offscreen platform.
        MakeActive(widget->window());
        // hasFocus() holds only inside the active window, hence MakeActive first. The ASSERT ends
        // only this helper, not the calling test.
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(widget->hasFocus()) << widget->objectName().toStdString();
    }
    // The user replaces a box's text by typing.
    static void Retype(QLineEdit* box, const QString& text) {
        Focus(box);
        box->selectAll();
        // Selecting all and pressing Delete empties the box in one key event; keyClicks then types
        // character by character, so the handlers see every intermediate text, for example "1",
        // "10", then "100".
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // A 12 km leg on row 0 by car on ordinary roads: 18 minutes at 40 km/h.
    void MeasureTwelveKilometres() {
        // The length is in metres: 12 km at the default 40 km/h is 0.3 h, which is 18 minutes; at
        // 60 km/h the same leg reads 12 minutes.
        form1_->Sheet().StoreLegLength(0, 12'000);
        ASSERT_EQ(form1_->Controls().DurationEdits[0]->text(), QStringLiteral("18分"));
    }

    // Serves only as a source of paths; the files named under it are never created.
    QTemporaryDir files_;
    ProgramWindows windows_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm4> form4_;
};

template <class T>
T* Named(const QWidget* parent, const char* name) {
    // findChild searches recursively by object name. On a miss the EXPECT records a failure but
    // still returns null, so callers ASSERT before using the result.
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(TForm4Test, ControlsStandWhereTheDesignPutsThemWithTheirRangesAndTabOrder) {
    TForm4& d = Start();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("平均速度と起動時に表示する地図の設定－Torvenik"));
    EXPECT_EQ(d.size(), QSize(642, 283));
    struct Bar {
        const char* name;
        QRect at;
        int min, max, value;
    };
    // Each entry gives the geometry, then minimum, maximum and starting value, for the rest bar
    // and the four speed bars in the order road, highway, walk, bicycle.
    for (const Bar& b : {Bar{"TrackBar1", {16, 32, 153, 25}, 0, 300, 0},
                         Bar{"TrackBarRoadSpeed", {16, 94, 209, 25}, 5, 80, 40},
                         Bar{"TrackBarHighwaySpeed", {16, 144, 209, 25}, 40, 200, 80},
                         Bar{"TrackBarWalkSpeed", {16, 198, 209, 25}, 1, 20, 4},
                         Bar{"TrackBarBycSpeed", {16, 248, 209, 25}, 4, 40, 10}}) {
        auto* bar = Named<QSlider>(&d, b.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->geometry(), b.at) << b.name;
        EXPECT_EQ(std::make_tuple(bar->minimum(), bar->maximum(), bar->value()),
                  std::make_tuple(b.min, b.max, b.value))
            << b.name;
        EXPECT_EQ(bar->tickPosition(), QSlider::NoTicks);
    }
    struct Box {
        const char* name;
        QRect at;
        const char* text;
    };
    // The two rest boxes, hours then minutes, followed by the four speed boxes in the same
    // transport order as the bars.
    for (const Box& b : {Box{"EditKyukeiHour", {183, 32, 25, 21}, "0"},
                         Box{"EditKyukeiMinit", {248, 32, 25, 21}, "0"},
                         Box{"LabeledEditRoadSpeed", {239, 94, 34, 21}, "40"},
                         Box{"LabeledEditHighwaySpeed", {239, 148, 34, 21}, "80"},
                         Box{"LabeledEditWalkSpeed", {239, 202, 34, 21}, "4"},
                         Box{"LabeledEditBycSpeed", {239, 252, 34, 21}, "10"}}) {
        auto* box = Named<QLineEdit>(&d, b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), b.at) << b.name;
        EXPECT_EQ(box->text(), QString::fromLatin1(b.text));
        EXPECT_NE(box->validator(), nullptr) << b.name << " takes more than digits";
        EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    }
    EXPECT_EQ(d.BtnOK->geometry(), QRect(432, 233, 89, 40));
    EXPECT_EQ(d.BtnCancel->geometry(), QRect(544, 234, 89, 40));
    EXPECT_EQ(d.BtnCancel->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(d.RadioGroupMap->geometry(), QRect(400, 8, 177, 91));
    EXPECT_EQ(d.LEMapURL->geometry(), QRect(409, 128, 225, 21));
    EXPECT_TRUE(d.LEMapURL->isReadOnly());
    EXPECT_EQ(d.BtnSansho->geometry(), QRect(569, 155, 65, 25));
    EXPECT_EQ(d.BtnSansho->toolTip(),
              QStringLiteral("ここをクリックすればファイルを指定できます。"));

    QStringList labels;
    // Collecting every label's text makes the check independent of label order and object names.
    for (const QLabel* label : d.findChildren<QLabel*>()) labels << label->text();
    for (const char* text :
         {"休憩時間", "(5時間以下)", "時間", "分", "車(一般道)の平均速度", "車(高速道)の平均速度",
          "徒歩の平均速度", "自転車の平均速度", "(5～80)", "(40～200)", "(1～20)", "(4～40)",
          "Km/時", "URLまたはファイル名"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    }

    // Tab order: TrackBar1, OK, Cancel, the rest boxes, the speed bars, the speed boxes,
    // then the map controls.
    QStringList order;
    QWidget* w = d.TrackBar1;
    // The chain is walked from TrackBar1 for 18 focusable widgets; the inner loop skips labels,
    // group boxes and other widgets that take no focus.
    for (int i = 0; i < 18; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order.join(' ').toStdString(),
              "TrackBar1 BtnOK BtnCancel EditKyukeiHour EditKyukeiMinit TrackBarRoadSpeed "
              "TrackBarHighwaySpeed TrackBarWalkSpeed TrackBarBycSpeed LabeledEditRoadSpeed "
              "LabeledEditHighwaySpeed LabeledEditWalkSpeed LabeledEditBycSpeed "
              "RadioGroupMapItem0 RadioGroupMapItem1 RadioGroupMapItem2 LEMapURL BtnSansho");
}

TEST_F(TForm4Test, SpeedsModeOkTakesTheBarsAndRetimesTheSheet) {
    Start();
    MeasureTwelveKilometres();
    TForm4& d = OpenSpeeds();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_FALSE(d.RestMode());
    // In speeds mode the rest controls are disabled; they are enabled again once the dialog
    // closes, as the last check of this test shows.
    EXPECT_FALSE(d.EditKyukeiHour->isEnabled());
    EXPECT_FALSE(d.EditKyukeiMinit->isEnabled());
    EXPECT_TRUE(d.SpeedEdits[0]->isEnabled());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Form1->isMinimized());
    EXPECT_EQ(Form1->Sheet().CurrentLeg(), kNothingSelected);  // the selection is suspended

    // A value out of range leaves the bar (pasted at once); typing 60 moves it; OK takes
    // the bar.
    Focus(d.SpeedEdits[0]);
    // setText delivers "100" in one step. That is above the road bar's maximum of 80, so the bar
    // keeps 40 and no message is raised while the box still has focus.
    d.SpeedEdits[0]->setText(QStringLiteral("100"));
    EXPECT_EQ(d.SpeedTrackBars[0]->value(), 40);
    // Typed, "6" and then "60" are both within 5 to 80, so the bar follows to 60.
    Retype(d.SpeedEdits[0], QStringLiteral("60"));
    EXPECT_EQ(d.SpeedTrackBars[0]->value(), 60);
    // Moving a bar writes its box.
    Focus(d.SpeedTrackBars[2]);
    // One step right on the walking bar moves it from 4 to 5, and its box follows.
    QTest::keyClick(d.SpeedTrackBars[2], Qt::Key_Right);
    EXPECT_EQ(d.SpeedEdits[2]->text(), QStringLiteral("5"));
    // No message box is scripted for OK in this path.
    ModalScript none({});
    d.BtnOK->click();
    EXPECT_FALSE(d.isVisible());
    // The four speeds in road, highway, walk, bicycle order: the road bar's 60, the untouched 80
    // and 10, and the walking 5.
    EXPECT_EQ(Form1->Sheet().Speeds(), (std::array<int, 4>{60, 80, 5, 10}));
    // OK retimes the sheet: 12 km at 60 km/h is 12 minutes.
    EXPECT_EQ(Form1->Controls().DurationEdits[0]->text(), QStringLiteral("12分"));
    EXPECT_FALSE(Form1->isMinimized());
    EXPECT_TRUE(d.TrackBar1->isEnabled() && d.EditKyukeiHour->isEnabled());
}

// A start-up map that cannot be opened: the message names it and says where the map opened
// at start is turned off.
TEST_F(TForm4Test, AMapThatCannotBeOpenedIsNamedWithWhereToTurnItOff) {
    TForm4& d = Start();
    // The temporary directory never holds this file, so opening it must fail.
    const QString missing = files_.filePath(QStringLiteral("なくなった地図.png"));
    d.SetMapIndex(2);
    d.LEMapURL->setText(missing);
    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Ok, &seen)});
    d.OpenStartupMap();
    // Exactly one message box was raised and answered.
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("地図の表示に失敗しました。")))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(missing)) << seen.text.toStdString();
    EXPECT_TRUE(
        seen.text.contains(QStringLiteral("「設定」→「平均速度と起動時に表示する地図の設定」")))
        << seen.text.toStdString();
}

TEST_F(TForm4Test, LeavingASpeedBoxOutOfRangeNamesTheTransportAndKeepsTheFocus) {
    Start();
    TForm4& d = OpenSpeeds();
    // The box keeps "100" while focused; the message waits until focus leaves it.
    Retype(d.SpeedEdits[0], QStringLiteral("100"));
    SeenMessage seen;
    {
        ModalScript script({Answer(QMessageBox::Ok, &seen)});
        // Moving the focus to the highway box is what triggers the range check on the road box.
        d.SpeedEdits[1]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(seen.text, QStringLiteral("車(一般道)の速度を設定できる範囲内で設定してください。"));
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    EXPECT_EQ(d.focusWidget(), d.SpeedEdits[0]);
    // Typed key by key, "100" passed through "10", which the bar took; OK takes the bar,
    // never the box's 100 (leaving the box for OK shows the message once more).
    EXPECT_EQ(d.SpeedTrackBars[0]->value(), 10);
    ModalScript again({Answer(QMessageBox::Ok)});
    MakeActive(&d);
    // The focus move is refused and stays in the out-of-range box; the click still carries on and
    // takes the bar's 10.
    d.BtnOK->setFocus(Qt::MouseFocusReason);  // as pressing it does
    EXPECT_EQ(d.focusWidget(), d.SpeedEdits[0]);
    d.BtnOK->click();
    EXPECT_EQ(again.Done(), 1u);
    EXPECT_EQ(Form1->Sheet().Speeds()[0], 10);
}

TEST_F(TForm4Test, CancelOrCloseBoxKeepsTheSpeedsAndTheNextShowReloadsThem) {
    // 200 is within the highway range but beyond the road bar's maximum of 80.
    WriteSettingsText("[Speed]\n0=200\n");
    Start();
    for (const bool by_close_box : {false, true}) {
        TForm4& d = OpenSpeeds();
        // A stored 200: the bar at its 80, the box as stored.
        EXPECT_EQ(d.SpeedTrackBars[0]->value(), 80);
        EXPECT_EQ(d.SpeedEdits[0]->text(), QStringLiteral("200"));
        // The highway bar moves to 120; both ways of closing must discard it.
        d.SpeedTrackBars[1]->setValue(120);
        if (by_close_box) {
            d.close();
        } else {
            d.BtnCancel->click();
        }
        EXPECT_FALSE(d.isVisible());
        // The stored 200 survives because neither Cancel nor the close box takes the bars.
        EXPECT_EQ(Form1->Sheet().Speeds(), (std::array<int, 4>{200, 80, 4, 10}));
        EXPECT_FALSE(Form1->isMinimized());
        EXPECT_TRUE(d.TrackBar1->isEnabled());
    }
    // The next show reloads from the sheet, so the discarded 120 is gone and the bar is back at
    // 80.
    EXPECT_EQ(OpenSpeeds().SpeedTrackBars[1]->value(), 80);
}

TEST_F(TForm4Test, RestBoxesAndBarFollowEachOtherWithTheirMessages) {
    Start();
    TForm4& d = *Form4;
    // Shown directly, not through the menu, so the rest controls are enabled.
    d.show();
    MakeActive(&d);
    // The bar moved by the user writes hours and minutes.
    Focus(d.TrackBar1);
    // 95 minutes splits into 1 hour and 35 minutes.
    d.TrackBar1->setValue(95);
    EXPECT_EQ(d.EditKyukeiHour->text(), QStringLiteral("1"));
    EXPECT_EQ(d.EditKyukeiMinit->text(), QStringLiteral("35"));

    // Hours 6: the message while typing, the bar stays; leaving puts it at 300.
    SeenMessage hours;
    {
        ModalScript script({Answer(QMessageBox::Ok, &hours)});
        // The hour limit is checked on each keystroke, so "6" raises the message at once while the
        // bar keeps 95.
        Retype(d.EditKyukeiHour, QStringLiteral("6"));
    }
    EXPECT_EQ(hours.text, QStringLiteral("5時間以下に設定してください。"));
    EXPECT_EQ(d.TrackBar1->value(), 95);
    Focus(d.EditKyukeiMinit);
    // Leaving the hour box clamps the rest time to the bar's maximum: 5 hours, 300 minutes.
    EXPECT_EQ(d.TrackBar1->value(), 300);

    // Minutes 75: the message; leaving gives 1 x 60 + 75.
    SeenMessage minutes;
    {
        ModalScript script({Answer(QMessageBox::Ok, &minutes)});
        Retype(d.EditKyukeiHour, QStringLiteral("1"));
        // "7" passes the minute check; "75" raises the message.
        Retype(d.EditKyukeiMinit, QStringLiteral("75"));
    }
    EXPECT_EQ(minutes.text, QStringLiteral("分の値を正しく設定してください。"));
    Focus(d.BtnOK);
    // Leaving the minute box gives 1 × 60 + 75 = 135.
    EXPECT_EQ(d.TrackBar1->value(), 135);

    // Emptied boxes become "0" when left.
    ModalScript none({});
    Focus(d.EditKyukeiHour);
    d.EditKyukeiHour->clear();
    Focus(d.EditKyukeiMinit);
    // The emptied hour box becomes "0" when left, so the bar reads 0 × 60 + 75 = 75.
    EXPECT_EQ(d.EditKyukeiHour->text(), QStringLiteral("0"));
    EXPECT_EQ(d.TrackBar1->value(), 75);
    d.BtnCancel->click();
}

TEST_F(TForm4Test, RestModeCloseBoxPutsThePreviousTransportBackAndKeepsTheRestTime) {
    Start();
    RouteSheet& sheet = Form1->Sheet();
    sheet.SetTransport(2, kWalking);
    // The combo-enter handler is called before each choice, as entering the combo would; the
    // previous transport checked after the close is walking.
    sheet.ComboBoxShudanEnter(2);
    auto choose_rest = [] {
        Form1->Controls().TransportCombos[2]->setCurrentIndex(kRestStop);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand to mimic a
        // user's pick.
        emit Form1->Controls().TransportCombos[2]->activated(kRestStop);
    };
    {
        // The script receives the modal window: rest mode with the speed controls disabled; the
        // user sets 45 minutes and uses the close box rather than OK.
        ModalScript script({[](QWidget* window) {
            EXPECT_EQ(window, Form4);
            EXPECT_TRUE(Form4->RestMode());
            EXPECT_FALSE(Form4->SpeedTrackBars[3]->isEnabled());
            EXPECT_FALSE(Form4->SpeedEdits[0]->isEnabled());
            Form4->TrackBar1->setValue(45);
            Form4->close();
        }});
        choose_rest();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(sheet.Transport(2), kWalking);
    EXPECT_EQ(Form1->Controls().TransportCombos[2]->currentIndex(), kWalking);
    EXPECT_FALSE(Form1->isMinimized());
    // A close-box exit counts as not accepted, and the speed controls are re-enabled afterwards.
    EXPECT_FALSE(Form4->RestAccepted());
    EXPECT_TRUE(Form4->SpeedEdits[0]->isEnabled());

    sheet.ComboBoxShudanEnter(2);
    {
        ModalScript script({[](QWidget*) {
            // The rest time chosen last is shown again.
            EXPECT_EQ(Form4->TrackBar1->value(), 45);
            Form4->BtnOK->click();
        }});
        choose_rest();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_TRUE(Form4->RestAccepted());
    // An accepted rest writes its minutes as the row's duration and marks the row's point as a
    // rest.
    EXPECT_EQ(Form1->Controls().DurationEdits[2]->text(), QStringLiteral("45分"));
    EXPECT_EQ(Form1->Controls().PointEdits[2]->text(), QStringLiteral("休憩"));
}

TEST_F(TForm4Test, MapChoiceSetsTheFieldButNotItsHint) {
    TForm4& d = Start();
    EXPECT_EQ(d.MapIndex(), kMapGoogle);
    EXPECT_EQ(d.MapText(), QStringLiteral("https://maps.google.co.jp/"));
    // A radio click puts that choice's address into the field.
    d.MapItems->button(kMapYahoo)->click();
    EXPECT_EQ(d.MapText(), QStringLiteral("https://map.yahoo.co.jp/"));
    // The hint still shows the earlier Google address: radio clicks leave the tooltip alone,
    // unlike browse and drops.
    EXPECT_EQ(d.LEMapURL->toolTip(), QStringLiteral("https://maps.google.co.jp/"));
    d.MapItems->button(kMapOwn)->click();
    EXPECT_EQ(d.MapText(), QString());
    // A negative index is taken as no choice.
    d.SetMapIndex(-5);
    EXPECT_EQ(d.MapIndex(), kMapNone);
    EXPECT_EQ(d.MapText(), QString());  // no choice leaves the field
}

TEST_F(TForm4Test, StoredChoiceAndTextAreReadBack) {
    struct Case {
        const char* map_section;
        int index;
        const char* text;
    };
    // The cases: an index with a value keeps both; an empty value with no index gives the own-map
    // choice with empty text; an index with no value falls back to Google and its address; a
    // negative index becomes no choice but keeps the value.
    for (const Case& c : {Case{"Index=1\nValue=/maps/my map.png\n", kMapYahoo, "/maps/my map.png"},
                          Case{"Value=\n", kMapOwn, ""},
                          Case{"Index=1\n", kMapGoogle, "https://maps.google.co.jp/"},
                          Case{"Index=-5\nValue=a\n", kMapNone, "a"}}) {
        SCOPED_TRACE(c.map_section);
        WriteSettingsText(std::string("[MapURL]\n") + c.map_section);
        TForm4& d = Start();
        EXPECT_EQ(d.MapIndex(), c.index);
        EXPECT_EQ(d.MapText(), QString::fromUtf8(c.text));
        EXPECT_EQ(d.LEMapURL->toolTip(), QString::fromUtf8(c.text));
        // TearDown is called by hand so the next case's Start() builds fresh windows from the
        // newly written file; SetUp does not run again between cases.
        TearDown();
    }
}

TEST_F(TForm4Test, BrowseTakesTheChosenFileAndCancelChangesNothing) {
    TForm4& d = Start();
    QString title;
    {
        // An empty file name answers the file dialog as a cancel, and the dialog's title is
        // captured.
        ModalScript cancel({ChooseFile(QString(), &title)});
        d.BtnSansho->click();
    }
    EXPECT_EQ(title, QStringLiteral("起動時に表示する地図ファイル"));
    EXPECT_EQ(d.MapIndex(), kMapGoogle);
    EXPECT_EQ(d.MapText(), QStringLiteral("https://maps.google.co.jp/"));

    const QString path = files_.filePath(QStringLiteral("my map.png"));
    // Choosing a file switches to the own-map choice and sets both the field and its hint.
    ModalScript choose({ChooseFile(path)});
    d.BtnSansho->click();
    EXPECT_EQ(d.MapIndex(), kMapOwn);
    EXPECT_EQ(d.MapText(), path);
    EXPECT_EQ(d.LEMapURL->toolTip(), path);
}

// Sends a drag of `data` and its drop to `target`; returns whether the drag was accepted.
bool DragAndDrop(QWidget* target, QMimeData* data) {
    const QPoint at = target->rect().center();
    // The drag offers both copy and link actions.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused drag gets no drop, as a real drag would not.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

TEST_F(TForm4Test, DropsOnTheFieldTakeALinkAndOnTheDialogASingleFile) {
    TForm4& d = Start();
    QMimeData link;
    // A web link dropped on the field is taken as the own map, and the hint follows.
    link.setUrls({QUrl(QStringLiteral("https://example.jp/map?x=1"))});
    ASSERT_TRUE(DragAndDrop(d.LEMapURL, &link));
    EXPECT_EQ(d.MapIndex(), kMapOwn);
    EXPECT_EQ(d.MapText(), QStringLiteral("https://example.jp/map?x=1"));
    EXPECT_EQ(d.LEMapURL->toolTip(), d.MapText());

    QMimeData words;
    words.setText(QStringLiteral("no link here"));
    // Plain text with no URLs is refused by the field and leaves the earlier link in place.
    EXPECT_FALSE(DragAndDrop(d.LEMapURL, &words));
    EXPECT_EQ(d.MapText(), QStringLiteral("https://example.jp/map?x=1"));

    d.SetMapIndex(kMapGoogle);
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")),
                 QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))});
    // The result is ignored: whether or not the drag is accepted, two files must change nothing.
    DragAndDrop(&d, &two);
    EXPECT_EQ(d.MapIndex(), kMapGoogle);
    EXPECT_EQ(d.MapText(), QStringLiteral("https://maps.google.co.jp/"));

    QMimeData one;
    // A local file URL is stored as its plain path; spaces and non-ASCII characters come through
    // unescaped.
    one.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/地図 1.png"))});
    ASSERT_TRUE(DragAndDrop(&d, &one));
    EXPECT_EQ(d.MapIndex(), kMapOwn);
    EXPECT_EQ(d.MapText(), QStringLiteral("/tmp/地図 1.png"));
    EXPECT_EQ(d.LEMapURL->toolTip(), d.MapText());
}

TEST_F(TForm4Test, FacePassKeepsSizesWeightsAndColoursAndFallsBackToJapanese) {
    TForm4& d = Start();
    const QFont ok_before = d.BtnOK->font();
    const QColor label_colour = d.LEMapURLLabel->palette().color(QPalette::WindowText);
    // The pass gives every widget the face first and IPAPGothic second, while pixel size, weight
    // and palette stay as they were.
    ApplyFontFace(&d, QStringLiteral("DejaVu Sans"));
    for (const QWidget* w : d.findChildren<QWidget*>()) {
        EXPECT_EQ(w->font().families().value(0), QStringLiteral("DejaVu Sans"))
            << w->objectName().toStdString();
        EXPECT_EQ(w->font().families().value(1), QStringLiteral("IPAPGothic"));
    }
    EXPECT_EQ(d.BtnOK->font().pixelSize(), ok_before.pixelSize());
    EXPECT_EQ(d.BtnOK->font().bold(), ok_before.bold());
    // Cancel keeps its own 12-pixel size through the pass.
    EXPECT_EQ(d.BtnCancel->font().pixelSize(), 12);
    EXPECT_EQ(d.LEMapURLLabel->palette().color(QPalette::WindowText), label_colour);
}

// A face the desktop names but has not installed (the bare X11 theme names one) is left out
// of the windows' fonts: only the Japanese face is asked for, and nothing else draws.
TEST_F(TForm4Test, FacePassWithoutAnInstalledDesktopFaceAsksOnlyForTheJapaneseFace) {
    const QString face = DesktopFontFace();
    // The desktop face is either empty or actually installed.
    EXPECT_TRUE(face.isEmpty() || QFontDatabase::hasFamily(face)) << face.toStdString();
    TForm4& d = Start();
    // An empty face leaves IPAPGothic as the only family on every widget.
    ApplyFontFace(&d, QString());
    for (const QWidget* w : d.findChildren<QWidget*>())
        EXPECT_EQ(w->font().families(), QStringList{QStringLiteral("IPAPGothic")})
            << w->objectName().toStdString();
    // QFontInfo reports the family actually resolved, so the comparison holds whether or not
    // IPAPGothic is installed.
    EXPECT_EQ(QFontInfo(d.BtnOK->font()).family(),
              QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family());
}

}  // namespace
}  // namespace torvenik
