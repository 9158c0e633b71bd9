#!/usr/bin/env bash
# `torvenik --freeze`, what a desktop key binding runs: with a copy running, that copy shows
# the frozen picture and the second process ends at once with code 0 and no window of its
# own; Esc goes back to the main window. With no copy running, the program starts straight
# into the frozen picture. A plain second start still gets the "already running" notice,
# and a request that does not arrive is reported.
source "$(dirname "$0")/lib.sh"

start_torvenik

start=$(date +%s%N)
code=0
timeout 10 "$TORVENIK_BIN" --freeze >"$E2E_TMP/second.log" 2>&1 || code=$?
took=$((($(date +%s%N) - start) / 1000000))
[ "$code" -eq 0 ] || fail "torvenik --freeze ended with $code: $(cat "$E2E_TMP/second.log")"
[ "$took" -lt 3000 ] || fail "torvenik --freeze took $took ms to end"
wait_for frozen_shown || fail "the running copy showed no frozen picture after torvenik --freeze"
wait_for main_hidden || fail "the main window stayed over the frozen picture"
[ "$(xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" | wc -l)" -eq 0 ] \
  || fail "torvenik --freeze opened a main window of its own"
wait_for frozen_active || fail "the frozen picture did not get the keyboard focus"
xdotool key Escape
wait_for frozen_gone || fail "Esc did not end the frozen picture"
wait_for main_shown || fail "the main window did not come back after Esc"
kill -0 "$TORVENIK_PID" || fail "the running copy ended"
pass "torvenik --freeze reached the running copy in $took ms, ended with 0; Esc went back"

# Without the option a second start is refused as before.
"$TORVENIK_BIN" >"$E2E_TMP/plain.log" 2>&1 &
plain=$!
notice() { xdotool search --onlyvisible --pid "$plain" --name '^Torvenik$' 2>/dev/null | head -n1; }
wait_for notice || fail "a plain second start showed no 'already running' notice"
frozen_gone || fail "a plain second start froze the screen"
kill "$plain"; wait "$plain" 2>/dev/null || true
pass "a plain second start still gets the notice"

# A request that cannot be delivered (the socket's folder is open to others) is said, not
# dropped: one line on standard error, a message, and code 1.
chmod 755 "$XDG_RUNTIME_DIR/torvenik"
"$TORVENIK_BIN" --freeze >"$E2E_TMP/refused.log" 2>&1 &
refused=$!
notice() { xdotool search --onlyvisible --pid "$refused" --name '^Torvenik$' 2>/dev/null | head -n1; }
wait_for notice || fail "an undelivered request showed no message"
shot "$E2E_TMP/undelivered.png"
frozen_gone || fail "an undelivered request froze the screen"
xdotool windowactivate --sync "$(notice)" && xdotool key Return
code=0; wait "$refused" || code=$?
[ "$code" -eq 1 ] || fail "an undelivered request ended with $code"
grep -q "did not take the frozen-mode request: the folder .* others may enter it" "$E2E_TMP/refused.log" \
  || fail "no reason on standard error: $(cat "$E2E_TMP/refused.log")"
chmod 700 "$XDG_RUNTIME_DIR/torvenik"
pass "an undelivered request is reported and ends with 1"

kill "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true
"$TORVENIK_BIN" --freeze >"$E2E_TMP/torvenik.log" 2>&1 &
TORVENIK_PID=$!
wait_for frozen_shown || fail "torvenik --freeze with no copy running showed no frozen picture"
wait_for frozen_active || fail "the frozen picture did not get the keyboard focus"
xdotool key Escape
wait_for frozen_gone || fail "Esc did not end the frozen picture"
wait_for main_shown || fail "no main window after the frozen picture of a fresh start"
pass "torvenik --freeze with no copy running starts into the frozen picture"
