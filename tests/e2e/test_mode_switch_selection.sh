#!/usr/bin/env bash
# Choosing 直線距離 selects row 1 only so that a straight distance can start; back on
# 道路距離 the row the user had selected (row 3 here) is selected again, and the next road
# goes there, not into row 1.
source "$(dirname "$0")/lib.sh"

CTL_MODE_ROAD="56 75"   # RadioGroupSokuteiMode, item 道路距離 (its round mark)

cd "$E2E_TMP"
start_ready_to_measure
select_length_cell 3
click_control $CTL_MODE_STRAIGHT
sleep 0.3
click_control $CTL_MODE_ROAD
sleep 0.3
# 200 pixels at 10 m per pixel: 2 km.
start_road 960 150
glide 960 150 1160 150
sleep 0.3
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results mode.txt
expected=$'出発時刻,00:00\n3,,車(一般道),2.00Km,3分,00:03\n合計,2.00Km,3分'
expect_results "$DOCS/mode.txt" "$expected" "results file after the mode switch"
pass "after 直線距離 and back, the road went into row 3 as selected"
