#!/usr/bin/env bash
# Printing through the File menu (Alt+F, P) on a real default printer: a private cupsd
# with a cups-pdf queue. The worked example is loaded through 読み込み, printed, and the
# PDF that cups-pdf writes is read back. Without a printer the program says it could not
# print and changes nothing.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/cups_lib.sh"
# cups-pdf makes its output folder when it first prints; one it made for this test goes too.
pdf_folder=$(cups_pdf_folder)
pdf_folder_made=""
[ -d "$pdf_folder" ] || pdf_folder_made=1
trap 'stop_private_cups; [ -z "$pdf_folder_made" ] || rmdir "$pdf_folder" 2>/dev/null; cleanup_e2e' EXIT

EXAMPLE_LINES=(
  "出発時刻,09:05"
  "1,自宅  ,車(一般道), 20.00Km,30分     ,09:35"
  "2,道の駅,車(高速道),120.00Km,1時間30分,11:05"
  "3,PA    ,休憩      ,     0Km,15分     ,11:20"
  "4,海岸  ,徒歩      ,  1.20Km,18分     ,11:38"
  "7,展望台,自転車    ,  5.00Km,30分     ,12:08"
  "合計,146.20Km,3時間3分"
)
printf '%s\r\n' "${EXAMPLE_LINES[@]}" | iconv -f UTF-8 -t CP932 >"$DOCS/example.txt"  # where the load dialog opens

# print_results: 印刷 through the File menu (Alt+F, P); waits for the message box.
print_results() { file_menu p 20000 message_box || fail "no message box after 印刷"; }

# line_boxes PDF: "y xmin xmax" in points of each line of text on the page; words whose
# tops lie within 4 pt of each other form one line.
line_boxes() {
  pdftotext -bbox "$1" - 2>/dev/null \
    | awk -F'"' '/<word / {print $4, $2, $6}' | sort -n \
    | awk 'NR == 1 || $1 - top > 4 { if (NR > 1) print top, x0, x1; top = $1; x0 = $2; x1 = $3 }
           { if ($2 < x0) x0 = $2; if ($3 > x1) x1 = $3 }
           END { if (NR) print top, x0, x1 }'
}

main_window_shot() { import -window "$(shown_main)" "$1" 2>/dev/null; }

cd "$E2E_TMP"

# ---- No printer: the private cupsd has no queue -----------------------------------------
start_private_cups
start_torvenik
load_results example.txt
main_window_shot "$E2E_TMP/before.png"
print_results
FAILURE_BOX_WIDTH=$(window_rect "$(message_box)" | cut -d' ' -f3)
shot "$E2E_TMP/no-printer.png"
grep -q "printing failed" "$E2E_TMP/torvenik.log" || fail "no error line on standard error:
$(cat "$E2E_TMP/torvenik.log")"
answer_message_box Return
main_window_shot "$E2E_TMP/after.png"
[ "$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1)" = 0 ] \
  || fail "the main window changed although nothing was printed"
[ -z "$(lpstat -W all -o)" ] || fail "a job reached CUPS without a printer: $(lpstat -W all -o)"
activate_main
xdotool key alt+F4   # loaded and not changed since: closes without asking to save
wait_for bash -c "! kill -0 $TORVENIK_PID 2>/dev/null" \
  || fail "the program asked something or stayed open: printing changed the saved state"
pass "without a printer: 印刷できませんでした, no job, the window and the saved state unchanged"

# ---- The cups-pdf printer as the default --------------------------------------------------
add_pdf_printer
touch "$E2E_TMP/marker"
start_torvenik
load_results example.txt
print_results
SENT_BOX_WIDTH=$(window_rect "$(message_box)" | cut -d' ' -f3)
shot "$E2E_TMP/sent.png"
# The message comes only after the spooler took the job.
job=$(lpstat -W all -o PDF | sed -n 's/^PDF-\([0-9]*\) .*/\1/p' | head -n1)
[ -n "$job" ] || fail "the message box showed before CUPS had the job"
# The failure says why and what works without a printer: a longer text than the sent one.
[ "$FAILURE_BOX_WIDTH" -gt "$SENT_BOX_WIDTH" ] \
  || fail "the sent message box ($SENT_BOX_WIDTH px) is no narrower than 印刷できませんでした… ($FAILURE_BOX_WIDTH px)"
