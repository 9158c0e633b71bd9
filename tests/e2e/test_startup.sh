#!/usr/bin/env bash
# Start-up: the main window "設定－Torvenik" appears with the design client area below its
# menu bar, stays above other windows, and the overlay "Torvenik" sits 30 pixels right of
# and below the pointer where the pointer was at start.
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
pass "main window '$MAIN_TITLE', ${w}x$h, above others"

wait_for overlay_window || fail "no overlay window (bypass-WM, titled Torvenik) appeared"
read -r ox oy _ _ < <(window_rect "$(overlay_window)")
[ "$ox $oy" = "$((px + 30)) $((py + 30))" ] \
  || fail "overlay at $ox,$oy, expected $((px + 30)),$((py + 30)) for the pointer at $px,$py"
pass "overlay at $ox,$oy: 30 pixels right of and below the pointer"
