#!/usr/bin/env bash
# The dialog TForm4 as a user meets it: the stored start-up map opened once at start
# through the desktop's opener; a 12 km leg retimed when the speeds dialog sets the car
# to 60 km/h; 休憩 chosen in a row opens the rest dialog, 1 時間 30 分 and OK make it a rest
# stop that the results file holds; the map choice survives a restart; a failing opener
# and a missing map file show "地図の表示に失敗しました。".
source "$(dirname "$0")/lib.sh"

main_minimised() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Iconic; }
main_normal() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Normal; }
opened_count() { [ -f "$OPENED" ] && wc -l <"$OPENED" || echo 0; }
opened_at_least() { [ "$(opened_count)" -ge "$1" ]; }
# fill_dialog_box CX CY DIGITS
fill_dialog_box() {
  click_dialog "$1" "$2"
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 30 "$3"
}
close_main() { activate_main; xdotool key alt+F4; }
# ok_and_back NAME: a picture of the dialog (kept in $TORVENIK_SHOTS when set), then OK; the
# dialog goes and the main window comes back.
ok_and_back() {
  shot "$E2E_TMP/$1.png"
  [ -z "${TORVENIK_SHOTS:-}" ] || cp "$E2E_TMP/$1.png" "$TORVENIK_SHOTS/$1.png"
  click_dialog 476 253                # OK
  wait_for dialog_closed || fail "the dialog stayed open after OK ($1)"
  wait_for main_normal || fail "the main window was not restored after the dialog ($1)"
}
wait_ended() {
  wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" || fail "the program did not end"
  wait "$TORVENIK_PID" 2>/dev/null || true
}

cd "$E2E_TMP"
xdotool mousemove 1100 950
start_torvenik
wait_for test -s "$OPENED" || fail "the start-up map was not handed to the opener"
[ "$(cat "$OPENED")" = "https://maps.google.co.jp/" ] || fail "opener called with: $(cat "$OPENED")"
pass "a first start opens the built-in Google map through xdg-open"
move_main 40 330

# 2 Km per 100 pixels: a 600-pixel road is 12 km, 18 minutes at 40 km/h.
set_scale 2 100
select_length_cell 1
pointer_to 600 150
tap shift
glide 600 150 1200 150
wait_resting_readout 1200 150 || fail "no running length at the end of the leg"
tap ctrl
wait_for main_shown || fail "the main window did not come back after the leg"

# Speeds mode from the menu: the main window is minimised while the dialog is open.
open_speeds_dialog
wait_for main_minimised || fail "the main window was not minimised for the speeds dialog"
fill_dialog_box 256 104 60          # LabeledEditRoadSpeed
ok_and_back speeds_mode
pass "the speeds dialog set the car speed and restored the main window"

# Row 2's transport list: the last item, 休憩.
activate_main
click_control 189 174
wait_for menu_open || fail "row 2's 交通手段 list did not open"
xdotool key End Return
wait_for dialog_open || fail "choosing 休憩 did not open the rest dialog"
fill_dialog_box 195 42 1            # EditKyukeiHour
fill_dialog_box 260 42 30           # EditKyukeiMinit
ok_and_back rest_mode
pass "1 時間 30 分 in the rest dialog and OK"

save_results route.txt
# Columns are padded to their widths, as the results file writes them.
expected=$'出発時刻,00:00\n1,    ,車(一般道),12.00Km,12分     ,00:12\n2,休憩,休憩      ,    0Km,1時間30分,01:42\n合計,12.00Km,1時間42分'
expect_results "$DOCS/route.txt" "$expected" "results file"
pass "the 12 km leg takes 12分 at 60 km/h and row 2 is a rest of 1時間30分"

# The map choice, made in the speeds dialog and left with Cancel, is stored at the close.
open_speeds_dialog
click_dialog 450 60                 # Yahoo! 地図
click_dialog 588 254                # キャンセル
wait_for dialog_closed || fail "the dialog stayed open after キャンセル"
close_main
wait_ended
grep -q '^Index=1' "$SETTINGS" && grep -q '^Value=https://map.yahoo.co.jp/' "$SETTINGS" \
  && grep -q '^0=60' "$SETTINGS" || fail "settings after the close:
$(cat "$SETTINGS")"
[ "$(opened_count)" -eq 1 ] || fail "the opener ran $(opened_count) times in one run"
pass "the Yahoo! choice and the speed 60 were stored; the map was opened once in the run"

start_torvenik
wait_for opened_at_least 2 || fail "the stored map was not opened at the restart"
[ "$(tail -n1 "$OPENED")" = "https://map.yahoo.co.jp/" ] || fail "opener called with: $(tail -n1 "$OPENED")"
close_main
wait_ended
[ "$(opened_count)" -eq 2 ] || fail "the opener ran $(opened_count) times over two runs"
pass "the restart opened the stored Yahoo! map exactly once"

# An opener that fails (no handler), then a stored file that is gone.
export E2E_OPENER_EXIT=3
start_torvenik
wait_for message_box || fail "no message after a failing opener"
[ "$(xdotool getwindowname "$(message_box)")" = "Torvenik" ] || fail "wrong message box"
shot_settled "$E2E_TMP/failed.png"  # the message box painted, for the picture
[ -z "${TORVENIK_SHOTS:-}" ] || cp "$E2E_TMP/failed.png" "$TORVENIK_SHOTS/map_failed.png"
answer_message_box Return
close_main
wait_ended
grep -q 'xdg-open exited with 3' "$E2E_TMP/torvenik.log" || fail "no line on standard error:
$(cat "$E2E_TMP/torvenik.log")"
pass "a failing opener shows the message and writes why"

unset E2E_OPENER_EXIT
sed -i 's|^Index=.*|Index=2|; s|^Value=https.*|Value='"$E2E_TMP"'/gone map.png|' "$SETTINGS"
calls=$(opened_count)
start_torvenik
wait_for message_box || fail "no message for a missing map file"
answer_message_box Return
[ "$(opened_count)" -eq "$calls" ] || fail "the opener was started for a missing file"
close_main
wait_ended
pass "a missing map file shows the message without starting the opener"
