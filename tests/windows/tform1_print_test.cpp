// 印刷 of the main window when no printer can be had: the message, and nothing changed.
// (Printing on a real printer is covered end to end by tests/e2e/test_printing.sh.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QTemporaryDir>
#include <cstdlib>

#include "modal_script.h"
#include "windows/main_window/tform1.h"

namespace torvenik {
namespace {

using testing::Answer;
using testing::ModalScript;
using testing::SeenMessage;

TEST(MenuPrint, WithoutAPrinterSaysItCouldNotPrintAndChangesNothing) {
    // A CUPS server that is not there: no destination, so no default printer.
    QTemporaryDir nowhere;
    ASSERT_TRUE(nowhere.isValid());
    setenv("CUPS_SERVER", (nowhere.path() + "/cups.sock").toLocal8Bit().constData(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");

    RouteSheet sheet;
    TForm1 form(sheet);
    sheet.SetPointName(0, "自宅");
    sheet.StoreLegLength(0, 20'000);
    sheet.SetStartHourText("9");  // printing a sheet would pad this to "09"
    sheet.SetSaved(true);

    SeenMessage seen;
    ModalScript script({Answer(QMessageBox::Ok, &seen)});
    form.Controls().MenuPrint->trigger();

    EXPECT_EQ(script.Done(), 1u);
    // Why, and what works without a printer.
    EXPECT_EQ(seen.text,
              QStringLiteral("印刷できませんでした。既定のプリンターが設定されていません。"
                             "「ファイル」→「PDFに保存」なら、プリンターがなくても"
                             "同じページを保存できます。"));
    EXPECT_EQ(seen.title, QStringLiteral("Torvenik"));
    EXPECT_EQ(sheet.StartHourText(), "9");
    EXPECT_TRUE(sheet.Saved());
    unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace torvenik
