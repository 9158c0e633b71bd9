#!/usr/bin/env bash
# Installs what is missing, builds the program (without the tests), and starts Torvenik on
# the current X display.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "Torvenik needs an X11 display (DISPLAY is not set); start it from an X11 or XWayland session." >&2
  exit 1
fi
"$top/tools/install_deps.sh" run
export TORVENIK_BUILD_DIR=${TORVENIK_BUILD_DIR:-$top/build-run}
"$top/tools/build.sh" -DTORVENIK_TESTS=OFF -DTORVENIK_BENCH=OFF >&2
exec "$TORVENIK_BUILD_DIR/src/app/torvenik" "$@"
