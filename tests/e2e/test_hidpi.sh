#!/usr/bin/env bash
# A 3840x2160 desktop at a toolkit scale of 2 (QT_SCALE_FACTOR=2, TORVENIK_HIDPI_SCALE to
# try another): every overlay stands where the pointer's device pixels say. The idle
# scale label 30 pixels right of and below the pointer, the running length likewise, the
# pause snapshot with its red dot on the pointer's spot, and a straight measurement's
# marks on the two chosen points.
if [ -z "${TORVENIK_HIDPI_INNER:-}" ]; then
  export TORVENIK_HIDPI_INNER=1 TORVENIK_SCREEN_SIZE=3840x2160
  export QT_SCALE_FACTOR=${TORVENIK_HIDPI_SCALE:-2}
  exec "$TORVENIK_SRC/tools/with_desktop.sh" bash "$0"
fi
source "$(dirname "$0")/lib.sh"
trap 'keep_shots; cleanup_e2e' EXIT

cd "$E2E_TMP"
root_colour '#808080'
xdotool mousemove 3000 1900
start_torvenik
set_scale 1 100
remembered_cell_stays_yellow "$E2E_TMP/hidpi-main.png"
select_length_cell 1


# Idle: the scale label follows the pointer (moved as a mouse moves it), 30 device pixels off.
mouse_to 600 1000
wait_for overlay_corner_at "630 1030" \
  || fail "idle label at $(overlay_rect), expected it at 630 1030 (the pointer at $(pointer_position))"
mouse_to 601 1001
wait_for overlay_corner_at "631 1031" \
  || fail "idle label at $(overlay_rect) for the pointer at 601,1001 (the X server has it at $(pointer_position))"
pass "idle scale label 30 device pixels right of and below the pointer"

# A road: the readout at rest, then the pause snapshot centred on the pointer's spot.
pointer_to 400 300
tap shift
glide 400 300 600 300 20
wait_for overlay_corner_at "630 330" \
  || fail "running length at $(overlay_rect), expected 630 330"
shot "$E2E_TMP/hidpi-readout.png"
has_colour "$E2E_TMP/hidpi-readout.png" 630 330 20 20 ffff00 || fail "no running length shown"
pass "running length beside the pointer"
tap space
wait_for overlay_corner_at "630 330" || fail "pause layout at $(overlay_rect)"
shot_settled "$E2E_TMP/hidpi-pause.png"
read -r ox oy ow oh < <(overlay_rect)
# The picture is the left part of the window; the scale label (108 logical pixels) the
# right. Its centre, where the pointer was, carries the red dot.
label=$(awk -v s="$QT_SCALE_FACTOR" 'BEGIN { printf "%d", 108 * s + 0.5 }')
cx=$((ox + (ow - label) / 2)) cy=$((oy + oh / 2))
has_colour "$E2E_TMP/hidpi-pause.png" $((cx - 2)) $((cy - 2)) 5 5 ff0000 \
  || fail "no red dot at the snapshot's centre ($cx,$cy)"
pass "pause snapshot with its dot at the centre"
# Resume and end the road (a paused road does not end).
tap shift
tap ctrl
wait_for bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^設定－Torvenik\$')\" ]" \
  || fail "the main window did not come back at the end"

# Straight: marks on the chosen points.
click_control $CTL_MODE_STRAIGHT
ax=300 ay=1500 bx=780 by=1860
pointer_to $ax $ay
tap shift
# The first point: a round disc (its corners see-through).
wait_for overlay_corner_at "$((ax - 5)) $((ay - 5))" || fail "first point at $(overlay_rect)"
read -r fx fy fw fh < <(overlay_rect)
# The disc drawn (a shot of the point's surroundings only: the screen is large).
first_disc_drawn() {
  shot_area "$E2E_TMP/hidpi-first.png" $((fx - 10)) $((fy - 10)) $((fw + 20)) $((fh + 20)) &&
    has_colour "$E2E_TMP/hidpi-first.png" $((ax - 1)) $((ay - 1)) 3 3 ff0000
}
wait_for first_disc_drawn || fail "no disc drawn on the first point"
[ "$(pixel_at "$E2E_TMP/hidpi-first.png" "$fx" "$fy")" = "808080" ] \
  || fail "the first point's disc is square: its corner is $(pixel_at "$E2E_TMP/hidpi-first.png" "$fx" "$fy")"
has_colour "$E2E_TMP/hidpi-first.png" $((ax - 1)) $((ay - 1)) 3 3 ff0000 || fail "no disc on the first point"
pass "first point: a round disc"
# Its "0" whole: the blue ink below the disc is a whole digit, taller than wide and as heavy
# in its lower half as in its upper (a window too small cuts the lower half off).
read -r ink_w ink_h ink_top ink_bottom < <(convert "$E2E_TMP/hidpi-first.png" \
    -crop "${fw}x$((fh - 10))+${fx}+$((fy + 10))" +repage -depth 8 txt:- \
  | awk -F'[,:() ]+' '/^[0-9]/ { if ($5 > $3 + 40) { n++; x[n] = $1; y[n] = $2
        if (!n0 || $1 < x0) x0 = $1; if ($1 > x1) x1 = $1
        if (!n0 || $2 < y0) y0 = $2; if ($2 > y1) y1 = $2; n0 = 1 } }
      END { if (!n) { print 0, 0, 0, 0; exit }
        mid = (y0 + y1) / 2; for (i = 1; i <= n; i++) if (y[i] < mid) t++; else if (y[i] > mid) b++
        print x1 - x0 + 1, y1 - y0 + 1, t + 0, b + 0 }')
[ "$ink_h" -gt "$ink_w" ] && [ $((ink_bottom * 10)) -ge $((ink_top * 7)) ] \
  && [ $((ink_top * 10)) -ge $((ink_bottom * 7)) ] \
  || fail "the first point's \"0\" is cut: its ink is ${ink_w}x${ink_h} (upper $ink_top, lower $ink_bottom pixels) in a ${fw}x${fh} window"
pass "first point: its \"0\" whole (${ink_w}x${ink_h} in a ${fw}x${fh} window)"
glide $ax $ay $bx $by 40
tap ctrl
wait_for overlay_corner_at "$((ax - 5)) $((ay - 5))" \
  || fail "straight result at $(overlay_rect), expected it from A - 5"
shot_settled "$E2E_TMP/hidpi-straight.png"
for p in "$ax $ay" "$bx $by" "420 1590" "660 1770"; do
  read -r x y <<<"$p"
  has_colour "$E2E_TMP/hidpi-straight.png" $((x - 1)) $((y - 1)) 3 3 ff0000 \
    || fail "no red mark at $x,$y"
done
[ "$(pixel_at "$E2E_TMP/hidpi-straight.png" 760 1520)" = "808080" ] \
  || fail "the result hides the desktop off its marks"
# The line alone, off the circles and the label: red on the desktop, nothing black between.
colours=$(convert "$E2E_TMP/hidpi-straight.png" -crop 90x60+312+1510 +repage -unique-colors txt:- \
  | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
[ "$colours" = "#808080 #FF0000 " ] || fail "the straight line shows $colours, not red over the desktop only"
pass "straight result marks both points and the line between them"
