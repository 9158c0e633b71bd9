#!/usr/bin/env bash
# The scale's distance box takes a decimal point: "1.5" Km over 100 pixels is 15 m a pixel
# (the "." was refused before and the "5" made it 15 Km, every leg ten times too long).
# The overlay shows the scale as typed.
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
xdotool mousemove 1100 950
start_torvenik
move_main 40 330
set_scale 1.5 100
select_length_cell 1
start_road 960 150
glide 960 150 1060 150
wait_resting_readout 1060 150 || fail "no running length at the end of the road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results scale.txt
expected=$'出発時刻,00:00\n1,,車(一般道),1.50Km,2分,00:02\n合計,1.50Km,2分'
expect_results "$DOCS/scale.txt" "$expected" "100 pixels at 1.5 Km / 100 pixel"
pass "1.5 Km / 100 pixel measures 100 pixels as 1.50 km"
