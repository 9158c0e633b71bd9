#!/usr/bin/env bash
# The frozen-screen mode on two monitors side by side of different heights
# (tools/with_two_monitors.sh: 1280x1024 on the left, 1024x768 on the right): one picture
# window covers each monitor exactly, showing that monitor's part of the desktop, and a
# road traced across the seam measures as on the live desktop.
if [ -z "${TORVENIK_MONITORS_INNER:-}" ]; then
  command -v Xephyr >/dev/null || { echo "SKIP: Xephyr is not installed"; exit 77; }
  export TORVENIK_MONITORS_INNER=1 TORVENIK_SCREEN_SIZE=2560x1280
  exec "$TORVENIK_SRC/tools/with_desktop.sh" "$TORVENIK_SRC/tools/with_two_monitors.sh" bash "$0"
fi
source "$(dirname "$0")/lib.sh"
trap 'keep_shots; cleanup_e2e' EXIT

frozen_rects() {
  local w
  for w in $(frozen_windows); do window_rect "$w"; done | sort -n
}
two_frozen() { [ "$(frozen_rects | wc -l)" -eq 2 ]; }

cd "$E2E_TMP"
start_on_two_monitors
freeze_screen
wait_for two_frozen || fail "expected a picture window on each monitor, got: $(frozen_rects)"
expected=$'0 0 1280 1024\n1280 0 1024 768'
[ "$(frozen_rects)" = "$expected" ] || fail "picture windows at
$(frozen_rects)
expected
$expected"
# Each shows its own monitor's part: grey on the left, white on the right.
root_colour black
sleep 0.5
shot "$E2E_TMP/frozen_two.png"
[ "$(pixel_at "$E2E_TMP/frozen_two.png" 1000 600)" = "808080" ] || fail "the left picture is not grey"
right=$(pixel_at "$E2E_TMP/frozen_two.png" 1600 600)
[ "${right,,}" = "ffffff" ] || fail "the right picture is not white"
pass "one picture window on each monitor, each with its part of the desktop"

# 200 pixels across the seam: 2000 m at 10 m per pixel.
xdotool mousemove 1180 300
sleep 0.3
tap shift
glide 1180 300 1380 300
sleep 0.3
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
save_results seam.txt
expect_results "$DOCS/seam.txt" $'出発時刻,00:00\n1,,車(一般道),2.00Km,3分,00:03\n合計,2.00Km,3分' \
  "results file"
pass "a road across the seam on the frozen picture: 2.00Km"
