#!/usr/bin/env bash
# The frozen-screen mode under a Wayland session, with a desktop portal of our own on a
# private bus: its Screenshot answers with a map picture we drew (the X screen itself stays
# grey), and its GlobalShortcuts binds the frozen mode's shortcut and presses it once. The
# press shows the portal's picture full screen; on it a road measured with xdotool's
# pointer and keys (all from the picture window's events) lands in the sheet.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"
trap 'keep_shots; stop_bus; stop_backdrop; cleanup_e2e' EXIT

# The portal's picture: the map, taken once; then a grey X screen.
start_backdrop
shot "$E2E_TMP/portal-map.png"
stop_backdrop
root_colour '#808080'
start_test_portal --screenshot "ok:$E2E_TMP/portal-map.png" --shortcuts yes

export WAYLAND_DISPLAY=wayland-torvenik-e2e XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
cd "$E2E_TMP"  # not the documents folder, where the save dialog must open
xdotool mousemove 1100 950
# The portal presses the shortcut right after binding it, so the main window may already
# be out of the picture's way when one would look for it.
"$TORVENIK_BIN" >"$E2E_TMP/torvenik.log" 2>&1 &
TORVENIK_PID=$!
wait_for frozen_shown || fail "the desktop's shortcut did not start the frozen mode: $(cat "$E2E_TMP/portal.log")"
grep -q 'BindShortcuts session_ok=1 frozen-screen' "$E2E_TMP/portal.log" \
  || fail "the shortcut was not bound: $(cat "$E2E_TMP/portal.log")"
shot_settled "$E2E_TMP/wayland-frozen.png"
convert "$E2E_TMP/portal-map.png" -crop 300x300+600+200 +repage "$E2E_TMP/a.png"
convert "$E2E_TMP/wayland-frozen.png" -crop 300x300+600+200 +repage "$E2E_TMP/b.png"
diff=$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1 || true)
[ "$diff" = "0" ] || fail "the frozen picture is not the portal's ($diff pixels differ)"
pass "the desktop's shortcut shows the portal's picture full screen"

# Esc returns; the notice about the Wayland session is answered; the scale is set.
xdotool key Escape
wait_for frozen_gone || fail "Esc did not return to the desktop"
wait_for main_shown || fail "the main window did not come back"
MAIN_WIN=$(main_window)
answer_message_box Return
set_scale 1 100
select_length_cell 1

# From the main window's menu: a new picture from the portal, and a road of 250 pixels
# right and 150 down (400 pixels, 4.00 Km at 10 m per pixel: 6 minutes at 40 km/h).
freeze_screen
[ "$(grep -c '^Screenshot' "$E2E_TMP/portal.log")" -eq 2 ] \
  || fail "the portal was not asked for a second picture: $(cat "$E2E_TMP/portal.log")"
start_road 960 150
glide 960 150 1210 150
glide 1210 150 1210 300
wait_resting_readout 1210 300 || fail "no running length on the portal's picture"
shot "$E2E_TMP/wayland-frozen-readout.png"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
wait_for main_shown || fail "the main window did not come back at the end"
pass "a road on the portal's picture"

# Shift on the live desktop of a Wayland session takes a new picture at once; the road of
# 200 pixels goes on on it and Ctrl ends it.
select_length_cell 2
mouse_onto 960 500
xdotool keydown shift
wait_for frozen_shown || { xdotool keyup shift; fail "Shift on the live desktop took no picture"; }
xdotool keyup shift
[ "$(grep -c '^Screenshot' "$E2E_TMP/portal.log")" -eq 3 ] \
  || fail "the live start did not ask the portal for a picture: $(cat "$E2E_TMP/portal.log")"
glide 960 500 960 700
wait_resting_readout 960 700 || fail "no running length after the live start"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not end the road started on the live desktop"
wait_for main_shown || fail "the main window did not come back after the live start"
save_results wayland.txt
expect_results "$DOCS/wayland.txt" \
  $'出発時刻,00:00\n1,,車(一般道),4.00Km,6分,00:06\n2,,車(一般道),2.00Km,3分,00:09\n合計,6.00Km,9分' \
  "results file"
pass "roads on the portal's picture: 4.00Km from the menu, 2.00Km from a live Shift"
