// Number texts both ways: any text to the readers, any value to the formatters. No
// crash or undefined behaviour, and what is written reads back to the same text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "sheet/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto value = in.ConsumeFloatingPoint<long double>();
    const auto days = in.ConsumeFloatingPoint<double>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    // Readers: a read value is written back as a text that reads to the same value.
    if (const auto whole = torvenik::ParseDecimalInt(text)) {
        FUZZ_CHECK(torvenik::ParseDecimalInt(std::to_string(*whole)) == whole);
    }
    if (const auto plain = torvenik::ParsePlainDecimal(text)) {
        FUZZ_CHECK(*plain >= 0 && !std::isnan(*plain));
    }

    // Formatters: a length in the fixed form reads back and formats to the same text.
    const std::string fixed = torvenik::FormatFixed(value);
    FUZZ_CHECK(!fixed.empty());
    if (value >= 0 && value < 1e9L) {
        const auto back = torvenik::ParsePlainDecimal(fixed);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(torvenik::FormatFixed(*back) == fixed);
    }
    const std::string duration = torvenik::DurationText(value);
    FUZZ_CHECK(duration.find("60分") == std::string::npos);  // minutes carry into hours
    const std::string clock = torvenik::TimeOfDayText(days);
    FUZZ_CHECK(clock.size() == 5 && clock[2] == ':');
    (void)torvenik::RoundHalfAway(value);
    return 0;
}
