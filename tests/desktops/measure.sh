#!/usr/bin/env bash
# Measures with Torvenik inside a running Wayland desktop (started by gnome.sh, kde.sh or
# sway.sh): the frozen picture from the menu, a 200 pixel road on it, a road started with
# Shift from the live desktop, and the desktop's shortcut where it has one. Input goes
# through XWayland (xdotool): our windows are X windows, and the frozen picture is one.
# Environment: TORVENIK_BIN, TORVENIK_SRC, DISPLAY (XWayland), WAYLAND_DISPLAY,
# DBUS_SESSION_BUS_ADDRESS; DESKTOP_NAME for the report; PRESS_SHORTCUT, a command that
# presses the frozen mode's shortcut through the desktop, where it has one; DESKTOP_POINTER,
# a command that moves the desktop's own pointer ("to X Y", "glide DX DY"), where the
# compositor lets one (see below); DESKTOP_SHOT, a command that writes a picture of the
# whole desktop to the file its first argument names (where XWayland's root window cannot
# be read).
source "$TORVENIK_SRC/tests/e2e/lib.sh"
trap 'cleanup_e2e' EXIT
# mutter hands an X window the focus only on its own terms: where it does not, the main
# window takes it from the X server directly.
activate_main() {
  xdotool windowactivate --sync "$(shown_main)" >/dev/null 2>&1 || true
  wait_for_ms 2000 main_active && return 0
  xdotool windowfocus --sync "$(shown_main)" >/dev/null 2>&1
}
# The same for our dialogs (the save dialog of the results): the window named takes it.
active_named() {
  local w a
  w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$w" ] || return 1
  a=$(xdotool getactivewindow 2>/dev/null)
  [ "$a" = "$w" ] || xdotool windowfocus --sync "$w" >/dev/null 2>&1
}
# sway frames no X window (_NET_FRAME_EXTENTS): there a window is taken once it shows.
if [ "${DESKTOP_NAME:-}" = sway ]; then
  managed() { grep -q IsViewable <<<"$(xwininfo -id "$1" 2>/dev/null)"; }
fi
set +e
export XDG_SESSION_TYPE=wayland
results=()
note() { echo "RESULT ${DESKTOP_NAME:-desktop}: $*"; results+=("$*"); }
# miss: a result that falls short; the script then ends with status 1.
missed=0
miss() { note "$@"; missed=$((missed + 1)); }
now_ms() { date +%s%3N; }
# The roads' pointer. xdotool moves only XWayland's pointer: the compositor's stays where
# it was, and whenever a window maps under it the compositor tells XWayland so and the X
# pointer jumps there, which a running road takes for a leg there and back. Where
# DESKTOP_POINTER moves the compositor's pointer, the roads go through it, as a user's
# hand would; over a window of ours XWayland follows it.
desktop_pointer_to() {
  if [ -n "${DESKTOP_POINTER:-}" ]; then $DESKTOP_POINTER to "$1" "$2"; else xdotool mousemove "$1" "$2"; fi
}
desktop_glide() {  # X0 Y0 X1 Y1 [STEP]
  if [ -n "${DESKTOP_POINTER:-}" ]; then $DESKTOP_POINTER glide $(($3 - $1)) $(($4 - $2)) ${5:-}; else glide "$@"; fi
}
fx=700 fy=300  # where the road on the picture starts
desktop_shot() {
  if [ -n "${DESKTOP_SHOT:-}" ]; then bash -c "$DESKTOP_SHOT" desktop_shot "$1"; else shot "$1"; fi
}
# focus_picture: the picture's window takes the keyboard focus from the X server directly.
# mutter hands an X window the focus on its own terms, and input from xdotool never reaches
# it (a user's click on the picture would).
focus_picture() {
  local w; w=$(frozen_windows | head -n1)
  [ -n "$w" ] && xdotool windowfocus --sync "$w" >/dev/null 2>&1
}

t0=$(now_ms)
xdotool mousemove 700 500
start_torvenik
echo "main window after $(( $(now_ms) - t0 )) ms"
# The Wayland notice does not wait; it is put away.
# (mutter does not give an X window the focus on xdotool's word: its button is clicked.)
# click_box_button: clicks the one button of the program's message box, at its lower right.
click_box_button() {
  local box bx by bw bh
  box=$(message_box) || return 1
  read -r bx by bw bh < <(window_rect "$box")
  xdotool mousemove $((bx + bw - 55)) $((by + bh - 25)) click 1
  wait_for_ms 5000 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
}
if wait_for message_box; then click_box_button || miss "the Wayland notice did not close"; fi
xdotool windowmove "$MAIN_WIN" 20 40
sleep 0.5
set_scale 1 100
select_length_cell 1

