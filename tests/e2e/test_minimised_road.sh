#!/usr/bin/env bash
# With 設定ウィンドウを最小化しているときも距離測定を開始する on and the main window
# minimised, Shift ... Ctrl stores the road in the selected row as it does with the window
# shown.
source "$(dirname "$0")/lib.sh"

main_iconic() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Iconic; }
main_restored() { ! main_iconic; }

mkdir -p "$(dirname "$SETTINGS")"
printf '[Minimized]\r\nSokutei=1\r\n' >"$SETTINGS"
cd "$E2E_TMP"
start_ready_to_measure
xdotool windowminimize "$MAIN_WIN"
wait_for main_iconic || fail "the main window was not minimised"
# 200 pixels at 10 m per pixel: 2 km.
mouse_onto 960 150
tap shift
glide 960 150 1160 150
wait_resting_readout 1160 150 || fail "no running length while the main window is minimised"
tap ctrl
# A restore would follow the end at once: watched for half a second.
if wait_for_ms 500 main_restored; then fail "the main window did not stay minimised"; fi
xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
wait_for main_shown || fail "the main window did not come back"
save_results minimised.txt
expected=$'出発時刻,00:00\n1,,車(一般道),2.00Km,3分,00:03\n合計,2.00Km,3分'
expect_results "$DOCS/minimised.txt" "$expected" "results file after a road measured minimised"
pass "the road measured while minimised is stored in row 1"
