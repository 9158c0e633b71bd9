#!/usr/bin/env bash
# While the speeds dialog is open the engine neither starts nor ends a measurement. Row 1
# is measured first (3.00 Km: the gestures measure without the dialog). With measuring
# while minimised on, F2 arms row 1 again behind the open dialog; Shift would start a road
# there and clear the row (and Ctrl with the main window minimised would drop it), yet the
# row keeps its 3.00 Km.
source "$(dirname "$0")/lib.sh"

# trace_road measured|blocked: a 300-pixel road, 3.00 Km at 1 Km per 100 pixels. Measured,
# the running length shows at its end before Ctrl; blocked (behind the dialog) the keys
# must change nothing, so each tap waits only 300 ms (six ticks) for a change.
trace_road() {
  local TAP_WAIT_MS=3000
  [ "$1" = measured ] || TAP_WAIT_MS=300
  pointer_to 700 150
  tap shift
  glide 700 150 1000 150
  if [ "$1" = measured ]; then
    wait_resting_readout 1000 150 || fail "no running length at the end of the road"
  fi
  tap ctrl
}
row1_length() { results_text "$DOCS/$1" | awk -F, '$1 == "1" {gsub(/ /, "", $4); print $4}'; }

cd "$E2E_TMP"
start_ready_to_measure
trace_road measured
wait_for main_shown || fail "the main window did not come back after the road"
save_results measured.txt
[ "$(row1_length measured.txt)" = "3.00Km" ] || fail "the road gave $(row1_length measured.txt)"
pass "without the dialog the gestures measure 3.00Km into row 1"

select_length_cell 1
activate_main
xdotool key alt+s
wait_for menu_open || fail "the 設定 menu did not open"
xdotool key m                       # 設定ウィンドウを最小化しているときも距離測定を開始する
wait_for menu_closed || fail "the 設定 menu stayed open"
open_speeds_dialog
TAP_WAIT_MS=300 tap F2
trace_road blocked
[ -n "$(dialog_window)" ] || fail "the dialog went away during the gestures"
xdotool key Escape                  # closes the dialog like Cancel
wait_for dialog_closed || fail "the dialog stayed open after Esc"
wait_for main_shown || fail "the main window did not come back"
save_results blocked.txt
[ "$(row1_length blocked.txt)" = "3.00Km" ] \
  || fail "a measurement started behind the dialog: row 1 holds '$(row1_length blocked.txt)'"
pass "Shift, a traced road and Ctrl behind the open dialog left row 1 alone"
