#!/usr/bin/env bash
# 編集 → コピー (Ctrl+C) offers the sheet as tab-separated text, with the same fields as the
# results file, and keeps offering it while the main window hides for a measurement; after
# a straight distance it offers the result's one line. ファイル → PDFに保存 writes the
# printed page into a PDF whose text holds every line of the sheet.
source "$(dirname "$0")/lib.sh"
cd "$E2E_TMP"

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

start_ready_to_measure
# Two measured rows: 250 and 120 pixels (2.50 Km and 1.20 Km at 1 Km / 100 pixel).
start_road 700 200
walk 250 0 25
wait_readout_at_pointer || fail "no running length at the end of the first road"
tap ctrl
wait_for main_shown || fail "no main window after the first road"
start_road 700 300
walk 0 120 12
wait_readout_at_pointer || fail "no running length at the end of the second road"
tap ctrl
wait_for main_shown || fail "no main window after the second road"

save_results sheet.txt
# The file's lines without their padding, a tab for each comma: what the clipboard holds.
expected=$(results_text "$DOCS/sheet.txt" | sed -e 's/ *, */\t/g' -e 's/ *$//')
[ "$(printf '%s\n' "$expected" | wc -l)" -eq 4 ] || fail "the sheet should have 4 lines: $expected"

activate_main
select_length_cell 3  # the focus in a text box with nothing selected
xdotool key ctrl+c
wait_for clipboard_is "$expected" || fail "Ctrl+C gave:
$(clipboard)
expected:
$expected"
pass "Ctrl+C offers the sheet as tab-separated lines"

# Still offered while the main window is hidden by a road.
start_road 700 500
clipboard_is "$expected" || fail "the clipboard lost the sheet while the main window hid: $(clipboard)"
pass "the clipboard survives the hidden main window"
tap ctrl
wait_for main_shown || fail "no main window after the third road"

# The menu item does the same, and a straight result is copied as its one line.
click_control $CTL_MODE_STRAIGHT
mouse_onto 700 500
tap shift
walk 300 0 30
# The result spans the two points from 5 pixels before the first to 5 beyond the second.
result_spans() { [ "$(overlay_rect | cut -d' ' -f1-3)" = "695 495 310" ]; }
wait_for pointer_at 1000 500 || fail "the pointer did not reach the second point"
tap ctrl
wait_for result_spans || fail "the straight result stands at $(overlay_rect), not from 695 495 310 wide"
activate_main
xdotool key alt+e
wait_for menu_open || fail "the 編集 menu did not open"
xdotool key c
wait_for clipboard_is "3.00Km" || fail "コピー after a straight distance gave: $(clipboard)"
pass "a straight result is copied as one line"

# ---- PDF: one page whose text holds every line of the sheet.
results_text "$DOCS/sheet.txt" >"$E2E_TMP/sheet_lines.txt"
file_menu d 4000 dialog_shown '^PDFに保存 - Torvenik' || fail "the PDF dialog did not open"
wait_for active_named '^PDFに保存 - Torvenik' || fail "the PDF dialog did not get the keyboard focus"
xdotool type --delay 30 "sheet"
xdotool key Return
wait_for test -s "$DOCS/sheet.pdf" || fail "no PDF was written"
pages=$(pdfinfo "$DOCS/sheet.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "the PDF has $pages pages"
pdftotext -layout "$DOCS/sheet.pdf" "$E2E_TMP/pdf.txt"
squeeze() { tr -d ' \t'; }
while IFS= read -r line; do
  want=$(printf '%s' "$line" | squeeze)
  squeeze <"$E2E_TMP/pdf.txt" | grep -qF -- "$want" || fail "the PDF's text lacks \"$line\":
$(cat "$E2E_TMP/pdf.txt")"
done <"$E2E_TMP/sheet_lines.txt"
pdffonts "$DOCS/sheet.pdf" | grep -qi "ipagothic" || fail "the PDF's font is not the page's face:
$(pdffonts "$DOCS/sheet.pdf")"
pass "PDFに保存 writes one page with every line of the sheet as text"
