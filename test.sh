#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in three builds:
#   build/       core, window and end-to-end tests (and builds the benchmarks);
#   build-asan/  core and window tests again under AddressSanitizer and
#                UndefinedBehaviorSanitizer (any finding fails the test);
#   build-fuzz/  the fuzz targets (clang), each fuzzing for a bounded time.
# The end-to-end tests get their own X server (Xvfb) and window manager (openbox),
# started here and stopped when the tests end. Arguments go to the first ctest only.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install_deps.sh" test
"$top/tools/build.sh" -DTORVENIK_TESTS=ON -DTORVENIK_BENCH=ON
status=0
# Includes against the layers (README, Layout): upwards, or from one window into another.
"$top/tools/check_layers.sh" || status=1
"$top/tools/with_desktop.sh" ctest --test-dir "${TORVENIK_BUILD_DIR:-$top/build}" \
  --output-on-failure "$@" || status=1

# The sanitizer build leaves out what only the first build needs: the end-to-end tests
# (they drive the program of build/) and the benchmarks.
TORVENIK_BUILD_DIR="$top/build-asan" "$top/tools/build.sh" \
  -DTORVENIK_SANITIZE=ON -DTORVENIK_TESTS=ON -DTORVENIK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$top/tools/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$top/tools/with_desktop.sh" ctest --test-dir "$top/build-asan" -E '^e2e_' \
  --output-on-failure || status=1

# Fuzzing: about 20 s per target; new inputs stay in build-fuzz/, the seeds in fuzz/corpus/.
TORVENIK_BUILD_DIR="$top/build-fuzz" "$top/tools/build.sh" -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTORVENIK_FUZZ=ON -DTORVENIK_GUI=OFF -DTORVENIK_TESTS=OFF -DTORVENIK_BENCH=OFF
ctest --test-dir "$top/build-fuzz" --output-on-failure || status=1
exit $status
