#!/usr/bin/env bash
# A private CUPS server for the printing tests: its own configuration, spool, cache, state
# and logs in a temporary folder, listening only on a socket in that folder, with a cups-pdf
# queue "PDF" as its default printer. CUPS_SERVER points the program and the lp tools at
# it, so a system cupsd (running or not) is neither used nor disturbed. Source after lib.sh.
#
# cups-pdf writes the page as a PDF into the folder Out of /etc/cups/cups-pdf.conf (Debian:
# ${HOME}/PDF, the home from the user database, not $HOME), named after the job title with
# "-job_<id>" appended; it runs only as root.

CUPS_DIR=""
CUPSD_PID=""

stop_private_cups() {
  if [ -n "$CUPSD_PID" ] && kill -0 "$CUPSD_PID" 2>/dev/null; then
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  CUPSD_PID=""
  [ -n "$CUPS_DIR" ] && rm -rf "$CUPS_DIR"
  CUPS_DIR=""
}

# start_private_cups: starts cupsd in the background and waits until it answers. Skips
# the test (77) where cupsd or cups-pdf is missing or cups-pdf cannot run (not root).
start_private_cups() {
  command -v cupsd >/dev/null || { echo "SKIP: cupsd is not installed"; exit 77; }
  [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "SKIP: printer-driver-cups-pdf is not installed"; exit 77; }
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: the cups-pdf backend runs only under a cupsd started as root"; exit 77; }
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -r "$ppd" ] || { echo "SKIP: $ppd is missing"; exit 77; }

  # Short path under /tmp: a socket path may hold at most 107 bytes. The folder is
  # readable by the lp user, who runs the filters on the spooled files.
  CUPS_DIR=$(mktemp -d /tmp/torvenik-cups.XXXXXX)
  chmod 755 "$CUPS_DIR"
  mkdir -p "$CUPS_DIR/etc/ppd" "$CUPS_DIR/spool/tmp" "$CUPS_DIR/cache" "$CUPS_DIR/state" "$CUPS_DIR/log"
  chgrp lp "$CUPS_DIR/spool" "$CUPS_DIR/spool/tmp" "$CUPS_DIR/cache"
  chmod 710 "$CUPS_DIR/spool"
  chmod 1770 "$CUPS_DIR/spool/tmp"
  chmod 770 "$CUPS_DIR/cache"
  cat >"$CUPS_DIR/etc/cups-files.conf" <<CONF
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
Printcap $CUPS_DIR/printcap
SystemGroup root
FileDevice No
CONF
  cat >"$CUPS_DIR/etc/cupsd.conf" <<CONF
Listen $CUPS_DIR/cups.sock
LogLevel info
PreserveJobFiles Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" \
    >"$CUPS_DIR/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$CUPS_DIR/cups.sock"
  wait_for lpstat -r || { cat "$CUPS_DIR/log/"* >&2; fail "the private cupsd did not start"; }
}

# add_pdf_printer: the cups-pdf queue "PDF" as the default destination. pdftocairo renders
# the page for cups-pdf so that the text of the PDF can be read back.
add_pdf_printer() {
  lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "lpadmin could not add the PDF queue"
  lpadmin -d PDF || fail "lpadmin could not make PDF the default"
}

# spooled_document ID: the document of job ID as the program handed it to CUPS (kept by
# PreserveJobFiles).
spooled_document() { printf '%s/spool/d%05d-001' "$CUPS_DIR" "$1"; }

# cups_pdf_folder: where cups-pdf puts the printing user's files: its Out setting (default
# ${HOME}/PDF) with ${HOME} and ${USER} of the printing user filled in.
cups_pdf_folder() {
  local user home out
  user=$(id -un)
  home=$(getent passwd "$user" | cut -d: -f6)
  out=$(awk '$1 == "Out" {print $2}' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n1)
  out=${out:-'${HOME}/PDF'}
  out=${out//'${HOME}'/$home}
  echo "${out//'${USER}'/$user}"
}

# job_completed ID: the private cupsd lists job ID of queue PDF as completed.
job_completed() { lpstat -W completed -o PDF | grep -q "^PDF-$1 "; }
