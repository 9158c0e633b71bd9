#!/usr/bin/env bash
# Configures and builds Torvenik. Usage: tools/build.sh [cmake -D options...]
# The build folder is $TORVENIK_BUILD_DIR, by default build/ beside this folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVENIK_BUILD_DIR:-$top/build}
# Configuring again is cheap when nothing changed, and applies the options given now.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
