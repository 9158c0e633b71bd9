#!/usr/bin/env bash
# The balloon that tells a refused key press: an "x" typed in the scale box shows it (the
# distance box takes digits and one decimal point), a click on クリア, which types nothing,
# does not.
source "$(dirname "$0")/lib.sh"

BTN_CLEAR="100 363"     # クリア
# balloon_shown: a tooltip window of ours is mapped (the balloon).
balloon_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$TORVENIK_PID" "" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
  done
  return 1
}

cd "$DOCS"
printf '出発時刻,09:00\r\n1,A,徒歩,1.25Km,19分,09:19\r\n2,B,徒歩,2.50Km,38分,09:57\r\n合計,3.75Km,57分\r\n' \
  | iconv -f UTF-8 -t CP932 >two.txt

start_torvenik
load_results "$DOCS/two.txt"
select_length_cell 1
click_control $BTN_CLEAR
if wait_for_ms 2000 balloon_shown; then
  shot "$E2E_TMP/balloon.png"
  fail "a balloon showed after クリア although nothing was typed"
fi
pass "no balloon after クリア"

click_control $CTL_SCALE_DISTANCE
xdotool type --delay 30 "x"
wait_for_ms 3000 balloon_shown || fail "no balloon after a refused 'x' in the scale box"
pass "a refused 'x' still shows the balloon"
