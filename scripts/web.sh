#!/usr/bin/env bash
# The program as a web page: installs what is missing, builds it to WebAssembly in
# build-web/, assembles the static site in build-web/site/ and serves it on
# 127.0.0.1, printing the address.
#
#   scripts/web.sh              build and serve on port 8080 (PORT=... for another)
#   scripts/web.sh --build      build and assemble only
#   scripts/web.sh --test       build, then run the browser tests against the site
#                               (their own server on a free port, so runs side by
#                               side do not clash, and PORT is not used)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

co=serve
case "${1:-}" in
  "") ;;
  --build) co=build ;;
  --test) co=test ;;
  -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

scripts/install-deps.sh
scripts/install-deps.sh --web

# Debian's emscripten runs its JavaScript tools with node, which must find Debian's
# acorn; a system cache that is not ours to write is copied into the build tree.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$(em-config CACHE)" ]; then
  mkdir -p build-web
  if [ ! -d build-web/em-cache ]; then cp -r "$(em-config CACHE)" build-web/em-cache; fi
  export EM_CACHE="$top/build-web/em-cache"
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKRESLO_TESTS=OFF -DKRESLO_BENCH=OFF >/dev/null
cmake --build build-web -j"$(nproc)"

# The page's JavaScript dependencies, exactly as the lock file has them.
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

site=build-web/site
rm -rf "$site"
mkdir -p "$site/xterm"
cp web/index.html web/*.mjs "$site/"
cp build-web/kreslostroj.js build-web/kreslostroj.wasm build-web/kreslostroj.data "$site/"
cp build-web/kreslostroj-vyklad.js build-web/kreslostroj-vyklad.wasm "$site/"
cp web/node_modules/@xterm/xterm/lib/xterm.mjs web/node_modules/@xterm/xterm/css/xterm.css \
   web/node_modules/@xterm/xterm/LICENSE "$site/xterm/"
echo "site: $site"

case "$co" in
  build) ;;
  test)
    # The native program's screens and pictures to compare the page with.
    cmake -S . -B build-web/nativni -DCMAKE_BUILD_TYPE=Release -DKRESLO_BENCH=OFF >/dev/null
    cmake --build build-web/nativni -j"$(nproc)" --target vypis kreslostroj-lab
    KRESLO_SITE="$top/$site" KRESLO_VYPIS="$top/build-web/nativni/web/tests/vypis" \
      KRESLO_SCENY="$top/scenes" node web/tests/stranka_test.mjs
    KRESLO_SITE="$top/$site" KRESLO_LAB="$top/build-web/nativni/kreslostroj-lab" \
      KRESLO_SCENY="$top/scenes" node web/tests/lekce_test.mjs
    ;;
  serve)
    exec python3 web/server.py "$site" --port "${PORT:-8080}"
    ;;
esac
