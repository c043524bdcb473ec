#!/usr/bin/env bash
# Installs everything the build needs on a Debian 12 machine: the Debian packages (when any is
# missing) and the two fonts from npm. Safe to run again; it only installs what is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl1-mesa-dev
  nlohmann-json3-dev zlib1g-dev libfontconfig-dev libboost-dev libbenchmark-dev libsqlite3-dev
  fonts-dejavu-core fonts-beng-extra
  xvfb xauth
)
# npm fetches the fonts; machines that already have Node.js from elsewhere keep theirs.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The icon and menu fonts are bundled into the program; npm brings them, pinned by the lock file.
if [ ! -f "$here/fonts/node_modules/.package-lock.json" ] \
   || [ "$here/fonts/package-lock.json" -nt "$here/fonts/node_modules/.package-lock.json" ]; then
  (cd "$here/fonts" && npm ci --no-audit --no-fund --loglevel=error)
fi