# 0. A desktop that asks the user first. ANSWER_PERMISSION answers its dialog through the
# desktop's own input ("allow" or "deny"), ASKED_PERMISSION succeeds while the dialog is
# up, DESKTOP_GAVE_UP once the desktop has given up waiting for the user, STORED_PERMISSION
# prints what it stored. Left unanswered: the notice, the give-up and what the program then
# says; the dialog left on the screen is answered Allow, and what that stores is told.
# open_frozen_menu: 測定 → 画面を固定して測定.
open_frozen_menu() {
  activate_main
  xdotool key alt+m
  wait_for menu_open || fail "the 測定 menu did not open"
  xdotool key f
}
told_count() { grep -c 'no picture of the screen' "$E2E_TMP/torvenik.log"; }
asked_count() { grep -c 'the desktop asks the user' "$E2E_TMP/torvenik.log"; }
if [ -n "${ANSWER_PERMISSION:-}" ]; then
  t=$(now_ms)
  open_frozen_menu
  if wait_for_ms 10000 grep -q 'the desktop asks the user' "$E2E_TMP/torvenik.log"; then
    note "the notice that the desktop asks for permission after $(( $(now_ms) - t )) ms"
  else
    miss "no notice that the desktop asks for permission"
  fi
  wait_for message_box && sleep 0.5 && desktop_shot "$E2E_TMP/asking.png"
  $ASKED_PERMISSION && note "the desktop's permission dialog is on the screen"
  told() { [ "$(told_count)" -gt 0 ]; }
  wait_for_ms 60000 bash -c "grep -q 'no picture of the screen' '$E2E_TMP/torvenik.log' || $DESKTOP_GAVE_UP"
  $DESKTOP_GAVE_UP && note "unanswered, the desktop gave up asking after $(( $(now_ms) - t )) ms"
  if wait_for_ms 20000 told; then
    note "the program was told after $(( $(now_ms) - t )) ms"
  else
    note "no answer reached the program within $(( $(now_ms) - t )) ms"
    wait_for_ms 10000 grep -q 'not answered long after asking' "$E2E_TMP/torvenik.log" \
      && note "the notice says that the desktop may have stopped waiting" \
      || miss "the notice still asks for an answer the desktop no longer waits for"
    desktop_shot "$E2E_TMP/unanswered.png"
  fi
  if $ASKED_PERMISSION; then
    note "the desktop's dialog stays on the screen after it gave up"
    $ANSWER_PERMISSION allow
    wait_for_ms 5000 bash -c '! $ASKED_PERMISSION' || miss "the dialog left up did not close"
    note "Allow on the dialog left up stored: $(bash -c "$STORED_PERMISSION" 2>&1 | tail -n1)"
  fi
  if ! told; then
    click_box_button || miss "the notice's Cancel did not close it"
    wait_for_ms 10000 told || miss "Cancel did not stop the wait"
  fi
  grep 'no picture of the screen' "$E2E_TMP/torvenik.log" | tail -n1
  if wait_for message_box; then
    sleep 0.5
    desktop_shot "$E2E_TMP/refused.png"
    click_box_button || miss "the refusal message did not close"
  fi
  wait_for main_shown || fail "the main window did not come back after the refusal"
fi

