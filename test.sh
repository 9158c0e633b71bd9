#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (core, window and end-to-end).
# The end-to-end tests get their own X server (Xvfb) and window manager (openbox),
# started here and stopped when the tests end.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install_deps.sh" test
"$top/tools/build.sh" -DTORVENIK_TESTS=ON -DTORVENIK_BENCH=ON
exec "$top/tools/with_desktop.sh" ctest --test-dir "${TORVENIK_BUILD_DIR:-$top/build}" --output-on-failure "$@"
