#!/usr/bin/env bash
# Under a Wayland session (WAYLAND_DISPLAY set, QT_QPA_PLATFORM=wayland in the user's
# environment) the program still runs on X11 and places its overlay beside the pointer, says
# once on standard error and in a notice that does not wait that live measuring sees only X
# windows, and takes its pause snapshot from the desktop portal's picture: here a portal of
# our own on a private bus, whose desktop picture is plain magenta over a grey X screen.
# Without a portal the snapshot stays black and standard error says why, and a resume for
# which no picture comes is taken back: the road stays paused.
source "$(dirname "$0")/lib.sh"

trap 'stop_bus; cleanup_e2e' EXIT

convert -size "$(xdpyinfo | awk '/dimensions:/ {print $2}')" xc:'#ff00ff' "$E2E_TMP/portal.png"
start_test_portal --screenshot "ok:$E2E_TMP/portal.png" --shortcuts no
root_colour '#808080'

export WAYLAND_DISPLAY=wayland-torvenik-e2e XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
xdotool mousemove 1100 950
start_torvenik
wait_for message_box || fail "no notice about the Wayland session appeared"
lines=$(grep -c 'this is a Wayland session' "$E2E_TMP/torvenik.log" || true)
[ "$lines" -eq 1 ] || fail "the Wayland line was written $lines times: $(cat "$E2E_TMP/torvenik.log")"
grep -q 'QT_QPA_PLATFORM=wayland set aside' "$E2E_TMP/torvenik.log" \
  || fail "no word that QT_QPA_PLATFORM was set aside: $(cat "$E2E_TMP/torvenik.log")"
shot "$E2E_TMP/notice.png"
pass "one line on standard error and a notice about the Wayland session"

# The notice does not wait: the scale is typed and the overlay follows the pointer while it
# is open, on the X11 platform (under Qt's Wayland one it could not place itself). (Xvfb
# knows the pointer over the bare root too: the scale's hiding over no X window, which only
# XWayland's stale place calls for, is the readout rule's own test.)
set_scale 1 100
px=1137 py=961
mouse_to $px $py
wait_for overlay_corner_at "$((px + 30)) $((py + 30))" \
  || fail "overlay at $(overlay_rect), not beside the pointer at $px,$py"
message_box >/dev/null || fail "the notice went away by itself"
pass "the overlay beside the pointer while the notice is open"
answer_message_box Return

select_length_cell 1
# pause_shows NAME COLOUR: a pause, its screenshot NAME.png, and the snapshot (the
# overlay's picture) holds COLOUR.
pause_shows() {
  tap space
  wait_for main_shown || fail "the main window did not come back at the pause"
  wait_for overlay_rect || fail "no snapshot at the pause"
  shot_settled "$E2E_TMP/$1.png"
  read -r ox oy ow oh < <(overlay_rect)
  has_colour "$E2E_TMP/$1.png" "$ox" "$oy" "$ow" "$oh" "$2"
}
start_road 960 150
glide 960 150 1085 150
wait_resting_readout 1085 150 || fail "no running length before the pause"
pause_shows pause-portal ff00ff || fail "the pause snapshot does not show the portal's picture"
grep -q 'Screenshot parent="" interactive=false' "$E2E_TMP/portal.log" \
  || fail "the portal was not asked for a picture: $(cat "$E2E_TMP/portal.log" 2>/dev/null)"
pass "the pause snapshot comes from the portal's picture"

# Resumed on a new picture, the road runs while the portal goes away: the next pause is on
# the picture, so its snapshot is cut from that picture, with no portal to ask.
mouse_onto 1085 150
tap shift
wait_for frozen_shown || fail "the resume took no picture"
glide 1085 150 1085 300
wait_resting_readout 1085 300 || fail "no running length on the resumed picture"
kill "$PORTAL_PID"; wait "$PORTAL_PID" 2>/dev/null || true; PORTAL_PID=""
pause_shows pause-no-portal ff00ff || fail "the pause on the picture shows no part of the picture"
if grep -q 'no desktop picture for the pause snapshot' "$E2E_TMP/torvenik.log"; then
  fail "the pause on the picture asked the desktop for another picture"
fi
pass "a pause on the picture cuts its snapshot from the picture, no portal needed"

# Shift resumes on the live desktop, and no picture comes: the resume is taken back, the
# road stays paused with its snapshot and the main window, and the message says so.
# (Away from the main window, where Shift would be typing.)
mouse_onto 960 150
tap shift
wait_for message_box || fail "no message when the picture for the resume did not come"
grep -q 'start on the live desktop is taken back' "$E2E_TMP/torvenik.log" \
  || fail "no word on standard error that the resume was taken back: $(cat "$E2E_TMP/torvenik.log")"
answer_message_box Return
wait_for main_shown || fail "the main window is not back after the picture failed"
wait_for overlay_rect || fail "the pause snapshot went away"
frozen_gone || fail "a picture is shown after it failed"
shot_settled "$E2E_TMP/pause-kept.png"
read -r ox oy ow oh < <(overlay_rect)
has_colour "$E2E_TMP/pause-kept.png" "$ox" "$oy" "$ow" "$oh" ff0000 \
  || fail "the pause's snapshot (its red dot) is not shown again"
pass "no picture for the resume: the road is paused as before"
keep_shots
