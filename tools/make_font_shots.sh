#!/usr/bin/env bash
# Pictures of the windows in one font set at one toolkit scale, for a person to look at
# (every text whole, Japanese where the program words it), on a private desktop:
#   tools/make_font_shots.sh [SET [SCALE]]    SET ipa, noto (default) or vlgothic; SCALE 1
#                                             (default), 1.5 or 2 (QT_SCALE_FACTOR)
# BUILD_DIR ($TORVENIK_BUILD_DIR, default build/) must hold the program. Written into
# docs/shots/, as SET-sSCALE-WHAT.png:
#   main-list  the main window with row 1's 交通手段 list open
#   speeds     the speeds and rest dialog (設定 → 平均速度と起動時に表示する地図の設定)
#   about      the about box
#   save       the save dialog (ファイル → 保存)
#   pause      a road paused with Space: the snapshot beside the pointer
#   straight   a straight distance between two points
#   speeds-straight  the speeds dialog opened while that straight distance shows (the
#              whole screen: the dialog stays above the result)
#   suspended  the main window with row 2 suspended (olive) after a point name was clicked
#   frozen     the frozen picture (測定 → 画面を固定して測定) with no row armed: its banner
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${TORVENIK_FONT_SHOTS_INNER:-}" ]; then
  export TORVENIK_FONT_SHOTS_INNER=1 TORVENIK_TEST_FONTS=${1:-noto}
  export QT_SCALE_FACTOR=${2:-1}
  # Room for the main window and a map beside it at the scale.
  export TORVENIK_SCREEN_SIZE=$(awk -v s="$QT_SCALE_FACTOR" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')
  exec "$top/tools/with_desktop.sh" bash "$0" "$@"
fi
build=$(cd "${TORVENIK_BUILD_DIR:-$top/build}" && pwd)
export TORVENIK_BIN=$build/src/app/torvenik
source "$top/tests/e2e/lib.sh"
trap 'keep_shots; cleanup_e2e' EXIT

set_name=$TORVENIK_TEST_FONTS
scale=$QT_SCALE_FACTOR
out=$top/docs/shots
mkdir -p "$out"
# s N: design pixels N at the scale, in device pixels.
s() { awk -v s="$scale" -v n="$1" 'BEGIN { printf "%d", n * s + 0.5 }'; }
# keep WHAT X Y W H: that screen area as docs/shots/SET-sSCALE-WHAT.png, small (8-bit
# colours, no metadata).
keep() {
  local name="$out/$set_name-s$scale-$1.png"
  shot "$E2E_TMP/$1.png"
  [ -z "${TORVENIK_SHOTS:-}" ] || cp "$E2E_TMP/$1.png" "$TORVENIK_SHOTS/$set_name-s$scale-$1-screen.png"
  convert "$E2E_TMP/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -strip -colors 256 "PNG8:$name"
  echo "${name#"$top"/}"
}
# keep_window WHAT WIN: the window with its frame.
keep_window() {
  local x y w h el er et eb
  read -r x y w h < <(window_rect "$2")
  read -r el er et eb < <(xprop -id "$2" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
  keep "$1" $((x - el)) $((y - et)) $((w + el + er)) $((h + et + eb))
}
main_normal() { xprop -id "$(shown_main)" WM_STATE | grep -q Normal; }

# Something in the documents folder for the save dialog's columns to show: a folder and a
# route sheet.
mkdir -p "$DOCS/地図"
printf '%s\r\n' '出発時刻,09:00' '1,自宅,車(一般道),12.40Km,19分,09:19' '合計,12.40Km,19分' \
  | iconv -f UTF-8 -t CP932 >"$DOCS/経路1.txt"

"$top/tools/draw_map.sh" "$E2E_TMP/map.png"
convert "$E2E_TMP/map.png" -resize "$(awk -v s="$scale" 'BEGIN { print s * 100 }')%" "$E2E_TMP/map.png"
root_picture "$E2E_TMP/map.png"
xdotool mousemove "$(s 1100)" "$(s 950)"
# The program in a Japanese locale, as on a Japanese desktop (dates, file types): made here
# from Debian's locale sources when the machine has not generated it.
# (A locale the C library lacks would leave the program in the C locale, in which Xlib
# no longer writes its window titles as UTF-8.)
locale_env=(LANG=ja_JP.UTF-8)
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  mkdir -p "$E2E_TMP/locale"
  if localedef -i ja_JP -f UTF-8 "$E2E_TMP/locale/ja_JP.UTF-8" >/dev/null 2>&1; then
    locale_env+=(LOCPATH="$E2E_TMP/locale")
  else
    echo "note: no ja_JP.UTF-8 locale (package locales): dates and types as in the C locale" >&2
    locale_env=()
  fi
fi
TORVENIK_BIN=env start_torvenik -u LC_ALL -u LANGUAGE "${locale_env[@]}" "$build/src/app/torvenik"
move_main "$(s 20)" "$(s 20)"
set_scale 1 100

# Row 1's transport list, open.
activate_main
click_control 189 144
wait_for menu_open || fail "row 1's 交通手段 list did not open"
sleep 0.3
keep_window main-list "$(shown_main)"
xdotool key Escape
wait_for menu_closed || fail "the list stayed open"

open_speeds_dialog
sleep 0.5
keep_window speeds "$(dialog_window)"
xdotool key Escape
wait_for dialog_closed || fail "the speeds dialog stayed open"
wait_for main_normal || fail "the main window did not come back after the speeds dialog"

about_box() { xdotool search --onlyvisible --name '^Torvenikのバージョン情報$' 2>/dev/null | head -n1; }
activate_main
xdotool key alt+h
wait_for menu_open || fail "the help menu did not open"
xdotool key v
wait_for about_box || fail "the about box did not appear"
sleep 0.5
keep_window about "$(about_box)"
xdotool windowactivate --sync "$(about_box)" key Escape 2>/dev/null || true
wait_for bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Torvenikのバージョン情報\$' 2>/dev/null)\" ]" \
  || fail "the about box stayed open"

save_dialog() { xdotool search --onlyvisible --name '^名前を付けて保存' 2>/dev/null | head -n1; }
file_menu s 4000 dialog_shown '^名前を付けて保存' || fail "the save dialog did not open"
sleep 0.8
keep_window save "$(save_dialog)"
xdotool key Escape
wait_for dialog_gone '^名前を付けて保存' || fail "the save dialog stayed open"

# A straight distance, the two points on the map right of the main window.
activate_main
click_control $CTL_MODE_STRAIGHT
pointer_to "$(s 760)" "$(s 300)"
tap shift
glide "$(s 760)" "$(s 300)" "$(s 960)" "$(s 480)" "$(s 10)"
tap ctrl
sleep 0.8
keep straight "$(s 700)" "$(s 240)" "$(s 320)" "$(s 300)"
open_speeds_dialog
sleep 0.8
keep speeds-straight 0 0 "$(s 1280)" "$(s 1024)"
xdotool key Escape
wait_for dialog_closed || fail "the speeds dialog stayed open"
wait_for main_normal || fail "the main window did not come back after the speeds dialog"

# A road along the top of the map, paused with Space: the snapshot and its labels.
click_control 56 75  # 道路距離, which takes the straight result away
select_length_cell 1
pointer_to "$(s 700)" "$(s 150)"
tap shift
glide "$(s 700)" "$(s 150)" "$(s 930)" "$(s 150)" "$(s 5)"
tap space
wait_for main_shown || fail "the main window did not come back at the pause"
sleep 0.8
read -r ox oy ow oh < <(overlay_rect) || fail "no pause snapshot"
keep pause $((ox - $(s 20))) $((oy - $(s 20))) $((ow + $(s 40))) $((oh + $(s 40)))

# The road ended (resumed where it paused, then Ctrl): row 2 is armed; a click on its point
# name suspends it.
tap shift
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
activate_main
click_control 80 174
sleep 0.5
keep_window suspended "$(shown_main)"

# The frozen picture with nothing armed (測定 → 画面を固定して測定, Alt+M, F).
frozen_window() { xdotool search --onlyvisible --name '^画面を固定して測定－Torvenik$' 2>/dev/null | head -n1; }
activate_main
xdotool key alt+m
wait_for menu_open || fail "the 測定 menu did not open"
xdotool key f
wait_for frozen_window || fail "the frozen picture did not appear"
sleep 0.8
keep frozen 0 0 "$(s 1280)" "$(s 1024)"
xdotool key Escape
wait_for bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^画面を固定して測定－Torvenik\$' 2>/dev/null)\" ]" \
  || fail "the frozen picture stayed"
