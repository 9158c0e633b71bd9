#!/usr/bin/env bash
# Two monitors side by side of different heights (tools/with_two_monitors.sh: 1280x1024 on
# the left, 1024x768 on the right, nothing shown below the right one). The overlay stays
# on the pointer's monitor: it flips left at the right edge of the left monitor instead of
# crossing the seam, flips up at the bottom of the shorter monitor instead of going below
# it, and a pause snapshot by the seam shows nothing of the other monitor. The frozen
# picture has a window covering each monitor exactly, with that monitor's part of the
# desktop, and a road traced across the seam on it measures as on the live desktop.
if [ -z "${TORVENIK_MONITORS_INNER:-}" ]; then
  command -v Xephyr >/dev/null || { echo "SKIP: Xephyr is not installed"; exit 77; }
  export TORVENIK_MONITORS_INNER=1 TORVENIK_SCREEN_SIZE=2560x1280
  exec "$TORVENIK_SRC/tools/with_desktop.sh" "$TORVENIK_SRC/tools/with_two_monitors.sh" bash "$0"
fi
source "$(dirname "$0")/lib.sh"
trap 'keep_shots; cleanup_e2e' EXIT
# overlay_within L T R B: the overlay is mapped and lies inside that rectangle.
overlay_within() {
  local x y w h
  read -r x y w h < <(overlay_rect) || return 1
  [ "$x" -ge "$1" ] && [ "$y" -ge "$2" ] && [ $((x + w)) -le "$3" ] && [ $((y + h)) -le "$4" ]
}

# frozen_rects: "x y width height" of each frozen picture window, left to right.
frozen_rects() {
  local w
  for w in $(frozen_windows); do window_rect "$w"; done | sort -n
}
two_frozen() { [ "$(frozen_rects | wc -l)" -eq 2 ]; }

cd "$E2E_TMP"
# Grey on the left monitor, white on the right one: a picture that takes pixels across
# the seam shows white.
convert -size 2304x1024 xc:'#808080' -fill white -draw 'rectangle 1280,0 2303,1023' \
  "$E2E_TMP/desk.png"
root_picture "$E2E_TMP/desk.png"
xdotool mousemove 600 900
start_torvenik
move_main 20 20
set_scale 1 100
select_length_cell 1

# The idle label by the pointer near a monitor's edge: it stays on that monitor (L T R B),
# flipped 30 pixels to the other side of the pointer.
#   pointer   monitor             flipped  where
cases=(
  "1250 500   0 0 1280 1024       left     the right edge of the left monitor"
  "1800 760   1280 0 2304 768     up       the bottom of the shorter right monitor"
)
for c in "${cases[@]}"; do
  read -r px py l t r b flip where <<<"$c"
  mouse_to "$px" "$py"
  wait_for overlay_within "$l" "$t" "$r" "$b" \
    || fail "at $where the overlay is at $(overlay_rect), off the pointer's monitor (pointer at $(pointer_position))"
  read -r x y w h < <(overlay_rect)
  if [ "$flip" = left ]; then
    [ "$x" -eq $((px - w - 30)) ] || fail "at $where: overlay left at $x, expected $((px - w - 30))"
  else
    [ "$y" -eq $((py - h - 30)) ] || fail "at $where: overlay top at $y, expected $((py - h - 30))"
  fi
  pass "at $where the overlay flips $flip of the pointer, on its monitor"
done

# A pause by the seam, on the left monitor: the picture holds no pixel of the right one.
pointer_to 1240 300
tap shift
glide 1240 300 1240 400 20
wait_resting_readout 1240 400 || fail "no running length beside the seam"
tap space
wait_for bash -c "xwininfo -id \$(xdotool search --onlyvisible --name '^設定－Torvenik\$' | head -n1) | grep -q IsViewable" \
  || fail "the main window did not come back at the pause"
wait_for overlay_within 0 0 1280 1024 || fail "pause layout at $(overlay_rect), not on the left monitor"
shot_settled "$E2E_TMP/seam-pause.png"
read -r x y w h < <(overlay_rect)
# The snapshot is centred on the pointer; its right half would reach past the seam.
convert "$E2E_TMP/seam-pause.png" -crop "$((w / 2))x$((h - 4))+$x+$((y + 2))" +repage \
  -format %c histogram:info: | grep -qi '#ffffff' \
  && fail "the snapshot shows pixels of the other monitor"
pass "the pause snapshot by the seam keeps to the pointer's monitor"

# End the paused road (1.00Km in row 1); row 2 is next.
tap shift
tap ctrl
wait_for main_window || fail "the main window did not come back at the end"

freeze_screen
wait_for two_frozen || fail "expected a picture window on each monitor, got: $(frozen_rects)"
expected=$'0 0 1280 1024\n1280 0 1024 768'
[ "$(frozen_rects)" = "$expected" ] || fail "picture windows at
$(frozen_rects)
expected
$expected"
# Each shows its own monitor's part: grey on the left, white on the right.
root_colour black
shot_settled "$E2E_TMP/frozen_two.png"
[ "$(pixel_at "$E2E_TMP/frozen_two.png" 1000 600)" = "808080" ] || fail "the left picture is not grey"
right=$(pixel_at "$E2E_TMP/frozen_two.png" 1600 600)
[ "${right,,}" = "ffffff" ] || fail "the right picture is not white"
pass "one picture window on each monitor, each with its part of the desktop"

# 200 pixels across the seam: 2000 m at 10 m per pixel.
pointer_to 1180 300
tap shift
glide 1180 300 1380 300
wait_resting_readout 1380 300 || fail "no running length past the seam"
tap ctrl
wait_for frozen_gone || fail "Ctrl did not return to the desktop"
save_results seam.txt
results_text "$DOCS/seam.txt" | grep -qx '2,,車(一般道),2.00Km,3分,.*' \
  || fail "row 2 of the results is not 2.00Km: $(results_text "$DOCS/seam.txt")"
pass "a road across the seam on the frozen picture: 2.00Km"
