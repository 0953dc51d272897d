#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# With --web: those of the web page instead (scripts/web.sh), which the native build
# and its tests do not need.
set -euo pipefail

packages=(
  cmake make pkg-config g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libvterm-dev
  dpkg-dev file man-db lintian
  libcli11-dev libpng-dev libgif-dev zlib1g-dev
  xvfb xdotool imagemagick x11-utils
)
if [ "${1:-}" = "--web" ]; then
  # Node.js and npm may come from elsewhere than Debian (a newer Node.js): Debian's
  # npm only where there is none, as it would not go with another Node.js.
  packages=(emscripten chromium python3)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
