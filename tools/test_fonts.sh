#!/usr/bin/env bash
# The fonts every test that compares positions or sizes sees: a fontconfig of the tests'
# own that lists one font set's folder and nothing else, with a cache of its own, so the fonts
# a developer has installed (Noto CJK, VL Gothic, ...) never change a window's layout.
#
#   tools/test_fonts.sh COMMAND...   runs COMMAND with FONTCONFIG_FILE naming that fontconfig
#
# TORVENIK_TEST_FONTS chooses the set: ipa (the default: IPAGothic and IPAPGothic, the fonts
# the windows are laid out for), noto (Noto Sans CJK JP) or vlgothic (VL Gothic).
# tools/with_desktop.sh runs its command through this script, and ctest runs every window
# and end-to-end test through it (tests/CMakeLists.txt), so both see the same fonts. When an
# outer call has already set the fontconfig up (TORVENIK_TEST_FONTCONFIG names it, and it
# still exists), an inner call keeps it.
set -uo pipefail

if [ -n "${TORVENIK_TEST_FONTCONFIG:-}" ] && [ -f "$TORVENIK_TEST_FONTCONFIG" ] &&
   [ "${FONTCONFIG_FILE:-}" = "$TORVENIK_TEST_FONTCONFIG" ]; then
  exec "$@"
fi

set_name=${TORVENIK_TEST_FONTS:-ipa}
case "$set_name" in
  ipa) family="IPAGothic" package=fonts-ipafont-gothic ;;
  noto) family="Noto Sans CJK JP" package=fonts-noto-cjk ;;
  vlgothic) family="VL Gothic" package=fonts-vlgothic ;;
  *) echo "test_fonts: TORVENIK_TEST_FONTS=$set_name: not one of ipa, noto, vlgothic" >&2; exit 2 ;;
esac
# Asked of the system's own fontconfig: the folders of the set's files (links followed:
# Debian's fonts-japanese-gothic.ttf in the folder of all TrueType fonts points at IPAGothic).
mapfile -t dirs < <(env -u FONTCONFIG_FILE -u FONTCONFIG_PATH fc-list -f '%{file}\n' ":family=$family" |
                    xargs -r -d '\n' readlink -f | xargs -r -d '\n' -n1 dirname | sort -u)
[ ${#dirs[@]} -gt 0 ] || { echo "test_fonts: no $family on this system (package $package)" >&2; exit 2; }

work=$(mktemp -d /tmp/torvenik-fonts.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The cache outlives the run (one folder a set, in the user's cache): a fresh one made every
# program of every test scan the font files first, 80 ms for Noto's four collections.
# fontconfig checks each cache against its folder and writes it atomically, so runs at the
# same time share it safely.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/torvenik-test-fonts/$set_name
mkdir -p "$cache" 2>/dev/null || { cache=$work/cache; mkdir "$cache"; }
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  for d in "${dirs[@]}"; do echo "  <dir>$d</dir>"; done
  echo "  <cachedir>$cache</cachedir>"
  # Rendering as Debian's defaults have it: grey antialiasing, slight hinting.
  echo '  <match target="font"><edit name="antialias" mode="assign"><bool>true</bool></edit>'
  echo '    <edit name="hinting" mode="assign"><bool>true</bool></edit>'
  echo '    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>'
  echo '    <edit name="rgba" mode="assign"><const>none</const></edit></match>'
  echo '</fontconfig>'
} >"$work/fonts.conf"
export FONTCONFIG_FILE="$work/fonts.conf" TORVENIK_TEST_FONTCONFIG="$work/fonts.conf"
unset FONTCONFIG_PATH
# The command runs as a child so that a stop (ctest's time limit) reaches it too.
"$@" <&0 &  # (a child in the background keeps the standard input only when told so)
child=$!
trap 'kill "$child" 2>/dev/null' INT TERM
while :; do
  wait "$child"; rc=$?
  kill -0 "$child" 2>/dev/null || break
done
exit $rc
