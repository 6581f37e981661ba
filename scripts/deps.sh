#!/usr/bin/env bash
# Installs the Debian packages the suite builds with, when any is missing.
set -eu
# xvfb, xdotool and x11-apps (xwd) run the window tests under a real X server.
pkgs="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libpng-dev unifont xvfb xdotool x11-apps"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages:$missing (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends $missing
