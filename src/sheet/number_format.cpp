#include "sheet/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace torvenik {

namespace {

// Significant digits taken from the binary value before the display rounding: an
// extended value is first written with 18 decimal digits (all an 80-bit value holds), and
// the display rounding works on those digits.
constexpr int kDecimalDigitsOfExtended = 18;
constexpr int kFixedPrecision = 10;
constexpr int kFixedDecimals = 2;

// The decimal digits of |value| (no leading zeros) and its decimal exponent, the number
// of digits before the decimal point: 123.4 is {"1234...", 3}, 0.05 is {"5...", -1}.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDecimalDigits(Extended magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kDecimalDigitsOfExtended - 1, magnitude);
    // buffer: d.ddddddddddddddddde[+-]XX
    DecimalDigits result;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') result.digits.push_back(*p);
    }
    result.exponent = std::atoi(p + 1) + 1;
    return result;
}

// Keeps `count` leading digits, rounding the rest half up (away from zero in magnitude).
// A count of 0 keeps nothing but may round up to a single "1" one place higher.
void RoundDigits(DecimalDigits& d, int count) {
    if (count < 0) {
        d.digits.clear();
        return;
    }
    const bool round_up = count < static_cast<int>(d.digits.size()) && d.digits[count] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (!round_up) return;
    int i = count - 1;
    for (; i >= 0; --i) {
        if (d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
        } else {
            ++d.digits[static_cast<size_t>(i)];
            break;
        }
    }
    if (i < 0) {  // carried out of the first digit: 999 -> 1000
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

bool AllZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string FormatFixed(Extended value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    if (value == 0) return "0.00";
    DecimalDigits d = ToDecimalDigits(std::fabs(value));
    RoundDigits(d, std::min(kFixedPrecision, d.exponent + kFixedDecimals));
    if (AllZero(d.digits)) return "0.00";  // also for tiny negative values
    const std::string sign = value < 0 ? "-" : "";

    if (d.exponent > kFixedPrecision) {
        // Too many integer digits for the fixed form: scientific, trailing zeros dropped.
        std::string mantissa = d.digits;
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        std::string text = sign + mantissa.substr(0, 1);
        if (mantissa.size() > 1) text += "." + mantissa.substr(1);
        return text + "E" + std::to_string(d.exponent - 1);
    }

    auto digit_at = [&](int position) {  // position 0 is the first significant digit
        return (position >= 0 && position < static_cast<int>(d.digits.size()))
                   ? d.digits[static_cast<size_t>(position)]
                   : '0';
    };
    std::string text = sign;
    if (d.exponent <= 0) {
        text += "0";
    } else {
        for (int i = 0; i < d.exponent; ++i) text += digit_at(i);
    }
    text += ".";
    for (int i = 0; i < kFixedDecimals; ++i) text += digit_at(d.exponent + i);
    return text;
}

int32_t RoundHalfAway(Extended x) {
    const Extended r = x >= 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L);
    if (std::isnan(r)) return 0;
    if (r >= static_cast<Extended>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r <= static_cast<Extended>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

std::string DurationText(Extended hours) {
    const Extended whole = std::trunc(hours);
    int64_t h = RoundHalfAway(whole);
    int64_t m = RoundHalfAway((hours - whole) * 60);
    // Minutes rounded up to a full hour belong to the hours.
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    } else if (m <= -60) {
        h += m / 60;
        m %= 60;
    }
    if (h == 0 && m == 0) return "0時間0分";
    std::string text;
    if (h != 0) text += std::to_string(h) + "時間";
    if (m != 0) text += std::to_string(m) + "分";
    return text;
}

std::string TimeOfDayText(double days) {
    constexpr int64_t kMsPerDay = 86'400'000;
    const double fraction = std::fabs(days - std::trunc(days));
    // Milliseconds of the day rounded to nearest (ties to even), as date-time values are
    // decoded; a value a hair below midnight is midnight.
    int64_t ms = std::llrint(fraction * static_cast<double>(kMsPerDay)) % kMsPerDay;
    const int64_t hour = ms / 3'600'000;
    const int64_t minute = (ms / 60'000) % 60;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(hour),
                  static_cast<int>(minute));
    return buffer;
}

std::optional<int32_t> ParseDecimalInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

double DayFraction(int32_t hour, int32_t minute) {
    const int64_t ms = static_cast<int64_t>(hour) * 3'600'000 + int64_t{minute} * 60'000;
    return static_cast<double>(static_cast<Extended>(ms) / 86'400'000);
}

std::optional<Extended> ParsePlainDecimal(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    bool digit_seen = false;
    bool point_seen = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit_seen = true;
        } else if (c == '.' && !point_seen) {
            point_seen = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit_seen) return std::nullopt;
    // The long-double from_chars of libstdc++ copies its input up to a NUL, so it only
    // ever gets a string of its own, never a view into a larger buffer.
    const std::string own(text);
    Extended value = 0;
    const auto [end, ec] =
        std::from_chars(own.data(), own.data() + own.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        const bool whole_part = own.find_first_of("123456789") < own.find('.');
        return whole_part ? std::numeric_limits<Extended>::infinity() : 0;
    }
    if (ec != std::errc() || end != own.data() + own.size()) return std::nullopt;
    return value;
}

}  // namespace torvenik
