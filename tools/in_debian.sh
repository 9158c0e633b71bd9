#!/usr/bin/env bash
# Runs a command in a fresh chroot of a Debian release, to see the project build and test
# there as on a new machine: tools/in_debian.sh trixie ./test.sh
#
#   tools/in_debian.sh RELEASE [COMMAND...]   (as root; the default command is ./test.sh)
#
# debootstrap makes a minimal RELEASE system from Debian's mirror (TORVENIK_DEBIAN_MIRROR,
# by default the Debian archive this machine's own apt sources name) in a new folder under
# /var/tmp; the checkout is bind-mounted at /torvenik and COMMAND runs there, with the
# builds kept inside the chroot (TORVENIK_BUILD_ROOT=/var/tmp/torvenik-builds, build/ there
# for tools/build.sh), so the checkout's own build folders are left alone. The X socket
# folder is shared for the end-to-end tests' X servers; services that packages install are
# not started. The downloaded packages are kept in /var/cache/torvenik-debootstrap/RELEASE
# for the next run; the chroot is removed at the end unless TORVENIK_KEEP_CHROOT=1.
# TORVENIK_CHROOT=DIR runs in a chroot kept so before (its packages as they were left)
# instead of a fresh one, and keeps it.
# Run by hand, not in CI: it downloads a system.
set -uo pipefail
release=${1:?usage: tools/in_debian.sh RELEASE [COMMAND...]}
shift
[ $# -gt 0 ] || set -- ./test.sh
[ "$(id -u)" -eq 0 ] || { echo "in_debian: debootstrap and chroot need root" >&2; exit 2; }
command -v debootstrap >/dev/null || {
  echo "in_debian: debootstrap is missing (apt-get install debootstrap)" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
# The Debian archive the machine's apt was set up with: a source of a release's own suite
# (not -security or -updates) holding main, one whose Release file says Debian first.
host_mirror() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(LABEL)' \
    'Identifier: Packages' 2>/dev/null |
    awk '$2 !~ /-/ && $3 == "main" { sub("/$", "", $1); if ($4 == "Debian") { print $1; found = 1; exit }
                                     if (first == "") first = $1 }
         END { if (!found && first != "") print first }'
}
mirror=${TORVENIK_DEBIAN_MIRROR:-$(host_mirror)}
[ -n "$mirror" ] || {
  echo "in_debian: this machine's apt sources name no Debian archive;" \
    "set TORVENIK_DEBIAN_MIRROR to one" >&2; exit 2; }
cache=/var/cache/torvenik-debootstrap/$release
mkdir -p "$cache"
if [ -n "${TORVENIK_CHROOT:-}" ]; then
  root=$TORVENIK_CHROOT TORVENIK_KEEP_CHROOT=1
  [ -x "$root/bin/bash" ] || { echo "in_debian: $root holds no system" >&2; exit 2; }
else
  root=$(mktemp -d "/var/tmp/torvenik-$release.XXXXXX")
  chmod 755 "$root"  # the chroot's / (tests also run as nobody there)
fi
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null; done
  # Never remove through a mount that is still there (the checkout is one).
  for i in "${mounts[@]}"; do
    if mountpoint -q "$i"; then echo "in_debian: $i is still mounted; kept $root" >&2; return; fi
  done
  if [ -n "${TORVENIK_KEEP_CHROOT:-}" ]; then echo "in_debian: kept $root"; else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT  # a stop still unmounts (once the command has ended)
bind() { mkdir -p "$root$2" && mount --bind "$1" "$root$2" && mounts+=("$root$2"); }

if [ -z "${TORVENIK_CHROOT:-}" ]; then
  echo "in_debian: debootstrap $release into $root"
  debootstrap --variant=minbase --cache-dir="$cache" "$release" "$root" "$mirror" \
    >"$root.debootstrap.log" 2>&1 || { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
  rm -f "$root.debootstrap.log"
fi
echo "deb $mirror $release main" >"$root/etc/apt/sources.list"
# Packages installed in the chroot start no service (cups would start its daemon).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null

bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
# Shared memory of the chroot's own, writable by every user as on a booted system: the bind
# of /dev shows only the empty folder under the machine's /dev/shm, where sway and grim,
# run as nobody by the real portal test, cannot make their picture buffers.
mount -t tmpfs -o mode=1777,nosuid,nodev torvenik-shm "$root/dev/shm" && mounts+=("$root/dev/shm")
mkdir -p /tmp/.X11-unix
bind /tmp/.X11-unix /tmp/.X11-unix
bind "$top" /torvenik

chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" TORVENIK_BUILD_ROOT=/var/tmp/torvenik-builds \
  TORVENIK_BUILD_DIR=/var/tmp/torvenik-builds/build \
  bash -c 'cd /torvenik && "$@"' in_debian "$@"
