#!/usr/bin/env bash
# A point name is part of what a save keeps: typed alone, it makes the close ask to save
# (Cancel keeps the window). Declining to save before a load and then cancelling the file
# dialog leaves the sheet unsaved, so the close still asks.
source "$(dirname "$0")/lib.sh"

close_main() { activate_main; xdotool key alt+F4; }

cd "$E2E_TMP"
start_torvenik
click_control 80 144                    # 経路 of row 1
# dark_ink: dark pixels in row 1's 経路 cell (its text and text cursor).
read -r nx ny < <(control_point 80 144)
dark_ink() {
  shot_area "$E2E_TMP/name.png" $((nx - 60)) $((ny - 8)) 120 16
  convert "$E2E_TMP/name.png" -colorspace gray -threshold 50% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
ink_before=$(dark_ink)
xdotool type --delay 30 "station"
# The typed name is drawn in the cell (seven letters: far more ink than a text cursor).
name_drawn() { [ "$(dark_ink)" -gt $((ink_before + 40)) ]; }
wait_for name_drawn || fail "the typed point name did not show in the cell"
close_main
wait_for message_box || fail "the close did not ask to save the typed point name"
answer_message_box Escape               # Cancel: the window stays
kill -0 "$TORVENIK_PID" || fail "the program ended although the close was cancelled"
pass "a typed point name makes the close ask to save"

# 読み込み: the question, いいえ, then the file dialog cancelled.
file_menu l 4000 message_box || fail "読み込み did not ask to save the typed point name"
answer_message_box n
wait_for dialog_shown '^読み込み - Torvenik' || fail "the load dialog did not open after いいえ"
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --name '^読み込み - Torvenik' | grep -q ." \
  || fail "the load dialog stayed open after Esc"
close_main
wait_for message_box || fail "after いいえ and a cancelled load the close did not ask to save"
answer_message_box n                    # No: close without saving
wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" || fail "the program did not end after いいえ"
TORVENIK_PID=""
pass "a load declined and cancelled leaves the sheet unsaved: the close still asks"
