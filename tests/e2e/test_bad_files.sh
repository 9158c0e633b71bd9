#!/usr/bin/env bash
# Loading files that are no results files, as a user might pick them: 100 MB, a megabyte
# of random bytes, a UTF-8 text cut inside a character (neither UTF-8 nor Shift-JIS), a
# length of "+inf", a name that does not exist. Each
# shows the failure message within seconds (with its reason, checked in the core and
# window tests; screenshots kept with E2E_KEEP=1), the program's memory stays small, and
# the sheet is as it was: saved afterwards it gives the same file as before.
source "$(dirname "$0")/lib.sh"

cd "$DOCS"  # the bad files lie where the file dialogs open, as do the saves
truncate -s 100M huge.txt
head -c 1000000 /dev/urandom >random.txt
printf '出発時刻,09:05\r\n1,自宅\xE5\x87,徒歩,1.00Km,15分,09:20\r\n合計,1.00Km,15分\r\n' >utf8.txt
printf '出発時刻,09:05\r\n1,,,+infm,\r\n合計,\r\n' | iconv -f UTF-8 -t CP932 >inf.txt

start_torvenik
# Departure 09:30 in the boxes (EditStartHour and EditStartMinit): the sheet to keep.
fill_box 397 110 09
fill_box 434 110 30
save_results before.txt
grep -q '09:30' "$DOCS/before.txt" \
  || fail "the departure boxes did not take 09:30: $(head -c 40 "$DOCS/before.txt")"

for name in huge.txt random.txt utf8.txt inf.txt missing.txt; do
  started=$(date +%s%N)
  load_results "$DOCS/$name"
  wait_for message_box || fail "$name: no failure message within 10 s"
  ms=$(( ($(date +%s%N) - started) / 1000000 ))
  shot "$E2E_TMP/load_$name.png"
  answer_message_box Return
  pass "$name: failure message after $ms ms (typing the name included)"
done

peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$TORVENIK_PID/status")
[ "$peak_kb" -lt 200000 ] || fail "peak memory $peak_kb kB after the bad files"
pass "peak memory $peak_kb kB"

save_results after.txt
cmp -s "$DOCS/before.txt" "$DOCS/after.txt" \
  || fail "the sheet changed: $(iconv -f CP932 -t UTF-8 "$DOCS/after.txt")"
pass "the sheet saved after the failed loads is the one saved before"
