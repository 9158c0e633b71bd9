#pragma once
// The route sheet of the main window: the scale row, the seven legs with their lengths,
// travel and arrival times, the totals, the measurement mode and the five options. Every
// rule of the sheet lives here; the main window only shows this model and forwards the
// user's actions to the handlers below (named after the control events they serve).
//
// Texts set "the way a control's text is set" run that control's change handling, as the
// control would: only when the text really changes.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/extended.h"
#include "sheet/route_legs.h"
#include "sheet/scale_calibration.h"
#include "sheet/sheet_host.h"
#include "sheet/sheet_options.h"

namespace torvenik {

inline constexpr std::string_view kEmptyDurationText = "0時間0分";
// The total length of a sheet whose rows hold no length (an emptied total, not 0.00).
inline constexpr std::string_view kEmptyTotalText = "0";
inline constexpr std::string_view kRestPointName = "休憩";
// What the departure boxes take; "更新" stays greyed out until they hold such a time.
inline constexpr std::string_view kDepartureTimeHint =
    "出発時刻は、時を0〜23、分を0〜59で入力してください。";
inline constexpr std::string_view kArriveTimeChangeDisabledHint =
    "出発時刻は、時を0〜23、分を0〜59で入力してください。正しい時刻になると「更新」を押せます。";

// Background of a length cell or the pixel box: the window colour, yellow (RGB 255,255,0) or
// olive (RGB 128,128,0). Yellow marks the armed cell, the one the next Shift measures into.
// Olive marks the row a disarm remembers (clicking a point name to type it, opening a
// dialog, Esc in click mode): the user sees which row F2 or the next click returns to, and
// that Shift measures nothing until then. Black text on olive keeps a contrast of 5:1.
enum class CellColour { Normal, Yellow, Olive };

// One row of the sheet; RouteLeg{} is the empty row.
struct RouteLeg {
    std::string point_name;                                       // EditPointN
    TransportKind transport = kCarOrdinaryRoad;                   // ComboBoxShudanN
    std::string length_text = "0";                                // EditLengthN
    std::string unit_label = "Km";                                // LblLengthTaniN
    Extended metres = 0;                                          // LegMetres[N], never negative
    std::string duration_text = std::string(kEmptyDurationText);  // EditHourN
    Extended hours = 0;                                           // LegHours[N]
    double arrival_time = 0;                                      // ArrivalTimes[N], days
    std::string arrival_text = "00:00";                           // EditArriveTimeN
    CellColour length_colour = CellColour::Normal;
};

class RouteSheet {
  public:
    static constexpr int kLegCount = torvenik::kLegCount;

    // Either role may be null: a do-nothing one is used then. The view registers itself
    // when it is made and the watcher when it starts; each takes itself off with null.
    explicit RouteSheet(SheetView* view = nullptr, SheetWatcher* watcher = nullptr);
    void SetView(SheetView* view);
    void SetWatcher(SheetWatcher* watcher);

    // ---- Start-up --------------------------------------------------------------
    // The options as read from the settings file; with yards on, the seven unit labels
    // and the total unit label read "ヤード".
    void ApplyStartupOptions(const SheetOptions& options);
    // Speeds[0..3] in km/h. Nothing is retimed (RetimeAllLegs does that).
    void SetSpeeds(const std::array<int, 4>& speeds);

    // ---- Reading -----------------------------------------------------------------
    const RouteLeg& Leg(int row) const { return legs_.at(row); }
    Extended LegMetres(int row) const { return Leg(row).metres; }
    Extended LegHours(int row) const { return Leg(row).hours; }
    double ArrivalTimes(int row) const { return Leg(row).arrival_time; }
    TransportKind Transport(int row) const { return Leg(row).transport; }

    const std::string& StartHourText() const { return startHourText_; }    // EditStartHour
    const std::string& StartMinitText() const { return startMinitText_; }  // EditStartMinit
    double StartTime() const { return startTime_; }
    bool StartTimeValid() const { return startTimeValid_; }
    // "更新" (BtnArriveTimeChange) is enabled exactly while StartTimeValid.
    bool ArriveTimeChangeEnabled() const { return startTimeValid_; }

