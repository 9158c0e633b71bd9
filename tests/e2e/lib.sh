#!/usr/bin/env bash
# Helpers for the end-to-end tests: they drive the real torvenik program on the X display
# that tools/with_desktop.sh started, with xdotool as a user would.
set -euo pipefail

: "${TORVENIK_BIN:?TORVENIK_BIN must name the torvenik program}"
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display"; exit 77; }

MAIN_TITLE="設定－Torvenik"
E2E_TMP=$(mktemp -d /tmp/torvenik-e2e.XXXXXX)
export HOME="$E2E_TMP/home"
mkdir -p "$HOME/Documents"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The program's documents folder is the XDG one; make it explicit.
mkdir -p "$HOME/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$HOME/.config/user-dirs.dirs"
DOCS="$HOME/Documents"  # where the file dialogs open the first time
SETTINGS="$DOCS/Quenmoor/PelvaroData/Settei.ini"
TORVENIK_PID=""

fail() { echo "FAIL: $*" >&2; shot "$E2E_TMP/failure.png" || true; exit 1; }
pass() { echo "PASS: $*"; }

cleanup_e2e() {
  if [ -n "$TORVENIK_PID" ] && kill -0 "$TORVENIK_PID" 2>/dev/null; then
    kill "$TORVENIK_PID" 2>/dev/null || true
    wait "$TORVENIK_PID" 2>/dev/null || true
  fi
  xdotool keyup shift ctrl space Escape F2 2>/dev/null || true
  xdotool mouseup 1 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $E2E_TMP"; else rm -rf "$E2E_TMP"; fi
}
trap cleanup_e2e EXIT

