#!/usr/bin/env bash
# Installs the Debian packages Torvenik needs to build, run and test, when missing.
# Usage: tools/install_deps.sh [run|test]   (test adds the end-to-end tools)
set -euo pipefail
mode=${1:-test}

pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev
      libx11-dev libxfixes-dev libxcursor-dev libxext-dev libcups2-dev
      fonts-ipafont-gothic adwaita-icon-theme)
if [ "$mode" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev
         xvfb openbox xdotool x11-utils imagemagick poppler-utils
         cups printer-driver-cups-pdf)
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
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
