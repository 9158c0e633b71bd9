#!/usr/bin/env bash
# Hand-edited settings of every odd kind start the program normally: speeds 0, negative
# and beyond 32 bits, a map Index of 99, flags that are no numbers, a 100 KB URL, a lone
# CR and no line end at the end. The main window comes up, a road is measured on a row
# whose speed is 0, and the window closes; the lines the program does not own are kept.
# Then a settings folder that cannot be written: the program starts and closes as well.
source "$(dirname "$0")/lib.sh"

mkdir -p "$(dirname "$SETTINGS")"
url=$(head -c 100000 /dev/zero | tr '\0' 'a')
{
  printf '; kept by hand\r\n[Minimized]\r\nSokutei=yes\r\n[ShowShukushaku]\r\nValue=-\r\n'
  printf '[Yard]\r\nValue=1x\r\n[ChangeCursor]\r\nValue=\r\n[GetLengthByClick]\r\nValue= 7\r\n'
  printf '[Speed]\r\n0=0\r\n1=-80\r\n2=99999999999\r\n3=2147483647\r'
  printf '[MapURL]\r\nIndex=99\r\nValue=http://%s\r\n[Other]\r\nmine=1' "$url"
} >"$SETTINGS"

# quit_by_window [ask]: closes the main window (Alt+F4); with "ask", No to the question
# about saving the measured sheet. The program must end with status 0.
quit_by_window() {
  activate_main
  xdotool key alt+F4
  [ "${1:-}" != ask ] || answer_message_box n
  wait_for program_ended || fail "the program did not end when its window closed"
  wait "$TORVENIK_PID"; local status=$?
  TORVENIK_PID=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

cd "$E2E_TMP"
start_torvenik
set_scale 1 100
select_length_cell 1
pointer_to 900 200
tap shift
wait_for bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^${MAIN_TITLE}\$')\" ]" \
  || fail "Shift started no road measurement"
glide 900 200 1000 200
wait_resting_readout 1000 200 || fail "no running length at the end of the road"
tap ctrl
wait_for main_window || fail "Ctrl did not end the measurement"
kill -0 "$TORVENIK_PID" || fail "the program ended while measuring"
pass "started and measured with odd settings"
quit_by_window ask
grep -q '^; kept by hand' "$SETTINGS" && grep -q '^mine=1' "$SETTINGS" \
  || fail "lines the program does not own were lost: $(head -c 300 "$SETTINGS")"
pass "closed normally; foreign lines kept"

# A settings folder that is a file: nothing can be written there.
rm -rf "$(dirname "$SETTINGS")"
touch "$(dirname "$SETTINGS")"
start_torvenik
quit_by_window
grep -q 'settings could not be written' "$E2E_TMP/torvenik.log" \
  || fail "no line on standard error about the settings: $(cat "$E2E_TMP/torvenik.log")"
pass "a settings folder that cannot be written: started, closed, said why"