    const std::string& TotalLengthText() const { return totalLengthText_; }  // EditTotalLength
    const std::string& TotalUnitText() const { return totalUnitText_; }      // LblTotalLengthTani
    const std::string& TotalHourText() const { return totalHourText_; }      // EditTotalHour

    const std::array<int, 4>& Speeds() const { return speeds_; }
    int CurrentLeg() const { return currentLeg_; }
    int SavedLeg() const { return savedLeg_; }
    int TargetLeg() const { return targetLeg_; }
    int RestLeg() const { return restLeg_; }
    int PrevTransport() const { return prevTransport_; }
    bool Saved() const { return saved_; }
    bool Loading() const { return loading_; }
    bool JustEntered() const { return justEntered_; }

    // Scale row.
    const std::string& ShukushakuMText() const { return shukushakuMText_; }  // EditShukushaku_M
    int ShukushakuUnitIndex() const { return shukushakuUnitIndex_; }         // ComboBoxShukushaku_M
    std::string_view ShukushakuUnitText() const;                             // "m" / "Km"
    const std::string& ShukuShakuPText() const { return shukushakuPText_; }  // EditShukuShaku_P
    CellColour PixelBoxColour() const { return pixelBoxColour_; }
    Extended ScaleFactor() const { return scaleFactor_; }  // metres per pixel; 0: none
    // The caption and height rule last written by ShowScaleText.
    const ScaleLabel& LastScaleLabel() const { return scaleLabel_; }
    // The straight result the overlay shows, in metres by the current scale; none while
    // no straight result is on screen.
    std::optional<Extended> ShownStraightMetres() const;

    int MeasureMode() const { return measureMode_; }
    // The option menu's check marks (kOptionItems).
    const SheetOptions& Options() const { return options_; }

    // ---- Setting control texts (run the control's change handling) ----------------
    void SetLengthText(int row, std::string text);  // -> EditLengthChange
    void SetStartHourText(std::string text);        // -> EditStartHourChange
    void SetStartMinitText(std::string text);       // -> EditStartHourChange
    void SetShukushakuMText(std::string text);      // -> EditShukushaku_MChange
    void SetShukuShakuPText(std::string text);      // -> EditShukuShaku_PChange

    // ---- Setting fields without change handling (results file load) ---------------
    void SetPointName(int row, std::string text);
    // Selects a transport item as a program does: no change event.
    void SetTransport(int row, TransportKind kind);
    void SetUnitLabel(int row, std::string text);
    void SetLegMetres(int row, Extended metres);
    void SetLegHours(int row, Extended hours);
    void SetDurationText(int row, std::string text);
    void SetLoading(bool loading);
    void SetSaved(bool saved);
    // The departure time a results file's header gives, which may differ from what the
    // departure boxes then read as (header "0:05": boxes "0:" and "5", time 00:05).
    // StartTimeValid becomes true; no change handling runs (the load recomputes after).
    void SetStartTime(double days);
    // Every row's content (name, transport, length text, unit, metres, duration, hours)
    // replaced by `legs`'; each row keeps its arrival and its cell's colour until they are
    // recomputed.
    void ReplaceAll(const std::array<RouteLeg, kLegCount>& legs);
    // Rebuilds every row's unit label and length text from its metres by the current
    // yard option: yards: every label "ヤード", rows above 0 m show metres / 0.9144;
    // metric: rows above 0 m by the row display rule, the others get "Km" (their text
    // stays). No drift: only the stored metres are read.
    void ShowLengthsFromMetres();

