#!/usr/bin/env bash
# A second copy shows the "already running" notice, creates no window, leaves the first
# copy alone and ends with code 0; after the first copy is killed a new copy runs.
source "$(dirname "$0")/lib.sh"

start_torvenik
first_main=$MAIN_WIN

"$TORVENIK_BIN" >"$E2E_TMP/second.log" 2>&1 &
second=$!
notice() { xdotool search --onlyvisible --pid "$second" --name '^Torvenik$' 2>/dev/null | head -n1; }
wait_for notice || fail "the second copy showed no notice"
box=$(notice)
[ "$(xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" | wc -l)" -eq 1 ] \
  || fail "the second copy opened a main window"
xdotool windowactivate --sync "$box" || fail "cannot activate the notice"
xdotool key Return
wait_for bash -c "! kill -0 $second 2>/dev/null" || fail "the second copy did not end"
code=0; wait "$second" || code=$?
[ "$code" -eq 0 ] || fail "the second copy ended with $code"
kill -0 "$TORVENIK_PID" || fail "the first copy ended"
[ "$(main_window)" = "$first_main" ] || fail "the first copy's window changed"
pass "second copy refused with exit code 0"

kill -9 "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true
start_torvenik
pass "a new copy runs after the first was killed"
