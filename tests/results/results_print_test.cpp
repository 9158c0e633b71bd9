// Printing the route sheet against a printer that records what it is asked to do.
#include "results/results_print.h"

#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "results_fixtures.h"

namespace torvenik {
namespace {

using testing::Dump;
using testing::kWorkedExampleLines;

// Records each call as a line; the step named in fail_at reports failure.
class RecordingPrinter : public Printer {
  public:
    // Leaving fail_at empty makes every step succeed; fail_line only matters when fail_at is
    // "TextOut".
    explicit RecordingPrinter(int dpi, std::string fail_at = {}, int fail_line = -1)
        : dpi_(dpi), fail_at_(std::move(fail_at)), fail_line_(fail_line) {}

    bool BeginDoc(const std::string& title) override {
        calls.push_back("BeginDoc " + title);
        return fail_at_ != "BeginDoc";
    }
    // Resolution is not recorded, so calls holds only the document steps and the font.
    int Resolution() const override { return dpi_; }
    void SetFont(const std::string& face, int points) override {
        calls.push_back("SetFont " + face + " " + std::to_string(points));
    }
    // The line is recorded even when this call fails, so with fail_line 2 the third call fails and
    // three lines are held. lines.size() before the push is the index of the current call.
    bool TextOut(int x, int y, const std::string& text) override {
        const bool fails = fail_at_ == "TextOut" && lines.size() == size_t(fail_line_);
        lines.push_back({x, y, text});
        return !fails;
    }
    bool EndDoc() override {
        calls.push_back("EndDoc");
        return fail_at_ != "EndDoc";
    }
    void Abort() override { calls.push_back("Abort"); }
    std::string LastError() const override { return "printer said no"; }

    std::vector<std::string> calls;  // every call but TextOut
    std::vector<PageLine> lines;     // the TextOut calls

