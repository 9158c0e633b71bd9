// Building the results text and saving it.
#include "results/results_text.h"

#include <gtest/gtest.h>

#include "../platform/temp_folder.h"
#include "results_fixtures.h"
#include "sheet/distance_units.h"

#include <functional>
#include <sstream>
#include <utility>

namespace torvenik {
namespace {

using testing::Cp932File;
using testing::Dump;
using testing::kWorkedExampleLines;

// The worked example is checked three ways: its UTF-8 lines against the fixture, its bytes against
// the fixture's own code page 932 encoding with CR LF line ends, and a fixed byte count. The
// leading bytes pin the encoded header label and its comma, so a change of encoder shows at once.
TEST(ResultsText, WorkedExampleIsBuiltByteForByte) {
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    const auto text = BuildResultsText(sheet);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->lines, kWorkedExampleLines);
    EXPECT_EQ(text->bytes, Cp932File(kWorkedExampleLines));
    // 270 covers the whole file, CR LF included. The loop below skips index 0 (the header) and the
    // last line (the total), so it checks only leg lines, each padded to 44 encoded bytes.
    EXPECT_EQ(text->bytes.size(), 270u);
    EXPECT_EQ(text->bytes.substr(0, 9), "\x8F\x6F\x94\xAD\x8E\x9E\x8D\x8F\x2C");
    // Every leg line is 44 bytes, CR LF not counted.
    for (size_t i = 1; i + 1 < text->lines.size(); ++i)
        EXPECT_EQ(Utf8ToCp932(text->lines[i])->size(), 44u) << text->lines[i];
}

TEST(ResultsText, EmptySheetGivesHeaderAndTotalOnly) {
    RouteSheet sheet;
    const auto text = BuildResultsText(sheet);
    ASSERT_TRUE(text.has_value());
    // With no legs only the header and the total are written. The departure defaults to 00:00, the
    // total length is 0Km, and each line ends in CR LF.
    EXPECT_EQ(text->bytes,
              "\x8F\x6F\x94\xAD\x8E\x9E\x8D\x8F,00:00\r\n\x8D\x87\x8C\x76,0Km,"
              "0\x8E\x9E\x8A\xD4"
              "0\x95\xAA\r\n");
}

// A row that holds a name or a transport but no length yet is what the user entered: it
// is written (length 0) and loads back as it was, and loading and saving again gives the
// same bytes, under either unit option. Only wholly empty rows stay out.
TEST(ResultsText, RowsWithANameOrATransportButNoLengthAreKept) {
    // Both unit options run the same steps. Only the unit written for a row without length
    // differs, so a round-trip fault tied to one option still shows.
    for (const bool yards : {false, true}) {
        SCOPED_TRACE(yards ? "yards" : "metric");
        RouteSheet sheet;
        sheet.ApplyStartupOptions(SheetOptions{.yard = yards});
        sheet.SetStartHourText("08");
        sheet.ComboBoxShukushaku_MChange(kScaleUnitMetre);
        // Rows are indexed from 0 while the written line numbers them from 1: row 1 is line "2",
        // row 3 is line "4" and row 4 is line "5". Rows 0 and 2, wholly empty, are left out.
        sheet.EditPointChange(1, "Nara");         // a name, the first transport
        sheet.ComboBoxShudanChange(3, kWalking);  // a transport alone
        // A name and a length cleared again by クリア: the row keeps its unit label.
        sheet.SetTransport(4, kBicycle);
        sheet.EditPointChange(4, "坂の上");
        sheet.StoreLegLength(4, 800);
        sheet.SelectLeg(4);
        sheet.BtnClearClick();
        ASSERT_EQ(sheet.Leg(4).length_text, "0");
        ASSERT_EQ(sheet.Leg(4).unit_label, yards ? "ヤード" : "m");

        const auto text = BuildResultsText(sheet);
        ASSERT_TRUE(text.has_value());
        // A row without length is written as length 0 with this unit, not with the row's own "m"
        // label: Km when metric, the yard word when yards.
        const std::string unit = yards ? "ヤード" : "Km";  // as a load shows a row without length
        // The total line is built from the sheet's own total getters, so this test does not fix
        // how an all-zero total is spelled.
        const std::vector<std::string> expected = {
            "出発時刻,08:00",
            "2,Nara  ,車(一般道),0" + unit + ",0時間0分,08:00",
            "4,      ,徒歩      ,0" + unit + ",0時間0分,08:00",
            "5,坂の上,自転車    ,0" + unit + ",0時間0分,08:00",
            "合計," + sheet.TotalLengthText() + sheet.TotalUnitText() + "," + sheet.TotalHourText(),
        };
        EXPECT_EQ(text->lines, expected);

        // A fresh sheet with the same unit option loads the bytes. Rows 0 and 2 come back
        // nameless, and building again must give identical bytes.
        RouteSheet loaded;
        loaded.ApplyStartupOptions(SheetOptions{.yard = yards});
        ASSERT_TRUE(LoadResultsText(loaded, text->bytes));
        EXPECT_EQ(loaded.Leg(1).point_name, "Nara");
        EXPECT_EQ(loaded.Transport(3), kWalking);
        EXPECT_EQ(loaded.Leg(4).point_name, "坂の上");
        EXPECT_EQ(loaded.Transport(4), kBicycle);
        for (const int row : {0, 2}) EXPECT_EQ(loaded.Leg(row).point_name, "");
        EXPECT_EQ(BuildResultsText(loaded)->bytes, text->bytes);
    }
}

// Building the text writes the padded hour back into the sheet: "7" and " 7" both become "07", and
// an empty box becomes "00". "12 " is kept as it is in both the header and the box. The minute box
// always ends two characters long.
TEST(ResultsText, DepartureBoxesShorterThanTwoCharactersGetALeadingZero) {
    struct Case {
        const char* hour;
        const char* minit;
        const char* header;      // as written
        const char* hour_after;  // the box afterwards
        const char* start;       // StartTime afterwards
    };
    const Case cases[] = {
        {"7", "05", "出発時刻,07:05", "07", "07:05"},
        {" 7", "5", "出発時刻,07:05", "07", "07:05"},
        {"", "05", "出発時刻,00:05", "00", "00:05"},       // an empty box is written "00"
        {"12 ", "30", "出発時刻,12 :30", "12 ", "12:30"},  // two characters: left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        RouteSheet sheet;
        sheet.SetStartHourText(c.hour);
        sheet.SetStartMinitText(c.minit);
        const auto text = BuildResultsText(sheet);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->lines.front(), c.header);
        EXPECT_EQ(sheet.StartHourText(), c.hour_after);
        EXPECT_EQ(sheet.StartMinitText().size(), 2u);
        // StartTime is checked only when the sheet finds the boxes valid; for "12 " the header
        // keeps the space, yet the parsed start reads 12:30.
        if (sheet.StartTimeValid()) {
            EXPECT_EQ(TimeOfDayText(sheet.StartTime()), c.start);
        }
    }
}

