#!/usr/bin/env bash
# Direction pointers at the desktop's pointer size: the car shown at a road start is the
# picture drawn for the size the desktop's pointer has, read back from the X server with its
# size, hot spot and pixels. Plain desktop: 32 as always. Xcursor.size: 64 in the X resources
# (set on the root window as a settings panel or xrdb does): 64. A toolkit scale of 2 and
# nothing else: 64. XCURSOR_SIZE=48: 48. Each is the drawing made for that size (the pixels
# of that picture in Data/, no 2x2 blocks of a blown-up one), and the theme's arrow comes back
# at the end. A 2560x1600 desktop of its own, so the main window fits at scale 2.
if [ -z "${TORVENIK_POINTER_SIZE_INNER:-}" ]; then
  export TORVENIK_POINTER_SIZE_INNER=1 TORVENIK_SCREEN_SIZE=2560x1600
  exec "$TORVENIK_SRC/tools/with_desktop.sh" bash "$0"
fi
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cursor_lib.sh"
trap 'stop_backdrop; xprop -root -remove RESOURCE_MANAGER 2>/dev/null; cleanup_e2e' EXIT

start_backdrop
cd "$E2E_TMP"

# resources TEXT: the X resources of the desktop, as its settings write them on the root
# window; none when TEXT is empty.
resources() {
  if [ -n "$1" ]; then
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$1"
  else
    xprop -root -remove RESOURCE_MANAGER
  fi
}

# car_shape WHAT SHAPE: starts the program, starts a road on row 1 (a car row) over the map
# and expects the pointer to be the up-right car with SHAPE ("WxH hot X,Y drawn"); Ctrl ends
# the road and gives the theme's arrow back; the program is closed.
car_shape() {
  local what=$1 expected=$2 shape
  start_torvenik
  move_main 1400 100
  set_scale 1 100
  select_length_cell 1
  pointer_to 300 400
  tap shift
  wait_for main_hidden || fail "$what: Shift started no road measurement"
  expect_pointer car_UpRight.cur "$what: at the start on a car row"
  shape=$("$TORVENIK_CURSOR_PROBE" shape)
  [ "$shape" = "$expected" ] || fail "$what: the pointer is '$shape', expected '$expected'"
  shot_with_pointer "pointer-${expected%%x*}.png" 300 400
  tap ctrl
  wait_for main_shown || fail "$what: Ctrl did not end the road"
  expect_pointer left_ptr "$what: after Ctrl"
  kill "$TORVENIK_PID"
  wait "$TORVENIK_PID" || true
  pass "$what: the car is $expected"
}

resources ""
car_shape "a plain desktop" "32x32 hot 16,16 drawn"

resources $'Xft.dpi:\t96\nXcursor.theme:\tAdwaita\nXcursor.size:\t64\n'
car_shape "Xcursor.size: 64" "64x64 hot 32,32 drawn"
resources ""

export QT_SCALE_FACTOR=2
car_shape "a toolkit scale of 2" "64x64 hot 32,32 drawn"
unset QT_SCALE_FACTOR

export XCURSOR_SIZE=48
car_shape "XCURSOR_SIZE=48" "48x48 hot 24,24 drawn"
unset XCURSOR_SIZE
