// Any bytes as a results file. Whatever loads must save, and the saved file must load
// into the same sheet: what the program writes it can always read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "results/results_text.h"
#include "sheet/route_sheet.h"

namespace {

// What a load may change, as one text. The total length is left out: right after a load
// it takes its unit from the labels the file wrote (a file in yards totals in m until
// the lengths are next shown), a rule of the sheet; the legs it sums are compared.
//
// With times false, travel durations and arrival times are left out too: the file holds
// lengths as shown, to two decimals, so a length read in yards and shown in Km saves a
// little rounded and its duration may move by a minute. A file the program wrote from
// such a sheet then loads and saves unchanged, times and all.
std::string Snapshot(const torvenik::RouteSheet& sheet, bool times) {
    std::string out = sheet.StartHourText() + ":" + sheet.StartMinitText() + "|" +
                      std::to_string(sheet.StartTime()) + "|" +
                      (times ? sheet.TotalHourText() : "") + "\n";
    for (int row = 0; row < torvenik::RouteSheet::kLegCount; ++row) {
        const torvenik::RouteLeg& leg = sheet.Leg(row);
        // A row of length "0" that is no rest is not written, so it loads back empty:
        // only its (unchanged) arrival time is compared.
        if (leg.length_text == "0" && leg.transport != torvenik::kRestStop) {
            out += "-|" + (times ? leg.arrival_text : "") + "\n";
            continue;
        }
        const bool rest = leg.transport == torvenik::kRestStop;
        out += leg.point_name + "|" + std::to_string(leg.transport) + "|" + leg.length_text +
               leg.unit_label + "|" + (times || rest ? leg.duration_text : "") + "|" +
               (times ? leg.arrival_text : "") + "\n";
    }
    return out;
}

// Saves the sheet and loads the file into a fresh sheet; the load must succeed.
void SaveAndLoad(torvenik::RouteSheet& from, torvenik::RouteSheet& into) {
    const auto saved = torvenik::BuildResultsText(from);
    FUZZ_CHECK(saved.has_value());  // everything a file loads, a file can hold
    const torvenik::LoadResult loaded = torvenik::LoadResultsText(into, saved->bytes);
    if (!loaded) std::fprintf(stderr, "reload failed: %s\n", loaded.reason.c_str());
    FUZZ_CHECK(loaded);
}

void ExpectSame(const std::string& first, const std::string& again) {
    if (again != first) {
        std::fprintf(stderr, "loaded:\n%s\nsaved and loaded again:\n%s\n", first.c_str(),
                     again.c_str());
    }
    FUZZ_CHECK(again == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes on the heap, so that reading past its end is caught.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    torvenik::RouteSheet sheet;
    const std::string before = Snapshot(sheet, true);
    const torvenik::LoadResult loaded =
        torvenik::LoadResultsText(sheet, std::string_view(bytes.data(), bytes.size()));
    if (!loaded) {
        FUZZ_CHECK(!loaded.reason.empty());
        FUZZ_CHECK(Snapshot(sheet, true) == before);  // a failed load leaves the sheet alone
        return 0;
    }
    FUZZ_CHECK(loaded.reason.empty());
    torvenik::RouteSheet again;
    SaveAndLoad(sheet, again);
    ExpectSame(Snapshot(sheet, false), Snapshot(again, false));
    torvenik::RouteSheet third;
    SaveAndLoad(again, third);
    ExpectSame(Snapshot(again, true), Snapshot(third, true));
    return 0;
}