// A comma would split the field, so "A,B" is written "A.B". Every name, the empty one too, is
// padded to the widest, 13 characters here. Each 500 length shows as 0.50Km and adds one minute,
// so arrival climbs 00:01, 00:02, 00:03.
TEST(ResultsText, PointNamesLoseTheirCommasAndKeepTheirBlanks) {
    RouteSheet sheet;
    sheet.SetPointName(0, "A,B");
    sheet.SetPointName(1, "");
    sheet.SetPointName(2, "Tokyo Station");
    for (int row : {0, 1, 2}) sheet.StoreLegLength(row, 500);
    const auto text = BuildResultsText(sheet);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->lines[1], "1,A.B          ,車(一般道),0.50Km,1分,00:01");
    EXPECT_EQ(text->lines[2], "2,             ,車(一般道),0.50Km,1分,00:02");
    EXPECT_EQ(text->lines[3], "3,Tokyo Station,車(一般道),0.50Km,1分,00:03");
}

// "café" has no code page 932 form, so the build returns no value. Dump before and after shows
// that even the "9" hour box stays unpadded, so the sheet is changed only when a build succeeds.
TEST(ResultsText, TextThatCodePage932CannotHoldFailsWithoutTouchingTheSheet) {
    RouteSheet sheet;
    sheet.SetStartHourText("9");
    sheet.SetPointName(0, "café");
    sheet.StoreLegLength(0, 1000);
    const std::string before = Dump(sheet);
    EXPECT_FALSE(BuildResultsText(sheet).has_value());
    EXPECT_EQ(Dump(sheet), before);
}

// The file is first filled with longer text, so a save that only overwrote the start would leave a
// tail. Equality with the encoded fixture shows the file is replaced whole.
TEST(ResultsFile, SaveWritesTheFileAndMarksTheSheetSaved) {
    testing::TempFolder dir;
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    ASSERT_FALSE(sheet.Saved());
    const std::string path = dir.File("route.txt");
    testing::WriteAll(path, "an older, longer file that the save replaces entirely");
    ASSERT_TRUE(SaveResultsFile(sheet, path));
    EXPECT_TRUE(sheet.Saved());
    EXPECT_EQ(testing::ReadAll(path), Cp932File(kWorkedExampleLines));
}