measure_roads() {
# 1. The frozen picture from the menu: the time from the command to the picture (the
# desktop may ask for permission first: the script answers nothing).
t=$(now_ms)
activate_main
xdotool key alt+m
wait_for menu_open || fail "the 測定 menu did not open"
asked_before=$(asked_count)
asked_again() { [ "$(asked_count)" -gt "$asked_before" ]; }
xdotool key f
if [ -n "${ANSWER_PERMISSION:-}" ] && wait_for_ms 10000 asked_again; then
  note "asked again after $(( $(now_ms) - t )) ms: Allow through the desktop's own input"
  $ANSWER_PERMISSION allow
fi
if wait_for_ms 60000 frozen_shown; then
  note "frozen picture from the menu after $(( $(now_ms) - t )) ms"
else
  miss "no frozen picture within 60 s: $(grep torvenik: "$E2E_TMP/torvenik.log" | tail -n 1)"
  return 1
fi
sleep 0.5
focus_picture
desktop_shot "$E2E_TMP/frozen.png"
# A 200 pixel road on the picture.
desktop_pointer_to "$fx" "$fy"
wait_for pointer_at "$fx" "$fy" || miss "the pointer did not reach $fx $fy on the picture"
tap shift
wait_for main_hidden || fail "the main window stays shown while measuring"
desktop_glide "$fx" "$fy" $((fx + 200)) "$fy"
wait_resting_readout $((fx + 200)) "$fy" || miss "no resting readout on the picture"
# The picture during the road: the traced line red on it, the picture still there around
# it (sway's XWayland drew a full-screen line window opaque over it).
desktop_shot "$E2E_TMP/road.png"
line=$(pixel_at "$E2E_TMP/road.png" $((fx + 100)) "$fy")
beside=$(pixel_at "$E2E_TMP/road.png" $((fx + 100)) $((fy + 40)))
frozen_px=$(pixel_at "$E2E_TMP/frozen.png" $((fx + 100)) $((fy + 40)))
if [ "${line,,}" = ff0000 ] && [ "$beside" = "$frozen_px" ]; then
  note "during the road: the line red on the picture, the picture unchanged beside it"
else
  miss "during the road: line #$line, beside it #$beside where the picture had #$frozen_px"
fi
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return from the picture"
wait_for main_shown || fail "the main window did not come back"

# 2. Shift on the live desktop: the pointer away from our windows (XWayland keeps it at
# its last X position, as over a native window), the main window focused.
select_length_cell 2
fx=1100 fy=700  # right of the main window, wherever the desktop put it (sway: the middle)
if [ -n "${DESKTOP_POINTER:-}" ]; then
  # The desktop's pointer goes from the cell just clicked off the main window, as a hand
  # would: XWayland last sees it inside the window, near its edge.
  read -r cx cy < <(pointer_position)
  desktop_pointer_to "$cx" "$cy"
  desktop_glide "$cx" "$cy" "$fx" "$fy" 20
  echo "XWayland's pointer, the desktop's at $fx $fy: $(pointer_position)"
else
  xdotool mousemove "$fx" "$fy"
fi
sleep 0.3
t=$(now_ms)
xdotool keydown shift
if wait_for_ms 60000 frozen_shown; then
  note "frozen picture after Shift on the live desktop: $(( $(now_ms) - t )) ms"
else
  xdotool keyup shift
  miss "Shift on the live desktop took no picture"
  return 1
fi
xdotool keyup shift
sleep 0.3
focus_picture
# KWin tells XWayland nothing of a window mapped under a resting pointer until the pointer
# moves (sway does only now and then): the picture learns where the pointer is only with
# the road's first step, and the road must still start where Shift was pressed. The road
# goes on at once, as a hand's would.
if [ -n "${DESKTOP_POINTER:-}" ] && ! wait_for_ms 2000 overlay_beside "$fx" "$fy"; then
  note "the picture learnt where the pointer is only from its first motion"
fi
desktop_glide "$fx" "$fy" "$fx" $((fy - 200))
wait_resting_readout "$fx" $((fy - 200)) || miss "no resting readout after the live start"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not end the road started live"
wait_for main_shown || fail "the main window did not come back after the live start"

# mutter gives an X window the focus only on its own terms: the main window takes it
# from the X server directly before the keys of the File menu.
xdotool windowactivate "$(shown_main)" >/dev/null 2>&1
xdotool windowfocus --sync "$(shown_main)" >/dev/null 2>&1
save_results roads.txt
got=$(results_text "$DOCS/roads.txt")
echo "$got"
# Read from a string, not a pipe: under pipefail, grep -q leaving at the first match would
# fail echo's write now and then (SIGPIPE), and a right result would count as missed.
grep -q '^1,.*,2\.00Km,' <<<"$got" && note "frozen road from the menu: 2.00Km" \
  || miss "frozen road from the menu: not 2.00Km"
grep -q '^2,.*,2\.00Km,' <<<"$got" && note "road started with Shift on the live desktop: 2.00Km, ended with Ctrl" \
  || miss "road started with Shift on the live desktop: not 2.00Km"

}
measure_roads

