#!/usr/bin/env bash
# Installs the Debian packages Torvenik needs to build, run and test, when missing.
# Usage: tools/install_deps.sh [run|test]   (test adds the end-to-end tools)
# The names are those of Debian 12 (bookworm) and 13 (trixie) alike; the fuzz targets' clang
# is the release's own (the unversioned clang and libclang-rt-dev, e.g. 14 on Debian 12 and
# 19 on Debian 13), which test.sh builds them with; so is the clang-format of the format check
# (tools/check_format.sh), which the .clang-format keeps agreeing across both.
set -euo pipefail
mode=${1:-test}

pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev
      libx11-dev libxfixes-dev libxcursor-dev libxext-dev libxrandr-dev libxinerama-dev
      libxi-dev
      libcups2-dev qt6-translations-l10n
      fonts-ipafont-gothic adwaita-icon-theme xdg-utils libglib2.0-bin)
if [ "$mode" = test ]; then
  # l3afpad: the help text's editor in the end-to-end test; dpkg-dev, file (cpack reads the
  # program's type with it before dpkg-shlibdeps), desktop-file-utils and appstream: building
  # and checking the Debian package; xserver-xephyr: two monitors; xclip: reading the
  # clipboard the program offers.
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev l3afpad
         dpkg-dev file desktop-file-utils appstream
         xvfb openbox xdotool x11-utils imagemagick poppler-utils xserver-xephyr xclip
         cups printer-driver-cups-pdf
         fonts-noto-cjk fonts-vlgothic  # the font sets every window is checked with
         dbus-daemon  # a private bus for the desktop portal tests
         # the real desktop portal under a headless wlroots compositor with XWayland
         # (grim takes the wlr backend's pictures)
         sway xwayland xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire
         dbus-bin grim
         clang libclang-rt-dev  # the fuzz targets and their runtime
         clang-format)  # the format check
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Other installs may hold dpkg's lock for a while: wait for it rather than fail.
apt=($sudo apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
