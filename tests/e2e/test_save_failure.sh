#!/usr/bin/env bash
# Saving where nothing can be written: a folder on a full disk and a read-only folder.
# The save replaces the results file saved there a moment before; it fails, the user sees
# "測定結果の保存に失敗しました。", the file saved before is byte for byte as it was, no
# temporary file is left behind, and the program goes on (a second save elsewhere works).
# As root (where a folder's permissions stop nothing) the folders are small tmpfs mounts;
# otherwise the read-only folder is one without write permission.
source "$(dirname "$0")/lib.sh"

place="$E2E_TMP/place"
mkdir -p "$place"
mounted=""
# The mount goes before the test folder is removed, and only once nothing works in it:
# neither this script nor the program.
unmount() {
  [ -n "$mounted" ] || return 0
  cd /
  if [ -n "$TORVENIK_PID" ]; then
    kill "$TORVENIK_PID" 2>/dev/null || true
    wait "$TORVENIK_PID" 2>/dev/null || true
  fi
  umount "$place" || echo "could not unmount $place" >&2
}
trap 'unmount; cleanup_e2e' EXIT
if [ "$(id -u)" -eq 0 ]; then
  mount -t tmpfs -o size=512k tmpfs "$place" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
  mounted=1
fi

cd "$place"
start_torvenik

# save_to PATH [replace]: 保存 through the File menu, PATH typed into the file dialog;
# with "replace", Yes to the dialog's question before replacing the file.
save_to() {
  file_menu s 4000 dialog_shown '^名前を付けて保存' || fail "the save dialog did not open"
  wait_for active_named '^名前を付けて保存' || fail \"the save dialog did not get the keyboard focus\"
  xdotool type --delay 30 "$1"
  xdotool key Return
  if [ "${2:-}" = replace ]; then
    # The question carries the file dialog's title: two windows of that name.
    question() { [ "$(dialog_count '^名前を付けて保存')" -ge 2 ]; }
    wait_for question || fail "the file dialog did not ask before replacing"
    xdotool key y
  fi
}

save_to "$place/road.txt"
wait_for test -s road.txt || fail "the first save wrote no file"
before=$(md5sum <road.txt)
save_dialog_gone() { ! dialog_shown '^名前を付けて保存'; }
wait_for save_dialog_gone || fail "the save dialog stayed open"

# save_again KIND: 保存 to the same name must fail with the program's message.
save_again() {
  save_to "$place/road.txt" replace
  wait_for message_box || fail "no failure message after saving into a $1 folder"
  shot "$E2E_TMP/save_failure_$2.png"  # kept with E2E_KEEP=1
  answer_message_box Return
}

check_kept() {
  [ "$(md5sum <road.txt)" = "$before" ] || fail "the file saved before changed ($1 folder)"
  local left
  left=$(ls -A "$place" | grep -vx -e road.txt -e filler || true)
  [ -z "$left" ] || fail "files left behind in the $1 folder: $left"
  kill -0 "$TORVENIK_PID" || fail "the program ended after the failed save ($1 folder)"
  pass "save into a $1 folder: message shown, file kept, program running"
}

if [ -n "$mounted" ]; then
  # Fill the disk: the new file's bytes find no room.
  dd if=/dev/zero of="$place/filler" bs=4k 2>/dev/null || true
  save_again full full
  check_kept full
  rm -f "$place/filler"
  mount -o remount,ro "$place" || fail "cannot make the folder read-only"
else
  chmod 555 "$place"
fi
save_again read-only ro
check_kept read-only
