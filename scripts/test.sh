#!/usr/bin/env bash
# Installs what is missing, builds the Release tree and runs every test in it, then
# builds the web page and runs its browser tests against the native tools of that tree.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$@"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)"
KRESLO_NATIVNI="$top/build" "$top/scripts/web.sh" --test
