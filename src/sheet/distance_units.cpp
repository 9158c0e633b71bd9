/*
 * Turns a length held in metres into the text of a row, of the straight result and of the running
 * readout. Each checks yards first, then Km from 1000 m, then its own rule below that. The running
 * readout's value and unit both come from RunningUnit, so the two always agree.
 */
#include "sheet/distance_units.h"

#include "sheet/number_format.h"

namespace torvenik {

// Any index other than 0 or 1 gives an empty unit text.
std::string_view ScaleUnitText(int scale_unit_index) {
    switch (scale_unit_index) {
        case kScaleUnitMetre:
            return kUnitMetre;
        case kScaleUnitKm:
            return kUnitKm;
        default:
            return {};
    }
}

LengthDisplay RowLengthDisplay(Extended metres, bool yards, int scale_unit_index) {
    if (yards) return {FormatFixed(metres / kMetresPerYard), std::string(kUnitYard)};
    if (metres >= kMetresPerKm) return {FormatFixed(metres / kMetresPerKm), std::string(kUnitKm)};
    // Below 1000 m with a Km scale, the value is converted: 800 m becomes 0.8 before formatting.
    const Extended value = scale_unit_index == kScaleUnitKm ? metres / kMetresPerKm : metres;
    return {FormatFixed(value), std::string(ScaleUnitText(scale_unit_index))};
}

std::string StraightResultText(Extended metres, bool yards) {
    if (yards) return FormatFixed(metres / kMetresPerYard) + std::string(kUnitYard);
    if (metres >= kMetresPerKm) return FormatFixed(metres / kMetresPerKm) + std::string(kUnitKm);
    return FormatFixed(metres) + std::string(kUnitMetre);
}

namespace {

// The running readout's unit for a length.
std::string_view RunningUnit(Extended metres, bool yards, int scale_unit_index) {
    if (yards) return kUnitYard;
    // A Km scale forces Km even below 1000 m.
    if (scale_unit_index == kScaleUnitKm || metres >= kMetresPerKm) return kUnitKm;
    return kUnitMetre;
}

}  // namespace

std::string RunningReadoutValue(Extended metres, bool yards, int scale_unit_index) {
    const std::string_view unit = RunningUnit(metres, yards, scale_unit_index);
    // Branches on the unit that RunningUnit picked, so the divisor always matches the label.
    if (unit == kUnitYard) return FormatFixed(metres / kMetresPerYard);
    if (unit == kUnitKm) return FormatFixed(metres / kMetresPerKm);
    return FormatFixed(metres);
}

std::string RunningReadoutText(Extended metres, bool yards, int scale_unit_index) {
    return RunningReadoutValue(metres, yards, scale_unit_index) +
           std::string(RunningUnit(metres, yards, scale_unit_index));
}

}  // namespace torvenik
