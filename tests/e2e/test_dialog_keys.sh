#!/usr/bin/env bash
# Keys meant for a dialog of ours are not for the engine, and a short tap still counts.
# A measured row is selected again; a file name with capitals and "_" (typed with Shift)
# and a Ctrl in the save dialog leave the row as it was and start nothing. Then a Shift
# and a Ctrl tapped in a few milliseconds, shorter than a tick, start and end a road.
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
start_ready_to_measure

# Row 1: 200 pixels, 2.00 Km.
pointer_to 960 150
tap shift
wait_for main_hidden || fail "the road did not start"
glide 960 150 1160 150
wait_resting_readout 1160 150 || fail "no running length at the end of row 1's road"
tap ctrl
wait_for main_shown || fail "the road did not end"
select_length_cell 1

file_menu s 4000 dialog_shown '^名前を付けて保存' || fail "the save dialog did not open"

wait_for active_named '^名前を付けて保存' || fail \"the save dialog did not get the keyboard focus\"
xdotool type --delay 60 "Route_A"
xdotool key ctrl
sleep 0.3  # deliberate quiet: six ticks in which the engine sees the Ctrl tap and must ignore it
xdotool type --delay 60 ".txt"
xdotool key Return
wait_for test -s "$DOCS/Route_A.txt" || fail "no results file Route_A.txt in $DOCS"
main_shown || fail "the main window was hidden: a road started behind the dialog"
row=$(results_text "$DOCS/Route_A.txt" | grep '^1,') || fail "no line for row 1"
[[ "$row" == *",2.00Km,"* ]] || fail "row 1 changed behind the dialog: $row"
pass "typing Route_A and Ctrl in the save dialog left row 1 at 2.00Km"

# Taps of a few milliseconds (xdotool key: down and up at once), between two ticks.
select_length_cell 2
pointer_to 960 250
xdotool key shift
wait_for main_hidden || fail "a short Shift tap did not start the road"
glide 960 250 1060 250
wait_resting_readout 1060 250 || fail "no running length at the end of row 2's road"
xdotool key ctrl
wait_for main_shown || fail "a short Ctrl tap did not end the road"
save_results taps.txt
row=$(results_text "$DOCS/taps.txt" | grep '^2,') || fail "no line for row 2"
[[ "$row" == *",1.00Km,"* ]] || fail "row 2 after the taps: $row"
pass "short Shift and Ctrl taps start and end a road (row 2 1.00Km)"
