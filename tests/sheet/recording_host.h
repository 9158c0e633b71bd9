/*
 * Gives RouteSheet tests a host whose state they set and read directly. The const queries return
 * public fields, and the commands bump counters or append their arguments in call order, so a test
 * can check both how often and in what order the sheet asked. SheetFixture builds the host, then a
 * sheet pointed at it, and types a scale so the factor is valid from the start. Its helpers read
 * one column of all kLegCount rows for whole-sheet comparisons.
 */
#pragma once
// A view and watcher of the sheet in one, that records what the sheet asked of it and
// answers with set values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/route_sheet.h"
#include "sheet/sheet_host.h"

namespace torvenik {

struct RecordingHost : SheetView, SheetWatcher {
    // Answers.
    bool minimised = false;
    // Starts true, so leaving the distance box moves on to the pixel box unless a test clears it.
    bool normal = true;
    bool paused = false;
    bool straight_visible = false;
    Extended straight_pixels = 0;

    // Record.
    std::vector<int> focused_cells;
    int pixel_box_focus = 0;
    int minimise_calls = 0;
    int rest_dialogs = 0;
    int capturing_cleared = 0;
    int straight_cleared = 0;
    int sheet_changed = 0;
    // Tests read back() for the latest overlay text the sheet sent.
    std::vector<std::string> overlay_lengths;
    std::vector<ScaleLabel> labels;
    // Each message is copied into a string so the record does not depend on the caller's buffer.
    std::vector<std::pair<RefusedLength, std::string>> refused;

    void FocusLengthCell(int row) override { focused_cells.push_back(row); }
    void FocusPixelBox() override { ++pixel_box_focus; }
    void MinimiseMainWindow() override { ++minimise_calls; }
    bool MainWindowMinimised() const override { return minimised; }
    bool MainWindowNormal() const override { return normal; }
    void OpenRestDialog() override { ++rest_dialogs; }
    bool EnginePaused() const override { return paused; }
    void ClearCapturingScale() override { ++capturing_cleared; }
    bool StraightResultVisible() const override { return straight_visible; }
    void ClearStraightResult() override { ++straight_cleared; }
    Extended StraightResultPixels() const override { return straight_pixels; }
    void ShowOverlayLength(const std::string& text) override { overlay_lengths.push_back(text); }
    void ScaleLabelChanged(const ScaleLabel& label) override { labels.push_back(label); }
    void LengthRefused(RefusedLength what, std::string_view message) override {
        refused.emplace_back(what, std::string(message));
    }
    void SheetChanged() override { ++sheet_changed; }
};

// A sheet with the scale 1 Km per 100 pixels (10 m per pixel) and a recording host.
struct SheetFixture {
    RecordingHost host;
    // Declared after host, so host is already constructed when the sheet takes its address as both
    // view and watcher.
    RouteSheet sheet{&host, &host};

    // Distance first, then pixels: until the second call the factor is 0, and after it 1000 m over
    // 100 pixels gives 10.
    SheetFixture() {
        sheet.SetShukushakuMText("1");
        sheet.SetShukuShakuPText("100");
    }
    // The length text of every row, top to bottom.
    std::vector<std::string> LengthTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < RouteSheet::kLegCount; ++i) texts.push_back(sheet.Leg(i).length_text);
        return texts;
    }
    std::vector<std::string> ArrivalTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < RouteSheet::kLegCount; ++i) texts.push_back(sheet.Leg(i).arrival_text);
        return texts;
    }
    // Colours let tests see which row is armed (Yellow) and which is remembered (Olive).
    std::vector<CellColour> LengthColours() const {
        std::vector<CellColour> colours;
        for (int i = 0; i < RouteSheet::kLegCount; ++i)
            colours.push_back(sheet.Leg(i).length_colour);
        return colours;
    }
};

}  // namespace torvenik
