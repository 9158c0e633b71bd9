#!/usr/bin/env bash
# バージョン情報: the about box "Torvenikのバージョン情報" (339x172, yellow, with the icon,
# the banner and the green link); the link turns red under the pointer and green again
# off it; a click hands the address to the desktop's opener (xdg-open, here a stand-in
# that records what it was given) and minimises the main window; closing the box brings
# the main window back. Without any opener the click says so.
source "$(dirname "$0")/lib.sh"

ABOUT_TITLE="Torvenikのバージョン情報"
about_box() { xdotool search --onlyvisible --name "^${ABOUT_TITLE}\$" 2>/dev/null | head -n1; }
open_about() {
  activate_main
  xdotool key alt+h
  wait_for menu_open || fail "the menu (Alt+h) did not open"
  xdotool key v
  wait_for about_box || fail "the about box did not appear"
  ABOUT=$(about_box)
  read -r ax ay aw ah < <(window_rect "$ABOUT")
}
# The link's row: y 140..153 of the box, its right end 10 pixels from the right edge.
link_has() { shot "$E2E_TMP/about.png"; has_colour "$E2E_TMP/about.png" $((ax + 200)) $((ay + 140)) 129 14 "$1"; }

# The start-up map would reach the same opener (and, without one, show its own message).
no_start_map
bin="$E2E_TMP/bin"
mkdir -p "$bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/opened"\n' "$E2E_TMP" >"$bin/xdg-open"
chmod +x "$bin/xdg-open"
PATH="$bin:$PATH" start_torvenik
open_about
[ "$aw $ah" = "339 172" ] || fail "the about box is ${aw}x$ah, expected 339x172"
wait_for link_has 008000 || fail "the link is not green at rest"
has_colour "$E2E_TMP/about.png" "$ax" "$((ay + 160))" 339 10 ffff00 || fail "no yellow background"
pass "about box ${aw}x$ah, yellow, green link"

xdotool mousemove $((ax + 310)) $((ay + 146))
wait_for link_has ff0000 || fail "the link did not turn red under the pointer"
xdotool mousemove $((ax + 30)) $((ay + 110))  # the background, below the icon
wait_for link_has 008000 || fail "the link did not turn green off it"
pass "link red under the pointer, green off it"

xdotool mousemove $((ax + 310)) $((ay + 146)) click 1
wait_for test -s "$E2E_TMP/opened" || fail "the link did not reach the desktop's opener"
url=$(cat "$E2E_TMP/opened")
grep -q '^https\?://' <<<"$url" || fail "the opener was given '$url', not the home page"
main_iconic() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Iconic; }
wait_for main_iconic || fail "the main window was not minimised after the link opened"
[ -n "$(about_box)" ] || fail "the about box closed when the link opened"
pass "link handed $url to xdg-open; main window minimised, about box still open"

xdotool windowactivate --sync "$ABOUT" >/dev/null 2>&1 || true
xdotool key Escape
main_normal() { ! main_iconic && xwininfo -id "$MAIN_WIN" | grep -q IsViewable; }
wait_for main_normal || fail "closing the about box did not bring the main window back"
pass "closing the about box restores the main window"

# No opener at all: the program says so.
kill "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true
mkdir -p "$E2E_TMP/empty"
# env execs the program in its own process, so TORVENIK_PID stays the program's.
program=$TORVENIK_BIN
TORVENIK_BIN=$(command -v env) start_torvenik PATH="$E2E_TMP/empty" "$program"
open_about
xdotool mousemove $((ax + 310)) $((ay + 146)) click 1
wait_for message_box || fail "no message after a link that no program could open"
pass "without an opener the link shows a message box"