// Two failures are tested: a folder that does not exist, and a point name code page 932 cannot
// hold. After the second, no file is left behind.
TEST(ResultsFile, FailedSaveKeepsSavedFalse) {
    testing::TempFolder dir;
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    EXPECT_FALSE(SaveResultsFile(sheet, dir.File("missing/route.txt")));
    EXPECT_FALSE(sheet.Saved());
    sheet.SetPointName(0, "😀");
    EXPECT_FALSE(SaveResultsFile(sheet, dir.File("route.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("route.txt")));
}

}  // namespace
}  // namespace torvenik

namespace torvenik {
namespace {

// The clipboard's sheet: the file's fields, unpadded and tab-separated, in UTF-8.
TEST(ClipboardText, HoldsTheFileFieldsTabSeparatedAndLeavesTheSheetAlone) {
    struct Case {
        const char* name;
        std::function<void(RouteSheet&)> fill;
        std::string expected;
    };
    // The cases are the worked example; an empty sheet whose lone "7" hour is copied as 07:00; and
    // a point name holding both a comma and a tab. The clipboard keeps that comma and turns the
    // tab into a space.
    const Case cases[] = {
        {"worked example", [](RouteSheet& s) { testing::FillWorkedExample(s); },
         "出発時刻\t09:05\n"
         "1\t自宅\t車(一般道)\t20.00Km\t30分\t09:35\n"
         "2\t道の駅\t車(高速道)\t120.00Km\t1時間30分\t11:05\n"
         "3\tPA\t休憩\t0Km\t15分\t11:20\n"
         "4\t海岸\t徒歩\t1.20Km\t18分\t11:38\n"
         "7\t展望台\t自転車\t5.00Km\t30分\t12:08\n"
         "合計\t146.20Km\t3時間3分\n"},
        {"empty sheet, a lone departure digit", [](RouteSheet& s) { s.SetStartHourText("7"); },
         "出発時刻\t07:00\n合計\t0Km\t0時間0分\n"},
        {"separators inside a point name",
         [](RouteSheet& s) {
             s.SetPointName(0, "駅,北口\t2番");
             s.StoreLegLength(0, 1'000);
         },
         "出発時刻\t00:00\n1\t駅,北口 2番\t車(一般道)\t1.00Km\t2分\t00:02\n合計\t1.00Km\t2分\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteSheet sheet;
        c.fill(sheet);
        const std::string before = Dump(sheet);
        // With no straight result the copy is the sheet text. Dump shows that, unlike the file
        // build, it never writes the padded hour back.
        EXPECT_EQ(CopyText(sheet, std::nullopt), c.expected);
        EXPECT_EQ(Dump(sheet), before);
        // The same fields as the file, line by line: the file's lines with their padding
        // taken off and the tab in place of the comma (the point's own comma aside).
        const auto file = BuildResultsText(sheet);
        ASSERT_TRUE(file.has_value());
        std::string fromFile;
        // Each file line is split at commas, each field trimmed of spaces, and the fields are
        // rejoined with tabs. An all-blank field stays empty but still takes its tab.
        for (const std::string& line : file->lines) {
            std::string unpadded;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) {
                const auto first = field.find_first_not_of(' ');
                const auto last = field.find_last_not_of(' ');
                if (!unpadded.empty()) unpadded += '\t';
                if (first != std::string::npos) unpadded += field.substr(first, last - first + 1);
            }
            fromFile += unpadded + "\n";
        }
        // The file turns the point's comma into a full stop and keeps its tab, which the split
        // treats as part of the field. So the expected text is patched for that one name before
        // comparing.
        std::string expected = c.expected;
        for (const auto& [ours, files] :
             {std::pair<std::string, std::string>{"駅,北口 2番", "駅.北口\t2番"}}) {
            if (const auto at = expected.find(ours); at != std::string::npos)
                expected.replace(at, ours.size(), files);
        }
        EXPECT_EQ(fromFile, expected);
    }
}

// Given a straight result, the copy is that result's text alone: 3250 shows as "3.25Km". Once the
// yard option is toggled, the same value follows StraightResultText's yard form and no longer
// matches the metric text.
TEST(ClipboardText, AShownStraightResultIsCopiedAsItsOneLine) {
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    EXPECT_EQ(CopyText(sheet, Extended{3250}), "3.25Km");
    sheet.MenuOptionClick(&SheetOptions::yard);
    EXPECT_EQ(CopyText(sheet, Extended{3250}), StraightResultText(3250, true));
    EXPECT_NE(CopyText(sheet, Extended{3250}), "3.25Km");
}

}  // namespace
}  // namespace torvenik
