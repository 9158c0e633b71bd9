#!/usr/bin/env bash
# Helpers for the end-to-end tests: they drive the real torvenik program on the X display
# that tools/with_desktop.sh started, with xdotool as a user would.
set -euo pipefail

: "${TORVENIK_BIN:?TORVENIK_BIN must name the torvenik program}"
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display"; exit 77; }

MAIN_TITLE="設定－Torvenik"
E2E_TMP=$(mktemp -d /tmp/torvenik-e2e.XXXXXX)
export HOME="$E2E_TMP/home"
mkdir -p "$HOME/Documents"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The program's documents folder is the XDG one; make it explicit.
mkdir -p "$HOME/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$HOME/.config/user-dirs.dirs"
SETTINGS="$HOME/Documents/Quenmoor/PelvaroData/Settei.ini"
TORVENIK_PID=""

fail() { echo "FAIL: $*" >&2; shot "$E2E_TMP/failure.png" || true; exit 1; }
pass() { echo "PASS: $*"; }

cleanup_e2e() {
  if [ -n "$TORVENIK_PID" ] && kill -0 "$TORVENIK_PID" 2>/dev/null; then
    kill "$TORVENIK_PID" 2>/dev/null || true
    wait "$TORVENIK_PID" 2>/dev/null || true
  fi
  xdotool keyup shift ctrl space Escape F2 2>/dev/null || true
  xdotool mouseup 1 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $E2E_TMP"; else rm -rf "$E2E_TMP"; fi
}
trap cleanup_e2e EXIT

shot() { import -window root "$1" 2>/dev/null; }

# wait_for CMD...: retries a command for up to 10 s.
wait_for() {
  local i
  for i in $(seq 1 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

main_window() { xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" 2>/dev/null | head -n1; }

start_torvenik() {
  "$TORVENIK_BIN" "$@" >"$E2E_TMP/torvenik.log" 2>&1 &
  TORVENIK_PID=$!
  wait_for main_window || fail "main window '$MAIN_TITLE' did not appear"
  MAIN_WIN=$(main_window)
  sleep 0.3
}

# Client-area origin of the main window (x y), as the X server places it.
main_origin() {
  eval "$(xdotool getwindowgeometry --shell "$MAIN_WIN")"
  echo "$X $Y"
}

# Moves the pointer along a straight line in steps of at most STEP pixels, one step per tick.
glide() { # x0 y0 x1 y1 [step] [pause]
  local x0=$1 y0=$2 x1=$3 y1=$4 step=${5:-5} pause=${6:-0.06}
  local dx=$((x1 - x0)) dy=$((y1 - y0))
  local len=$(( (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy) ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy) ))
  local n=$(( (len + step - 1) / step )); [ "$n" -ge 1 ] || n=1
  local i
  for i in $(seq 1 "$n"); do
    xdotool mousemove $((x0 + dx * i / n)) $((y0 + dy * i / n))
    sleep "$pause"
  done
}

# tap KEY: a key press long enough for two 50 ms ticks to see it.
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.15; }