    // ---- Operations of the sheet --------------------------------------------------
    // LegHours[row] := LegMetres / (speed x 1000) for travel kinds, then UpdateTotals. Rest
    // and unselected rows, and a speed of 0 or less, leave LegHours as it is.
    void ComputeLegTime(int row);
    // Writes DurationText(hours) into row's duration cell.
    void ShowDuration(int row, Extended hours);
    // From StartTime, each row's minutes rounded on their own; nothing while the
    // departure time is invalid.
    void UpdateArrivalTimes();
    // The total length and duration; while no row holds a length the total length is
    // kEmptyTotalText in the unit of a row without length (Km, or ヤード).
    void UpdateTotals();
    // The end of a road measurement on row: store, show, time; CurrentLeg moves on to the
    // next row below with a travel kind (rest stops and rows without a transport are
    // passed); when there is none, the selection is suspended (DisarmLeg) so that no
    // finished leg is replaced without the user choosing its cell. A length above
    // kMaxLegMetres is refused (view LengthRefused) and nothing changes.
    void StoreLegLength(int row, Extended metres);
    // The first row below row with a travel kind; kNothingSelected when none is left.
    int NextRoadRow(int row) const;
    // The start of a road measurement on row: its length back to "0" and retimed. What the
    // row held is kept until the road ends, so that a road given up gives it back.
    void ClearLegLength(int row);
    // A road given up (Esc while it runs, or a start that was typing): the row
    // ClearLegLength emptied gets back its length, unit and time, the arrivals and totals
    // follow, and the sheet counts as saved again when it did before and nothing else
    // changed since. Nothing happens when no cleared row is held (the road ended, or the
    // rows were moved, cleared or loaded meanwhile).
    void RestoreClearedLeg();
    // A click on row's length cell (or F2 with SavedLeg's cell).
    void SelectLeg(int row);
    // Suspends the selection (click on a point name, Esc in click mode, menus).
    void DisarmLeg();
    // The rest dialog's OK: row RestLeg becomes a rest stop of `minutes`. A length outside
    // 1..300 minutes is refused: nothing changes and false is returned.
    [[nodiscard]] bool SetRestLeg(int minutes);
    // The rest dialog's cancel: row RestLeg's transport back to PrevTransport (no event).
    void CancelRestLeg();
    // After the speeds changed: retime every timed travel row, then the arrivals.
    void RetimeAllLegs();
    // After a scale capture: when ScaleFactor > 0 and row SavedLeg has a travel kind,
    // SavedLeg becomes CurrentLeg again (focused, yellow; pixel box normal) and true is
    // returned; otherwise nothing changes (CurrentLeg stays -1).
    bool ReturnToSavedLeg();

    // ---- Handlers of the route sheet -----------------------------------------------
    void EditLengthChange(int row);
    // The user typed in row's point name cell: the name is part of what a save keeps.
    void EditPointChange(int row, std::string text);
    void EditLengthClick(int row) { SelectLeg(row); }
    void EditPointClick(int /*row*/) { DisarmLeg(); }
    void EditPointEnter(int row);
    void EditPointExit(int row);
    // Returns whether the whole text is to be selected (first press after the focus
    // came, when the press made no selection of its own).
    bool EditPointMouseDown(int row, bool has_selection);
    // The user chose kind in row's transport list.
    void ComboBoxShudanChange(int row, TransportKind kind);
    void ComboBoxShudanEnter(int row);
    void BtnClearClick();
    void BtnAllClearClick();
    void BtnInsartClick();
    // "割り込み" now would push row 7 out of the sheet while it holds something (a length,
    // a rest or a name): the main window asks before it inserts.
    bool InsertDropsLastRow() const;
    // "全クリア" now would throw away changes no file holds: the main window asks first.
    bool AllClearDropsUnsaved() const { return !saved_; }
    void BtnArriveTimeChangeClick();
    void EditStartHourChange();
    void EditStartHourClick();
    void EditStartMinitClick();
    void EditTotalLengthClick();

