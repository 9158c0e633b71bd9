#!/usr/bin/env bash
# A load replaces the whole sheet: a rest row of the sheet before does not stay behind
# when the file does not mention it. A file cut off in the middle of a leg line is not
# loaded as a shorter sheet: the failure message says so and the sheet stays.
source "$(dirname "$0")/lib.sh"

cd "$DOCS"
printf '出発時刻,09:00\r\n1,A,徒歩,2.00Km,30分,09:30\r\n2,PA,休憩,0Km,15分,09:45\r\n合計,2.00Km,45分\r\n' \
  | iconv -f UTF-8 -t CP932 >with_rest.txt
printf '出発時刻,10:00\r\n1,B,車(一般道),4.00Km,6分,10:06\r\n合計,4.00Km,6分\r\n' \
  | iconv -f UTF-8 -t CP932 >one_row.txt
# The same file broken off inside its second leg line.
printf '出発時刻,10:00\r\n1,B,車(一般道),4.00Km,6分,10:06\r\n2,C,徒' \
  | iconv -f UTF-8 -t CP932 >cut.txt

start_torvenik
load_results "$DOCS/with_rest.txt"
load_results "$DOCS/one_row.txt"
save_results after.txt
expected=$'出発時刻,10:00\n1,B,車(一般道),4.00Km,6分,10:06\n合計,4.00Km,6分'
expect_results "$DOCS/after.txt" "$expected" "results file after loading one row over a rest row"
pass "the rest row of the sheet before is gone after the load"

load_results "$DOCS/cut.txt"
wait_for message_box || fail "a file cut off inside a leg line loaded without a message"
shot "$E2E_TMP/cut.png"
answer_message_box Return
save_results after_cut.txt
cmp -s after.txt after_cut.txt || fail "the failed load changed the sheet: $(iconv -f CP932 -t UTF-8 after_cut.txt)"
pass "a cut-off file is refused with a message and the sheet stays"
