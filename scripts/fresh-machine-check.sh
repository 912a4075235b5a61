#!/usr/bin/env bash
# Proves the README's two commands on a fresh machine: builds a minimal
# Debian 12 root with debootstrap, installs only what the README says a new
# machine needs first (make and git), clones this repository into it and
# runs `make test` there as root. Not part of CI: it downloads a Debian base
# and every build dependency and builds from nothing (about half an hour).
#
#   scripts/fresh-machine-check.sh [ROOT]      ROOT defaults to /var/tmp/kestrana-fresh
#
# DEBIAN_MIRROR picks the mirror (default http://deb.debian.org/debian).
# The root is made anew on every run; it is left in place afterwards for a
# look (rerun, or remove it by hand).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-/var/tmp/kestrana-fresh}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
marker=.kestrana-fresh-root

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine-check: debootstrap and chroot need root" >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  mounted=()
}
trap unmount_all EXIT
bind() {  # bind SOURCE TARGET [options]
  mkdir -p "$2"
  mount "${@:3}" "$1" "$2"
  mounted+=("$2")
}

# Only a root this script made is ever removed.
if [ -e "$root" ]; then
  if [ ! -e "$root/$marker" ]; then
    echo "fresh-machine-check: $root exists and was not made by this script; choose another folder" >&2
    exit 2
  fi
  for m in src sys proc dev/pts dev; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
fi

start=$(date +%s)
echo "== debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/tmp/kestrana-debootstrap.log 2>&1 ||
  { tail -20 /tmp/kestrana-debootstrap.log; exit 1; }
touch "$root/$marker"
cp /etc/resolv.conf "$root/etc/resolv.conf"

bind /dev "$root/dev" --bind
bind devpts "$root/dev/pts" -t devpts
bind proc "$root/proc" -t proc
bind sysfs "$root/sys" -t sysfs
bind "$repo" "$root/src" --bind -o ro

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

echo "== what the README asks of a new machine: make and git"
in_root apt-get update -q
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends make git

echo "== git clone and make test inside the fresh root"
in_root git config --global --add safe.directory /src
in_root git clone -q /src /root/kestrana
status=0
in_root bash -c 'cd /root/kestrana && make test' || status=$?

end=$(date +%s)
echo "== fresh-machine-check: make test exited with $status after $(((end - start) / 60)) min $(((end - start) % 60)) s"
exit "$status"
