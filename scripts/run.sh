#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in scenes/, so that the
# sample scenes load by their short names (prekryv.txt, chyby.txt, ...).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" >/dev/null
cd "$top/scenes"
exec "$top/build/kreslostroj"
