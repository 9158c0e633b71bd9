#!/usr/bin/env bash
# Fifty closes in a row, each sent the moment the main window appears, while the windows are
# still starting (a settings file of many lines makes both its reading at start and its
# writing at close slow). Every close must end the process with status 0 and write the
# settings: an invisible process left running would hold the instance lock, and the next
# start would say the program is already running.
source "$(dirname "$0")/lib.sh"

ROUNDS=50
mkdir -p "$(dirname "$SETTINGS")"
# 150,000 blank lines after the map entry: far below the size limit, slow to read and write.
{ printf '[MapURL]\nIndex=2\nValue=\n'; head -c 150000 /dev/zero | tr '\0' '\n'; } >"$SETTINGS"

# The main window as soon as it is mapped (polled every 20 ms, up to 30 s).
wait_mapped() {
  local i
  for i in $(seq 1 1500); do
    main_shown && return 0
    kill -0 "$TORVENIK_PID" 2>/dev/null || return 1
    sleep 0.02  # the polling interval: the close must come the moment the window maps
  done
  return 1
}

left=0
for round in $(seq 1 $ROUNDS); do
  "$TORVENIK_BIN" >"$E2E_TMP/torvenik.log" 2>&1 &
  TORVENIK_PID=$!
  wait_mapped || fail "round $round: the main window did not appear: $(cat "$E2E_TMP/torvenik.log")"
  # Alt+F4 goes to the focused window; the window manager may give the new window the focus
  # a moment later, so the close is sent again until the window is gone.
  xdotool key alt+F4
  wait_for_ms 2000 main_hidden || { activate_main; xdotool key alt+F4; }
  wait_for main_hidden || fail "round $round: the main window did not close"
  if ! wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null"; then
    left=$((left + 1))
    echo "round $round: the window closed but the process still runs" >&2
    kill -KILL "$TORVENIK_PID"
  fi
  status=0; wait "$TORVENIK_PID" || status=$?
  TORVENIK_PID=""
  [ "$left" -gt 0 ] || [ "$status" -eq 0 ] || fail "round $round: the program ended with status $status"
  grep -q '^Sokutei=0' "$SETTINGS" || fail "round $round: the close wrote no settings"
done
[ "$left" -eq 0 ] || fail "$left of $ROUNDS closes left the process running"
pass "$ROUNDS closes right after the start: every process ended with status 0"
