#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in three builds:
#   build/       core, window and end-to-end tests (and builds the benchmarks);
#   build-asan/  core and window tests again under AddressSanitizer and
#                UndefinedBehaviorSanitizer (any finding fails the test);
#   build-fuzz/  the fuzz targets (clang), each fuzzing for a bounded time.
# The end-to-end tests get their own X server (Xvfb) and window manager (openbox),
# started here and stopped when the tests end. Arguments go to the first ctest only.
#
# ./test.sh quick [ctest args]: builds build/, runs the layer and format checks and only the tests
# labelled core and windows (no X server, no program driven on a desktop; about a minute
# after a build).
# ctest -L selects the other tiers by hand: platform, e2e, system (the real desktop portal
# and the Debian package installed).
# The build folders are build*/ beside this script, or under $TORVENIK_BUILD_ROOT when set
# (tools/in_debian.sh keeps a chroot's builds out of the checkout so).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
builds=${TORVENIK_BUILD_ROOT:-$top}
export TORVENIK_BUILD_DIR=${TORVENIK_BUILD_DIR:-$builds/build}
quick=""
if [ "${1:-}" = quick ]; then quick=1; shift; fi
"$top/tools/install_deps.sh" test
"$top/tools/build.sh" -DTORVENIK_TESTS=ON -DTORVENIK_BENCH=ON
status=0
if [ -n "$quick" ]; then
  "$top/tools/check_layers.sh" || status=1
  "$top/tools/check_format.sh" || status=1
  "$top/tools/test_fonts.sh" ctest --test-dir "$TORVENIK_BUILD_DIR" \
    -L '^(core|windows)$' --output-on-failure "$@" || status=1
  exit $status
fi
# Includes against the layers (README, Layout): upwards, or from one window into another.
"$top/tools/check_layers.sh" || status=1
# C++ not laid out as .clang-format says (tools/check_format.sh --fix lays it out).
"$top/tools/check_format.sh" || status=1
"$top/tools/with_desktop.sh" ctest --test-dir "$TORVENIK_BUILD_DIR" \
  --output-on-failure "$@" || status=1

# The sanitizer build leaves out what only the first build needs: the end-to-end tests
# (they drive the program of build/) and the benchmarks.
TORVENIK_BUILD_DIR="$builds/build-asan" "$top/tools/build.sh" \
  -DTORVENIK_SANITIZE=ON -DTORVENIK_TESTS=ON -DTORVENIK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$top/tools/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$top/tools/with_desktop.sh" ctest --test-dir "$builds/build-asan" -E '^e2e_' \
  --output-on-failure || status=1

# Fuzzing: about 20 s per target; new inputs stay in build-fuzz/, the seeds in fuzz/corpus/.
# clang++ is the release's own clang, whose fuzzer runtime install_deps.sh installs.
TORVENIK_BUILD_DIR="$builds/build-fuzz" "$top/tools/build.sh" -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVENIK_FUZZ=ON -DTORVENIK_GUI=OFF -DTORVENIK_TESTS=OFF -DTORVENIK_BENCH=OFF
ctest --test-dir "$builds/build-fuzz" --output-on-failure || status=1
exit $status
