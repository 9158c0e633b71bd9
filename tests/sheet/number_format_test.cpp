/*
 * Pins the sheet's number helpers: fixed text with two decimals capped at ten significant digits,
 * rounding of halves away from zero into a clamped 32-bit integer, hour and minute text, clock
 * time from a fraction of a day, and two strict parsers. The last test ties FormatFixed and
 * ParsePlainDecimal together: text the formatter writes parses back to a value that formats to the
 * same text.
 */
#include "sheet/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace torvenik {
namespace {

struct FixedCase {
    Extended value;
    const char* text;
};

// Ten significant digits take priority over two decimals. 123456789.126 has nine integer digits,
// so only one decimal survives (123456789.1), which is then padded to 123456789.10. Beyond ten
// integer digits the text switches to exponent form and drops trailing zeros, as in 1.5E12.
TEST(FormatFixedTest, RoundsToTenSignificantDigitsAndTwoDecimals) {
    const FixedCase cases[] = {
        {0, "0.00"},
        {1.23L, "1.23"},
        {800, "800.00"},
        {1000 / 0.9144L, "1093.61"},
        {999.996L, "1000.00"},  // the carry reaches a new integer digit
        {0.125L, "0.13"},       // an exact binary half rounds away from zero
        {0.005L, "0.01"},
        {0.004L, "0.00"},
        {0.0001L, "0.00"},
        {-1.234L, "-1.23"},
        {-0.001L, "0.00"},                 // no "-0.00"
        {123456789.126L, "123456789.10"},  // 10 significant digits leave one decimal
        {1234567890.12L, "1234567890.00"},
        {9999999999.996L, "1E10"},  // rounding pushes it past 10 integer digits
        {12345678901.0L, "1.23456789E10"},
        {1.5e12L, "1.5E12"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value), c.text) << static_cast<double>(c.value);
    }
}

// Results outside the int32 range saturate at its limits rather than wrapping, so 1e12 gives
// INT32_MAX and -1e12 gives INT32_MIN.
TEST(RoundHalfAwayTest, HalvesGoAwayFromZero) {
    const struct {
        Extended x;
        int32_t rounded;
    } cases[] = {
        {0, 0},
        {0.5L, 1},
        {1.4999L, 1},
        {2.5L, 3},
        {-0.5L, -1},
        {-1.5L, -2},
        {-1.4L, -1},
        {1e12L, std::numeric_limits<int32_t>::max()},
        {-1e12L, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c.x), c.rounded) << static_cast<double>(c.x);
}

// Minutes are rounded from the fraction of an hour: 0.0308625 h is 1.85 min, shown as 2分. A zero
// part is left out unless both parts are zero, which gives 0時間0分. 1.995 h is 1 h 59.7 min; that
// rounds to 60 minutes and becomes 2時間.
TEST(DurationTextTest, HoursAndMinutesWithEmptyPartsLeftOut) {
    const struct {
        Extended hours;
        const char* text;
    } cases[] = {
        {1.5L, "1時間30分"},
        {0.25L, "15分"},
        {2.0L, "2時間"},
        {0.004L, "0時間0分"},
        {0, "0時間0分"},
        {0.0308625L, "2分"},
        {25.5L, "25時間30分"},
        // Minutes that round to a full hour carry into the hours.
        {1.995L, "2時間"},
        {0.9999L, "1時間"},
        {2.9959L, "3時間"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationText(c.hours), c.text) << static_cast<double>(c.hours);
}

// Whole days are dropped and only the clock time is kept, so 2.5 days reads 12:00. The 09:02 case
// uses a day fraction, 542 / 1440, that binary cannot hold exactly.
TEST(TimeOfDayTextTest, ShowsTheTimeOfDayOnly) {
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {0.375, "09:00"},
        {23.5 / 24, "23:30"},
        {1 + 15.0 / 1440, "00:15"},  // the day after
        {2.5, "12:00"},
        {0.999999999999, "00:00"},  // a hair below midnight is midnight, not 24:00
        {(9 * 60 + 2) / 1440.0, "09:02"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeOfDayText(c.days), c.text) << c.days;
}

// An optional sign followed by decimal digits is all that is accepted, and leading zeros are
// allowed. A space, point or any other character, an empty text, a bare sign, or a value outside
// int32 gives nullopt.
TEST(ParseDecimalIntTest, AcceptsOnlyWholeSigned32BitDecimals) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"007", 7},
        {"-5", -5},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1a", std::nullopt},
        {"1.0", std::nullopt},
        {"$10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimalInt(c.text), c.value) << '"' << c.text << '"';
}

// Unlike ParseDecimalInt, this parser refuses a minus sign, and it also refuses exponent, hex,
// infinity or nan text, a comma and a second point. A digit run that is merely too large or too
// small is still read: 5000 nines give infinity, and a 1 placed 5001 places after the point
// underflows to 0.
TEST(ParsePlainDecimalTest, AcceptsOnlyDigitsWithOnePointAndReadsThemExactlyAsFixed) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const struct {
        std::string text;
        std::optional<Extended> value;
    } cases[] = {
        {"0", 0.0L},
        {"+12.50", 12.5L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"1093.61", 1093.61L},
        {std::string(5000, '9'), inf},
        {"0." + std::string(5000, '0') + "1", 0.0L},
        {"", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {"-1", std::nullopt},
        {"++1", std::nullopt},
        {"1e3", std::nullopt},
        {"inf", std::nullopt},
        {"+nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
        {" 1", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePlainDecimal(c.text), c.value) << '"' << c.text.substr(0, 20) << '"';
    }
    // What FormatFixed writes reads back to the same text.
    for (const Extended x : {0.0L, 0.005L, 1.0L / 3, 12345.675L, 99999999.99L}) {
        // The round trip holds even for 1/3 and 12345.675, whose binary values differ from the
        // decimal written in the source.
        const std::string text = FormatFixed(x);
        ASSERT_TRUE(ParsePlainDecimal(text)) << text;
        EXPECT_EQ(FormatFixed(*ParsePlainDecimal(text)), text);
    }
}

}  // namespace
}  // namespace torvenik
