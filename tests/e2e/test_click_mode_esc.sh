#!/usr/bin/env bash
# In click mode Esc is the key the hint asks for before the map is worked: while a road
# runs it changes nothing (the road goes on, the settings window stays away) and the next
# click ends the road with its whole length. Paused or with nothing running, Esc releases
# the selection so that clicks on the map start nothing. (Without click mode Esc gives a
# running road up: test_esc_cancels_road.sh.)
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
start_ready_to_measure
# 設定(&S), then マウスクリックで縮尺設定と距離測定の開始/終了を行う(&A).
activate_main
xdotool key alt+s
wait_for menu_open || fail "the 設定 menu did not open"
xdotool key a
wait_for menu_closed || fail "the 設定 menu stayed open"
select_length_cell 1

# A click on the map starts the road; 200 pixels to the right.
mouse_onto 900 200
xdotool click 1
wait_for main_hidden || fail "a click on the map started no road"
walk 200 0 20
wait_readout_at_pointer || fail "no running length after 200 pixels"
TAP_WAIT_MS=300 tap Escape
main_hidden || fail "Esc in click mode threw the running road away (the settings window came back)"
overlay_window >/dev/null || fail "Esc in click mode took the running length away"
pass "Esc while the road runs in click mode changes nothing"

# The road goes on: 100 pixels more, then a click ends it with all 300 pixels.
walk 100 0 10
wait_readout_at_pointer || fail "no running length after Esc and 100 pixels more"
xdotool click 1
wait_for main_shown || fail "the click did not end the road"
save_results road.txt
expected=$'出発時刻,00:00\n1,,車(一般道),3.00Km,5分,00:05\n合計,3.00Km,5分'
expect_results "$DOCS/road.txt" "$expected" "results file after Esc and the ending click"
pass "the click after Esc stores the whole road: 3.00 km in row 1"

# Nothing running: Esc releases the selection, and a click on the map starts nothing.
mouse_onto 900 400
TAP_WAIT_MS=300 tap Escape
xdotool click 1
if wait_for_ms 1500 main_hidden; then fail "a click on the map started a road after Esc"; fi
pass "Esc with nothing running releases the selection: a click on the map starts nothing"
