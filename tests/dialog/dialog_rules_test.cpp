// Which value the dialog's sliders and boxes take, their range checks and messages, and
// the start-up map choice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "dialog/box_number.h"
#include "dialog/rest_time.h"
#include "dialog/speed_limits.h"
#include "dialog/start_map.h"

namespace torvenik {
namespace {

// The shared tail of every range message: each expected message is the transport's name followed
// by this text.
const std::string kRangeTail = "の速度を設定できる範囲内で設定してください。";

// BoxNumber takes one optional sign and decimal digits, with leading zeros allowed. Empty text, a
// space, a letter, a bare or doubled sign, and a number too large for an int (99999999999) all
// give nullopt.
TEST(BoxNumberTest, ReadsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"075", 75}, Case{"+4", 4}, Case{"-3", -3}, Case{"", std::nullopt},
          Case{"1a", std::nullopt}, Case{" 5", std::nullopt}, Case{"+", std::nullopt},
          Case{"++1", std::nullopt}, Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(BoxNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// The bar clamps a stored speed into its kind's range. Kind 0 holds 5 to 80 (200 gives 80, 0 gives
// 5), kind 1 holds 40 to 200, kind 2 tops out at 20, and kind 3 holds 4 to 40 (3 gives 4, 41 gives
// 40).
TEST(SpeedLimitsTest, BarsKeepTheirRangeWhateverTheStoredSpeed) {
    struct Case {
        int kind, speed, bar;
    };
    for (const Case& c : {Case{0, 200, 80}, Case{0, 0, 5}, Case{0, 40, 40}, Case{1, 39, 40},
                          Case{1, 200, 200}, Case{2, 21, 20}, Case{3, 3, 4}, Case{3, 41, 40}}) {
        EXPECT_EQ(SpeedBarPosition(c.kind, c.speed), c.bar) << c.kind << " " << c.speed;
    }
}

// Typed text moves the bar only when it reads as a number inside the kind's range. Otherwise the
// result is nullopt and the bar stays: kind 0 refuses "4" and "100", kind 2 refuses "0", and kind
// 3 refuses "" and "x".
TEST(SpeedLimitsTest, TypingMovesTheBarOnlyInsideItsRange) {
    struct Case {
        int kind;
        const char* text;
        std::optional<int> bar;
    };
    for (const Case& c :
         {Case{0, "5", 5}, Case{0, "80", 80}, Case{0, "4", std::nullopt},
          Case{0, "100", std::nullopt}, Case{1, "40", 40}, Case{1, "201", std::nullopt},
          Case{2, "1", 1}, Case{2, "0", std::nullopt}, Case{3, "40", 40}, Case{3, "", std::nullopt},
          Case{3, "x", std::nullopt}}) {
        EXPECT_EQ(SpeedFromBox(c.kind, c.text), c.bar) << c.kind << " \"" << c.text << '"';
    }
}

// An empty box or an out-of-range value gives the message with the transport's name; an in-range
// value gives none.
TEST(SpeedLimitsTest, LeavingABoxOutsideItsRangeNamesTheTransport) {
    struct Case {
        int kind;
        const char* text;
        const char* transport;  // nullptr: no message
    };
    for (const Case& c :
         {Case{0, "100", "車(一般道)"}, Case{0, "", "車(一般道)"}, Case{0, "4", "車(一般道)"},
          Case{0, "80", nullptr}, Case{1, "39", "車(高速道)"}, Case{1, "200", nullptr},
          Case{2, "21", "徒歩"}, Case{2, "1", nullptr}, Case{3, "3", "自転車"},
          Case{3, "4", nullptr}, Case{3, "4x", nullptr}}) {
        const auto message = SpeedBoxLeftMessage(c.kind, c.text);
        if (c.transport == nullptr) {
            EXPECT_EQ(message, std::nullopt) << c.kind << " \"" << c.text << '"';
        } else {
            EXPECT_EQ(message, c.transport + kRangeTail) << c.kind << " \"" << c.text << '"';
        }
    }
}

// The bar counts minutes and the boxes show whole hours and the minutes left over: 90 gives "1"
// and "30", 300 gives "5" and "0".
TEST(RestTimeTest, TheBarWritesHoursAndMinutes) {
    EXPECT_EQ(RestBoxesFromBar(0), (RestBoxes{"0", "0"}));
    EXPECT_EQ(RestBoxesFromBar(59), (RestBoxes{"0", "59"}));
    EXPECT_EQ(RestBoxesFromBar(90), (RestBoxes{"1", "30"}));
    EXPECT_EQ(RestBoxesFromBar(300), (RestBoxes{"5", "0"}));
}

// One typing case: both boxes' texts, the bar position expected (nullopt means the bar stays) and
// the message expected, if any.
struct TypedCase {
    const char* hours;
    const char* minutes;
    std::optional<int> bar;
    std::optional<std::string_view> message;
};

// SCOPED_TRACE labels each failure with the case's box texts. The expected message view is made
// into a std::string so it compares with the result's message.
void ExpectTyped(const RestTyped& got, const TypedCase& c) {
    SCOPED_TRACE(std::string("hours \"") + c.hours + "\" minutes \"" + c.minutes + '"');
    EXPECT_EQ(got.bar, c.bar);
    EXPECT_EQ(got.message, c.message ? std::optional<std::string>(*c.message) : std::nullopt);
}

// Typing hours sets the bar to hours x 60 + minutes, with empty minutes counting as 0 and the sum
// capped at 300 (5:30 gives 300). Hours above 5 or below 0 give the hours message. Empty hours, or
// unreadable minutes, leave both bar and message unset.
TEST(RestTimeTest, TypingHoursChecksFiveHoursAndMovesTheBar) {
    for (const TypedCase& c : {
             TypedCase{"1", "30", 90, std::nullopt}, TypedCase{"2", "", 120, std::nullopt},
             TypedCase{"5", "30", 300, std::nullopt},  // limited by the bar
             TypedCase{"6", "0", std::nullopt, kRestHoursMessage},
             TypedCase{"-1", "0", std::nullopt, kRestHoursMessage},
             TypedCase{"", "30", std::nullopt, std::nullopt},  // cleared: nothing until left
             TypedCase{"1", "x", std::nullopt, std::nullopt},  // pasted text stops it
         }) {
        ExpectTyped(RestHoursTyped(c.hours, c.minutes), c);
    }
}

// Typing minutes counts empty hours as 0 ("" and "45" give 45) and caps the bar at 300 (5:59).
// Minutes of 60 or more give the minutes message even when the hour is 0.
TEST(RestTimeTest, TypingMinutesChecksTheHourAndMovesTheBar) {
    for (const TypedCase& c : {
             TypedCase{"1", "30", 90, std::nullopt},
             TypedCase{"", "45", 45, std::nullopt},
             TypedCase{"5", "59", 300, std::nullopt},
             TypedCase{"1", "60", std::nullopt, kRestMinutesMessage},
             TypedCase{"0", "75", std::nullopt, kRestMinutesMessage},
             TypedCase{"1", "", std::nullopt, std::nullopt},
             TypedCase{"x", "5", std::nullopt, std::nullopt},
         }) {
        ExpectTyped(RestMinutesTyped(c.hours, c.minutes), c);
    }
}

// Leaving the boxes writes "0" into an empty one and always moves the bar to hours x 60 + minutes,
// capped at 300. This holds even for values typing refuses: 6:0 gives 300 and 1:75 gives 135, with
// the boxes keeping the typed text.
TEST(RestTimeTest, LeavingTheBoxesFillsEmptyOnesAndTakesBoth) {
    struct Case {
        const char* hours;
        const char* minutes;
        int bar;
        RestBoxes boxes;
    };
    for (const Case& c : {Case{"1", "30", 90, {"1", "30"}}, Case{"2", "", 120, {"2", "0"}},
                          Case{"", "45", 45, {"0", "45"}}, Case{"", "", 0, {"0", "0"}},
                          Case{"6", "0", 300, {"6", "0"}},    // limited, boxes kept
                          Case{"1", "75", 135, {"1", "75"}},  // hours x 60 + 75
                          Case{"4", "75", 300, {"4", "75"}}}) {
        SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes);
        const auto left = RestBoxesLeft(c.hours, c.minutes);
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->bar, c.bar);
        EXPECT_EQ(left->boxes, c.boxes);
    }
    // Only text that cannot be read as a number, such as "1x", makes leaving give nullopt.
    EXPECT_EQ(RestBoxesLeft("1x", "0"), std::nullopt);
}

// OK is refused for 0 and for anything above 300, both with the same message; 1 to 300 is
// accepted.
TEST(RestTimeTest, OkNeedsAtLeastOneMinute) {
    EXPECT_EQ(RestOkRefusal(0), kRestTooShortMessage);
    EXPECT_EQ(RestOkRefusal(1), std::nullopt);
    EXPECT_EQ(RestOkRefusal(300), std::nullopt);
    EXPECT_EQ(RestOkRefusal(301), kRestTooShortMessage);
}

// A choice of Google or Yahoo writes its address into the field, the own-map choice writes an
// empty text, and no choice gives nullopt so the field is left alone.
TEST(StartMapTest, TheChoiceSetsTheFieldAndNoChoiceLeavesIt) {
    EXPECT_EQ(MapTextForChoice(kMapGoogle), "https://maps.google.co.jp/");
    EXPECT_EQ(MapTextForChoice(kMapYahoo), "https://map.yahoo.co.jp/");
    EXPECT_EQ(MapTextForChoice(kMapOwn), "");
    EXPECT_EQ(MapTextForChoice(kMapNone), std::nullopt);
    // Indices above the known items map to kMapOwn and negative ones to kMapNone; a known index
    // maps to itself.
    EXPECT_EQ(MapChoiceIndex(7), kMapOwn);
    EXPECT_EQ(MapChoiceIndex(-5), kMapNone);
    EXPECT_EQ(MapChoiceIndex(kMapYahoo), kMapYahoo);
}

// A typed map is refused only when nothing could open it; the refusal names the text and
// the ways out.
TEST(StartMapTest, OkRefusesOnlyATextTheOpenerCannotTake) {
    using enum OpenTargetKind;
    EXPECT_EQ(MapTextRefusal("https://example.jp/", kAddress), std::nullopt);
    EXPECT_EQ(MapTextRefusal("/maps/a.png", kFile), std::nullopt);
    EXPECT_EQ(MapTextRefusal("", kNothing), std::nullopt);
    const std::optional<std::string> refusal = MapTextRefusal("www.example.jp", kMissingFile);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->starts_with("「www.example.jp」は開けません。")) << *refusal;
    for (const char* way : {"http:// か https://", "「参照」", "空のまま"})
        EXPECT_NE(refusal->find(way), std::string::npos) << way;
}

