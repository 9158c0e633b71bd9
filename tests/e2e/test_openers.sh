#!/usr/bin/env bash
# What the desktop's opener is given for a stored start-up map: it is handed over as
# an address with its scheme or an existing file's absolute path, and anything else (a
# relative path that names no file, a file address without an absolute path such as
# "file:-v") shows "地図の表示に失敗しました。" without starting the opener.
source "$(dirname "$0")/lib.sh"

opened_count() { [ -f "$OPENED" ] && wc -l <"$OPENED" || echo 0; }
stop_torvenik() { kill "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true; }

mkdir -p "$(dirname "$SETTINGS")"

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
    wait_for test "$(opened_count)" -gt "$calls" || fail "'$stored' was not opened"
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
