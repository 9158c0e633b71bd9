#!/usr/bin/env bash
# What the desktop's opener is given, and what the user sees when it cannot open: the
# about box's link with an opener that finds no browser says "作者サイトへの接続に失敗し
# ました。" and leaves the main window as it was; a stored start-up map is handed over as
# an address with its scheme or an existing file's absolute path, and anything else (a
# relative path that names no file, a file address without an absolute path such as
# "file:-v") shows "地図の表示に失敗しました。" without starting the opener.
source "$(dirname "$0")/lib.sh"

opened_count() { [ -f "$OPENED" ] && wc -l <"$OPENED" || echo 0; }
# Counted again at each try of the wait ($calls: the count before this start).
opened_since_start() { [ "$(opened_count)" -gt "$calls" ]; }
main_iconic() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Iconic; }
stop_torvenik() { kill "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true; }

# ---- The about box's link, no browser ------------------------------------------------------
no_start_map
export E2E_OPENER_EXIT=3  # xdg-open's "no program to open it with"
start_torvenik
activate_main
xdotool key alt+h
wait_for menu_open || fail "the help menu did not open"
xdotool key v
about_box() { xdotool search --onlyvisible --name '^Torvenikのバージョン情報$' 2>/dev/null | head -n1; }
wait_for about_box || fail "the about box did not appear"
read -r ax ay _ _ < <(window_rect "$(about_box)")
xdotool mousemove $((ax + 310)) $((ay + 146)) click 1
wait_for test -s "$OPENED" || fail "the link did not reach the opener"
wait_for message_box || fail "no message after an opener that found no browser"
! main_iconic || fail "the main window was minimised as if the link had opened"
grep -q 'xdg-open exited with 3' "$E2E_TMP/torvenik.log" \
  || fail "no line on standard error: $(cat "$E2E_TMP/torvenik.log")"
answer_message_box Return
! main_iconic || fail "the main window was minimised after the message"
pass "a link no browser opens shows the message; the main window stays"
stop_torvenik
unset E2E_OPENER_EXIT

# ---- Stored start-up maps ----------------------------------------------------------------------
work="$E2E_TMP/work"
mkdir -p "$work/maps"
: >"$work/maps/kyoto.png"
: >"$work/-v"
cd "$work"  # the program's working folder
# stored value | what the opener gets ("" = not started, the message shows)
while IFS='|' read -r stored expected; do
  printf '[MapURL]\nIndex=2\nValue=%s\n' "$stored" >"$SETTINGS"
  calls=$(opened_count)
  start_torvenik
  if [ -n "$expected" ]; then
    wait_for opened_since_start || fail "'$stored' was not opened"
    [ "$(tail -n1 "$OPENED")" = "$expected" ] \
      || fail "'$stored' reached the opener as '$(tail -n1 "$OPENED")', not '$expected'"
  else
    wait_for message_box || fail "no message for the map '$stored'"
    answer_message_box Return
    [ "$(opened_count)" -eq "$calls" ] || fail "'$stored' reached the opener as '$(tail -n1 "$OPENED")'"
  fi
  stop_torvenik
  pass "start-up map '$stored': ${expected:-the message, no opener}"
done <<MAPS
maps/kyoto.png|$work/maps/kyoto.png
oldmaps/kyoto.png|
file:-v|
www.example.jp|
javascript:alert(1)|
MAPS
