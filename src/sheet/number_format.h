#pragma once
// Number and time texts of the route sheet and the overlay, and the integer reads of the
// digit boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/extended.h"

namespace torvenik {

// Fixed form of a length: the value is rounded to at most 10 significant digits and at
// most two decimals (halves away from zero), shown with exactly two decimals, "." as the
// decimal point and no grouping: 1.23, 800.00, 1093.61, 0.00. A value whose rounded
// integer part needs more than 10 digits is written in scientific form without trailing
// zeros ("1.5E12"). The fixed-point conversion at precision 10 and two decimals.
std::string FormatFixed(Extended value);

// Nearest integer, halves away from zero (the integer part of x + 0.5, or of x - 0.5 for
// negative x). Values beyond the 32-bit range are clamped to it.
int32_t RoundHalfAway(Extended x);

// The text ShowDuration writes for a duration in hours: "1時間30分", "15分", "2時間",
// "0時間0分" when both parts are 0. Minutes that round to 60 carry into the hours
// (1.995 h is "2時間"), so a duration never reads "60分".
std::string DurationText(Extended hours);

// The time of day of a date-time value (days; the fraction is the time) as "hh:nn",
// 24-hour clock; the date part is dropped, so times wrap after midnight.
std::string TimeOfDayText(double days);

// A time of day given as hour and minute, as the date-time value of that time (a fraction
// of a day, formed in whole milliseconds): what the departure boxes and a results file's
// header both give. The caller checks the ranges.
double DayFraction(int32_t hour, int32_t minute);

// Reads a whole text as a decimal signed 32-bit integer: an optional "+" or "-" and at
// least one digit, nothing else (no blanks). Anything else, or a value out of range,
// gives nullopt: the read fails, and the handler that asked stops there.
std::optional<int32_t> ParseDecimalInt(std::string_view text);

// Reads a whole text as a plain decimal number of 0 or more, the way lengths are
// written: an optional "+", digits with at most one "." among them, at least one digit;
// no sign "-", exponent, blank, "inf" or "nan". nullopt for anything else. A value too
// large for Extended reads as infinity, one too small as 0.
std::optional<Extended> ParsePlainDecimal(std::string_view text);

}  // namespace torvenik
