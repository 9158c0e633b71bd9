#!/usr/bin/env bash
# The pointer stays the theme's arrow through a whole road measurement, and the measurement
# works as usual, in two cases: the program runs without its Data folder (a copy of the
# program file alone), and the option 道路距離測定中はマウスポインタを変更する is turned off in
# the 設定 menu. The length handed to row 1 is read back from a saved results file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

# measure_square_path: Shift at (40,100), then 300 right, 400 down, 200 left and 100 up
# (1000 pixels, 10.00 Km at 1 Km / 100 pixel) in steps of 30 pixels, which would turn a
# direction cursor down-right, down-left and up-right; the arrow must stay throughout. A
# rest at each corner lets a tick sample it, so no corner is cut.
measure_square_path() {
  xdotool mousemove 40 100
  expect_pointer left_ptr "$1, over the map before measuring"
  tap shift
  wait_for main_window_hidden || fail "$1: Shift started no road measurement"
  keeps_pointer left_ptr "$1, at the start"
  local x=40 y=100 nx ny
  for leg in "340 100" "340 500" "140 500" "140 400"; do
    read -r nx ny <<<"$leg"
    glide "$x" "$y" "$nx" "$ny" 30 0.1
    sleep 0.2  # deliberate quiet: four ticks after the last move, the pointer must not change
    keeps_pointer left_ptr "$1, after moving to $nx,$ny"
    x=$nx y=$ny
  done
  tap ctrl
  wait_for main_window || fail "$1: Ctrl did not end the measurement"
  keeps_pointer left_ptr "$1, after Ctrl"
}

# expect_row1_length FILE WHEN: the saved results give row 1 the length 10.00 Km.
expect_row1_length() {
  local line
  line=$(results_text "$DOCS/$1" | grep '^1,') || fail "$2: no line for row 1 in $1"
  [[ "$line" =~ ^1,[^,]*,[^,]*,\ *10\.00Km, ]] || fail "$2: row 1 is '$line', expected 10.00Km"
}

start_backdrop
cd "$E2E_TMP"

# The program file alone, without the Data folder beside it.
mkdir "$E2E_TMP/bare"
cp "$TORVENIK_BIN" "$E2E_TMP/bare/torvenik"
[ ! -e "$E2E_TMP/bare/Data" ] || fail "the copy has a Data folder"
program=$TORVENIK_BIN
TORVENIK_BIN="$E2E_TMP/bare/torvenik"
start_torvenik
set_scale 1 100
select_length_cell 1
measure_square_path "without Data"
save_results bare.txt
expect_row1_length bare.txt "without Data"
pass "without the Data folder the arrow stays and row 1 gets 10.00 Km"

kill "$TORVENIK_PID"
wait "$TORVENIK_PID" 2>/dev/null || true
TORVENIK_BIN=$program
start_torvenik
set_scale 1 100
select_length_cell 1
# 設定(&S), then the item 道路距離測定中はマウスポインタを変更する(&C).
activate_main
xdotool key alt+s
wait_for menu_open || fail "the menu (Alt+s) did not open"
xdotool key c
wait_for menu_closed || fail "the 設定 menu stayed open"
measure_square_path "option off"
save_results off.txt
expect_row1_length off.txt "option off"
pass "with the option off the arrow stays and row 1 gets 10.00 Km"