# 3. The desktop's shortcut: a press starts the frozen mode (a picture, or at least a new
# request for one where the desktop gives none).
if [ -n "${PRESS_SHORTCUT:-}" ]; then
  grep 'shortcut' "$E2E_TMP/torvenik.log"
  if wait_for message_box; then click_box_button; fi
  tries() { grep -c 'no picture of the screen\|the desktop asks the user' "$E2E_TMP/torvenik.log"; }
  before=$(tries)
  t=$(now_ms)
  bash -c "$PRESS_SHORTCUT"
  if wait_for_ms 20000 bash -c "xdotool search --onlyvisible --name '^${FROZEN_TITLE}\$' | grep -q . || [ \$(grep -c 'no picture of the screen\|the desktop asks the user' '$E2E_TMP/torvenik.log') -gt $before ]"; then
    if frozen_shown; then
      note "the desktop's shortcut showed the picture after $(( $(now_ms) - t )) ms"
      xdotool key Escape
      wait_for frozen_gone || miss "Esc did not leave the picture"
    else
      note "the desktop's shortcut started the frozen mode after $(( $(now_ms) - t )) ms (no picture came)"
    fi
  else
    miss "the desktop's shortcut started nothing"
  fi
else
  note "no global shortcut on this desktop: $(grep 'no desktop shortcut' "$E2E_TMP/torvenik.log")"
fi

# 4. Deny: the desktop remembers it and refuses at once from then on; the program says
# so and, at the user's Yes, has the desktop forget it, so that it asks again.
# FORGET_PERMISSION empties what the desktop stored.
if [ -n "${ANSWER_PERMISSION:-}" ] && [ -n "${FORGET_PERMISSION:-}" ]; then
  while message_box >/dev/null; do click_box_button || break; done
  bash -c "$FORGET_PERMISSION"
  before=$(told_count) asked_before=$(asked_count) t=$(now_ms)
  open_frozen_menu
  if wait_for_ms 10000 asked_again; then
    $ANSWER_PERMISSION deny
    wait_for_ms 10000 bash -c "[ \$(grep -c 'no picture of the screen' '$E2E_TMP/torvenik.log') -gt $before ]"
    note "Deny: the program told after $(( $(now_ms) - t )) ms; the desktop stored: $(bash -c "$STORED_PERMISSION" 2>&1 | tail -n1)"
    if wait_for message_box; then
      sleep 0.5
      desktop_shot "$E2E_TMP/denied.png"
      click_box_button
    fi
    wait_for main_shown
    before=$(told_count) asked_before=$(asked_count) t=$(now_ms)
    open_frozen_menu
    if wait_for_ms 10000 bash -c "[ \$(grep -c 'no picture of the screen' '$E2E_TMP/torvenik.log') -gt $before ]"; then
      note "after Deny, refused after $(( $(now_ms) - t )) ms, asked: $(asked_again && echo yes || echo no)"
      grep 'no picture of the screen' "$E2E_TMP/torvenik.log" | tail -n1
    fi
    if wait_for message_box; then
      sleep 0.5
      desktop_shot "$E2E_TMP/remembered.png"
      # The question's Yes is its right-hand button: forget the refusal.
      click_box_button
      wait_for_ms 5000 grep -q 'forgot the screenshot refusal' "$E2E_TMP/torvenik.log" \
        && note "Yes to the question: the desktop forgot it: $(bash -c "$STORED_PERMISSION" 2>&1 | tail -n1)" \
        || miss "the refusal was not forgotten"
      sleep 0.5
      wait_for message_box && desktop_shot "$E2E_TMP/forgotten.png" && click_box_button
    else
      miss "no question after the remembered refusal"
    fi
    wait_for main_shown
    asked_before=$(asked_count) t=$(now_ms)
    open_frozen_menu
    if wait_for_ms 10000 asked_again; then
      $ANSWER_PERMISSION allow
      wait_for_ms 20000 frozen_shown \
        && note "asked again after forgetting; Allow: the picture after $(( $(now_ms) - t )) ms" \
        || miss "no picture after Allow"
      focus_picture
      xdotool key Escape
      wait_for frozen_gone || miss "Esc did not leave the picture"
    else
      miss "not asked again after forgetting"
    fi
  else
    miss "the desktop did not ask after its permission was emptied"
  fi
fi
grep 'torvenik:' "$E2E_TMP/torvenik.log"
cp "$E2E_TMP"/*.png "${DESKTOP_SHOTS:-/tmp}/" 2>/dev/null
[ "$missed" -eq 0 ] || { echo "$missed result(s) fell short" >&2; exit 1; }
