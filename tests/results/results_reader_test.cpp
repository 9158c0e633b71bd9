// Reading a results file back into the sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/temp_folder.h"
#include "results/results_text.h"
#include "results_fixtures.h"
#include "sheet/route_legs.h"

namespace torvenik {
namespace {

using testing::Cp932File;
using testing::Dump;
using testing::kWorkedExampleLines;

constexpr const char* kTotal = "合計,0Km,0時間0分";

TEST(ResultsReader, WorkedExampleReadsBackInYards) {
    RouteSheet sheet;
    SheetOptions yards;
    yards.yard = true;
    sheet.ApplyStartupOptions(yards);
    ASSERT_TRUE(LoadResultsText(sheet, Cp932File(kWorkedExampleLines)));
    EXPECT_EQ(sheet.Leg(0).length_text, "21872.27");
    EXPECT_EQ(sheet.Leg(0).unit_label, "ヤード");
    EXPECT_EQ(sheet.Leg(0).point_name, "自宅");
    EXPECT_EQ(sheet.StartHourText(), "09");
    EXPECT_EQ(sheet.StartMinitText(), "05");
    EXPECT_EQ(sheet.Leg(2).transport, kRestStop);
    EXPECT_EQ(sheet.Leg(2).length_text, "0");
    EXPECT_EQ(sheet.Leg(2).unit_label, "ヤード");
    EXPECT_DOUBLE_EQ(static_cast<double>(sheet.LegHours(2)), 0.25);
    EXPECT_EQ(sheet.Leg(6).transport, kBicycle);
    EXPECT_EQ(sheet.Leg(6).arrival_text, "12:08");
    EXPECT_EQ(sheet.TotalUnitText(), "ヤード");
    EXPECT_EQ(sheet.TotalLengthText(), "159886.26");
    EXPECT_EQ(sheet.TotalHourText(), "3時間3分");
    EXPECT_TRUE(sheet.Saved());
    EXPECT_FALSE(sheet.Loading());
}

TEST(ResultsReader, WorkedExampleRoundTripsThroughAFreshSheet) {
    RouteSheet original;
    testing::FillWorkedExample(original);
    const auto saved = BuildResultsText(original);
    ASSERT_TRUE(saved.has_value());
    original.SetSaved(true);  // a fresh sheet counts as saved, and a load keeps that
    RouteSheet loaded;
    ASSERT_TRUE(LoadResultsText(loaded, saved->bytes));
    EXPECT_EQ(Dump(loaded), Dump(original));
    EXPECT_EQ(BuildResultsText(loaded)->bytes, saved->bytes);
}

// A results file edited in a text editor of this desktop comes back as UTF-8, with or
// without a byte-order mark, perhaps with LF line ends: it loads as the CP932 file does,
// and the next save writes CP932 again.
TEST(ResultsReader, AUtf8FileLoadsAsTheCp932One) {
    RouteSheet from_cp932;
    ASSERT_TRUE(LoadResultsText(from_cp932, Cp932File(kWorkedExampleLines)));
    const auto utf8 = [](std::string text, const char* line_end) {
        for (const auto& l : kWorkedExampleLines) text += l + line_end;
        return text;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", utf8("", "\r\n")},
        {"UTF-8 with a byte-order mark", utf8("\xEF\xBB\xBF", "\r\n")},
        {"UTF-8 with LF line ends", utf8("", "\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouteSheet sheet;
        testing::FillWorkedExample(sheet);
        sheet.SetPointName(5, "消える");
        const LoadResult result = LoadResultsText(sheet, c.bytes);
        ASSERT_TRUE(result) << result.reason;
        EXPECT_EQ(Dump(sheet), Dump(from_cp932));
        EXPECT_EQ(BuildResultsText(sheet)->bytes, Cp932File(kWorkedExampleLines));
    }
}

// Loads the lines into a sheet that already holds the worked example (so that clearing
// and keeping show) and returns the sheet.
std::unique_ptr<RouteSheet> LoadOverExample(const std::vector<std::string>& lines) {
    auto sheet = std::make_unique<RouteSheet>();
    testing::FillWorkedExample(*sheet);
    EXPECT_TRUE(LoadResultsText(*sheet, Cp932File(lines))) << Dump(*sheet);
    return sheet;
}

TEST(ResultsReader, FilesWithoutLegLinesClearEveryRow) {
    const std::vector<std::vector<std::string>> files = {
        {"出発時刻,10:20", "合計,1.00Km,15分"},  // header and total
        {"合計,1.00Km,15分"},                    // no header: the total line alone
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.back());
        const auto sheet = LoadOverExample(file);
        const bool header = file.front().starts_with("出発時刻");
        EXPECT_EQ(sheet->StartHourText(), header ? "10" : "00");
        EXPECT_EQ(TimeOfDayText(sheet->StartTime()), header ? "10:20" : "00:00");
        EXPECT_TRUE(sheet->StartTimeValid());
        for (int row = 0; row < RouteSheet::kLegCount; ++row) {
            const RouteLeg& leg = sheet->Leg(row);
            EXPECT_EQ(leg.point_name, "");
            EXPECT_EQ(leg.length_text, "0");
            EXPECT_EQ(leg.unit_label, "Km");
            EXPECT_EQ(leg.metres, 0);
            EXPECT_EQ(leg.duration_text, "0時間0分");
            EXPECT_EQ(leg.hours, 0);
            EXPECT_EQ(leg.arrival_text, header ? "10:20" : "00:00");
        }
        // A load replaces the whole sheet: no rest row of the sheet before stays behind.
        for (int row = 0; row < RouteSheet::kLegCount; ++row) {
            EXPECT_EQ(sheet->Leg(row).transport, kCarOrdinaryRoad) << row;
        }
        EXPECT_EQ(sheet->TotalLengthText(), "0");
    }
}

TEST(ResultsReader, LegsGoToTheRowTheirNumberNames) {
    const auto sheet = LoadOverExample({
        "出発時刻,08:00",
        "7,Last,自転車,10.00Km,0分,00:00",
        "1,First,車(高速道),40.00Km,0分,00:00",
        "1,Again,徒歩,2.00Km,0分,00:00",  // the later line for the same row wins
        "合計,whatever",
    });
    EXPECT_EQ(sheet->Leg(0).point_name, "Again");
    EXPECT_EQ(sheet->Leg(0).transport, kWalking);
    EXPECT_EQ(sheet->Leg(0).duration_text, "30分");  // 2 km on foot, from the speeds
    EXPECT_EQ(sheet->Leg(6).point_name, "Last");
    EXPECT_EQ(sheet->Leg(6).duration_text, "1時間");
    EXPECT_EQ(sheet->Leg(6).arrival_text, "09:30");
    EXPECT_EQ(sheet->Leg(3).point_name, "");
}

TEST(ResultsReader, PointNameWithBlanksReadsBack) {
    RouteSheet original;
    original.SetPointName(0, " Tokyo  Station ");
    original.SetPointName(1, "全角　空白");
    original.StoreLegLength(0, 3000);
    original.StoreLegLength(1, 3000);
    RouteSheet loaded;
    ASSERT_TRUE(LoadResultsText(loaded, BuildResultsText(original)->bytes));
    // Blanks at the ends vanish with the padding; those inside stay.
    EXPECT_EQ(loaded.Leg(0).point_name, "Tokyo  Station");
    EXPECT_EQ(loaded.Leg(1).point_name, "全角　空白");
    EXPECT_EQ(loaded.Leg(0).length_text, "3.00");
}

TEST(ResultsReader, UnitsConvertThroughMetresAndTotalsUseTheFileUnits) {
    // A yard file below 1000 m shown with a Km scale: rows in Km, but the total was made
    // while the rows still carried "ヤード", so it reads in metres.
    auto sheet = LoadOverExample({"出発時刻,00:00", "1,A,徒歩,500.00ヤード,0分,", "合計,"});
    EXPECT_EQ(sheet->Leg(0).length_text, "0.46");
    EXPECT_EQ(sheet->Leg(0).unit_label, "Km");
    EXPECT_EQ(sheet->TotalLengthText(), "457.20");
    EXPECT_EQ(sheet->TotalUnitText(), "m");
    // Lines may mix units; metres take the scale unit's display below 1000 m.
    sheet =
        LoadOverExample({"出発時刻,00:00", "1,A,徒歩,250m,0分,", "2,B,徒歩,2.5Km,0分,", "合計,"});
    EXPECT_EQ(sheet->LegMetres(0), 250);
    EXPECT_EQ(sheet->Leg(0).length_text, "0.25");
    EXPECT_EQ(sheet->LegMetres(1), 2500);
    EXPECT_EQ(sheet->Leg(1).length_text, "2.50");
    EXPECT_EQ(sheet->TotalLengthText(), "2.75");
}

TEST(ResultsReader, RestDurationsAreReadFromTheText) {
    struct Case {
        const char* text;
        double hours;
    };
    const Case cases[] = {{"15分", 0.25}, {"1時間", 1}, {"1時間30分", 1.5}, {"0時間0分", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto sheet = LoadOverExample(
            {"出発時刻,10:00", std::string("1,PA,休憩,0Km,") + c.text + ",", "合計,"});
        EXPECT_DOUBLE_EQ(static_cast<double>(sheet->LegHours(0)), c.hours);
        EXPECT_EQ(sheet->Leg(0).duration_text, c.text);
    }
}

TEST(ResultsReader, UnknownTransportKeepsTheRowsOwnAndIsHandledByIt) {
    // Row 2 of the example is a rest: an unknown name keeps it, and its duration is read.
    const auto sheet = LoadOverExample({
        "出発時刻,10:00",
        "3,PA,船,0Km,45分,",
        "4,X,船,4.00Km,45分,",  // row 3 keeps walking: timed from the speeds
        "合計,",
    });
    EXPECT_EQ(sheet->Leg(2).transport, kRestStop);
    EXPECT_EQ(sheet->Leg(2).duration_text, "45分");
    EXPECT_EQ(sheet->Leg(3).transport, kWalking);
    EXPECT_EQ(sheet->Leg(3).duration_text, "1時間");
    EXPECT_EQ(sheet->Leg(3).arrival_text, "11:45");
}

TEST(ResultsReader, OddLineBreaksAndANulByte) {
    const std::string bytes =
        *Utf8ToCp932("出発時刻,07:30\r1,A,徒歩,1.00Km,,\n2,B,徒歩,1.00Km,,\r\n合計,\r\n");
    RouteSheet sheet;
    ASSERT_TRUE(LoadResultsText(sheet, bytes));
    EXPECT_EQ(sheet.Leg(1).arrival_text, "08:00");
    // After a NUL nothing is read: what follows the total line is no part of the sheet.
    RouteSheet tail;
    ASSERT_TRUE(LoadResultsText(tail, bytes + std::string(1, '\0') + "1,X,,5.00Km,,\r\n"));
    EXPECT_EQ(Dump(tail), Dump(sheet));
}

TEST(ResultsReader, HeaderHoursAndMinutesAreNumbersAndSaveBackAsALoadableHeader) {
    for (const char* header : {"出発時刻,0:5", "出発時刻,0:05", "出発時刻, 0: 5"}) {
        SCOPED_TRACE(header);
        RouteSheet sheet;
        ASSERT_TRUE(LoadResultsText(sheet, Cp932File({header, kTotal})));
        EXPECT_EQ(sheet.StartHourText(), "00");
        EXPECT_EQ(sheet.StartMinitText(), "05");
        EXPECT_TRUE(sheet.StartTimeValid());
        EXPECT_EQ(TimeOfDayText(sheet.StartTime()), "00:05");
        EXPECT_EQ(sheet.Leg(0).arrival_text, "00:05");
        // What is saved loads again to the same departure.
        const auto saved = BuildResultsText(sheet);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->lines.front(), "出発時刻,00:05");
        RouteSheet again;
        ASSERT_TRUE(LoadResultsText(again, saved->bytes));
        EXPECT_EQ(Dump(again), Dump(sheet));
    }
}

TEST(ResultsReader, ASavedFileCutAnywhereIsRefusedOrLoadsWhole) {
    // Cut at every byte (a copy broken off, a full disk, a crash that left zero bytes at the
    // file's end): either the load fails and the sheet stays as it was, or every leg is
    // there. Only a cut inside the total line, which is never read, loads.
    const std::string bytes = Cp932File(kWorkedExampleLines);
    RouteSheet whole;
    ASSERT_TRUE(LoadResultsText(whole, bytes));
    const size_t total_at = bytes.rfind("\r\n", bytes.size() - 3) + 2;
    for (size_t size = 0; size < bytes.size(); ++size) {
        for (const bool zeros : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (zeros ? " bytes, then zero bytes" : " bytes"));
            std::string cut = bytes.substr(0, size);
            if (zeros) cut += std::string(bytes.size() - size, '\0');
            RouteSheet sheet;
            sheet.SetPointName(0, "before");
            const std::string before = Dump(sheet);
            const LoadResult result = LoadResultsText(sheet, cut);
            // The total label is four bytes: from there on the line counts as the total,
            // unless the cut splits a double-byte character.
            const bool loads =
                size >= total_at + 4 && Cp932ToUtf8(bytes.substr(0, size)).has_value();
            EXPECT_EQ(static_cast<bool>(result), loads) << result.reason;
            EXPECT_EQ(Dump(sheet), loads ? Dump(whole) : before);
        }
    }
    // A total line without its line break (an editor that adds none) is no cut-off file.
    RouteSheet unbroken;
    ASSERT_TRUE(LoadResultsText(unbroken, bytes.substr(0, bytes.size() - 2)));
    EXPECT_EQ(unbroken.Leg(6).point_name, "展望台");
}

TEST(ResultsReader, AFailedLoadSaysWhyAndLeavesTheSheetAsItWas) {
    const std::string header = *Utf8ToCp932("出発時刻,10:00") + "\r\n";
    const std::string total = *Utf8ToCp932(kTotal) + "\r\n";
    // The case's line is the file's line 3.
    const auto leg = [&](const std::string& line) {
        return header + *Utf8ToCp932("1,A,徒歩,1.00Km,,\r\n") + *Utf8ToCp932(line) + "\r\n" + total;
    };
    const auto utf8_example = [](std::string text) {
        for (const auto& l : kWorkedExampleLines) text += l + "\r\n";
        return text;
    };
    const std::string line3 = "3行目: ";
    struct Case {
        const char* why;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"no line at all", "", "ファイルが空です。"},
        {"a NUL first", std::string(1, '\0') + header + total, "ファイルが空です。"},
        {"hour out of range", Cp932File({"出発時刻,24:00", kTotal}),
         "1行目: 出発時刻が時刻ではありません。"},
        {"no time", Cp932File({"出発時刻,ab:cd", kTotal}), "1行目: 出発時刻が時刻ではありません。"},
        {"leg number 0", leg("0,B,徒歩,1.00Km,,"), line3 + "番号が 1 から 7 ではありません。"},
        {"leg number 8", leg("8,B,徒歩,1.00Km,,"), line3 + "番号が 1 から 7 ではありません。"},
        {"leg number not a number", leg("x,B,徒歩,1.00Km,,"),
         line3 + "番号が 1 から 7 ではありません。"},
        {"four fields", leg("2,B,徒歩,1.00Km"), line3 + "項目が足りません。"},
        {"length not a number", leg("2,B,徒歩,abcKm,,"), line3 + "距離が数値ではありません。"},
        {"length without a number", leg("2,B,徒歩,Km,,"), line3 + "距離が数値ではありません。"},
        {"negative length", leg("2,B,徒歩,-1.00Km,,"), line3 + "距離が数値ではありません。"},
        // Lengths are plain decimals: no exponent, infinity or NaN, however a number
        // routine might read them.
        {"length with an exponent", leg("2,B,徒歩,1e3Km,,"), line3 + "距離が数値ではありません。"},
        {"length 1e308", leg("2,B,徒歩,1e308m,,"), line3 + "距離が数値ではありません。"},
        {"length +inf", leg("2,,,+infm,,"), line3 + "距離が数値ではありません。"},
        {"length +nan", leg("2,,,+nanm,,"), line3 + "距離が数値ではありません。"},
        {"length in hex", leg("2,B,徒歩,0x1p3Km,,"), line3 + "距離が数値ではありません。"},
        {"two points", leg("2,B,徒歩,1.0.0Km,,"), line3 + "距離が数値ではありません。"},
        {"length beyond any road", leg("2,B,徒歩,100000.01Km,,"),
         line3 + "距離が大きすぎます（100000Km まで）。"},
        {"length of ten digits", leg("2,B,徒歩,9999999999Km,,"),
         line3 + "距離が大きすぎます（100000Km まで）。"},
        {"length in metres", leg("2,B,徒歩,100000001m,,"),
         line3 + "距離が大きすぎます（100000Km まで）。"},
        {"length of 400 digits", leg("2,B,徒歩," + std::string(400, '9') + "m,,"),
         line3 + "距離が大きすぎます（100000Km まで）。"},
        {"rest without a duration", leg("2,B,休憩,0Km,,"), line3 + "休憩の時間が読めません。"},
        {"rest duration without a number", leg("2,B,休憩,0Km,時間15分,"),
         line3 + "休憩の時間が読めません。"},
        {"rest minutes not a number", leg("2,B,休憩,0Km,1時間x分,"),
         line3 + "休憩の時間が読めません。"},
        {"rest without a mark", leg("2,B,休憩,0Km,15,"), line3 + "休憩の時間が読めません。"},
        {"rest of 32-bit hours", leg("2,B,休憩,0Km,2147483647時間59分,"),
         line3 + "休憩の時間が長すぎます（100000時間まで）。"},
        {"rest just too long", leg("2,B,休憩,0Km,100000時間1分,"),
         line3 + "休憩の時間が長すぎます（100000時間まで）。"},
        {"rest in minutes too long", leg("2,B,休憩,0Km,6000001分,"),
         line3 + "休憩の時間が長すぎます（100000時間まで）。"},
        {"point name not CP932", header + "2,\x82,\x93\x6B\x95\xE0,1.00Km,,\r\n" + total,
         "Shift-JIS のテキストではありません。"},
        // The total line is never read, yet a file with a broken byte anywhere is no
        // results file.
        {"a broken byte in the total line", header + "\xFF\r\n",
         "Shift-JIS のテキストではありません。"},
        {"a broken byte after a NUL",
         Cp932File(kWorkedExampleLines) + std::string(1, '\0') + "\x82",
         "Shift-JIS のテキストではありません。"},
        {"cut off inside a leg line", header + *Utf8ToCp932("1,A,徒歩,1.00Km,,\r\n2,道の"),
         line3 + "行の途中でファイルが終わっています。"},
        {"cut off after a leg line's duration", header + *Utf8ToCp932("1,A,徒歩,1.00Km,15分,"),
         "2行目: 行の途中でファイルが終わっています。"},
        {"cut off inside the header", *Utf8ToCp932("出発時刻,10:0"),
         "1行目: 行の途中でファイルが終わっています。"},
        // The real total line is read as a leg line first.
        {"an empty line at the end", Cp932File(kWorkedExampleLines) + "\r\n",
         "7行目: 項目が足りません。"},
        {"header only", header, "1行目: 最後の行が合計の行ではありません。"},
        {"no total line", header + *Utf8ToCp932("1,A,徒歩,1.00Km,,\r\n2,B,徒歩,1.00Km,,\r"),
         line3 + "最後の行が合計の行ではありません。"},
        {"one leg line alone", *Utf8ToCp932("1,A,徒歩,1.00Km,,\n"),
         "1行目: 最後の行が合計の行ではありません。"},
        {"zero bytes after a leg line",
         header + *Utf8ToCp932("1,A,徒歩,1.00Km,,\r\n") + std::string(40, '\0'),
         "2行目: 最後の行が合計の行ではありません。"},
        // Neither CP932 nor UTF-8.
        {"UTF-8 cut inside a character", utf8_example("") + "\xE5\x87",
         "Shift-JIS のテキストではありません。"},
        {"a byte-order mark before CP932", "\xEF\xBB\xBF" + Cp932File(kWorkedExampleLines),
         "Shift-JIS のテキストではありません。"},
        {"UTF-8 with a character CP932 has no code for",
         "\xEF\xBB\xBF" +
             utf8_example("").insert(utf8_example("").find("海岸"), "\xF0\x9F\x8C\x8A"),
         "5行目: Shift-JIS で書けない文字があります（絵文字など）。"},
        {"over a megabyte", Cp932File(kWorkedExampleLines) + std::string(1 << 20, ' '),
         "ファイルが大きすぎます（1 MB まで）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RouteSheet sheet;
        testing::FillWorkedExample(sheet);
        sheet.SetStartHourText("7");  // what the departure boxes show must survive too
        const std::string before = Dump(sheet);
        const LoadResult result = LoadResultsText(sheet, c.bytes);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(Dump(sheet), before);
    }
}

TEST(ResultsReader, TheLongestLegAndRestStillLoadAndShowRight) {
    const auto sheet = LoadOverExample({
        "出発時刻,00:00",
        "1,A,徒歩,100000.00Km,,",
        "3,PA,休憩,0Km,100000時間,",
        "合計,",
    });
    EXPECT_EQ(sheet->Leg(0).length_text, "100000.00");
    EXPECT_EQ(sheet->Leg(0).duration_text, "25000時間");  // 4 km/h
    EXPECT_EQ(sheet->Leg(2).duration_text, "100000時間");
    EXPECT_EQ(sheet->Leg(2).arrival_text, "08:00");  // 125,000 hours: 5,208 days and 8 hours
    EXPECT_EQ(sheet->TotalHourText(), "125000時間");
}

TEST(ResultsReader, EveryLengthTheSheetTakesSavesAFileThatLoads) {
    // Around the limit, in each unit the sheet shows, rounding of the shown text included.
    const Extended lengths[] = {kMaxLegMetres, kMaxLegMetres - 0.001L, kMaxLegMetres - 0.03L,
                                kMaxLegMetres - 4.9L, 999.995L};
    for (const bool yards : {false, true}) {
        for (const Extended metres : lengths) {
            RouteSheet sheet;
            sheet.ApplyStartupOptions(SheetOptions{.yard = yards});
            for (int row = 0; row < RouteSheet::kLegCount; ++row) {
                sheet.StoreLegLength(row, metres);
                ASSERT_EQ(sheet.LegMetres(row), metres) << static_cast<double>(metres);
            }
            const auto saved = BuildResultsText(sheet);
            ASSERT_TRUE(saved.has_value());
            RouteSheet loaded;
            loaded.ApplyStartupOptions(SheetOptions{.yard = yards});
            const LoadResult result = LoadResultsText(loaded, saved->bytes);
            EXPECT_TRUE(result) << static_cast<double>(metres) << " yards " << yards << ": "
                                << result.reason;
            for (int row = 0; row < RouteSheet::kLegCount; ++row) {
                EXPECT_EQ(loaded.Leg(row).length_text, sheet.Leg(row).length_text)
                    << static_cast<double>(metres) << " yards " << yards;
            }
        }
    }
}

TEST(ResultsReader, ALongFirstLineIsReadByItsLabelAndTime) {
    // A header or a leg line of almost a megabyte, the longest a file may hold: the
    // header is read by its label and the time after it, whatever follows.
    RouteSheet sheet;
    const std::string padding(1'000'000, ' ');
    EXPECT_TRUE(LoadResultsText(sheet, Cp932File({"出発時刻,08:15" + padding, kTotal})));
    EXPECT_EQ(sheet.StartMinitText(), "15");
    EXPECT_FALSE(LoadResultsText(sheet, Cp932File({"1" + padding, kTotal})));
}

TEST(ResultsFile, LoadReadsTheFileAndSaysWhyAMissingOrHugeOneFails) {
    testing::TempFolder dir;
    const std::string path = dir.File("route.txt");
    testing::WriteAll(path, Cp932File(kWorkedExampleLines));
    RouteSheet sheet;
    sheet.SetLoading(true);  // as the main window sets it once the file is chosen
    ASSERT_TRUE(LoadResultsFile(sheet, path));
    EXPECT_EQ(sheet.Leg(1).point_name, "道の駅");
    EXPECT_FALSE(sheet.Loading());

    // A sparse file of 100 MB: refused after the first megabyte is read.
    const std::string huge = dir.File("huge.txt");
    testing::WriteAll(huge, Cp932File(kWorkedExampleLines));
    std::filesystem::resize_file(huge, 100u << 20);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c : {Case{dir.File("missing.txt"), "ファイルを開けません。"},
                          Case{dir.path().string(), "ファイルを開けません。"},
                          Case{huge, "ファイルが大きすぎます（1 MB まで）。"}}) {
        SCOPED_TRACE(c.path);
        RouteSheet untouched;
        untouched.SetLoading(true);
        const std::string before = Dump(untouched);
        const LoadResult result = LoadResultsFile(untouched, c.path);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_FALSE(untouched.Loading());
        EXPECT_EQ(Dump(untouched), before.substr(0, before.find("loading=")) + "loading=0" +
                                       before.substr(before.find("loading=") + 9));
    }
}

TEST(ResultsReader, LoadingSuppressesTheSheetsChangeHandling) {
    RouteSheet sheet;
    testing::FillWorkedExample(sheet);
    sheet.SetSaved(true);
    ASSERT_TRUE(LoadResultsText(sheet, Cp932File({"出発時刻,00:00", "1,A,徒歩,1.00Km,,", kTotal})));
    EXPECT_TRUE(sheet.Saved());  // the lengths changed, yet the sheet counts as saved
    // A completed load is saved: the sheet holds what the file holds. A failed one leaves
    // the unsaved sheet unsaved.
    sheet.SetSaved(false);
    ASSERT_FALSE(LoadResultsText(sheet, Cp932File({"出発時刻,99:00", kTotal})));
    EXPECT_FALSE(sheet.Saved());
    ASSERT_TRUE(LoadResultsText(sheet, Cp932File(kWorkedExampleLines)));
    EXPECT_TRUE(sheet.Saved());
}

}  // namespace
}  // namespace torvenik
