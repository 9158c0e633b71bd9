/*
 * Holds the seven route rows together with the departure and scale texts, and turns control edits,
 * button clicks and measurements into updated lengths, times, totals and hints. Every public
 * mutator opens a ChangeScope, so nested calls notify the view and the watcher only once, when the
 * outermost call returns. A measured length flows through StoreLegLength: it is shown via
 * RowLengthDisplay and SetLengthText, timed by ComputeLegTime (which also refreshes the totals),
 * then ShowDuration and UpdateArrivalTimes run, and the next travel row is armed. ClearLegLength
 * keeps a snapshot of the row that RestoreClearedLeg can put back, and loads, inserts and clears
 * drop that snapshot first.
 */
#include "sheet/route_sheet.h"

#include <cstdint>
#include <utility>

#include "sheet/distance_units.h"
#include "sheet/number_format.h"
#include "sheet/start_refusal.h"

namespace torvenik {

namespace {

// The highest row index. An insert point must lie above it, because the rows below the point are
// shifted down by one.
constexpr int kLastRow = kLegCount - 1;

// Created on first use and shared by every sheet built without a view, so members call view_
// without null checks.
SheetView& NullView() {
    static SheetView view;
    return view;
}

// Same role for the watcher: a shared default instance stands in for a null pointer.
SheetWatcher& NullWatcher() {
    static SheetWatcher watcher;
    return watcher;
}

}  // namespace

// Tells the view and the watcher once, when the outermost operation is done, that the sheet
// changed.
class RouteSheet::ChangeScope {
  public:
    // Handlers nest: StoreLegLength calls SetLengthText, which calls EditLengthChange, each
    // opening a scope. Only the scope that brings the depth back to 0 notifies.
    explicit ChangeScope(RouteSheet& sheet) : sheet_(sheet) { ++sheet_.changeDepth_; }
    ~ChangeScope() {
        // The view is told first, then the watcher, and only once per outermost operation.
        if (--sheet_.changeDepth_ != 0) return;
        sheet_.view_->SheetChanged();
        sheet_.watcher_->SheetUpdated();
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

  private:
    RouteSheet& sheet_;
};

// A null view or watcher becomes the shared default, so later code never checks for null.
RouteSheet::RouteSheet(SheetView* view, SheetWatcher* watcher)
    : view_(view ? view : &NullView()), watcher_(watcher ? watcher : &NullWatcher()) {}

void RouteSheet::SetView(SheetView* view) {
    view_ = view ? view : &NullView();
}

void RouteSheet::SetWatcher(SheetWatcher* watcher) {
    watcher_ = watcher ? watcher : &NullWatcher();
}

// ---- Start-up -------------------------------------------------------------------------

void RouteSheet::ApplyStartupOptions(const SheetOptions& options) {
    ChangeScope scope(*this);
    // Turning yard on relabels every row and the total as yards. Turning it off here resets
    // nothing, and no metres are converted.
    options_ = options;
    if (options_.yard) {
        for (RouteLeg& leg : legs_) leg.unit_label = std::string(kUnitYard);
        totalUnitText_ = std::string(kUnitYard);
    }
}

void RouteSheet::SetSpeeds(const std::array<int, 4>& speeds) {
    ChangeScope scope(*this);
    speeds_ = speeds;
}

std::string_view RouteSheet::ShukushakuUnitText() const {
    return ScaleUnitText(shukushakuUnitIndex_);
}

std::optional<Extended> RouteSheet::ShownStraightMetres() const {
    // The watcher's pixel count times the current factor. nullopt while the watcher shows no
    // straight result.
    if (!watcher_->StraightResultVisible()) return std::nullopt;
    return watcher_->StraightResultPixels() * scaleFactor_;
}

// ---- Control texts ----------------------------------------------------------------------

void RouteSheet::SetLengthText(int row, std::string text) {
    ChangeScope scope(*this);
    RouteLeg& leg = MutableLeg(row);
    // The return still runs the scope's destructor, so the view and watcher are notified even for
    // an unchanged text.
    if (leg.length_text == text) return;  // an unchanged text raises no change event
    leg.length_text = std::move(text);
    EditLengthChange(row);
}

void RouteSheet::SetStartHourText(std::string text) {
    ChangeScope scope(*this);
    if (startHourText_ == text) return;
    startHourText_ = std::move(text);
    EditStartHourChange();
}

// The minute text runs the same handler as the hour text, because that handler reads both.
void RouteSheet::SetStartMinitText(std::string text) {
    ChangeScope scope(*this);
    if (startMinitText_ == text) return;
    startMinitText_ = std::move(text);
    EditStartHourChange();
}

void RouteSheet::SetShukushakuMText(std::string text) {
    ChangeScope scope(*this);
    if (shukushakuMText_ == text) return;
    shukushakuMText_ = std::move(text);
    EditShukushaku_MChange();
}

void RouteSheet::SetShukuShakuPText(std::string text) {
    ChangeScope scope(*this);
    if (shukushakuPText_ == text) return;
    shukushakuPText_ = std::move(text);
    EditShukuShaku_PChange();
}

// ---- Fields without change handling -------------------------------------------------------

void RouteSheet::SetPointName(int row, std::string text) {
    ChangeScope scope(*this);
    MutableLeg(row).point_name = std::move(text);
}

void RouteSheet::SetTransport(int row, TransportKind kind) {
    ChangeScope scope(*this);
    MutableLeg(row).transport = kind;
}

void RouteSheet::SetUnitLabel(int row, std::string text) {
    ChangeScope scope(*this);
    MutableLeg(row).unit_label = std::move(text);
}

void RouteSheet::SetLegMetres(int row, Extended metres) {
    ChangeScope scope(*this);
    MutableLeg(row).metres = metres;
}

void RouteSheet::SetLegHours(int row, Extended hours) {
    ChangeScope scope(*this);
    MutableLeg(row).hours = hours;
}

void RouteSheet::SetDurationText(int row, std::string text) {
    ChangeScope scope(*this);
    MutableLeg(row).duration_text = std::move(text);
}

void RouteSheet::SetLoading(bool loading) {
    ChangeScope scope(*this);
    // A pending undo of a cleared row would otherwise write old content into loaded rows.
    if (loading) ForgetClearedLeg();  // the load replaces the rows
    loading_ = loading;
}

void RouteSheet::SetSaved(bool saved) {
    ChangeScope scope(*this);
    saved_ = saved;
}

void RouteSheet::SetStartTime(double days) {
    ChangeScope scope(*this);
    startTime_ = days;
    startTimeValid_ = true;
}

void RouteSheet::ReplaceAll(const std::array<RouteLeg, kLegCount>& legs) {
    ChangeScope scope(*this);
    ForgetClearedLeg();
    // PutRow keeps each position's arrival fields and cell colour, so only the row content is
    // replaced.
    for (int row = 0; row < kLegCount; ++row) PutRow(row, legs[row]);
}

void RouteSheet::ShowLengthsFromMetres() {
    ChangeScope scope(*this);
    for (int row = 0; row < kLegCount; ++row) {
        RouteLeg& leg = MutableLeg(row);
        if (options_.yard) {
            leg.unit_label = std::string(kUnitYard);
            // In yard mode the text is metres divided by kMetresPerYard in fixed form. Rows of 0
            // metres keep their text and only get the yard label.
            if (leg.metres > 0) SetLengthText(row, FormatFixed(leg.metres / kMetresPerYard));
        } else if (leg.metres > 0) {
            // In metre mode RowLengthDisplay chooses both the unit and the text. Empty rows get
            // the empty-length unit.
            LengthDisplay shown = RowLengthDisplay(leg.metres, false, shukushakuUnitIndex_);
            leg.unit_label = std::move(shown.unit);
            SetLengthText(row, std::move(shown.value));
        } else {
            leg.unit_label = std::string(EmptyLengthUnit(false));
        }
    }
}

// ---- Operations -------------------------------------------------------------------------

void RouteSheet::ComputeLegTime(int row) {
    ChangeScope scope(*this);
    RouteLeg& leg = MutableLeg(row);
    if (!IsTravelKind(leg.transport)) return;
    // The speed table is indexed by travel kind 0..3. Example: bicycle at 10 km/h is 10000 m/h, so
    // 2500 m gives 0.25 h.
    const int64_t metres_per_hour = static_cast<int64_t>(speeds_[leg.transport]) * 1000;
    // A speed of 0 or less (hand-edited settings) cannot time a leg: keep its hours.
    if (metres_per_hour > 0) leg.hours = leg.metres / static_cast<Extended>(metres_per_hour);
    // The totals are refreshed even when the speed could not time the leg.
    UpdateTotals();
}

void RouteSheet::ShowDuration(int row, Extended hours) {
    ChangeScope scope(*this);
    MutableLeg(row).duration_text = DurationText(hours);
}

void RouteSheet::UpdateArrivalTimes() {
    ChangeScope scope(*this);
    // Without a valid departure, the arrival times and texts keep their previous values.
    if (!startTimeValid_) return;
    double t = startTime_;
    for (RouteLeg& leg : legs_) {
        // Each leg's minutes are rounded on their own before they are added.
        const int32_t minutes = RoundHalfAway(leg.hours * 60);
        // The sum is built in Extended minutes and divided back into days. Each arrival becomes
        // the next row's start.
        leg.arrival_time = static_cast<double>(
            (static_cast<Extended>(t) * 1440 + static_cast<Extended>(minutes)) / 1440);
        leg.arrival_text = TimeOfDayText(leg.arrival_time);
        t = leg.arrival_time;
    }
}

void RouteSheet::UpdateTotals() {
    ChangeScope scope(*this);
    Extended metres = 0;
    for (const RouteLeg& leg : legs_) metres += leg.metres;
    Extended total = 0;
    if (metres == 0) {
        // No row holds a length: the total reads as on an emptied sheet, "0" in the unit of
        // a row without length, however the sheet came to it (started, cleared, loaded), so
        // a file saved, loaded and saved again keeps its total line.
        totalUnitText_ = std::string(EmptyLengthUnit(options_.yard));
    } else if (options_.yard) {
        totalUnitText_ = std::string(kUnitYard);
        total = metres / kMetresPerYard;
    } else {
        totalUnitText_ = std::string(kUnitMetre);
        for (const RouteLeg& leg : legs_) {
            // The total is shown in Km as soon as one row with a length is labelled Km. Otherwise
            // it is metres, unless the sum exceeds kMetresPerKm.
            if (leg.metres > 0 && leg.unit_label == kUnitKm) {
                totalUnitText_ = std::string(kUnitKm);
                break;
            }
        }
        total = metres;
        if (totalUnitText_ == kUnitKm || total > kMetresPerKm) {
            totalUnitText_ = std::string(kUnitKm);
            total = total / kMetresPerKm;
        }
    }
    totalLengthText_ = metres == 0 ? std::string(kEmptyTotalText) : FormatFixed(total);

    Extended hours = 0;
    for (const RouteLeg& leg : legs_) {
        // Rows with negative hours are left out of the total time.
        if (leg.hours > 0) hours += leg.hours;
    }
    totalHourText_ = DurationText(hours);
}

void RouteSheet::StoreLegLength(int row, Extended metres) {
    ChangeScope scope(*this);
    // Written as a negated comparison so that a NaN measurement fails the test too and is refused.
    if (!(metres <= kMaxLegMetres)) {
        // Nothing a row cannot hold is stored, so every sheet saves a file that loads; the
        // row gets back what it held before the start and the selection stays where it was.
        view_->LengthRefused(SheetView::RefusedLength::Measurement, kMeasurementTooLongMessage);
        RestoreClearedLeg();
        return;
    }
    // A road paused and then aimed at another row ends there: the row it started in gets
    // back what it held before the start, unless the user has given it something since.
    if (clearedLeg_.held && clearedLeg_.row != row) {
        const RouteLeg& started = Leg(clearedLeg_.row);
        // The restore happens only while the started row still holds exactly what ClearLegLength
        // left: metres 0 and text "0".
        if (started.metres == 0 && started.length_text == "0") RestoreClearedLeg();
    }
    // Dropped after the check, so a later refusal or restore cannot bring the old row back over
    // this measurement.
    ForgetClearedLeg();
    RouteLeg& leg = MutableLeg(row);
    leg.metres = metres;
    LengthDisplay shown = RowLengthDisplay(metres, options_.yard, shukushakuUnitIndex_);
    leg.unit_label = std::move(shown.unit);
    SetLengthText(row, std::move(shown.value));
    // The metres must be stored first: ComputeLegTime derives the hours from them, ShowDuration
    // shows those hours, and the arrivals use them.
    ComputeLegTime(row);
    ShowDuration(row, leg.hours);
    UpdateArrivalTimes();

    // The next road goes into the next row that can take one, past rest stops; when none
    // is left, nothing stays armed: the next Shift must not silently replace this leg.
    const int next = NextRoadRow(row);
    if (IsRow(next)) {
        view_->FocusLengthCell(next);
        currentLeg_ = next;
        PaintLengthCells(next);
        pixelBoxColour_ = CellColour::Normal;
    } else if (currentLeg_ == row) {
        DisarmLeg();
    }
}

// Rest stops and rows without a transport are skipped. Example: from row 2, with row 3 a rest stop
// and row 4 walking, the result is 4. If no travel row follows, the result is kNothingSelected.
int RouteSheet::NextRoadRow(int row) const {
    for (int next = row + 1; IsRow(next); ++next) {
        if (IsTravelKind(Transport(next))) return next;
    }
    return kNothingSelected;
}

void RouteSheet::ClearLegLength(int row) {
    ChangeScope scope(*this);
    // The snapshot also keeps the saved flag from before the clear, so a restore can bring the
    // sheet back to its saved state.
    ClearedLeg before{true, row, Leg(row), saved_, 0};
    SetLengthText(row, "0");
    MutableLeg(row).metres = 0;
    ComputeLegTime(row);
    ShowDuration(row, LegHours(row));
    UpdateArrivalTimes();
    // The count is read after the clear's own steps, so RestoreClearedLeg compares against what
    // the clear left. Only edits made later count as another change.
    before.changes = contentChanges_;
    clearedLeg_ = std::move(before);
}

void RouteSheet::RestoreClearedLeg() {
    ChangeScope scope(*this);
    if (!clearedLeg_.held) return;
    // The snapshot is moved out and the held state dropped before the row is rewritten, so the
    // nested handlers see no pending clear.
    const ClearedLeg before = std::move(clearedLeg_);
    ForgetClearedLeg();
    // Example: clear a row on a saved sheet and restore it with nothing else edited, and saved_ is
    // true again.
    const bool nothing_else_changed = contentChanges_ == before.changes;
    RouteLeg& leg = MutableLeg(before.row);
    leg.metres = before.leg.metres;
    leg.unit_label = before.leg.unit_label;
    leg.hours = before.leg.hours;
    leg.duration_text = before.leg.duration_text;
    // The text is set last and through SetLengthText, so the length change handler runs for the
    // restored text.
    SetLengthText(before.row, before.leg.length_text);
    UpdateArrivalTimes();
    UpdateTotals();
    if (nothing_else_changed) saved_ = before.saved;
}

void RouteSheet::SelectLeg(int row) {
    ChangeScope scope(*this);
    ForgetSelectionBeforeStraight();
    // A row is armed only when a scale exists and the row travels. Otherwise a pixel-box selection
    // turns into nothing selected, while an armed row stays armed.
    if (scaleFactor_ > 0 && IsTravelKind(Transport(row))) {
        currentLeg_ = row;
    } else if (currentLeg_ < 0) {
        currentLeg_ = kNothingSelected;
    }
    // The user chose a row to measure into, and nothing can be measured yet: say what is
    // missing rather than leave the click without an answer.
    if (!(scaleFactor_ > 0) && IsTravelKind(Transport(row))) view_->ScaleWanted(kNoScaleText);
    PaintLengthCells(currentLeg_);
    pixelBoxColour_ = CellColour::Normal;
    ShowScaleText(ScaleHintRule::Default);
    // The row that the clear and insert buttons act on.
    targetLeg_ = row;
}

void RouteSheet::DisarmLeg() {
    ChangeScope scope(*this);
    ForgetSelectionBeforeStraight();
    if (IsRow(currentLeg_)) {
        // The armed row is remembered for ReturnToSavedLeg and marked olive after all cells are
        // reset.
        savedLeg_ = currentLeg_;
        PaintLengthCells(-1);
        MutableLeg(savedLeg_).length_colour = CellColour::Olive;
    }
    currentLeg_ = kNothingSelected;
    pixelBoxColour_ = CellColour::Normal;
    ShowScaleText(ScaleHintRule::Disarm);
    targetLeg_ = -1;
}

bool RouteSheet::SetRestLeg(int minutes) {
    // Out-of-range minutes are refused before any scope opens, so nothing is notified.
    if (!IsRestMinutes(minutes)) return false;
    ChangeScope scope(*this);
    // A pending undo for the rest row is dropped, since the rest time replaces that row.
    if (clearedLeg_.row == restLeg_) ForgetClearedLeg();
    const int row = restLeg_;
    SetLengthText(row, "0");
    RouteLeg& leg = MutableLeg(row);
    leg.metres = 0;
    // Example: 90 minutes become 1.5 hours, which read "1時間30分".
    leg.hours = static_cast<Extended>(minutes) / 60;
    ShowDuration(row, leg.hours);
    UpdateArrivalTimes();
    UpdateTotals();
    if (leg.point_name.empty()) leg.point_name = std::string(kRestPointName);
    // A rest row cannot take a measurement, so it is disarmed if it was armed.
    if (currentLeg_ == row) {
        currentLeg_ = kNothingSelected;
        leg.length_colour = CellColour::Normal;
    }
    return true;
}

void RouteSheet::CancelRestLeg() {
    // The transport recorded when the list was entered is put back through SetTransport, which
    // runs no change handler.
    SetTransport(restLeg_, prevTransport_);
}

void RouteSheet::RetimeAllLegs() {
    ChangeScope scope(*this);
    for (int row = 0; row < kLegCount; ++row) {
        // Only travel rows that already have time are retimed. Rest rows keep their minutes, and
        // rows without time stay untimed.
        if (LegHours(row) > 0 && IsTravelKind(Transport(row))) {
            ComputeLegTime(row);
            ShowDuration(row, LegHours(row));
        }
    }
    UpdateArrivalTimes();
}

bool RouteSheet::ReturnToSavedLeg() {
    ChangeScope scope(*this);
    // Returning needs a scale and a remembered row that is still a travel kind.
    if (!(scaleFactor_ > 0) || !IsRow(savedLeg_) || !IsTravelKind(Transport(savedLeg_))) {
        return false;
    }
    ForgetSelectionBeforeStraight();
    view_->FocusLengthCell(savedLeg_);
    currentLeg_ = savedLeg_;
    PaintLengthCells(currentLeg_);
    pixelBoxColour_ = CellColour::Normal;
    return true;
}

// ---- Handlers of the route sheet ------------------------------------------------------------

void RouteSheet::EditLengthChange(int /*row*/) {
    ChangeScope scope(*this);
    ContentChanged();
}

void RouteSheet::EditPointChange(int row, std::string text) {
    ChangeScope scope(*this);
    RouteLeg& leg = MutableLeg(row);
    if (leg.point_name == text) return;
    leg.point_name = std::move(text);
    ContentChanged();
}

void RouteSheet::EditPointEnter(int /*row*/) {
    ChangeScope scope(*this);
    justEntered_ = true;
}

void RouteSheet::EditPointExit(int /*row*/) {
    ChangeScope scope(*this);
    justEntered_ = false;
}

bool RouteSheet::EditPointMouseDown(int /*row*/, bool has_selection) {
    ChangeScope scope(*this);
    // Select-all happens only on the first click after entering, and only when no text is
    // selected. The flag is cleared so later clicks place the cursor.
    const bool select_all = justEntered_ && !has_selection;
    justEntered_ = false;
    return select_all;
}

void RouteSheet::ComboBoxShudanChange(int row, TransportKind kind) {
    ChangeScope scope(*this);
    RouteLeg& leg = MutableLeg(row);
    leg.transport = kind;
    // During a load only the transport is stored: no timing, no dialogs and no change to saved_.
    if (loading_) return;
    if (kind == kNoTransport) {
        if (currentLeg_ == row) {
            currentLeg_ = kNothingSelected;
            leg.length_colour = CellColour::Normal;
        }
        saved_ = false;
    } else if (IsTravelKind(kind)) {
        // The transport itself is saved, also that of an empty row.
        saved_ = false;
        // An empty row has nothing to retime; a former rest row keeps its rest time.
        if (leg.length_text == "0") return;
        ComputeLegTime(row);
        ShowDuration(row, leg.hours);
        UpdateArrivalTimes();
    } else if (kind == kRestStop) {
        restLeg_ = row;
        saved_ = false;
        view_->MinimiseMainWindow();
        view_->OpenRestDialog();
    }
}

void RouteSheet::ComboBoxShudanEnter(int row) {
    ChangeScope scope(*this);
    if (loading_) return;
    // Recorded for CancelRestLeg, which puts this transport back if the rest dialog is cancelled.
    prevTransport_ = Transport(row);
    targetLeg_ = -1;
}

void RouteSheet::BtnClearClick() {
    ChangeScope scope(*this);
    const int row = targetLeg_;
    if (!IsRow(row)) return;
    ForgetClearedLeg();
    // A copy is taken before PutRow overwrites the row, so the kept fields can be copied back.
    const RouteLeg before = Leg(row);
    PutRow(row, EmptyLeg());
    // The row keeps its unit label, and its name and transport unless it was a rest stop.
    RouteLeg& leg = MutableLeg(row);
    leg.unit_label = before.unit_label;
    if (before.transport != kRestStop) {
        leg.point_name = before.point_name;
        leg.transport = before.transport;
    }
    UpdateArrivalTimes();
    UpdateTotals();
    ContentChanged();  // also a rest row whose length text was "0" already
    targetLeg_ = -1;
}

void RouteSheet::BtnAllClearClick() {
    ChangeScope scope(*this);
    ForgetClearedLeg();
    for (int row = 0; row < kLegCount; ++row) {
        const TransportKind kind = Transport(row);
        PutRow(row, EmptyLeg());
        // A rest stop becomes the first transport; any other stays.
        if (kind != kRestStop) MutableLeg(row).transport = kind;
    }
    UpdateArrivalTimes();
    UpdateTotals();  // the emptied total: "0" in the unit of a row without length
    // An emptied sheet counts as saved.
    saved_ = true;
    targetLeg_ = -1;
}

void RouteSheet::BtnInsartClick() {
    ChangeScope scope(*this);
    const int at = targetLeg_;
    // Inserts are done only at rows 0..5. Row 6's content is dropped, which InsertDropsLastRow
    // reports beforehand.
    if (at < 0 || at >= kLastRow) return;
    ForgetClearedLeg();
    // The loop runs from the bottom up, so each row is copied down before it is overwritten.
    for (int row = kLastRow; row > at; --row) PutRow(row, Leg(row - 1));
    PutRow(at, EmptyLeg());
    UpdateArrivalTimes();
    UpdateTotals();
    ContentChanged();  // names and transports moved, also beside rows of length "0"
    targetLeg_ = -1;
}

bool RouteSheet::InsertDropsLastRow() const {
    const int at = targetLeg_;
    if (at < 0 || at >= kLastRow) return false;  // no insert happens
    const RouteLeg& last = Leg(kLastRow);
    // The last row counts as content if it holds any length, a rest stop or a name.
    return last.length_text != "0" || last.metres > 0 || last.transport == kRestStop ||
           !last.point_name.empty();
}

void RouteSheet::BtnArriveTimeChangeClick() {
    ChangeScope scope(*this);
    if (!ArriveTimeChangeEnabled()) return;  // a disabled button cannot be pressed
    UpdateArrivalTimes();
    saved_ = false;
}

void RouteSheet::EditStartHourChange() {
    ChangeScope scope(*this);
    const std::optional<int32_t> minute = ParseDecimalInt(startMinitText_);
    const std::optional<int32_t> hour = ParseDecimalInt(startHourText_);
    const double time_before = startTime_;
    const bool valid_before = startTimeValid_;
    // Valid ranges are hour 0..23 and minute 0..59. On an invalid read startTime_ keeps its old
    // value, but it is flagged invalid, so the arrival times stop updating.
    if (minute && hour && *hour >= 0 && *hour < 24 && *minute >= 0 && *minute < 60) {
        startTime_ = DayFraction(*hour, *minute);
        startTimeValid_ = true;
    } else {
        startTimeValid_ = false;
    }
    // A new departure is saved; the save's own padding ("7" to "07") changes no time.
    if (startTime_ != time_before || startTimeValid_ != valid_before) ContentChanged();
}

void RouteSheet::EditStartHourClick() {
    ChangeScope scope(*this);
    targetLeg_ = -1;
}

void RouteSheet::EditStartMinitClick() {
    ChangeScope scope(*this);
    targetLeg_ = -1;
}

void RouteSheet::EditTotalLengthClick() {
    ChangeScope scope(*this);
    targetLeg_ = -1;
}

// ---- Scale row ----------------------------------------------------------------------------

void RouteSheet::RecomputeScale(ScaleReadOrder order) {
    // This function opens no scope of its own. Its callers do.
    const ScaleReading reading =
        ComputeScaleFactor(shukushakuMText_, shukushakuUnitIndex_, shukushakuPText_, order);
    if (!reading.factor) return;  // a failed read ends the handler: old factor, old text
    scaleFactor_ = *reading.factor;
    ShowScaleText(ScaleHintRule::Default);
    // The new factor has already been taken over when the refusal message is shown.
    if (reading.too_long)
        view_->LengthRefused(SheetView::RefusedLength::Scale, kScaleTooLongMessage);
}

void RouteSheet::EditShukushaku_MChange() {
    ChangeScope scope(*this);
    RecomputeScale(ScaleReadOrder::PixelsFirst);
}

void RouteSheet::ComboBoxShukushaku_MChange(int index) {
    ChangeScope scope(*this);
    // The unit index is stored before the recompute, so the reading uses the new unit.
    shukushakuUnitIndex_ = index;
    EditShukushaku_MChange();
}

void RouteSheet::EditShukuShaku_PChange() {
    ChangeScope scope(*this);
    RecomputeScale(ScaleReadOrder::DistanceFirst);
}

void RouteSheet::EditShukushaku_MEnter() {
    ChangeScope scope(*this);
    justEntered_ = true;
    targetLeg_ = -1;
}

bool RouteSheet::EditShukushaku_MMouseDown(bool has_selection) {
    // This shares justEntered_ with the point name edits. The row argument is not used.
    return EditPointMouseDown(-1, has_selection);
}

void RouteSheet::EditShukushaku_MExit() {
    ChangeScope scope(*this);
    // From the distance straight to the pixel count, unless nothing was typed.
    if (view_->MainWindowNormal() && shukushakuMText_ != "0") {
        view_->FocusPixelBox();
        // Arms the pixel box and remembers any armed row.
        SelectPixelBox();
    }
    justEntered_ = false;
}

void RouteSheet::EditShukuShaku_PClick() {
    ChangeScope scope(*this);
    SelectPixelBox();
    // Clicking the pixel box also tells the watcher to stop capturing the scale.
    watcher_->ClearCapturingScale();
    targetLeg_ = -1;
}

void RouteSheet::ShowScaleText(ScaleHintRule rule) {
    ChangeScope scope(*this);
    std::string_view hint;
    switch (rule) {
        case ScaleHintRule::Default:
            // Any armed row, or the pixel box, gets the Esc hint. Only nothing selected gets the
            // click hint.
            hint = currentLeg_ == kNothingSelected ? kClickHint : kEscHint;
            break;
        case ScaleHintRule::Disarm:
            hint = view_->MainWindowMinimised() ? kF2Hint : kClickHint;
            break;
        case ScaleHintRule::Esc:
            hint = kEscHint;
            break;
    }
    scaleLabel_ =
        BuildScaleLabel(ScaleText(shukushakuMText_, ShukushakuUnitText(), shukushakuPText_),
                        options_.get_length_by_click, watcher_->EnginePaused(), hint);
    watcher_->ScaleLabelChanged(scaleLabel_);
}

// ---- Measurement mode and options -------------------------------------------------------------

void RouteSheet::RadioGroupSokuteiModeClick(int index) {
    ChangeScope scope(*this);
    measureMode_ = index;
    if (measureMode_ == kRoadDistance && watcher_->StraightResultVisible()) {
        watcher_->ClearStraightResult();
    }
    if (measureMode_ == kRoadDistance && selectionBeforeStraight_.held) {
        // Back to the selection the user had before straight distance armed row 0.
        const SelectionBeforeStraight before = selectionBeforeStraight_;
        selectionBeforeStraight_.held = false;
        // The snapshot is restored only if row 0 is still armed from straight mode. If the user
        // has selected something else since, the snapshot is simply dropped.
        if (currentLeg_ == 0) {
            currentLeg_ = before.current_leg;
            for (int row = 0; row < kLegCount; ++row) {
                MutableLeg(row).length_colour = before.length_colours[row];
            }
            pixelBoxColour_ = before.pixel_box_colour;
            if (IsRow(currentLeg_)) view_->FocusLengthCell(currentLeg_);
            if (currentLeg_ == kPixelBoxSelected) view_->FocusPixelBox();
            ShowScaleText(ScaleHintRule::Default);
        }
    }
    // Without a scale, straight mode arms nothing.
    if (measureMode_ == kStraightDistance && scaleFactor_ > 0) {
        // The snapshot is taken only once, so repeated clicks on straight mode keep the user's
        // first selection.
        if (!selectionBeforeStraight_.held) {
            selectionBeforeStraight_.held = true;
            selectionBeforeStraight_.current_leg = currentLeg_;
            for (int row = 0; row < kLegCount; ++row) {
                selectionBeforeStraight_.length_colours[row] = Leg(row).length_colour;
            }
            selectionBeforeStraight_.pixel_box_colour = pixelBoxColour_;
        }
        // Row 0 only lets a straight measurement start; nothing is written into it.
        currentLeg_ = 0;
        PaintLengthCells(0);
        view_->FocusLengthCell(0);
        pixelBoxColour_ = CellColour::Normal;
        ShowScaleText(ScaleHintRule::Esc);
    }
}

void RouteSheet::MenuOptionClick(bool SheetOptions::*option) {
    ChangeScope scope(*this);
    // Each call flips one boolean option, chosen through a pointer to member.
    options_.*option = !(options_.*option);
    if (option == &SheetOptions::get_length_by_click) ShowScaleText(ScaleHintRule::Default);
    if (option == &SheetOptions::yard) {
        // Turning the yard option on or off re-renders every row, the total and any visible
        // straight result in the new unit.
        ShowLengthsFromMetres();
        UpdateTotals();
        if (const std::optional<Extended> metres = ShownStraightMetres())
            watcher_->ShowOverlayLength(StraightResultText(*metres, options_.yard));
    }
}

// ---- Helpers ------------------------------------------------------------------------------------

void RouteSheet::SelectPixelBox() {
    ForgetSelectionBeforeStraight();
    // The armed row is kept so ReturnToSavedLeg can go back to it.
    if (IsRow(currentLeg_)) savedLeg_ = currentLeg_;
    currentLeg_ = kPixelBoxSelected;
    pixelBoxColour_ = CellColour::Yellow;
    // -1 matches no row, so every length cell goes back to normal.
    PaintLengthCells(-1);
}

void RouteSheet::PaintLengthCells(int yellow_row) {
    for (int row = 0; row < kLegCount; ++row) {
        MutableLeg(row).length_colour = row == yellow_row ? CellColour::Yellow : CellColour::Normal;
    }
}

void RouteSheet::PutRow(int row, RouteLeg content) {
    RouteLeg& leg = MutableLeg(row);
    // Arrival fields and colour belong to the row position, not to the content moved into it.
    content.arrival_time = leg.arrival_time;
    content.arrival_text = std::move(leg.arrival_text);
    content.length_colour = leg.length_colour;
    leg = std::move(content);
}

RouteLeg RouteSheet::EmptyLeg() const {
    RouteLeg empty;
    // A fresh row carries the unit label for a row without length under the current yard option.
    empty.unit_label = std::string(EmptyLengthUnit(options_.yard));
    return empty;
}

}  // namespace torvenik
