#!/usr/bin/env bash
# Start-up: the main window "設定－Torvenik" appears with the design client area below its
# menu bar, at that size only, and stays above other windows; the overlay "Torvenik" shows
# nothing before a scale is set, then its scale label sits 30 pixels right of and below
# the pointer.
source "$(dirname "$0")/lib.sh"

# An uneven spot, so that a placement at some fixed place cannot pass by chance.
xdotool mousemove 437 261
start_torvenik
read -r px py < <(pointer_position)
[ "$px $py" = "437 261" ] || fail "the pointer moved to $px $py during the start"

read -r _ _ w h < <(window_rect "$MAIN_WIN")
[ "$w $h" = "518 $((495 + MENU_BAR_HEIGHT))" ] \
  || fail "main window is ${w}x$h, expected 518x$((495 + MENU_BAR_HEIGHT)) (menu bar $MENU_BAR_HEIGHT)"
xprop -id "$MAIN_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE \
  || fail "the main window is not kept above others: $(xprop -id "$MAIN_WIN" _NET_WM_STATE)"
# One size, so that a tiling window manager keeps it floating rather than spreading it
# over the map each time it is shown again.
hints=$(xprop -id "$MAIN_WIN" WM_NORMAL_HINTS)
echo "$hints" | grep -q "program specified minimum size: $w by $h" \
  && echo "$hints" | grep -q "program specified maximum size: $w by $h" \
  || fail "the main window's size is not fixed at ${w}x$h: $hints"
# One size, so no maximise button: neither the program's hints nor the window manager offer it.
motif=$(xprop -id "$MAIN_WIN" _MOTIF_WM_HINTS)
allowed=$(xprop -id "$MAIN_WIN" _NET_WM_ALLOWED_ACTIONS)
! echo "$allowed" | grep -q MAXIMIZE || fail "the window manager offers to maximise the main window: $allowed"
# _MOTIF_WM_HINTS: flags, functions, decorations; neither "all" (1) nor the maximise
# function (16) or decoration (64).
read -r _ functions decorations < <(echo "$motif" | sed 's/.*= //; s/,//g')
[ -n "$functions" ] && [ $((functions & 17)) -eq 0 ] && [ $((decorations & 65)) -eq 0 ] \
  || fail "the main window asks for a maximise button: $motif"
pass "main window '$MAIN_TITLE', ${w}x$h and of that size only, above others, no maximise button"

# No scale yet: the overlay has nothing to show and no window of it is on the screen.
! overlay_window >/dev/null || fail "an empty overlay window is on the screen: $(window_rect "$(overlay_window)")"
set_scale 1 100
# An uneven spot off the main window (over it the label hides).
px=1137 py=961
mouse_to $px $py
wait_for overlay_window || fail "no overlay window (bypass-WM, titled Torvenik) appeared with a scale"
overlay_beside() { [ "$(window_rect "$(overlay_window)" | cut -d' ' -f1,2)" = "$((px + 30)) $((py + 30))" ]; }
wait_for overlay_beside \
  || fail "overlay at $(window_rect "$(overlay_window)"), expected $((px + 30)),$((py + 30)) for the pointer at $px,$py"
pass "no overlay before a scale is set; then the scale label 30 pixels right of and below the pointer"

remembered_cell_turns_olive "$E2E_TMP/cells.png"

# ファイル → 終了: the close, here without a question (nothing unsaved).
file_menu x 5000 program_ended || fail "ファイル → 終了 did not end the program"
pass "ファイル → 終了 closes the program"
