// The help menu's two items: 使い方 when no editor can be started, and the about box TForm3
// (layout, the link's colours, placement and click, closing).
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "app/program_windows.h"
#include "modal_script.h"
#include "windows/about/tform3.h"
#include "windows/dialog/tform4.h"
#include "windows/main_window/tform1.h"

namespace torvenik {
namespace {

using testing::Answer;
using testing::ModalScript;
using testing::SeenMessage;

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

QColor TextColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// The windows as main() makes them: the about box before the dialog, whose creation
// places the link.
class HelpAboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        windows.ReadSettings();
        form1 = std::make_unique<TForm1>(windows.sheet, &windows);
        windows.main = form1.get();
        form3 = std::make_unique<TForm3>(&windows);
        windows.about = form3.get();
        form4 = std::make_unique<TForm4>(windows.dataFolder, &windows.sheet, &windows);
        windows.dialog = form4.get();
        windows.SettleFonts();  // as at start: faces, then the about link is placed
    }
    void TearDown() override {
        windows.dialog = nullptr;
        windows.about = nullptr;
        windows.main = nullptr;
    }
    void MoveOver(QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    void ClickLink() { QTest::mouseClick(form3->LblURL, Qt::LeftButton, {}, QPoint(5, 5)); }

    ProgramWindows windows;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
};

TEST_F(HelpAboutTest, AboutBoxLayoutColoursAndTexts) {
    EXPECT_EQ(form3->windowTitle(), "Torvenikのバージョン情報");
    EXPECT_EQ(form3->size(), QSize(339, 172));
    EXPECT_EQ(form3->palette().color(QPalette::Window), QColor(255, 255, 0));
    struct Case {
        QLabel* label;
        QPoint at;
        QString text;
        QColor colour;
        int pixels;
    } cases[] = {
        {form3->Label1, {104, 8}, "Torvenik", Qt::blue, 27},
        {form3->Label2, {210, 41}, QStringLiteral("Ver " TORVENIK_VERSION), Qt::red, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->pos(), c.at) << c.text.toStdString();
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(TextColour(c.label), c.colour) << c.text.toStdString();
        EXPECT_EQ(c.label->font().pixelSize(), c.pixels) << c.text.toStdString();
        EXPECT_TRUE(c.label->font().bold());
        // Whole: the label is as wide as its text needs.
        EXPECT_GE(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.text));
    }
    // Pictures of the design's sizes, stretched to their frames.
    EXPECT_EQ(form3->Image2->geometry(), QRect(8, 8, 65, 65));
    EXPECT_EQ(form3->Image2->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(form3->Image1->geometry(), QRect(81, 84, 243, 42));
    EXPECT_EQ(form3->Image1->pixmap().size(), QSize(449, 72));
    EXPECT_TRUE(form3->Image1->hasScaledContents());

    // The link: the home page, green bold 13 pixels, its right end 10 pixels from the edge.
    QLabel* link = form3->LblURL;
    EXPECT_EQ(link->text(), QString::fromUtf8(kAuthorPageURL));
    EXPECT_EQ(TextColour(link), kGreen);
    EXPECT_EQ(link->font().pixelSize(), 13);
    EXPECT_EQ(link->y(), 140);
    EXPECT_EQ(link->x() + link->width(), 339 - 10);
    EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->text()));
}

TEST_F(HelpAboutTest, LinkTurnsRedUnderThePointerAndGreenOverTheBackground) {
    form3->show();
    MoveOver(form3->LblURL, {4, 4});
    EXPECT_EQ(TextColour(form3->LblURL), kRed);
    MoveOver(form3.get(), {20, 150});
    EXPECT_EQ(TextColour(form3->LblURL), kGreen);
}

// A stand-in for the desktop's opener first on PATH: it writes what it was given and
// ends with `exit_code` (3: no program to open the address with).
class ScopedOpener {
  public:
    explicit ScopedOpener(int exit_code) : path_(qgetenv("PATH")) {
        QFile opener(dir_.filePath("xdg-open"));
        EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s' \"$*\" > \"$0.given\"\nexit " +
                     QByteArray::number(exit_code) + "\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ":" + path_);
    }
    ~ScopedOpener() { qputenv("PATH", path_); }
    QString Given() const {
        QFile f(dir_.filePath("xdg-open.given"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

  private:
    QTemporaryDir dir_;
    QByteArray path_;
};

TEST_F(HelpAboutTest, LinkOpensThroughTheDesktopAndMinimisesTheMainWindow) {
    ScopedOpener opener(0);
    form3->show();
    ClickLink();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form1->isMinimized(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opener.Given().isEmpty(); }, 10000));
    EXPECT_EQ(opener.Given(), QString::fromUtf8(kAuthorPageURL));
    EXPECT_TRUE(form3->isVisible());

    form3->reject();  // closing the box brings the main window back
    EXPECT_FALSE(form1->isMinimized());
    EXPECT_TRUE(form1->isVisible());
}

TEST_F(HelpAboutTest, LinkThatNothingOpensSaysSoAndChangesNothing) {
    // No opener on PATH at all, then an opener that finds no browser (it fails after it
    // started).
    for (const bool opener_found : {false, true}) {
        std::optional<ScopedOpener> opener;
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        if (opener_found)
            opener.emplace(3);
        else
            qputenv("PATH", empty.path().toUtf8());
        form3->show();
        SeenMessage seen;
        ModalScript script({Answer(QMessageBox::Ok, &seen)});
        ClickLink();
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.Done() == 1u; }, 10000)) << opener_found;
        if (!opener_found) qputenv("PATH", path);
        EXPECT_EQ(seen.title, "Torvenik");
        // What failed: nothing opened the web page.
        EXPECT_EQ(seen.text,
                  "作者サイトへの接続に失敗しました。ウェブページを開くプログラム（ブラウザー）が"
                  "見つからないか、起動できませんでした。")
            << opener_found;
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        // Not minimised as if it had worked, also once the opener's verdict is long due.
        EXPECT_FALSE(QTest::qWaitFor([&] { return form1->isMinimized(); }, 2500)) << opener_found;
        EXPECT_TRUE(form3->isVisible());
    }
}

TEST_F(HelpAboutTest, HelpWithoutAnyEditorSaysSoAndLeavesTheMainWindow) {
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toUtf8());  // no gio, xdg-mime or editor to find
    form1->Sheet().EditLengthClick(0);
    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Ok, &seen)});
    form1->MenuHelpClick();
    qputenv("PATH", path);
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(seen.text, "使い方の表示に失敗しました。");
    EXPECT_EQ(seen.title, "Torvenik");
    EXPECT_FALSE(form1->isMinimized());
    EXPECT_EQ(form1->Sheet().CurrentLeg(), -2);  // the selection was suspended first
}

}  // namespace
}  // namespace torvenik
