#!/usr/bin/env bash
# Installs what the build, the program and the tests need on a Debian machine, if missing.
# Further package names on the command line are installed too.
set -euo pipefail
# The window-manager tests run under openbox, metacity, marco (which stops without the MATE
# mouse settings: mate-settings-daemon-common), fluxbox, xfwm4 (in a D-Bus session of its own:
# dbus-daemon), icewm and twm; xmessage (x11-utils) stands for another program. The file tests
# make ext, btrfs and xfs disks (e2fsprogs, btrfs-progs, xfsprogs) and set and read ACLs (acl).
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
          fonts-liberation fonts-dejavu-core fp-utils xdg-utils
          xvfb xauth x11-utils xdotool libxcb1-dev openbox metacity marco mate-settings-daemon-common
          fluxbox xfwm4 icewm twm dbus-daemon
          imagemagick poppler-utils chromium nodejs npm e2fsprogs btrfs-progs xfsprogs acl "$@")
# node and npm may come from elsewhere than Debian's packages.
has_node=no; command -v node >/dev/null 2>&1 && has_node=yes
list=()
for p in "${packages[@]}"; do
  [ "$has_node" = yes ] && { [ "$p" = nodejs ] || [ "$p" = npm ]; } && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || list+=("$p")
done
[ ${#list[@]} -eq 0 ] && exit 0

# Whoever cannot install is told what is missing and what root would run.
ask_root() {
  echo "scripts/setup.sh: $1. These packages are missing: ${list[*]}" >&2
  echo "Run as root, then run this again:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${list[*]}" >&2
  exit 1
}
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || ask_root "there is no sudo to install them with"
  as_root=(sudo)
fi
install_missing() {
  # env after sudo: sudo drops the caller's environment.
  "${as_root[@]}" apt-get update \
    && "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${list[@]}"
}
if [ ${#as_root[@]} -eq 0 ]; then
  install_missing
else
  install_missing || ask_root "installing them with sudo failed"
fi