// BrowseStartFolder is given the field's text, the home folder, the working folder (both are home
// here), Pictures and Documents. Pictures is created or removed before each case, in order.
TEST(StartMapTest, BrowseOpensInTheFieldsFolderElsePicturesElseDocuments) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvenik_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern must stay writable for the call.
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::string home = (dir / "home").string();
    // A folder name with a space and non-ASCII letters checks that such paths are kept as they
    // are.
    const std::string maps = home + "/地図 帳";
    const std::string pictures = home + "/Pictures";
    const std::string documents = home + "/Documents";
    std::filesystem::create_directories(maps);
    // Only kyoto.png is made, so the gone.png case checks that an existing folder is taken for a
    // missing file.
    std::ofstream(maps + "/kyoto.png") << "x";
    struct Case {
        std::string text;
        bool has_pictures;
        std::string folder;
    } cases[] = {
        {maps + "/kyoto.png", true, maps},
        {maps + "/gone.png", true, maps},  // a missing file in a folder that is there
        {"file://" + maps + "/kyoto.png", true, maps},
        {"~/地図 帳/kyoto.png", true, maps},
        {"地図 帳/kyoto.png", true, maps},  // within the working folder (home here)
        {maps, true, maps},                 // a folder named itself
        {home + "/no such folder/a.png", true, pictures},
        {"https://maps.google.co.jp/", true, pictures},
        {"", true, pictures},
        {"", false, documents},
        {home + "/no such folder/a.png", false, documents},
    };
    for (const Case& c : cases) {
        if (c.has_pictures)
            std::filesystem::create_directories(pictures);
        else
            std::filesystem::remove_all(pictures);
        EXPECT_EQ(BrowseStartFolder(c.text, home, home, pictures, documents), c.folder)
            << '[' << c.text << "] pictures " << c.has_pictures;
    }
    // Removes the home tree made under the temporary folder, so runs leave nothing behind.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvenik
