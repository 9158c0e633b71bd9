#!/usr/bin/env bash
# 全クリア asks before it throws away what no file holds ("測定結果が消えます。よろしいですか？"):
# いいえ leaves the sheet as it was, はい clears it. A sheet that is saved is cleared at once.
source "$(dirname "$0")/lib.sh"

BTN_ALL_CLEAR="162 363"     # 全クリア

cd "$E2E_TMP"
start_ready_to_measure
start_road 960 150
glide 960 150 1110 150
wait_resting_readout 1110 150 || fail "no running length at the end of the road"
tap ctrl
wait_for main_shown || fail "the main window did not come back at the end"
expected=$'出発時刻,00:00\n1,,車(一般道),1.50Km,2分,00:02\n合計,1.50Km,2分'

# Unsaved: the question, いいえ.
click_control $BTN_ALL_CLEAR
wait_for message_box || fail "全クリア wiped an unsaved sheet without a question"
shot "$E2E_TMP/question.png"
answer_message_box n
save_results after_no.txt
expect_results "$DOCS/after_no.txt" "$expected" "results file after いいえ"
pass "全クリア asked first, and いいえ kept row 1's 1.50 km"

# Saved now: cleared without a question.
click_control $BTN_ALL_CLEAR
if wait_for_ms 1500 message_box; then fail "全クリア asked although the sheet was saved"; fi
save_results cleared.txt
expect_results "$DOCS/cleared.txt" $'出発時刻,00:00\n合計,0Km,0時間0分' "results file after 全クリア"
pass "a saved sheet is cleared at once"

# Unsaved again: はい clears.
select_length_cell 1
start_road 960 300
glide 960 300 1060 300
wait_resting_readout 1060 300 || fail "no running length at the end of the second road"
tap ctrl
wait_for main_shown || fail "the main window did not come back after the second road"
click_control $BTN_ALL_CLEAR
answer_message_box y
save_results after_yes.txt
expect_results "$DOCS/after_yes.txt" $'出発時刻,00:00\n合計,0Km,0時間0分' "results file after はい"
pass "はい cleared the sheet"
