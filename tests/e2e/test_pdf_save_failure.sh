#!/usr/bin/env bash
# PDFに保存 where the page cannot be written as asked: over an existing PDF on a full disk
# (a 256 KB tmpfs), and through another user's link in a sticky folder anyone may write
# to, which leads to the user's own file. Each time the user sees a message, the existing
# file is byte for byte as it was, no temporary file is left behind, standard error says
# what failed, and the program goes on. Needs root (the tmpfs, and a link of another
# user: nobody).
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root for a tmpfs and another user's link"; exit 77; }
place="$E2E_TMP/place"
mkdir -p "$place"
mounted=""
# The mount goes before the test folder is removed, and only once nothing works in it.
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
mount -t tmpfs -o size=256k tmpfs "$place" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
mounted=1

cd "$place"
start_torvenik

PDF_DIALOG='^PDFに保存 - Torvenik'
# save_pdf PATH [replace]: PDFに保存 through the File menu, PATH typed into the file dialog;
# with "replace", Yes to the dialog's question before replacing the file.
save_pdf() {
  file_menu d 4000 dialog_shown "$PDF_DIALOG" || fail "the PDF dialog did not open"
  wait_for active_named "$PDF_DIALOG" || fail "the PDF dialog did not get the keyboard focus"
  xdotool type --delay 30 "$1"
  xdotool key Return
  if [ "${2:-}" = replace ]; then
    question() { [ "$(dialog_count "$PDF_DIALOG")" -ge 2 ]; }
    wait_for question || fail "the file dialog did not ask before replacing"
    xdotool key y
  fi
}
# refused WHAT: the save ends in the program's message, which is answered.
refused() {
  wait_for message_box || fail "no failure message after saving $1"
  shot "$E2E_TMP/pdf_failure_$2.png"  # kept with E2E_KEEP=1
  answer_message_box Return
  kill -0 "$TORVENIK_PID" || fail "the program ended after saving $1"
}
# nothing_left FOLDER KEEP...: the folder holds only the names given.
nothing_left() {
  local folder=$1 left
  shift
  left=$(ls -A "$folder" | grep -vx "${@/#/-e}" || true)
  [ -z "$left" ] || fail "files left behind in $folder: $left"
}

# ---- A full disk: the PDF saved a moment before stays whole.
save_pdf "$place/sheet.pdf"
wait_for test -s sheet.pdf || fail "the first PDF was not written"
pdf_dialog_gone() { ! dialog_shown "$PDF_DIALOG"; }
wait_for pdf_dialog_gone || fail "the PDF dialog stayed open"
before=$(md5sum <sheet.pdf)
dd if=/dev/zero of="$place/filler" bs=4k 2>/dev/null || true
save_pdf "$place/sheet.pdf" replace
refused "over a PDF on a full disk" full
[ "$(md5sum <sheet.pdf)" = "$before" ] || fail "the PDF saved before changed on the full disk ($(stat -c %s sheet.pdf) bytes now)"
nothing_left "$place" sheet.pdf filler
grep -q "could not be written" "$E2E_TMP/torvenik.log" \
  || fail "standard error does not say the PDF could not be written:
$(cat "$E2E_TMP/torvenik.log")"
pass "PDF on a full disk: message shown, the PDF saved before kept, nothing left behind"

# With room again the same save works.
rm -f "$place/filler"
save_pdf "$place/sheet.pdf" replace
wait_for pdf_dialog_gone || fail "the PDF dialog stayed open"
changed() { [ "$(md5sum <sheet.pdf)" != "$before" ]; }
wait_for changed || fail "with room again the PDF was not saved"
pdfinfo sheet.pdf >/dev/null 2>&1 || fail "the PDF saved with room again is no PDF"

# ---- Another user's link in a shared sticky folder, to the user's own file.
shared="$E2E_TMP/shared"
mkdir -p "$shared"
chmod 1777 "$shared"
mine="$E2E_TMP/mine.txt"
echo "the user's own notes" >"$mine"
chmod 600 "$mine"
ln -s "$mine" "$shared/trap.pdf"
chown -h nobody "$shared/trap.pdf"
save_pdf "$shared/trap.pdf" replace
refused "through another user's link" link
[ "$(cat "$mine")" = "the user's own notes" ] || fail "the user's file behind another user's link was written over"
[ -L "$shared/trap.pdf" ] || fail "another user's link was replaced"
nothing_left "$shared" trap.pdf
beside=$(ls -A "$E2E_TMP" | grep -e '^mine\.txt.' || true)
[ -z "$beside" ] || fail "files left beside the user's file: $beside"
grep -q "another user's link" "$E2E_TMP/torvenik.log" \
  || fail "standard error does not name the refused link:
$(cat "$E2E_TMP/torvenik.log")"
pass "PDF through another user's link in a sticky folder: refused, the user's file kept"
