#!/usr/bin/env bash
# Esc while a road runs gives it up: the row keeps the length it had, the settings window
# and the user's own pointer come back, and nothing counts as unsaved (読み込み asks no
# question). The same on the frozen picture: Esc leaves the picture and the road with it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"

# no_unsaved_question: 読み込み opens its file dialog straight away (no question first);
# the dialog is cancelled.
no_unsaved_question() {
  file_menu l 4000 dialog_shown '^読み込み - Torvenik' || { message_box >/dev/null && fail "$1: the sheet counts as unsaved"; fail "$1: the load dialog did not open"; }
  xdotool key Escape
  wait_for bash -c "! xdotool search --onlyvisible --name '^読み込み - Torvenik' | grep -q ." \
    || fail "the load dialog stayed open after Esc"
}

cd "$E2E_TMP"
start_backdrop
start_ready_to_measure
# Row 1: 125 pixels, 1.25 km; saved.
start_road 960 150
glide 960 150 1085 150
wait_resting_readout 1085 150 || fail "no running length at the end of row 1's road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
save_results before.txt

select_length_cell 1
start_road 960 300
glide 960 300 1160 300
wait_resting_readout 1160 300 || fail "no running length before Esc"
tap Escape
wait_for main_shown || fail "Esc did not bring the main window back"
expect_pointer left_ptr "after Esc"
# The road is over: Ctrl now stores nothing.
mouse_onto 1200 400
TAP_WAIT_MS=300 tap ctrl
no_unsaved_question "after Esc"
save_results after.txt
cmp -s "$DOCS/before.txt" "$DOCS/after.txt" \
  || fail "the row changed after Esc: $(iconv -f CP932 -t UTF-8 "$DOCS/after.txt")"
pass "Esc gave up the live road: row 1 keeps 1.25 km, nothing unsaved, pointer and window back"

select_length_cell 1
freeze_screen
mouse_onto 960 300
tap shift
glide 960 300 1160 300
wait_resting_readout 1160 300 || fail "no running length on the frozen picture"
tap Escape
wait_for frozen_gone || fail "Esc did not leave the frozen picture"
wait_for main_shown || fail "Esc on the frozen picture did not bring the main window back"
expect_pointer left_ptr "after Esc on the frozen picture"
no_unsaved_question "after Esc on the frozen picture"
save_results frozen.txt
cmp -s "$DOCS/before.txt" "$DOCS/frozen.txt" \
  || fail "the row changed after Esc on the frozen picture: $(iconv -f CP932 -t UTF-8 "$DOCS/frozen.txt")"
pass "Esc gave up the road on the frozen picture too"
