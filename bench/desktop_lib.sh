# Helpers of the scripts that measure the whole program on the test desktop
# (bench/program_figures.sh, bench/long_road.sh). Sourced, not run.

MAIN_TITLE="設定－Torvenik"
CLIENT_HEIGHT=495 # the main window's fixed client area below its menu bar
clk_tck=$(getconf CLK_TCK)

# A fresh HOME and runtime folder in the folder $1: nothing from an earlier run is read.
fresh_home() {
  mkdir -p "$1/home/Documents" "$1/home/.config" "$1/run"
  chmod 700 "$1/run"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$1/home/.config/user-dirs.dirs"
  # No start-up map: without a browser its failure would leave a message box open.
  mkdir -p "$1/home/Documents/Quenmoor/PelvaroData"
  printf '[MapURL]\nIndex=2\nValue=\n' >"$1/home/Documents/Quenmoor/PelvaroData/Settei.ini"
  export HOME="$1/home" XDG_RUNTIME_DIR="$1/run"
}

main_window() { xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" 2>/dev/null | head -n1; }

# Polls without sleeping (each xdotool call takes a few ms) until the main window is mapped
# or 10 s have passed; prints its id.
wait_mapped() {
  local deadline=$((${EPOCHREALTIME/./} + 10000000)) w
  while :; do
    w=$(main_window)
    [ -n "$w" ] && { echo "$w"; return 0; }
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
  done
}

# CPU ticks (utime + stime) of a process.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Percent of one core: ticks0 ticks1 wall0 wall1 [decimals, 3 unless given].
cpu_percent() {
  awk -v c0="$1" -v c1="$2" -v w0="$3" -v w1="$4" -v hz="$clk_tck" -v d="${5:-3}" \
    'BEGIN { printf "%.*f", d, 100 * (c1 - c0) / hz / (w1 - w0) }'
}

# Where the main window $1 stands: sets X Y WIDTH HEIGHT (xwininfo gives the client window's
# own position; xdotool's adds the frame once more) and cx cy, the top left of its client
# area below the menu bar, which click_at counts from.
locate_main() {
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  cx=$X
  cy=$((Y + HEIGHT - CLIENT_HEIGHT))
}
click_at() { xdotool mousemove "$((cx + $1))" "$((cy + $2))" click 1; sleep 0.3; }
replace_text() { xdotool key ctrl+a; xdotool type --delay 30 "$1"; sleep 0.3; }
# Scale 1 Km / 100 pixel and row 1 selected in the main window $1: from then on the scale
# label follows the pointer over the map, and Shift starts a road in row 1.
set_scale_and_row() {
  locate_main "$1"
  click_at 60 35; replace_text 1     # EditShukushaku_M
  click_at 230 35; replace_text 100  # EditShukuShaku_P
  click_at 265 144                   # EditLength0
}