    // ---- Handlers of the scale row ----------------------------------------------
    void EditShukushaku_MChange();
    void ComboBoxShukushaku_MChange(int index);  // the user chose item index
    void EditShukuShaku_PChange();
    void EditShukushaku_MEnter();
    bool EditShukushaku_MMouseDown(bool has_selection);  // as EditPointMouseDown
    void EditShukushaku_MExit();
    void EditShukuShaku_PClick();
    // Writes the scale text into the overlay's label (watcher ScaleLabelChanged).
    void ShowScaleText(ScaleHintRule rule);

    // ---- Measurement mode and options --------------------------------------------
    void RadioGroupSokuteiModeClick(int index);
    // A click on an option's check item (a field of SheetOptions, kOptionItems): the option
    // turns over, and what shows it follows (the scale label's hint for click mode; the
    // lengths, the total and a straight result's length for yards).
    void MenuOptionClick(bool SheetOptions::*option);

  private:
    class ChangeScope;

    RouteLeg& MutableLeg(int row) { return legs_.at(row); }
    // Every change of what the results file keeps (names, transports, rests, lengths, the
    // departure time) leaves the sheet unsaved, so closing and loading ask first; the
    // changes a load makes do not.
    void ContentChanged() {
        if (loading_) return;
        saved_ = false;
        ++contentChanges_;
    }
    // The row held for RestoreClearedLeg no longer stands where it was, or was replaced.
    void ForgetClearedLeg() { clearedLeg_.held = false; }
    void RecomputeScale(ScaleReadOrder order);
    void SelectPixelBox();
    // The user chose a selection (a row, the pixel box, none): a selection set aside by
    // the switch to straight distance is not given back any more.
    void ForgetSelectionBeforeStraight() { selectionBeforeStraight_.held = false; }
    void PaintLengthCells(int yellow_row);
    // Row's content becomes `content`'s; its arrival and its cell's colour stay.
    void PutRow(int row, RouteLeg content);
    // The empty row, its unit label as the yard option shows it.
    RouteLeg EmptyLeg() const;

    SheetView* view_;
    SheetWatcher* watcher_;
    int changeDepth_ = 0;

    std::array<RouteLeg, kLegCount> legs_{};
    std::string startHourText_ = "00";
    std::string startMinitText_ = "00";
    double startTime_ = 0;
    bool startTimeValid_ = true;
    std::string totalLengthText_ = std::string(kEmptyTotalText);
    std::string totalUnitText_ = "Km";
    std::string totalHourText_ = std::string(kEmptyDurationText);
    std::array<int, 4> speeds_ = kDefaultSpeeds;
    int currentLeg_ = kNothingSelected;
    int savedLeg_ = 0;
    int targetLeg_ = -1;
    int restLeg_ = 0;
    int prevTransport_ = 0;
    bool saved_ = true;
    bool loading_ = false;
    bool justEntered_ = false;

    std::string shukushakuMText_ = "0";
    int shukushakuUnitIndex_ = 1;
    std::string shukushakuPText_ = "0";
    CellColour pixelBoxColour_ = CellColour::Normal;
    Extended scaleFactor_ = 0;
    ScaleLabel scaleLabel_{"0", ScaleLabelHeight::Unchanged};

    int measureMode_ = kRoadDistance;
    SheetOptions options_{};

    // Straight distance arms row 0 only so that a straight measurement can start; the row
    // the user had chosen (or none) is kept here and given back when road distance is
    // chosen again, so that the next road never lands in a row the user did not choose.
    struct SelectionBeforeStraight {
        bool held = false;
        int current_leg = kNothingSelected;
        std::array<CellColour, kLegCount> length_colours{};
        CellColour pixel_box_colour = CellColour::Normal;
    };
    SelectionBeforeStraight selectionBeforeStraight_;

    // Counts the changes of what a save keeps, so that a restore can tell whether anything
    // besides the clear changed since.
    unsigned contentChanges_ = 0;
    struct ClearedLeg {
        bool held = false;
        int row = 0;
        RouteLeg leg;
        bool saved = true;
        unsigned changes = 0;  // contentChanges_ right after the clear
    };
    ClearedLeg clearedLeg_;
};

}  // namespace torvenik
