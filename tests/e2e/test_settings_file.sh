#!/usr/bin/env bash
# The settings file after a close: the first close creates the data folder and writes the
# 20 section and key lines in their order from the options as they stand, also when the
# save question is cancelled and the window stays; the next close writes them again.
source "$(dirname "$0")/lib.sh"

settings_lines() { grep -v '^[[:space:]]*$' "$SETTINGS" | tr -d '\r'; }
expected_settings() { # minimized yard loupe
  printf '%s\n' '[Minimized]' "Sokutei=$1" '[ShowShukushaku]' 'Value=1' '[Yard]' "Value=$2" \
    '[ChangeCursor]' 'Value=1' '[GetLengthByClick]' 'Value=0' '[TorvenikLoupe]' "Value=$3" \
    '[Speed]' '0=40' '1=80' '2=4' '3=10' '[MapURL]' 'Index=0' 'Value=https://maps.google.co.jp/'
}
# settings_menu KEY: an item of the 設定 menu by its access key.
settings_menu() {
  activate_main
  xdotool key alt+s
  wait_for menu_open || fail "the menu (Alt+s) did not open"
  xdotool key "$1"
  wait_for menu_closed || fail "the 設定 menu stayed open after $1"
}
close_main() {
  activate_main
  xdotool key alt+F4
}

start_torvenik
[ ! -e "$(dirname "$SETTINGS")" ] || fail "the data folder exists before the first close"
settings_menu y                         # 距離の単位をヤードにする
click_control 481 101                   # 更新: the sheet now counts as not saved
close_main
answer_message_box Escape               # Cancel: the window stays
wait_for test -s "$SETTINGS" || fail "no settings file after the cancelled close"
kill -0 "$TORVENIK_PID" || fail "the program ended although the close was cancelled"
[ -n "$(main_window)" ] || fail "the main window went away although the close was cancelled"
[ "$(settings_lines)" = "$(expected_settings 0 1 1)" ] || fail "settings after the cancelled close:
$(cat "$SETTINGS")"
pass "a cancelled close wrote the 20 lines with the yard option on"

settings_menu m                         # 設定ウィンドウを最小化しているときも距離測定を開始する
settings_menu l                         # 点を置くときはマウスの周りを拡大して表示する
close_main
answer_message_box n                    # No: close without saving the results
wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" || fail "the program did not end"
code=0; wait "$TORVENIK_PID" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
[ "$(settings_lines)" = "$(expected_settings 1 1 0)" ] || fail "settings after the close:
$(cat "$SETTINGS")"
pass "the close wrote the 20 lines again, with the options changed since"
