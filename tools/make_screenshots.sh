#!/usr/bin/env bash
# Takes the pictures in docs/ from the running program, over a town map of our own drawing
# (tools/draw_map.sh), on a private desktop:
#   tools/with_desktop.sh tools/make_screenshots.sh [BUILD_DIR]
# BUILD_DIR (default build/) must hold the program and tests/e2e/cursor_probe, which draws
# the pointer into the screenshots (Xvfb leaves it out).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${TORVENIK_BUILD_DIR:-$top/build}}" && pwd)
export TORVENIK_BIN=$build/src/app/torvenik
probe=$build/tests/e2e/cursor_probe
docs=$top/docs
source "$top/tests/e2e/lib.sh"

# picture NAME X Y W H: the screen area with the pointer drawn in, as docs/NAME.png.
picture() {
  "$probe" shot "$E2E_TMP/$1.png" "$2" "$3" "$4" "$5" >/dev/null
  convert "$E2E_TMP/$1.png" -strip "$docs/$1.png"
  echo "docs/$1.png"
}

mkdir -p "$docs"
"$top/tools/draw_map.sh" "$E2E_TMP/map.png"
root_picture "$E2E_TMP/map.png"

# A route sheet of four legs to load (our own sample, code page 932 with CR LF), in the
# documents folder where the load dialog opens.
mkdir -p "$DOCS"
cd "$DOCS"
printf '%s\r\n' '出発時刻,09:00' '1,自宅,車(一般道),12.40Km,19分,09:19' \
  '2,北町駅,徒歩,0.80Km,12分,09:31' '3,中央公園,休憩,0Km,30分,10:01' \
  '4,桜川橋,自転車,3.50Km,21分,10:22' '合計,16.70Km,1時間22分' \
  | iconv -f UTF-8 -t CP932 >sample.txt

xdotool mousemove 1100 950
start_torvenik
set_scale 1 100
activate_main
xdotool key alt+f
sleep 0.3
xdotool key l
open_dialog() { xdotool search --onlyvisible --name '^読み込み' 2>/dev/null | head -n1; }
wait_for open_dialog || fail "the open dialog did not open"
sleep 0.3
xdotool type --delay 30 sample.txt
xdotool key Return
sleep 1
select_length_cell 5

# A road measurement along 北大通り and down the street at its east end, into row 5. The
# pause is taken where neither the snapshot nor the main window, back during the pause,
# covers the other.
xdotool mousemove 700 150
sleep 0.3
tap shift
glide 700 150 930 150
sleep 0.4
tap space
sleep 0.8
picture pause 905 100 345 230
tap shift
glide 930 150 1210 150
sleep 0.3
glide 1210 150 1210 260
sleep 0.6
picture readout 1000 100 280 220
glide 1210 260 1210 400
sleep 0.3
tap ctrl
sleep 0.8

# A road followed on the frozen picture: along 北大通り, a waypoint, round the corner and
# down; the picture is taken with the pointer resting at the end, and Esc gives the row
# back as it was.
activate_main
xdotool key alt+m
sleep 0.3
xdotool key r
wait_for frozen_shown || fail "no frozen picture after 道をたどって測定"
xdotool mousemove 420 384
sleep 0.3
tap shift
glide 420 384 600 384 8
xdotool click 1
glide 600 384 672 384 8
glide 672 384 672 560 8
sleep 0.6
picture follow-road 380 330 420 320
tap Escape
sleep 0.8

# The main window with its frame; the pointer rests on it, so the overlay stays hidden.
MAIN_WIN=$(shown_main)
read -r x y w h < <(window_rect "$MAIN_WIN")
xdotool mousemove $((x + 400)) $((y + MENU_BAR_HEIGHT + 470))
sleep 0.5
# The frame around the window: _NET_FRAME_EXTENTS is left, right, top, bottom.
read -r el er et eb < <(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
fx=$((x - el)) fy=$((y - et)) fw=$((w + el + er)) fh=$((h + et + eb))
shot "$E2E_TMP/main.png"
convert "$E2E_TMP/main.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage -strip "$docs/main-window.png"
echo docs/main-window.png

# A straight distance from the station to the park.
click_control $CTL_MODE_STRAIGHT
xdotool mousemove 1042 300
sleep 0.3
tap shift
glide 1042 300 1140 520 10
sleep 0.3
tap ctrl
sleep 0.8
picture straight 960 250 280 320

