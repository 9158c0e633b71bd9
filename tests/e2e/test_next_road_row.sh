#!/usr/bin/env bash
# After a road is stored the next road goes into the next row that can take one, past a
# rest stop; after the last row nothing stays armed: Shift over the map starts nothing
# and the finished leg keeps its length until the user clicks its 距離 cell again.
source "$(dirname "$0")/lib.sh"

# road DX: a road of DX pixels to the right from where the pointer rests, ended with Ctrl.
road() {
  local x y
  read -r x y < <(pointer_position)
  start_road "$x" "$y"
  walk "$1" 0 $(($1 / 10))
  wait_readout_at_pointer || fail "no running length after $1 pixels"
  tap ctrl
  wait_for main_shown || fail "the main window did not come back after Ctrl"
}

cd "$DOCS"
printf '出発時刻,08:00\r\n3,PA,休憩,0Km,15分,08:15\r\n合計,0Km,15分\r\n' | iconv -f UTF-8 -t CP932 >rest.txt

xdotool mousemove 1100 950
start_torvenik
move_main 40 330
load_results "$DOCS/rest.txt"
set_scale 1 100
select_length_cell 2
mouse_onto 700 150
road 200                                 # row 2: 2.00 km; row 3 is the rest stop
mouse_onto 700 250
road 100                                 # must go into row 4, not over row 2
save_results legs.txt
expected=$'出発時刻,08:00\n2,  ,車(一般道),2.00Km,3分 ,08:03\n3,PA,休憩      ,   0Km,15分,08:18\n4,  ,車(一般道),1.00Km,2分 ,08:20\n合計,3.00Km,20分'
expect_results "$DOCS/legs.txt" "$expected" "results file after two roads around the rest stop"
pass "the second road went into row 4, past the rest stop; row 2 kept 2.00 km"

select_length_cell 7
mouse_onto 700 350
road 50                                  # row 7: 0.50 km, the last row
mouse_onto 700 450
xdotool keydown shift
if wait_for_ms 1500 main_hidden; then
  xdotool keyup shift
  fail "Shift over the map started a road after the last row"
fi
xdotool keyup shift
TAP_WAIT_MS=300 tap ctrl
save_results last.txt
grep -q '^7,  ,車(一般道),0.50Km' <(results_text "$DOCS/last.txt") \
  || fail "row 7 lost its length: $(results_text "$DOCS/last.txt")"
pass "after the last row nothing is armed: Shift starts nothing and row 7 keeps 0.50 km"

select_length_cell 7
mouse_onto 700 450
road 30                                  # chosen again: row 7 is measured anew
save_results chosen.txt
grep -q '^7,  ,車(一般道),0.30Km' <(results_text "$DOCS/chosen.txt") \
  || fail "row 7 was not measured again after its cell was clicked: $(results_text "$DOCS/chosen.txt")"
pass "a click on row 7's 距離 cell arms it again"
