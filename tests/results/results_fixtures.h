#pragma once
// Sheets and files shared by the results tests.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/code_page_932.h"
#include "sheet/number_format.h"
#include "sheet/route_sheet.h"

namespace torvenik::testing {

// The lines given in UTF-8 as a results file: CP932, each line followed by CR LF.
inline std::string Cp932File(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += *Utf8ToCp932(line) + "\r\n";
    return bytes;
}

// Departure 09:05, default speeds, lengths in Km: home by car 20 km, roadside station by
// expressway 120 km, a 15-minute rest "PA", beach on foot 1.2 km, rows 4 and 5 untouched,
// lookout by bicycle 5 km.
inline void FillWorkedExample(RouteSheet& sheet) {
    sheet.SetStartHourText("09");
    sheet.SetStartMinitText("05");
    sheet.SetPointName(0, "自宅");
    sheet.StoreLegLength(0, 20'000);
    sheet.SetPointName(1, "道の駅");
    sheet.SetTransport(1, kCarExpressway);
    sheet.StoreLegLength(1, 120'000);
    sheet.SetPointName(2, "PA");
    sheet.ComboBoxShudanChange(2, kRestStop);
    EXPECT_TRUE(sheet.SetRestLeg(15));
    sheet.SetPointName(3, "海岸");
    sheet.SetTransport(3, kWalking);
    sheet.StoreLegLength(3, 1'200);
    sheet.SetPointName(6, "展望台");
    sheet.SetTransport(6, kBicycle);
    sheet.StoreLegLength(6, 5'000);
}

inline const std::vector<std::string> kWorkedExampleLines = {
    "出発時刻,09:05",
    "1,自宅  ,車(一般道), 20.00Km,30分     ,09:35",
    "2,道の駅,車(高速道),120.00Km,1時間30分,11:05",
    "3,PA    ,休憩      ,     0Km,15分     ,11:20",
    "4,海岸  ,徒歩      ,  1.20Km,18分     ,11:38",
    "7,展望台,自転車    ,  5.00Km,30分     ,12:08",
    "合計,146.20Km,3時間3分",
};

// Everything a load may change, as one text, so that "unchanged" is one comparison and a
// difference shows where it is.
inline std::string Dump(const RouteSheet& sheet) {
    std::ostringstream out;
    out << "start " << sheet.StartHourText() << ":" << sheet.StartMinitText() << " "
        << TimeOfDayText(sheet.StartTime()) << (sheet.StartTimeValid() ? " valid" : " invalid")
        << " saved=" << sheet.Saved() << " loading=" << sheet.Loading() << "\n";
    for (int row = 0; row < RouteSheet::kLegCount; ++row) {
        const RouteLeg& leg = sheet.Leg(row);
        out << row << ": [" << leg.point_name << "] kind " << leg.transport << " ["
            << leg.length_text << leg.unit_label << "] " << FormatFixed(leg.metres) << "m ["
            << leg.duration_text << "] " << FormatFixed(leg.hours * 3600) << "s "
            << leg.arrival_text << "\n";
    }
    out << "total " << sheet.TotalLengthText() << sheet.TotalUnitText() << " "
        << sheet.TotalHourText() << "\n";
    return out.str();
}

}  // namespace torvenik::testing
