#!/usr/bin/env bash
# A save keeps every row that holds what the user entered, also without a length: a point
# name typed into row 2 and 徒歩 chosen in row 3 are written (length 0), load back as they
# were, and loading and saving again gives the same bytes. Wholly empty rows stay out.
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
start_torvenik
click_control 80 174                    # 経路 of row 2
xdotool type --delay 30 "nara"
click_control 189 204                   # 交通手段 of row 3: 車(一般道) → 徒歩
wait_for menu_open || fail "row 3's 交通手段 list did not open"
xdotool key Down Down Return
wait_for menu_closed || fail "row 3's 交通手段 list stayed open"
save_results rows.txt
expected=$'出発時刻,00:00\n2,nara,車(一般道),0Km,0時間0分,00:00\n3,    ,徒歩      ,0Km,0時間0分,00:00\n合計,0Km,0時間0分'
expect_results "$DOCS/rows.txt" "$expected" "results file with a name and a transport but no length"
pass "row 2's name and row 3's transport are saved with length 0"

# 全クリア (the sheet is saved: nothing to ask), then the file loads back as it was.
click_control 162 363
if wait_for_ms 1000 message_box; then fail "全クリア asked although the sheet was saved"; fi
load_results "$DOCS/rows.txt"
message_box >/dev/null && fail "the saved file did not load: $(xdotool getwindowname "$(message_box)")"
save_results again.txt
cmp -s "$DOCS/rows.txt" "$DOCS/again.txt" \
  || fail "loading and saving again changed the file: $(iconv -f CP932 -t UTF-8 "$DOCS/again.txt")"
pass "loading the file and saving again gives the same bytes"
