#!/usr/bin/env bash
# 使い方: the help item opens ReadMe.txt in the desktop's default text editor (l3afpad, as
# the test's own mimeapps.list declares), from a program folder whose name has a blank and
# Japanese in it; the main window is minimised and the scale label hidden while the editor
# shows and back when the editor is minimised (measuring while minimised is on, so the
# scale shows beside a minimised main window); closing the editor brings the main window
# back at the next engine tick.
source "$(dirname "$0")/lib.sh"
trap 'root_colour black; cleanup_e2e' EXIT
command -v l3afpad >/dev/null || fail "l3afpad is not installed (tools/install_deps.sh test)"

mkdir -p "$HOME/.config"
printf '[Default Applications]\ntext/plain=l3afpad.desktop\n' >"$HOME/.config/mimeapps.list"
# The program and its files in a folder whose name a shell line would split.
folder="$E2E_TMP/地図 ツール"
mkdir -p "$folder"
cp "$TORVENIK_BIN" "$(dirname "$TORVENIK_BIN")/ReadMe.txt" "$folder/"
cp -r "$(dirname "$TORVENIK_BIN")/Data" "$folder/"
TORVENIK_BIN="$folder/torvenik"

# 設定ウィンドウを最小化しているときも距離測定を開始する: on.
mkdir -p "$(dirname "$SETTINGS")"
printf '[Minimized]\r\nSokutei=1\r\n[ShowShukushaku]\r\nValue=1\r\n' >"$SETTINGS"
root_colour '#808080'
px=1100 py=900
xdotool mousemove $px $py
start_torvenik
set_scale 1 100
mouse_to $px $py
# The scale label "1Km/100pixel", yellow, 30 pixels right of and below the pointer.
label_shown() {
  shot "$E2E_TMP/label.png"
  has_colour "$E2E_TMP/label.png" $((px + 30)) $((py + 30)) 100 16 ffff00
}
label_hidden() { ! label_shown; }
wait_for label_shown || fail "no scale label next to the pointer before the help"

activate_main
xdotool key alt+h
wait_for menu_open || fail "the menu (Alt+h) did not open"
xdotool key h
editor_window() { xdotool search --onlyvisible --name 'ReadMe\.txt' 2>/dev/null | head -n1; }
wait_for_ms 20000 editor_window || fail "no editor window showing ReadMe.txt appeared"
editor=$(editor_window)
editor_pid=$(xprop -id "$editor" _NET_WM_PID | awk '{print $3}')
tr '\0' '\n' <"/proc/$editor_pid/cmdline" | grep -qxF "$folder/ReadMe.txt" \
  || fail "the editor was not given $folder/ReadMe.txt: $(tr '\0' ' ' <"/proc/$editor_pid/cmdline")"
main_iconic() { xprop -id "$MAIN_WIN" WM_STATE | grep -q Iconic; }
wait_for main_iconic || fail "the main window was not minimised for the help"
xdotool mousemove $px $py
wait_for label_hidden || fail "the scale label stayed while the editor shows"
shot "$E2E_TMP/editor.png"
pass "l3afpad shows $folder/ReadMe.txt; main window minimised, scale label hidden"

xdotool windowminimize "$editor"
xdotool mousemove $px $py
wait_for label_shown || fail "the scale label did not come back with the editor minimised"
main_iconic || fail "the main window came back when the editor was only minimised"
pass "editor minimised: scale label back, main window still minimised"

kill "$editor_pid"
wait_for_ms 5000 bash -c "! xwininfo -id $editor >/dev/null 2>&1" || fail "the editor did not close"
start=$(date +%s%N)
main_normal() { ! main_iconic && xwininfo -id "$MAIN_WIN" | grep -q IsViewable; }
wait_for_ms 3000 main_normal || fail "the main window did not come back after the editor closed"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
wait_for label_shown || fail "the scale label did not come back after the editor closed"
pass "editor closed: main window back after ${ms} ms (one tick is 50 ms), scale label back"

# An editor that hands the file to a copy already running and ends at once leaves no
# process to ask about: its window is found by the title showing ReadMe.txt, and the main
# window comes back as soon as it closes (a search that missed it would keep the main
# window down until its 15 s limit).
cat >"$E2E_TMP/handoff-editor.sh" <<'SCRIPT'
#!/bin/sh
setsid l3afpad "$1" </dev/null >/dev/null 2>&1 &
exit 0
SCRIPT
mkdir -p "$HOME/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Handoff\nExec=/bin/sh "%s" %%f\nMimeType=text/plain;\n' \
  "$E2E_TMP/handoff-editor.sh" >"$HOME/.local/share/applications/handoff.desktop"
printf '[Default Applications]\ntext/plain=handoff.desktop\n' >"$HOME/.config/mimeapps.list"

activate_main
xdotool key alt+h
wait_for menu_open || fail "the menu (Alt+h) did not open"
xdotool key h
wait_for_ms 20000 editor_window || fail "no editor window showing ReadMe.txt appeared (handoff)"
editor=$(editor_window)
editor_pid=$(xprop -id "$editor" _NET_WM_PID | awk '{print $3}')
wait_for main_iconic || fail "the main window was not minimised for the help (handoff)"
kill "$editor_pid"
wait_for_ms 3000 main_normal || fail "the main window did not come back after the handed-off editor closed"
pass "handed-off editor found by its title; main window back when it closed"