answer_message_box Return
wait_for_ms 60000 job_completed "$job" || fail "job $job did not complete: $(tail -5 "$CUPS_DIR/log/error_log")"
pdf=$(find "$pdf_folder" -maxdepth 1 -name "*-job_${job}.pdf" -newer "$E2E_TMP/marker" | head -n1)
[ -n "$pdf" ] || fail "cups-pdf wrote no PDF for job $job into $pdf_folder"
mv "$pdf" "$E2E_TMP/printed.pdf"
pdf="$E2E_TMP/printed.pdf"
page_log="$CUPS_DIR/log/page_log"
grep -q "^PDF $(id -un) $job .*道路距離測定結果-Torvenik" "$page_log" \
  || fail "the job title is not in the CUPS job log: $(cat "$page_log")"
[ "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 1 ] || fail "the PDF is not one page"
pdftoppm -r 100 -png -singlefile "$pdf" "$E2E_TMP/printed" 2>/dev/null

# The document the program handed over: its text read back line by line. pdftotext lays
# a Japanese character out as one column, so runs of blanks are compared squeezed.
document=$(spooled_document "$job")
[ -s "$document" ] || fail "CUPS kept no document for job $job"
expected=$(printf '%s\n' "${EXAMPLE_LINES[@]}" | tr -s ' ')
actual=$(pdftotext -layout "$document" - 2>/dev/null | tr -d '\f' | sed 's/^ *//; s/ *$//' | grep . | tr -s ' ')
[ "$actual" = "$expected" ] || fail "the printed lines differ:
$actual
expected:
$expected"
pass "the seven lines of the worked example are printed in order"

# Columns: every line starts at the same x, the lines stand a quarter inch (18 pt) apart,
# and with a fixed pitch in which a Japanese character takes two columns every leg line
# (44 columns) is as wide as 44/14 of the header (14 columns).
check_lines() { # PDF WIDTHS(yes|no) TOLERANCE(pt)
  line_boxes "$1" | awk -v widths="$2" -v tolerance="$3" '
    { y[NR] = $1; x0[NR] = $2; x1[NR] = $3 }
    function near(a, b) { return a - b < tolerance && b - a < tolerance }
    END {
      if (NR != 7) { print NR " lines"; exit 1 }
      for (i = 2; i <= NR; ++i) {
        if (!near(y[i] - y[i - 1], 18)) { print "line " i " is " y[i] - y[i - 1] " pt below the one before"; exit 1 }
        if (widths == "yes" && !near(x0[i], x0[1])) { print "line " i " starts at " x0[i] ", not " x0[1]; exit 1 }
      }
      if (widths != "yes") exit 0
      column = (x1[1] - x0[1]) / 14
      for (i = 2; i <= 6; ++i)
        if (!near(x1[i] - x0[i], 44 * column)) { print "leg line " i " is " x1[i] - x0[i] " pt wide, not " 44 * column; exit 1 }
    }'
}
why=$(check_lines "$document" yes 0.5) || fail "the columns of the printed document: $why"
# cups-pdf's own PDF: some glyphs come back as Type 3 fonts with their own widths and a
# top 1 pt higher, so only the line positions are compared there, within 1.5 pt.
why=$(check_lines "$pdf" no 1.5) || fail "the lines on cups-pdf's page: $why"
pass "columns aligned, lines a quarter inch apart on the printer's page; title in the job log"

# ---- A queue that refuses jobs: the hand-over fails after the page was drawn ----------
cupsreject PDF || fail "cupsreject PDF failed"
jobs_before=$(lpstat -W all -o PDF | wc -l)
print_results
REFUSED_BOX_WIDTH=$(window_rect "$(message_box)" | cut -d' ' -f3)
[ "$REFUSED_BOX_WIDTH" -gt "$SENT_BOX_WIDTH" ] \
  || fail "a refused job was announced ($REFUSED_BOX_WIDTH px box, the sent message is $SENT_BOX_WIDTH px)"
grep -q "CUPS refused the job" "$E2E_TMP/torvenik.log" || fail "no error line for the refused job:
$(cat "$E2E_TMP/torvenik.log")"
answer_message_box Return
[ "$(lpstat -W all -o PDF | wc -l)" -eq "$jobs_before" ] || fail "a job was queued although the queue refuses jobs"
pass "a job the queue refuses: 印刷できませんでした, not the sent message"
