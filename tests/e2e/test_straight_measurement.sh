#!/usr/bin/env bash
# A straight measurement: 直線距離, Shift at A, Ctrl at B. The overlay marks A with a red
# disc, then spans A..B with red circles and a line, the distance label in the middle and
# the rest of it see-through; nothing is written to the route sheet.
source "$(dirname "$0")/lib.sh"
# A grey desktop shows whether the overlay's black is see-through; black again at the end.
trap 'root_colour black; cleanup_e2e' EXIT

cd "$E2E_TMP"  # not the documents folder, where the save dialog must open
root_colour '#808080'
xdotool mousemove 1100 950
start_torvenik
set_scale 1 100
click_control $CTL_MODE_STRAIGHT
read -r mx my mw mh < <(window_rect "$MAIN_WIN")
[ $((mx + mw)) -lt 960 ] || fail "the main window ($mx,$my ${mw}x$mh) covers the map area"

# A and B are 240 and 180 pixels apart: 300 pixels, 3000 m at 10 m per pixel.
ax=980 ay=150 bx=1220 by=330
pointer_to $ax $ay
tap shift
overlay_at() { [ "$(window_rect "$(overlay_window)")" = "$1" ]; }
wait_for overlay_at "$((ax - 5)) $((ay - 5)) 10 10" \
  || fail "first point: overlay at $(window_rect "$(overlay_window)"), expected a 10x10 window at A"
shot "$E2E_TMP/first.png"
has_colour "$E2E_TMP/first.png" $((ax - 1)) $((ay - 1)) 3 3 ff0000 || fail "no red disc at A"
# One readout: the length so far beside the pointer, no "0" under the point.
under=$(convert "$E2E_TMP/first.png" -crop "10x15+$((ax - 5))+$((ay + 6))" +repage -unique-colors txt:- \
  | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
[ "$under" = "#808080 " ] || fail "something shows under the first point: $under"
pass "red disc at A, nothing under it"

glide $ax $ay $bx $by 10
tap ctrl
# left/top 5 pixels before the points, width and height the span plus 10.
wait_for overlay_at "$((ax - 5)) $((ay - 5)) $((bx - ax + 10)) $((by - ay + 10))" \
  || fail "result: overlay at $(window_rect "$(overlay_window)"), expected it to span A..B"
result="$E2E_TMP/straight.png"
shot_settled "$result"
# Circles on A and B and the line between them (a quarter and three quarters along).
for p in "$ax $ay" "$bx $by" "1040 195" "1160 285"; do
  read -r x y <<<"$p"
  has_colour "$result" $((x - 1)) $((y - 1)) 3 3 ff0000 || fail "no red mark at $x,$y"
done
# The label in the middle; off the marks the map shows through.
has_colour "$result" 1090 236 20 8 ffff00 || fail "no distance label in the middle"
[ "$(pixel_at "$result" 1200 160)" = "808080" ] \
  || fail "the overlay hides the desktop off its marks: $(pixel_at "$result" 1200 160)"
pass "result spans A..B with circles, line and label, see-through elsewhere"

save_results straight.txt
expected=$'出発時刻,00:00\n合計,0Km,0時間0分'
expect_results "$DOCS/straight.txt" "$expected" "a straight distance reached the sheet"
pass "nothing written to the route sheet"