shot() { import -window root "$1" 2>/dev/null; }
# shot_area PNG X Y W H: a screenshot of that rectangle of the screen only. The picture
# keeps its place on the screen (its page offset), so has_colour and pixel_at take screen
# positions in it as in a whole shot. A large screen's whole shot takes seconds to write.
shot_area() { import -window root -crop "${4}x${5}+${2}+${3}" "$1" 2>/dev/null; }
# shot_settled PNG [X Y W H]: a screenshot (of the whole screen, or of that rectangle) once
# it has stopped changing (two pictures 100 ms apart alike, up to 5 s), so that what the
# program drew last is in it.
shot_settled() {
  local out=$1 prev="$E2E_TMP/settle_a.ppm" cur="$E2E_TMP/settle_b.ppm" i
  local crop=() place=()
  shift
  # (A PPM keeps no page offset: the PNG is given it back.)
  [ $# -eq 0 ] || { crop=(-crop "${3}x${4}+${1}+${2}"); place=(-repage "+${1}+${2}"); }
  import -window root "${crop[@]}" "$prev" 2>/dev/null || return 1
  for i in $(seq 1 50); do
    sleep 0.1  # the polling interval
    import -window root "${crop[@]}" "$cur" 2>/dev/null || return 1
    if cmp -s "$prev" "$cur"; then convert "$cur" "${place[@]}" "$out"; return 0; fi
    mv "$cur" "$prev"
  done
  fail "the screen kept changing for 5 s (wanted a still picture for $out)"
}

# wait_for_ms MS CMD...: retries a command every 100 ms for up to MS milliseconds.
wait_for_ms() {
  local limit=$(( $1 / 100 )) i; shift
  for i in $(seq 1 "$limit"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1  # the polling interval
  done
  return 1
}

# wait_for CMD...: retries a command for up to 10 s. CMD is run anew each time: a condition
# goes in a function (a predicate), never in "$(...)" expanded once before the call.
wait_for() {
  local i
  for i in $(seq 1 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1  # the polling interval
  done
  return 1
}

main_window() { xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" 2>/dev/null | head -n1; }
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { [ -z "$(main_window)" ]; }
program_ended() { ! kill -0 "$TORVENIK_PID" 2>/dev/null; }
# managed WIN: the window manager has framed the window (it moves it only after that).
managed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

start_torvenik() {
  "$TORVENIK_BIN" "$@" >"$E2E_TMP/torvenik.log" 2>&1 &
  TORVENIK_PID=$!
  wait_for main_shown || fail "main window '$MAIN_TITLE' did not appear"
  MAIN_WIN=$(main_window)
  wait_for managed "$MAIN_WIN" || fail "the window manager did not take the main window"
}

# inside_at WIN X Y: the inside of WIN (without the window manager's frame) begins at X Y.
inside_at() { [ "$(window_rect "$1" | cut -d' ' -f1,2)" = "$2 $3" ]; }
# move_main X Y: moves the main window (its inside, as xdotool places it under openbox) to
# X Y and waits until it stands there.
move_main() {
  xdotool windowmove "$MAIN_WIN" "$1" "$2"
  wait_for inside_at "$MAIN_WIN" "$1" "$2" \
    || fail "the main window did not move to $1 $2: it stands at $(window_rect "$MAIN_WIN")"
}

# start_ready_to_measure: starts the program with the pointer out of the way, puts the main
# window at the left (the map area is to its right), sets the scale 1 Km / 100 pixel and
# selects row 1's 距離 cell.
start_ready_to_measure() {
  xdotool mousemove 1100 950
  start_torvenik
  move_main 40 330
  set_scale 1 100
  select_length_cell 1
}

# Moves the pointer along a straight line in steps of at most STEP pixels, one step per tick.
glide() { # x0 y0 x1 y1 [step] [pause]
  local x0=$1 y0=$2 x1=$3 y1=$4 step=${5:-5} pause=${6:-0.06}
  local dx=$((x1 - x0)) dy=$((y1 - y0))
  local len=$(( (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy) ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy) ))
  local n=$(( (len + step - 1) / step )); [ "$n" -ge 1 ] || n=1
  local i
  for i in $(seq 1 "$n"); do
    xdotool mousemove $((x0 + dx * i / n)) $((y0 + dy * i / n))
    sleep "$pause"  # motion pacing: a hand's speed, a few steps a tick
  done
}

# program_state: what a key the program acts on changes: where the overlay stands and how
# large it is, and whether the main window is shown.
program_state() {
  local overlay main
  overlay=$(overlay_window) && overlay=$(window_rect "$overlay") || overlay=none
  main=$(main_window)
  echo "$overlay|${main:-hidden}"
}
state_differs_from() { [ "$(program_state)" != "$1" ]; }

# tap KEY: presses KEY, holds it until the program has seen it (the overlay or the main
# window changes, up to 3 s), then releases it. A release shows nothing on screen, so two
# tick periods then let the engine read the key up before the next key arrives.
# TAP_WAIT_MS (default 3000) shortens the hold for a key that must change nothing: 300 ms
# is six ticks, enough for the engine to read the key down.
tap() {
  local before
  before=$(program_state)
  xdotool keydown "$1"
  wait_for_ms "${TAP_WAIT_MS:-3000}" state_differs_from "$before" \
    || echo "note: nothing on screen changed while $1 was held" >&2
  xdotool keyup "$1"
  sleep 0.1  # deliberate quiet: two ticks for the engine to read the key up (nothing shows it)
}

# start_road X Y: Shift with the pointer at X Y starts a road; the main window hides.
start_road() {
  pointer_to "$1" "$2"
  tap shift
  wait_for main_hidden || fail "the main window stays shown while measuring"
}

# wait_resting_readout X Y: waits until the running length shows beside the pointer resting
# at X Y (30 pixels from it, on the side away from a near screen edge), which means a tick
# has sampled that point.
overlay_beside() {
  local w x y ow oh
  w=$(overlay_window) || return 1
  read -r x y ow oh < <(window_rect "$w")
  { [ "$x" -eq $(($1 + 30)) ] || [ $((x + ow + 30)) -eq "$1" ]; } &&
    { [ "$y" -eq $(($2 + 30)) ] || [ $((y + oh + 30)) -eq "$2" ]; }
}
wait_resting_readout() { wait_for overlay_beside "$1" "$2"; }

# ---- Main window controls, overlay and files -------------------------------------------

# The client area of the design is 518 x 495 (kClientWidth/kClientHeight in
# src/windows/main_window/tform1_layout.h); the main window adds its menu bar above it.
CLIENT_HEIGHT=495
# The menu bar's height with the tests' own fonts (the IPA fonts alone, tools/test_fonts.sh):
# the X server reports the window as 518 x 513 under Xvfb + openbox. (With the system's
# fonts it was 19 where DejaVu Sans drew the menu, 22 with Noto Sans CJK.) test_startup.sh
# checks it; positions take the height from the window (main_menu_bar).
MENU_BAR_HEIGHT=18

# Design positions (client-area coordinates, the middle of each control) used by the tests.
CTL_SCALE_DISTANCE="64 35"   # EditShukushaku_M
CTL_SCALE_PIXELS="232 35"    # EditShukuShaku_P
CTL_MODE_STRAIGHT="171 75"   # RadioGroupSokuteiMode, item 直線距離 (its round mark)
CTL_ROW_TOP=144              # middle of row 1; rows are 30 pixels apart
CTL_LENGTH_X=267             # the 距離 (length) cells

# window_rect WIN: "x y width height" of a window's inside, as the X server has it.
# (xdotool getwindowgeometry adds the frame offset a second time under openbox.)
window_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}

# shown_main: the main window's X window now. After a file dialog the program's next
# hide and show of the main window gives it a new X window, so $MAIN_WIN can go stale.
shown_main() { main_window | grep . || echo "$MAIN_WIN"; }

# control_point CX CY: screen point of a client-area position of the main window. Under
# QT_SCALE_FACTOR (1.5 too) the design positions scale with it; the client area is the
# bottom of the window, below the menu bar, whatever height the fonts give that.
control_point() {
  local x y w h
  read -r x y w h < <(window_rect "$(shown_main)")
  awk -v x="$x" -v y="$y" -v h="$h" -v s="${QT_SCALE_FACTOR:-1}" -v cx="$1" -v cy="$2" \
    -v ch="$CLIENT_HEIGHT" 'BEGIN { printf "%d %d\n", x + s * cx + 0.5, y + h - s * (ch - cy) + 0.5 }'
}
# main_menu_bar: the menu bar's height in design pixels, from the main window's height.
main_menu_bar() {
  local x y w h
  read -r x y w h < <(window_rect "$(shown_main)")
  awk -v h="$h" -v s="${QT_SCALE_FACTOR:-1}" -v ch="$CLIENT_HEIGHT" 'BEGIN { printf "%d\n", h / s - ch + 0.5 }'
}
# pointer_at X Y: the pointer stands at X Y.
pointer_at() { [ "$(pointer_position)" = "$1 $2" ]; }
# pointer_to X Y: warps the pointer to X Y and waits until the X server has it there.
pointer_to() {
  xdotool mousemove "$1" "$2"
  wait_for pointer_at "$1" "$2" || fail "the pointer did not reach $1 $2"
}

# click_control CX CY: a left click on a client-area position of the main window.
click_control() {
  local sx sy
  read -r sx sy < <(control_point "$1" "$2")
  xdotool mousemove "$sx" "$sy" click 1
}

# fill_box CX CY DIGITS: replaces the text of an edit box with DIGITS. Only keys without
# Shift are typed: the program watches Shift wherever the focus is.
fill_box() {
  click_control "$1" "$2"
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 30 "$3"
}

# set_scale DISTANCE PIXELS: types the scale row (unit left at its start value Km).
set_scale() {
  fill_box $CTL_SCALE_DISTANCE "$1"
  fill_box $CTL_SCALE_PIXELS "$2"
}

# select_length_cell ROW: clicks the 距離 cell of row ROW (1..7).
select_length_cell() {
  click_control "$CTL_LENGTH_X" $((CTL_ROW_TOP + ($1 - 1) * 30))
}

# overlay_window: the program's viewable bypass-WM window titled "Torvenik" (the overlay).
overlay_window() {
  local w
  # (xdotool's search matches either condition: the title is checked here as well, so
  # that another window of ours, like the running straight length, is not taken for it.)
  for w in $(xdotool search --onlyvisible --pid "$TORVENIK_PID" --name '^Torvenik$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Torvenik" ] || continue
    if xwininfo -id "$w" | grep -q 'Override Redirect State: yes'; then echo "$w"; return 0; fi
  done
  return 1
}

# overlay_rect: "x y width height" of the mapped overlay; false when none is mapped.
overlay_rect() { local w; w=$(overlay_window) && window_rect "$w"; }
# overlay_corner_at "X Y": the overlay is mapped with its top-left there.
overlay_corner_at() { [ "$(overlay_rect | cut -d' ' -f1,2)" = "$1" ]; }

# remembered_cell_turns_olive SHOT: selects row 1's 距離 cell (yellow: armed), clicks into
# row 2's point name, and checks in the screenshot SHOT that the cell turned olive (the
# selection is suspended: Shift measures nothing until F2 or a click arms it again).
remembered_cell_turns_olive() {
  local cx cy colour
  select_length_cell 1
  read -r cx cy < <(control_point 240 144)
  cell_is() { shot "$1"; colour=$(pixel_at "$1" "$cx" "$cy"); [ "${colour,,}" = "$2" ]; }
  wait_for cell_is "$1" ffff00 || fail "the selected 距離 cell is $colour, not yellow"
  click_control 80 174
  wait_for cell_is "$1" 808000 || fail "the suspended 距離 cell is $colour, not olive"
  pass "the selected 距離 cell is yellow, olive once the focus left it for a point name"
}

# keep_shots: with TORVENIK_SHOTS=DIR the test's screenshots are kept there for a look.
keep_shots() { [ -z "${TORVENIK_SHOTS:-}" ] || cp "$E2E_TMP"/*.png "$TORVENIK_SHOTS"/ 2>/dev/null || true; }

# pointer_position: "x y" of the pointer.
pointer_position() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y"
}

# pixel_at PNG X Y: the colour of one pixel as RRGGBB (X Y on the screen, also in a
# shot_area picture).
# A position outside the picture gives nothing (and an error), not a colour.
pixel_at() { convert -regard-warnings "$1" -crop "1x1+$2+$3" +repage -format "%[hex:p{0,0}]" info: | cut -c1-6; }

# root_picture PNG: shows a picture as the desktop background.
root_picture() { display -window root "$1" >/dev/null 2>&1 || true; }
# root_colour COLOUR: a plain desktop background (black is the desktop's own).
root_colour() {
  convert -size "$(xdpyinfo | awk '/dimensions:/ {print $2}')" "xc:$1" "$E2E_TMP/root.png"
  root_picture "$E2E_TMP/root.png"
}

# has_colour PNG X Y W H RRGGBB: the rectangle of the picture holds a pixel of that colour.
# (grep reads the whole histogram: with -q it would stop at the first match and, under
# pipefail, convert's broken pipe would turn a match early in the list into a failure.)
has_colour() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -format %c histogram:info: \
    | grep -i "#$6" >/dev/null
}

# active_is WIN: WIN has the keyboard focus.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
main_active() { active_is "$(shown_main)"; }
# active_named TITLE_PATTERN: the window with the keyboard focus has a matching title.
active_named() {
  local w
  w=$(xdotool getactivewindow 2>/dev/null) || return 1
  xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$w"
}

# activate_main: gives the main window the keyboard focus.
activate_main() {
  xdotool windowactivate --sync "$(shown_main)" >/dev/null 2>&1 || true
  wait_for main_active || fail "the main window did not get the keyboard focus"
}

# dialog_shown TITLE_PATTERN: a visible window whose title matches.
dialog_shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -q .; }
dialog_gone() { ! dialog_shown "$1"; }
# dialog_count TITLE_PATTERN: how many visible windows have a matching title (a file
# dialog and the question it asks before replacing a file share its title).
dialog_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# menu_open: a pop-up menu or drop-down list of the program is shown: a window of the
# program that bypasses the window manager and either says it is a menu or list or, as
# the program's menus do after a file dialog, is a plain window without a title (the
# overlay's windows are titled "Torvenik"). xdotool's search by process is given no name
# pattern: with "" it also lists openbox's own bypass window.
popup_shown() {
  local w props
  for w in $(xdotool search --onlyvisible --pid "$TORVENIK_PID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep 'Override Redirect State: yes' >/dev/null || continue
    props=$(xprop -id "$w" _NET_WM_WINDOW_TYPE WM_NAME 2>/dev/null)
    if grep -E '_(MENU|COMBO)|^WM_NAME[^=]*= *("")? *$|^WM_NAME:  not found' <<<"$props" >/dev/null; then
      return 0
    fi
  done
  return 1
}
menu_open() { popup_shown; }
menu_closed() { ! popup_shown; }

# file_menu KEY WAIT_MS CHECK...: the File menu item KEY (Alt+F, KEY), then waits up to
# WAIT_MS for the command CHECK to succeed. KEY is typed once the menu is seen open.
# False when the menu did not open or CHECK never succeeded.
file_menu() {
  local key=$1 ms=$2
  shift 2
  activate_main
  xdotool key alt+f
  wait_for menu_open || return 1
  xdotool key "$key"
  wait_for_ms "$ms" "$@"
}

load_answered() { main_active || message_box >/dev/null; }
# load_results NAME: 読み込み through the File menu (Alt+F, L), NAME typed into Qt's own
# file dialog and Return. The dialog opens in the documents folder $DOCS (or the folder of
# the last file chosen).
load_results() {
  file_menu l 4000 dialog_shown '^読み込み - Torvenik' || fail "the load dialog did not open"
  wait_for active_named '^読み込み - Torvenik' || fail "the load dialog did not get the keyboard focus"
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_for dialog_gone '^読み込み - Torvenik' || fail "the load dialog stayed open"
  # Loaded, the main window has the focus again; a file that cannot be loaded shows a
  # message box instead.
  wait_for load_answered || fail "neither the main window nor a message box had the focus after loading"
}

# save_results NAME: 保存 through the File menu (Alt+F, S), NAME typed into Qt's own file
# dialog and Return. The dialog opens in the documents folder $DOCS, where the file lands;
# NAME must be typeable without Shift (lower case, digits, ".").
save_results() {
  file_menu s 4000 dialog_shown '^名前を付けて保存' || fail "the save dialog did not open"
  wait_for active_named '^名前を付けて保存' || fail "the save dialog did not get the keyboard focus"
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_for test -s "$DOCS/$1" || fail "no results file $1 was written in $DOCS"
  wait_for dialog_gone '^名前を付けて保存' || fail "the save dialog stayed open"
}

# message_box: the program's visible message box (captioned "Torvenik", managed by the WM,
# unlike the overlay of the same title). xdotool's --name also matches the main window, whose
# Japanese title it splits into pieces, so the whole title is compared.
message_box() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$TORVENIK_PID" --name '^Torvenik$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "Torvenik" ] || continue
    if xwininfo -id "$w" | grep -q 'Override Redirect State: no'; then echo "$w"; return 0; fi
  done
  return 1
}

# answer_message_box KEY: waits for the message box and presses KEY in it (n No, y Yes,
# Escape Cancel).
answer_message_box() {
  wait_for message_box || fail "no message box appeared"
  local box
  box=$(message_box)
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  wait_for active_is "$box" || fail "the message box did not get the keyboard focus"
  xdotool key "$1"
  wait_for bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" \
    || fail "the message box stayed open after $1"
}

# results_text FILE: the results file as UTF-8 text with the CR of each line removed,
# after checking that every line ends with CR LF.
results_text() {
  local crlf lines
  crlf=$(grep -c $'\r$' "$1" || true)
  lines=$(wc -l <"$1")
  [ "$crlf" -eq "$lines" ] || fail "$1: $crlf of $lines lines end with CR LF"
  iconv -f CP932 -t UTF-8 "$1" | tr -d '\r'
}

# expect_results FILE EXPECTED WHAT: the results file, decoded, is EXPECTED; fails with
# WHAT and both texts otherwise.
expect_results() {
  local actual
  actual=$(results_text "$1")
  [ "$actual" = "$2" ] || fail "$3:
$actual
expected:
$2"
}

# ---- The loupe ---------------------------------------------------------------------------

loupe_window() { xdotool search --onlyvisible --name '^Torvenik loupe$' 2>/dev/null | head -n1; }
loupe_rect() { local w; w=$(loupe_window) && [ -n "$w" ] && window_rect "$w"; }
loupe_gone() { [ -z "$(loupe_window)" ]; }
# loupe_beside X Y: the loupe is shown, off the hot spot X Y and inside the screen; its
# rectangle is left in lx ly lw lh, and in ax ay the corner of its magnified pixels (168
# wide and high, in the middle of the window's width, below a frame of 2).
loupe_beside() {
  local sw sh
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
  read -r lx ly lw lh < <(loupe_rect) || return 1
  [ "$lw" -ge 172 ] || return 1
  ax=$((lx + (lw - 168) / 2)) ay=$((ly + 2))
  [ "$lx" -ge 0 ] && [ "$ly" -ge 0 ] && [ $((lx + lw)) -le "$sw" ] && [ $((ly + lh)) -le "$sh" ] &&
    { [ $((lx + lw)) -le $(($1 - 24)) ] || [ "$lx" -ge $(($1 + 24)) ]; } &&
    { [ $((ly + lh)) -le $(($2 - 24)) ] || [ "$ly" -ge $(($2 + 24)) ]; }
}
# magnified PNG DX DY: the colour the loupe shows for the pixel DX DY from the hot spot
# (inside its 8 x 8 square, off the cross-hair through the middle of the hot spot's row
# and column), in the loupe's screenshot PNG.
magnified() {
  local c
  c=$(pixel_at "$1" $((ax + (10 + $2) * 8 + 2)) $((ay + (10 + $3) * 8 + 2)))
  echo "${c,,}"
}
# loupe_shows DX DY COLOUR: after loupe_beside, a screenshot of the loupe (loupe.png) shows
# COLOUR for the pixel DX DY from the hot spot.
loupe_shows() {
  shot_area "$E2E_TMP/loupe.png" "$lx" "$ly" "$lw" "$lh" &&
    [ "$(magnified "$E2E_TMP/loupe.png" "$1" "$2")" = "$3" ]
}

# ---- The frozen picture ------------------------------------------------------------------

FROZEN_TITLE="画面を固定して測定－Torvenik"
# frozen_windows: the shown windows of the frozen picture, one a monitor.
frozen_windows() { xdotool search --onlyvisible --name "^${FROZEN_TITLE}\$" 2>/dev/null; }
frozen_shown() { frozen_windows | grep -q .; }
frozen_gone() { ! frozen_shown; }
# frozen_active: a window of the frozen picture has the keyboard focus (its events are the
# engine's keys then).
frozen_active() { frozen_windows | grep -qx "$(xdotool getactivewindow 2>/dev/null)"; }

# freeze_screen: 測定 → 画面を固定して測定 (Alt+M, F), then waits for the picture.
freeze_screen() {
  activate_main
  xdotool key alt+m
  wait_for menu_open || fail "the 測定 menu did not open"
  xdotool key f
  wait_for frozen_shown || fail "no frozen picture after 画面を固定して測定"
  wait_for frozen_active || fail "the frozen picture did not get the keyboard focus"
}

# ---- A desktop portal of our own ---------------------------------------------------------

BUS_PID="" PORTAL_PID=""
stop_bus() {
  [ -z "$PORTAL_PID" ] || kill "$PORTAL_PID" 2>/dev/null || true
  [ -z "$BUS_PID" ] || kill "$BUS_PID" 2>/dev/null || true
}

# start_test_portal ARGS...: a private session bus without service files (no real portal
# can be started on it), named by DBUS_SESSION_BUS_ADDRESS, and the test portal on it with
# ARGS (tests/platform/fake_portal.cpp), logging each call to $E2E_TMP/portal.log. The
# test's EXIT trap calls stop_bus.
start_test_portal() {
  : "${TORVENIK_FAKE_PORTAL:?TORVENIK_FAKE_PORTAL must name the test portal}"
  cat >"$E2E_TMP/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir=$E2E_TMP</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
CONF
  dbus-daemon --config-file="$E2E_TMP/bus.conf" --nofork --print-address >"$E2E_TMP/bus.address" &
  BUS_PID=$!
  wait_for test -s "$E2E_TMP/bus.address" || fail "the private bus did not start"
  export DBUS_SESSION_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
  "$TORVENIK_FAKE_PORTAL" --address "$DBUS_SESSION_BUS_ADDRESS" "$@" \
    --log "$E2E_TMP/portal.log" >"$E2E_TMP/portal.out" 2>&1 &
  PORTAL_PID=$!
  wait_for grep -q ready "$E2E_TMP/portal.out" || fail "the test portal did not start"
}

# ---- The desktop's opener ----------------------------------------------------------------

# The program opens its start-up map through xdg-open. A recording opener comes first on
# PATH in every test: it writes each argument list to $OPENED (one line a call) and exits
# with $E2E_OPENER_EXIT (0 unless a test asks for a failure), so no browser starts.
OPENED="$E2E_TMP/opened.log"
mkdir -p "$E2E_TMP/opener"
cat >"$E2E_TMP/opener/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$OPENED"
exit "${E2E_OPENER_EXIT:-0}"
OPENER
chmod +x "$E2E_TMP/opener/xdg-open"
export PATH="$E2E_TMP/opener:$PATH" OPENED

# no_start_map: a settings file whose start-up map is empty, so nothing is opened at start
# (for tests that watch the opener for something else).
no_start_map() {
  mkdir -p "$(dirname "$SETTINGS")"
  printf '[MapURL]\nIndex=2\nValue=\n' >"$SETTINGS"
}

# ---- The dialog TForm4 -----------------------------------------------------------------

DIALOG_TITLE="平均速度と起動時に表示する地図の設定－Torvenik"
dialog_window() { xdotool search --onlyvisible --name "^${DIALOG_TITLE}\$" 2>/dev/null | head -n1; }
dialog_open() { [ -n "$(dialog_window)" ]; }
dialog_closed() { [ -z "$(dialog_window)" ]; }
# open_speeds_dialog: 設定 → 平均速度と起動時に表示する地図の設定 (Alt+S, S).
open_speeds_dialog() {
  activate_main
  xdotool key alt+s
  wait_for menu_open || fail "the 設定 menu did not open"
  xdotool key s
  wait_for dialog_open || fail "the speeds dialog did not open"
}
# click_dialog CX CY: a left click on a client-area position of the dialog.
click_dialog() {
  local x y w h
  read -r x y w h < <(window_rect "$(dialog_window)")
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# ---- Moving as a mouse does, and the program at rest ------------------------------------

# mouse_to X Y: brings the pointer to X Y with a last one-pixel step made as a mouse makes
# it (relative motion, which the X server reports as raw motion and which wakes the program
# at rest). xdotool mousemove alone warps the pointer, which no mouse does and which a
# resting program does not see; the warp goes next to X Y (a long relative jump can stick
# at the seam between two monitors).
mouse_to() {
  xdotool mousemove $(($1 - 1)) "$2" mousemove_relative 1 0
}

# mouse_onto X Y: mouse_to X Y, then waits until the X server has the pointer there (before
# a key that acts where the pointer stands).
mouse_onto() {
  mouse_to "$1" "$2"
  wait_for pointer_at "$1" "$2" || fail "the pointer did not reach $1 $2"
}
# walk DX DY STEPS: relative motion, as a mouse makes it, in STEPS equal steps a tick apart.
walk() {
  local i
  for i in $(seq 1 "$3"); do
    xdotool mousemove_relative -- $(($1 / $3)) $(($2 / $3))
    sleep 0.06  # motion pacing: a hand's speed, a step a tick
  done
}
# wait_readout_at_pointer: wait_resting_readout where the pointer stands now (after walk).
wait_readout_at_pointer() {
  local x y
  read -r x y < <(pointer_position)
  wait_resting_readout "$x" "$y"
}

# wakeups: voluntary context switches of all the program's threads so far; each is a sleep
# that something ended.
wakeups() {
  cat /proc/"$TORVENIK_PID"/task/*/status | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s }'
}
# quiet_for_2s: the program woke at most once in the next 2 seconds.
quiet_for_2s() {
  local a
  a=$(wakeups)
  sleep 2  # deliberate quiet period: the wake-ups are counted over it
  [ $(($(wakeups) - a)) -le 1 ]
}
# wait_at_rest: waits up to 20 s for the program to sleep (2 quiet seconds in a row).
wait_at_rest() {
  local i
  for i in $(seq 1 10); do quiet_for_2s && return 0; done
  return 1
}
