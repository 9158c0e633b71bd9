#!/usr/bin/env bash
# 割り込み when row 7 holds a leg asks first ("7行目のデータが消えます。よろしいですか？"):
# いいえ leaves the sheet as it was, はい inserts the empty row and drops row 7.
source "$(dirname "$0")/lib.sh"

BTN_INSART="36 363"     # 割り込み

cd "$DOCS"
{
  printf '出発時刻,08:00\r\n'
  for n in 1 2 3 4 5 6 7; do printf '%s,p%s,徒歩,1.00Km,15分,00:00\r\n' "$n" "$n"; done
  printf '合計,7.00Km,1時間45分\r\n'
} | iconv -f UTF-8 -t CP932 >seven.txt

start_torvenik
load_results "$DOCS/seven.txt"
save_results before.txt
select_length_cell 1
click_control $BTN_INSART
wait_for message_box || fail "割り込み dropped row 7 without a question"
shot "$E2E_TMP/question.png"
answer_message_box n
save_results after_no.txt
cmp -s before.txt after_no.txt || fail "いいえ still changed the sheet: $(iconv -f CP932 -t UTF-8 after_no.txt)"
pass "割り込み asked before dropping row 7, and いいえ changed nothing"

select_length_cell 1
click_control $BTN_INSART
answer_message_box y
save_results after_yes.txt
expected=$'出発時刻,08:00\n2,p1,徒歩,1.00Km,15分,08:15\n3,p2,徒歩,1.00Km,15分,08:30\n4,p3,徒歩,1.00Km,15分,08:45\n5,p4,徒歩,1.00Km,15分,09:00\n6,p5,徒歩,1.00Km,15分,09:15\n7,p6,徒歩,1.00Km,15分,09:30\n合計,6.00Km,1時間30分'
expect_results "$DOCS/after_yes.txt" "$expected" "results file after はい"
pass "はい inserted the empty row and dropped row 7"
