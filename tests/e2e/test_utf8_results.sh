#!/usr/bin/env bash
# A results file edited in a text editor of this desktop and saved as UTF-8, with or
# without a byte-order mark, with CR LF or LF line ends, loads as the Shift-JIS file does;
# the next save writes Shift-JIS again.
source "$(dirname "$0")/lib.sh"

cd "$DOCS"
lines=('出発時刻,09:05' '1,自宅,徒歩,1.00Km,15分,09:20' '2,PA,休憩,0Km,15分,09:35' '合計,1.00Km,30分')
printf '%s\r\n' "${lines[@]}" >plain.txt
{ printf '\xEF\xBB\xBF'; printf '%s\n' "${lines[@]}"; } >bom.txt
expected=$'出発時刻,09:05\n1,自宅,徒歩,1.00Km,15分,09:20\n2,PA  ,休憩,   0Km,15分,09:35\n合計,1.00Km,30分'

start_torvenik
for name in plain.txt bom.txt; do
  load_results "$DOCS/$name"
  message_box >/dev/null && fail "$name: the UTF-8 file was refused"
  save_results "saved_$name"
  expect_results "$DOCS/saved_$name" "$expected" "$name saved again"
  pass "$name: loaded, and saved again as Shift-JIS"
  click_control 162 363                 # 全クリア: the next load starts from nothing
done
