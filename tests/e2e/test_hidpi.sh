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
remembered_cell_turns_olive "$E2E_TMP/hidpi-main.png"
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

# Straight: marks on the chosen points, as large as the scale makes the texts beside them:
# a disc of 10 pixels at scale 1 is 20 at scale 2, the line 2 pixels wide.
click_control $CTL_MODE_STRAIGHT
ax=300 ay=1500 bx=780 by=1860
r=$(awk -v s="$QT_SCALE_FACTOR" 'BEGIN { printf "%d", 5 * s + 0.5 }')
line=$(awk -v s="$QT_SCALE_FACTOR" 'BEGIN { printf "%d", s + 0.5 }')
overlay_at() { [ "$(overlay_rect)" = "$1" ]; }
pointer_to $ax $ay
tap shift
# The first point: a round disc (its corners see-through), and nothing under it: the
# straight length so far shows beside the pointer alone.
wait_for overlay_at "$((ax - r)) $((ay - r)) $((2 * r)) $((2 * r))" \
  || fail "first point at $(overlay_rect), expected a $((2 * r)) pixel disc's window on A"
read -r fx fy fw fh < <(overlay_rect)
# The disc drawn (a shot of the point's surroundings only: the screen is large).
first_disc_drawn() {
  shot_area "$E2E_TMP/hidpi-first.png" $((fx - 10)) $((fy - 10)) $((fw + 20)) $((fh + 40)) &&
    has_colour "$E2E_TMP/hidpi-first.png" $((ax - 1)) $((ay - 1)) 3 3 ff0000
}
wait_for first_disc_drawn || fail "no disc drawn on the first point"
[ "$(pixel_at "$E2E_TMP/hidpi-first.png" "$fx" "$fy")" = "808080" ] \
  || fail "the first point's disc is square: its corner is $(pixel_at "$E2E_TMP/hidpi-first.png" "$fx" "$fy")"
has_colour "$E2E_TMP/hidpi-first.png" $((ax + r - 3)) $((ay - 1)) 2 3 ff0000 \
  || fail "the first point's disc is smaller than $((2 * r)) pixels"
under=$(convert "$E2E_TMP/hidpi-first.png" -crop "$((2 * r))x20+$((ax - r))+$((ay + r + 1))" +repage \
  -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
[ "$under" = "#808080 " ] || fail "something shows under the first point: $under"
pass "first point: a round $((2 * r)) pixel disc, nothing under it"
glide $ax $ay $bx $by 40
tap ctrl
wait_for overlay_corner_at "$((ax - r)) $((ay - r))" \
  || fail "straight result at $(overlay_rect), expected it from A - $r"
shot_settled "$E2E_TMP/hidpi-straight.png"
for p in "$ax $ay" "$bx $by" "420 1590" "660 1770" "$((ax + r - 2)) $ay" "$((bx - r + 2)) $by"; do
  read -r x y <<<"$p"
  has_colour "$E2E_TMP/hidpi-straight.png" $((x - 1)) $((y - 1)) 3 3 ff0000 \
    || fail "no red mark at $x,$y (circles of $((2 * r)) pixels)"
done
[ "$(pixel_at "$E2E_TMP/hidpi-straight.png" 760 1520)" = "808080" ] \
  || fail "the result hides the desktop off its marks"
# The line alone, off the circles and the label: red on the desktop, nothing black between,
# $line pixels wide (in each of the 90 columns).
colours=$(convert "$E2E_TMP/hidpi-straight.png" -crop 90x60+312+1510 +repage -unique-colors txt:- \
  | grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
[ "$colours" = "#808080 #FF0000 " ] || fail "the straight line shows $colours, not red over the desktop only"
reds=$(convert "$E2E_TMP/hidpi-straight.png" -crop 90x60+312+1510 +repage -depth 8 txt:- | grep -c '#FF0000')
[ "$reds" -ge $((90 * line)) ] && [ "$reds" -lt $((90 * (line + 2))) ] \
  || fail "the straight line has $reds red pixels in 90 columns, not about $line a column"
pass "straight result: $((2 * r)) pixel circles on both points, a $line pixel line between them"