  private:
    int dpi_;
    std::string fail_at_;
    int fail_line_;
};

// Passed through unchanged, so it shows up verbatim in the recorded SetFont call.
const std::string kFace = "ＭＳ ゴシック";

// The left margin and the first line sit a third of an inch in, and lines follow at a quarter
// inch. Each position is rounded from the exact value, not built by adding rounded steps.
TEST(PrintedPage, LinesStandAQuarterInchApartAtEveryResolution) {
    const std::vector<std::string> nine(9, "x");
    struct Case {
        int dpi;
        int left, first, second, last;  // x, then y of lines 0, 1 and 8
    };
    for (const Case& c : {Case{600, 200, 200, 350, 1400}, Case{300, 100, 100, 175, 700},
                          Case{1200, 400, 400, 700, 2800}, Case{360, 120, 120, 210, 840},
                          Case{203, 68, 68, 118, 474}}) {
        const auto page = LayOutPage(nine, c.dpi);
        ASSERT_EQ(page.size(), 9u);
        for (const PageLine& line : page) EXPECT_EQ(line.x, c.left) << c.dpi;
        EXPECT_EQ(page[0].y, c.first) << c.dpi;
        EXPECT_EQ(page[1].y, c.second) << c.dpi;
        EXPECT_EQ(page[8].y, c.last) << c.dpi;
    }
}

TEST(PrintResults, WorkedExampleIsDrawnLineByLineThenSent) {
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    sheet.SetSaved(false);
    // At 1200 dpi the margin is 400 and the line step is 300, as the loop below expects.
    RecordingPrinter printer(1200);

    EXPECT_EQ(PrintResults(sheet, printer, kFace), PrintOutcome::Sent);

    EXPECT_EQ(printer.calls, (std::vector<std::string>{"BeginDoc 道路距離測定結果-Torvenik",
                                                       "SetFont ＭＳ ゴシック 12", "EndDoc"}));
    ASSERT_EQ(printer.lines.size(), kWorkedExampleLines.size());
    for (size_t i = 0; i < printer.lines.size(); ++i) {
        EXPECT_EQ(printer.lines[i], (PageLine{400, 400 + 300 * int(i), kWorkedExampleLines[i]}));
    }
    EXPECT_FALSE(sheet.Saved());  // printing is no save
}

// An hour of "9" and an empty minute are drawn as "09:00", and the boxes themselves are rewritten
// to the padded text.
TEST(PrintResults, DepartureBoxesArePaddedAsForSaving) {
    RouteSheet sheet;
    sheet.SetStartHourText("9");
    sheet.SetStartMinitText("");
    sheet.SetSaved(true);
    RecordingPrinter printer(600);

    EXPECT_EQ(PrintResults(sheet, printer, kFace), PrintOutcome::Sent);

    ASSERT_EQ(printer.lines.size(), 2u);  // header and total only
    EXPECT_EQ(printer.lines[0], (PageLine{200, 200, "出発時刻,09:00"}));
    EXPECT_EQ(printer.lines[1], (PageLine{200, 350, "合計,0Km,0時間0分"}));
    EXPECT_EQ(sheet.StartHourText(), "09");
    EXPECT_EQ(sheet.StartMinitText(), "00");
    EXPECT_TRUE(sheet.Saved());
}

// BeginDoc failing stops everything. A TextOut failure aborts the job after the failing line. An
// EndDoc failure comes after all seven lines were drawn.
TEST(PrintResults, EachFailureIsReportedAndTheJobCancelledOrNeverSent) {
    struct Case {
        const char* fail_at;
        int fail_line;
        std::vector<std::string> calls;
        size_t lines_drawn;
        bool sheet_untouched;
    };
    const std::string begin = "BeginDoc 道路距離測定結果-Torvenik";
    const std::string font = "SetFont ＭＳ ゴシック 12";
    const Case cases[] = {
        // No printer: nothing drawn, and not even the departure boxes change.
        {"BeginDoc", -1, {begin}, 0, true},
        {"TextOut", 2, {begin, font, "Abort"}, 3, false},
        {"EndDoc", -1, {begin, font, "EndDoc"}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fail_at);
        RouteSheet sheet;
        testing::FillWorkedExample(sheet);
        // The unpadded "9" makes any padding visible in Dump. The sheet stays equal only when
        // BeginDoc fails, since padding happens after the document begins.
        sheet.SetStartHourText("9");
        sheet.SetSaved(true);
        const std::string before = Dump(sheet);
        RecordingPrinter printer(600, c.fail_at, c.fail_line);

        ::testing::internal::CaptureStderr();
        // The report on stderr carries both a fixed message and the printer's own LastError text.
        EXPECT_EQ(PrintResults(sheet, printer, kFace), PrintOutcome::Failed);
        const std::string error = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(printer.calls, c.calls);
        EXPECT_EQ(printer.lines.size(), c.lines_drawn);
        EXPECT_NE(error.find("printing failed"), std::string::npos) << error;
        EXPECT_NE(error.find("printer said no"), std::string::npos) << error;
        EXPECT_EQ(Dump(sheet) == before, c.sheet_untouched) << Dump(sheet);
        // Printing never clears or sets the saved flag, whatever step fails.
        EXPECT_TRUE(sheet.Saved());
    }
}

// The encoding fails after BeginDoc but before the font is set, so the recorded calls show only
// BeginDoc and then Abort, with no line drawn.
TEST(PrintResults, TextTheFileCannotHoldIsNotPrinted) {
    RouteSheet sheet;
    sheet.SetPointName(0, "Ω🚗");  // no code page 932 form for the car
    sheet.StoreLegLength(0, 1'000);
    RecordingPrinter printer(600);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PrintResults(sheet, printer, kFace), PrintOutcome::Failed);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("code page 932"), std::string::npos);
    EXPECT_EQ(printer.calls,
              (std::vector<std::string>{"BeginDoc 道路距離測定結果-Torvenik", "Abort"}));
    EXPECT_TRUE(printer.lines.empty());
}

}  // namespace
}  // namespace torvenik
