#!/usr/bin/env bash
# Installs what is missing, builds the Release tree and makes the Debian package
# build/kreslostroj_VERSION_ARCH.deb (ARCH amd64 on a PC) from the install rules
# (extra CMake options may follow), and prints its path. Install it with
#   sudo apt install ./build/kreslostroj_*.deb
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" >&2   # stdout is only the path of the package
"$top/scripts/build.sh" "$@" >/dev/null
cd "$top/build"
cpack -G DEB >/dev/null
deb=$(ls -t kreslostroj_*_"$(dpkg --print-architecture)".deb | head -n 1)
echo "$top/build/$deb"
