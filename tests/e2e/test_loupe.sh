#!/usr/bin/env bash
# The loupe: with the scale capture armed, a window beside the pointer shows the 21 x 21
# device pixels around the hot spot, each as an 8 x 8 square, with a red frame round the
# hot spot's own square; it never covers the hot spot and stays on the screen at its
# edges and corners. Checked on a grey map with a blue pixel at P, green right of it and
# magenta below it. (test_loupe_hidpi.sh runs the same at scale 2.)
source "$(dirname "$0")/lib.sh"
trap 'root_colour black; keep_shots; cleanup_e2e' EXIT

cd "$E2E_TMP"
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
px=$((sw * 3 / 4)) py=$((sh / 2))
convert -size "${sw}x${sh}" xc:'#808080' -fill '#0000ff' -draw "point $px,$py" \
  -fill '#00ff00' -draw "point $((px + 1)),$py" -fill '#ff00ff' -draw "point $px,$((py + 1))" \
  "$E2E_TMP/map.png"
root_picture "$E2E_TMP/map.png"

xdotool mousemove $((sw - 300)) $((sh - 100))
start_torvenik
move_main 40 100
fill_box $CTL_SCALE_DISTANCE 1
click_control $CTL_SCALE_PIXELS  # the pixel box selected: the scale's first point is next

# ---- On P: P and its neighbours magnified, the cross-hair round P's square.
mouse_onto $px $py
wait_for loupe_beside $px $py || fail "no loupe beside the pointer at $px,$py: $(loupe_rect)"
wait_for loupe_shows 0 0 0000ff || fail "the loupe's middle is $(magnified "$E2E_TMP/loupe.png" 0 0), not P's blue"
for c in "1 0 00ff00" "0 1 ff00ff" "-1 0 808080" "0 -1 808080" "-10 -10 808080" "10 10 808080"; do
  read -r dx dy colour <<<"$c"
  [ "$(magnified "$E2E_TMP/loupe.png" "$dx" "$dy")" = "$colour" ] \
    || fail "the loupe shows $(magnified "$E2E_TMP/loupe.png" "$dx" "$dy") for P+($dx,$dy), not $colour"
done
frame=$(pixel_at "$E2E_TMP/loupe.png" $((ax + 80 - 1)) $((ay + 84)))
[ "${frame,,}" = "ff0000" ] \
  || fail "no red frame left of the hot spot's square"
cp "$E2E_TMP/loupe.png" "$E2E_TMP/loupe_on_p.png"
pass "the loupe magnifies P and its neighbours with the hot spot framed"

# ---- The first point at P, then 5 right and 3 up: P is now 5 left and 3 below.
tap shift
mouse_onto $((px + 5)) $((py - 3))
wait_for loupe_beside $((px + 5)) $((py - 3)) || fail "the loupe did not follow the pointer"
wait_for loupe_shows -5 3 0000ff || fail "the loupe does not show P 5 left and 3 below the hot spot"
[ "$(magnified "$E2E_TMP/loupe.png" 0 0)" = "808080" ] || fail "the hot spot is not grey"
cp "$E2E_TMP/loupe.png" "$E2E_TMP/loupe_after_first_point.png"
pass "the loupe follows the pointer after the first point"

# ---- At the screen's corners and edges the loupe stays on the screen, off the hot spot.
for p in "$((sw - 1)) 0" "$((sw - 1)) $((sh - 1))" "$((sw / 2)) 0" "$((sw - 1)) $((sh / 2))" \
  "$((sw / 2)) $((sh - 1))"; do
  read -r x y <<<"$p"
  mouse_onto "$x" "$y"
  wait_for loupe_beside "$x" "$y" || fail "at $x,$y the loupe stands at $(loupe_rect)"
done
# (The last place, the bottom edge's middle: the loupe and the pointer's corner of the screen.)
shot_area "$E2E_TMP/loupe_at_edge.png" $((lx - 60)) "$ly" $((lw + 120)) $((sh - ly))
pass "the loupe stays on the screen at the corners and edges"

# ---- The option off in the 設定 menu: no loupe.
activate_main
xdotool key alt+s
wait_for menu_open || fail "the 設定 menu did not open"
xdotool key l
wait_for menu_closed || fail "the 設定 menu stayed open"
click_control $CTL_SCALE_PIXELS
mouse_onto $px $py
wait_for loupe_gone || fail "the loupe shows with the option off"
TAP_WAIT_MS=300 tap shift  # a capture runs: still no loupe
mouse_onto $((px + 20)) $py
sleep 0.3  # deliberate quiet: six ticks in which no loupe may appear
loupe_gone || fail "the loupe came back during the capture with the option off"
pass "the option turns the loupe off"
