#!/usr/bin/env bash
# Shift typed in the main window starts nothing: Shift+Tab with the pointer on the window
# leaves it shown; with the pointer over the map the start made by the Shift is turned back
# by the Tab typed with it, and the row keeps its length. Shift alone over the map still
# starts at once, with the main window keeping the keyboard focus.
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
start_ready_to_measure
# Row 1: 125 pixels, 1.25 km.
start_road 960 150
glide 960 150 1085 150
wait_resting_readout 1085 150 || fail "no running length at the end of row 1's road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results before.txt

select_length_cell 1                     # the pointer rests on the main window
xdotool key shift+Tab
if wait_for_ms 1500 main_hidden; then fail "Shift+Tab in the main window started a road"; fi
pass "Shift+Tab with the pointer on the main window starts nothing"

select_length_cell 1
mouse_onto 960 300                       # over the map; the keys stay with the main window
xdotool keydown shift
wait_for main_hidden || { xdotool keyup shift; fail "Shift over the map did not start"; }
xdotool key Tab
xdotool keyup shift
wait_for main_shown || fail "the Tab typed with Shift did not turn the start back"
save_results after.txt
cmp -s "$DOCS/before.txt" "$DOCS/after.txt" \
  || fail "row 1 changed: $(iconv -f CP932 -t UTF-8 "$DOCS/after.txt")"
pass "a Shift typed with Tab over the map is turned back and row 1 keeps 1.25 km"

select_length_cell 2
start_road 960 300
glide 960 300 1160 300
wait_resting_readout 1160 300 || fail "no running length at the end of row 2's road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results last.txt
expected=$'出発時刻,00:00\n1,,車(一般道),1.25Km,2分,00:02\n2,,車(一般道),2.00Km,3分,00:05\n合計,3.25Km,5分'
expect_results "$DOCS/last.txt" "$expected" "results file after a plain start"
pass "Shift alone over the map starts as before"
