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
#   scripts/web.sh --bench      build, then time the page against the native program
#                               (bench/stranka_bench.mjs; printed, nothing asserted)
#
# The browser tests and the benchmark compare the page with the native program:
# KRESLO_NATIVNI names a configured native build tree to take its tools from
# (scripts/test.sh passes its build/, just built); without it, one is configured in
# build-web/nativni.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
nativni=""
if [ -n "${KRESLO_NATIVNI:-}" ]; then
  nativni="$(cd "$KRESLO_NATIVNI" && pwd)"
fi
cd "$top"

co=serve
case "${1:-}" in
  "") ;;
  --build) co=build ;;
  --test) co=test ;;
  --bench) co=bench ;;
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
# The sizes of the files the page loads before its menu, for its loading sign to
# count against (the explanations' module comes later, at the first picture).
(cd "$site" && for f in *.mjs kreslostroj.js kreslostroj.wasm kreslostroj.data xterm/xterm.mjs xterm/xterm.css; do
   echo "$f $(stat -c %s "$f")"
 done) | awk 'BEGIN { printf "{" } { printf "%s\"%s\": %s", (NR > 1 ? ", " : ""), $1, $2 } END { print "}" }' \
  > "$site/velikosti.json"
echo "site: $site"

case "$co" in
  build) ;;
  test|bench)
    # The native program's screens, pictures and times to compare the page with (in
    # a tree just built, as scripts/test.sh gives, this build has nothing left to do).
    if [ -z "$nativni" ]; then
      nativni="$top/build-web/nativni"
      cmake -S . -B "$nativni" -DCMAKE_BUILD_TYPE=Release -DKRESLO_BENCH=OFF >/dev/null
    fi
    cmake --build "$nativni" -j"$(nproc)" --target vypis kreslostroj-lab
    if [ "$co" = bench ]; then
      KRESLO_SITE="$top/$site" KRESLO_VYPIS="$nativni/web/tests/vypis" \
        KRESLO_SCENY="$top/scenes" node bench/stranka_bench.mjs
    else
      KRESLO_SITE="$top/$site" KRESLO_VYPIS="$nativni/web/tests/vypis" \
        KRESLO_SCENY="$top/scenes" node web/tests/stranka_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" \
        KRESLO_SCENY="$top/scenes" node web/tests/lekce_test.mjs
      KRESLO_SITE="$top/$site" node web/tests/rozvrzeni_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" KRESLO_VYPIS="$nativni/web/tests/vypis" \
        KRESLO_SCENY="$top/scenes" node web/tests/ovladani_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" \
        KRESLO_SCENY="$top/scenes" node web/tests/nacitani_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" \
        KRESLO_SCENY="$top/scenes" node web/tests/prehravani_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" \
        KRESLO_SCENY="$top/scenes" node web/tests/algoritmy_test.mjs
      KRESLO_SITE="$top/$site" KRESLO_LAB="$nativni/kreslostroj-lab" \
        KRESLO_SCENY="$top/scenes" node web/tests/cviceni_test.mjs
    fi
    ;;
  serve)
    exec python3 web/server.py "$site" --port "${PORT:-8080}"
    ;;
esac
