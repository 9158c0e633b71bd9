#!/usr/bin/env bash
# Choosing 直線距離 selects row 1 only so that a straight distance can start; back on
# 道路距離 the row the user had selected (row 3 here) is selected again, and the next road
# goes there, not into row 1.
source "$(dirname "$0")/lib.sh"

CTL_MODE_ROAD="56 75"   # RadioGroupSokuteiMode, item 道路距離 (its round mark)
# choose_mode CX CY: clicks a round mark and waits until it is drawn otherwise (chosen).
choose_mode() {
  local sx sy
  read -r sx sy < <(control_point "$1" "$2")
  pointer_to "$sx" "$sy"
  shot_area "$E2E_TMP/mark_before.png" $((sx - 8)) $((sy - 8)) 16 16
  xdotool click 1
  mark_changed() {
    shot_area "$E2E_TMP/mark_after.png" $((sx - 8)) $((sy - 8)) 16 16 &&
      [ "$(compare -metric AE "$E2E_TMP/mark_before.png" "$E2E_TMP/mark_after.png" null: 2>&1)" != 0 ]
  }
  wait_for mark_changed
}

cd "$E2E_TMP"
start_ready_to_measure
select_length_cell 3
choose_mode $CTL_MODE_STRAIGHT || fail "直線距離 was not chosen"
choose_mode $CTL_MODE_ROAD || fail "道路距離 was not chosen"
# 200 pixels at 10 m per pixel: 2 km.
start_road 960 150
glide 960 150 1160 150
wait_resting_readout 1160 150 || fail "no running length at the end of the road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results mode.txt
expected=$'出発時刻,00:00\n3,,車(一般道),2.00Km,3分,00:03\n合計,2.00Km,3分'
expect_results "$DOCS/mode.txt" "$expected" "results file after the mode switch"
pass "after 直線距離 and back, the road went into row 3 as selected"
