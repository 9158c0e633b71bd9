#!/usr/bin/env bash
# Configures and builds Torvenik. Usage: tools/build.sh [cmake -D options...]
# The build folder is $TORVENIK_BUILD_DIR, by default build/ beside this folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TORVENIK_BUILD_DIR:-$top/build}
# ccache, where installed, lets several work trees share one compile cache; paths are
# hashed relative to the source folder so that a second checkout hits it too.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Configuring again is cheap when nothing changed, and applies the options given now.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
