#!/usr/bin/env bash
# The Debian package as a user gets it. Built with cpack; its files laid out by FHS (the
# program in /usr/bin, Data/ and ReadMe.txt in /usr/share/torvenik, menu entry, hicolor
# icon, AppStream metadata); the menu entry passes desktop-file-validate and the metadata
# appstreamcli (offline); the library dependencies are computed. Then, as root with apt
# and no torvenik installed: `apt-get install ./torvenik_*.deb`, the program started by
# the menu entry's Exec finds its direction cursors and its help text, and `apt-get
# remove` leaves none of its files behind.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/cursor_lib.sh"
: "${TORVENIK_BUILD:?}" "${TORVENIK_APP_ID:?}"

pkgdir="$E2E_TMP/package"
cpack --config "$TORVENIK_BUILD/CPackConfig.cmake" -B "$pkgdir" >"$E2E_TMP/cpack.log" 2>&1 \
  || { cat "$E2E_TMP/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$pkgdir"/torvenik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one torvenik_*.deb, found: ${debs[*]}"
deb=${debs[0]}

root="$E2E_TMP/root"
dpkg-deb -x "$deb" "$root"
desktop="usr/share/applications/$TORVENIK_APP_ID.desktop"
metainfo="usr/share/metainfo/$TORVENIK_APP_ID.metainfo.xml"
expected=(usr/bin/torvenik usr/share/torvenik/ReadMe.txt "$desktop" "$metainfo"
          usr/share/icons/hicolor/48x48/apps/torvenik.png usr/share/icons/hicolor/256x256/apps/torvenik.png)
for f in "$TORVENIK_SRC"/Data/*.cur; do expected+=("usr/share/torvenik/Data/$(basename "$f")"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "the package lacks /$f"; done
cmp -s "$root/usr/share/torvenik/ReadMe.txt" "$TORVENIK_SRC/ReadMe.txt" || fail "ReadMe.txt differs"
iconv -f UTF-8 -t UTF-8 "$root/usr/share/torvenik/ReadMe.txt" >/dev/null || fail "ReadMe.txt is not UTF-8"
stray=$(cd "$root" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)
[ -z "$stray" ] || fail "files outside /usr/bin and /usr/share: $stray"
pass "package $(basename "$deb") holds the program, Data/, ReadMe.txt, menu entry, icons, metadata"

desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli rejects the metadata"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libx11-6 libxfixes3 libxcursor1 libc6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib (dpkg-shlibdeps): $depends"
done
pass "menu entry and metadata valid; Depends: $depends"

# ---- Installing with apt, on this machine, when that is safe ------------------------
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "SKIP: installing needs root and apt"; exit 77
fi
# One install at a time on this machine (other work trees run this test too).
exec {lock}>/tmp/torvenik-package-test.lock
flock -w 900 "$lock" || fail "another package test held the lock for 15 minutes"
if dpkg-query -W -f='${Status}' torvenik 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: a torvenik package is already installed here; it is left alone"; exit 77
fi
installed=""
remove_package() {
  [ -n "$installed" ] || return 0
  apt-get remove -y -q -o DPkg::Lock::Timeout=300 torvenik >"$E2E_TMP/remove.log" 2>&1
}
trap 'remove_package; stop_backdrop; cleanup_e2e' EXIT
# The test never fetches anything: with a dependency missing here, apt would download it.
plan=$(apt-get install -s -q "$deb" 2>&1 | grep '^Inst ' || true)
if [ "$(grep -vc '^Inst torvenik ' <<<"$plan")" -ne 0 ]; then
  echo "SKIP: installing would fetch further packages: $(grep -v '^Inst torvenik ' <<<"$plan")"
  exit 77
fi
apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" \
  >"$E2E_TMP/install.log" 2>&1 \
  || { cat "$E2E_TMP/install.log" >&2; fail "apt-get install $deb failed"; }
installed=1
pass "installed with apt-get install $deb"

# The menu's command, as the desktop runs it: the Exec line of the installed entry.
exec_line=$(sed -n 's/^Exec=//p' "/$desktop" | head -n1)
read -r -a exec_words <<<"$exec_line"
TORVENIK_BIN=$(command -v "${exec_words[0]}") || fail "the menu command '${exec_words[0]}' is not on PATH"
[ "$TORVENIK_BIN" = /usr/bin/torvenik ] || fail "the menu command runs $TORVENIK_BIN"

# Help: a stand-in editor, the desktop's default for text/plain, records what it opens.
mkdir -p "$HOME/.local/share/applications"
printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/help-opened"\n' "$E2E_TMP" >"$E2E_TMP/record-editor"
chmod +x "$E2E_TMP/record-editor"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nMimeType=text/plain;\n' \
  "$E2E_TMP/record-editor" >"$HOME/.local/share/applications/recorder.desktop"
printf '[Default Applications]\ntext/plain=recorder.desktop\n' >"$HOME/.config/mimeapps.list"

start_backdrop
cd "$E2E_TMP"
start_torvenik "${exec_words[@]:1}"
set_scale 1 100
select_length_cell 1
xdotool mousemove 100 120
tap shift
expect_pointer car_UpRight.cur "installed program, road measurement on a car row"
tap ctrl
pass "the installed program shows the car pointer from /usr/share/torvenik/Data"

activate_main
xdotool key alt+h
wait_for menu_open || fail "the menu (Alt+h) did not open"
xdotool key h
wait_for test -s "$E2E_TMP/help-opened" || fail "使い方 started no editor"
[ "$(cat "$E2E_TMP/help-opened")" = /usr/share/torvenik/ReadMe.txt ] \
  || fail "使い方 opened '$(cat "$E2E_TMP/help-opened")'"
pass "使い方 opens /usr/share/torvenik/ReadMe.txt"

kill "$TORVENIK_PID"; wait "$TORVENIK_PID" 2>/dev/null || true
TORVENIK_PID=""
remove_package || { cat "$E2E_TMP/remove.log" >&2; fail "apt-get remove torvenik failed"; }
installed=""
for f in "${expected[@]}"; do [ ! -e "/$f" ] || fail "/$f is still there after the removal"; done
[ ! -e /usr/share/torvenik ] || fail "/usr/share/torvenik is still there after the removal"
! dpkg-query -W -f='${Status}' torvenik 2>/dev/null | grep -q 'install ok installed' \
  || fail "dpkg still lists torvenik as installed"
pass "apt-get remove torvenik leaves none of its files"
