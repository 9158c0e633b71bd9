#!/usr/bin/env bash
# The program sleeps while nothing can change and wakes for the user: with a scale set and
# the pointer still over the map it stops waking; a mouse move brings the scale label to the
# pointer; a Shift press after a long rest starts a road at once, and the road traced
# after it has its full length; a Shift tapped for 10 ms at rest starts one too.
source "$(dirname "$0")/lib.sh"

# trace X0 Y X1: a mouse moving right along row Y in 10-pixel steps, one every 60 ms.
trace() {
  local x
  for ((x = $1 + 10; x <= $3; x += 10)); do mouse_to "$x" "$2"; sleep 0.06; done  # motion pacing
}

cd "$E2E_TMP"
start_ready_to_measure

mouse_to 900 300
wait_for overlay_beside 900 300 || fail "the scale label does not follow the pointer"
wait_at_rest || fail "the program keeps waking with the pointer still and nothing measured"
pass "the pointer still beside the scale label: the program sleeps"

mouse_to 1000 350
wait_for overlay_beside 1000 350 || fail "a mouse move at rest did not bring the scale label"
pass "a mouse move wakes it and the label follows"

wait_at_rest || fail "the program did not go back to sleep"
# A long rest: five times the longest delay the engine counts (the hide delay, 1 s), so the
# clock has run far past every tick-counted delay when Shift comes; nothing in the rest
# depends on its length beyond that.
sleep 5  # deliberate quiet period: the rest itself
quiet_for_2s || fail "the program woke during the long rest"
xdotool keydown shift
wait_for_ms 2000 main_hidden || fail "a Shift press after a long rest started nothing"
xdotool keyup shift
pass "a Shift press after a long rest starts a road"
# 200 pixels at 10 m per pixel.
trace 1000 350 1200
wait_resting_readout 1200 350 || fail "no running length while resting at the end"
tap ctrl
wait_for main_shown || fail "Ctrl did not end the road"

mouse_to 900 400
wait_at_rest || fail "the program did not sleep after the road"
xdotool keydown shift
sleep 0.01  # the 10 ms tap itself: a press shorter than a tick
xdotool keyup shift
wait_for_ms 2000 main_hidden || fail "a Shift tapped for 10 ms at rest started nothing"
pass "a Shift tap of 10 ms at rest starts a road"
trace 900 400 1000
wait_resting_readout 1000 400 || fail "no running length while resting at the end"
tap ctrl
wait_for main_shown || fail "Ctrl did not end the second road"

save_results rest.txt
# 2 km at 40 km/h is 3 minutes, 1 km 1.5 minutes (rounded away from zero to 2); the
# arrival times chain the unrounded hours: 4.5 minutes after 00:00 is 00:05.
expected=$'出発時刻,00:00\n1,,車(一般道),2.00Km,3分,00:03\n2,,車(一般道),1.00Km,2分,00:05\n合計,3.00Km,5分'
expect_results "$DOCS/rest.txt" "$expected" "results file"
pass "the roads started from rest have their full lengths"
