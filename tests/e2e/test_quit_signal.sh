#!/usr/bin/env bash
# The ends that are not a close. A quit signal sent the moment the main window appears
# (while the windows still start) ends the program; a quit signal after the user changed
# an option writes the settings as a close does; an X server that goes away leaves the
# settings written too.
source "$(dirname "$0")/lib.sh"

settings_menu() { # KEY: an item of the 設定 menu by its access key
  activate_main
  xdotool key alt+s
  wait_for menu_open || fail "the 設定 menu did not open"
  xdotool key "$1"
  wait_for menu_closed || fail "the 設定 menu stayed open after $1"
}
# ended_with CODE WHAT: the program ends within 10 s with status CODE.
ended_with() {
  wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" || fail "$2: the program still runs"
  local status=0
  wait "$TORVENIK_PID" || status=$?
  TORVENIK_PID=""
  [ "$status" -eq "$1" ] || fail "$2: the program ended with status $status, not $1"
}

# 1. Signals right at the start; a settings file of many lines keeps the start busy longer.
mkdir -p "$(dirname "$SETTINGS")"
{ printf '[MapURL]\nIndex=2\nValue=\n'; head -c 150000 /dev/zero | tr '\0' '\n'; } >"$SETTINGS"
for round in 1 2 3 4 5 6 7 8; do
  signal=$([ $((round % 2)) -eq 0 ] && echo INT || echo TERM)
  "$TORVENIK_BIN" >"$E2E_TMP/torvenik.log" 2>&1 &
  TORVENIK_PID=$!
  # Polled every 20 ms (up to 30 s): the signal must come while the windows still start.
  for i in $(seq 1 1500); do main_shown && break; sleep 0.02; done
  main_shown || fail "round $round: the main window did not appear"
  kill -"$signal" "$TORVENIK_PID"
  ended_with $((128 + $(kill -l "$signal"))) "SIG$signal right after the start (round $round)"
done
pass "a quit signal right after the start ended the program 8 times of 8"

# 2. Options changed in the session are written at a quit signal.
for signal in TERM HUP; do
  rm -f "$SETTINGS"
  start_torvenik
  settings_menu y                     # 距離の単位をヤードにする
  kill -"$signal" "$TORVENIK_PID"
  ended_with $((128 + $(kill -l "$signal"))) "SIG$signal"
  tr -d '\r' <"$SETTINGS" | grep -A1 '^\[Yard\]' | grep -qx 'Value=1' \
    || fail "SIG$signal: the yard option is not in the settings: $(cat "$SETTINGS" 2>&1)"
  pass "SIG$signal wrote the settings with the option changed in the session"
done

# 3. The X server goes away: a private one, started and ended here. STOP=1 freezes the
# program the moment its main window appears (the other windows are still being made) and
# lets it go on once the server is gone.
XVFB_PID=""
trap 'kill $XVFB_PID 2>/dev/null || true; cleanup_e2e' EXIT
x_server_dies() {
  rm -f "$SETTINGS"
  local displayfd number
  exec {displayfd}<> <(:)
  # -noreset: with no client kept connected, the server resets each time its last client
  # goes, and the program connecting while the polls come and go could find it resetting
  # ("could not connect to display", seen on Debian 13).
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 20 -u "$displayfd" number || fail "$1: the private X server did not start"
  exec {displayfd}<&-
  DISPLAY=":$number" "$TORVENIK_BIN" >"$E2E_TMP/torvenik.log" 2>&1 &
  TORVENIK_PID=$!
  if [ -n "${STOP:-}" ]; then
    local i
    for i in $(seq 1 1500); do DISPLAY=":$number" main_shown && break; sleep 0.01; done  # polling: the stop must come the moment the window maps
    kill -STOP "$TORVENIK_PID"
  fi
  DISPLAY=":$number" wait_for main_shown || fail "$1: no main window on the private X server"
  [ -n "${STOP:-}" ] || sleep 0.5  # deliberate quiet: the server goes away under a program that has finished starting
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  [ -z "${STOP:-}" ] || kill -CONT "$TORVENIK_PID"
  wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" || fail "$1: the program outlived its X server"
  wait "$TORVENIK_PID" 2>/dev/null || true
  TORVENIK_PID=""
  grep -q '^\[Minimized\]' "$SETTINGS" 2>/dev/null \
    || fail "$1: the X server went away and no settings were written: $(cat "$E2E_TMP/torvenik.log")"
}
x_server_dies "running"
pass "the X server went away: the settings were written"
for round in 1 2 3 4 5 6; do
  STOP=1 x_server_dies "round $round, while the windows were made"
done
pass "the X server went away while the windows were made: the settings were written 6 times of 6"
