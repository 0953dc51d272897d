#!/usr/bin/env bash
# Runs the renderer benchmark once and prints ns per pixel per scene and size, the
# geometric means over the scenes, and the ratios the targets are set for:
#   engineered zbuf <= 0.30 x lecture zbuf (geometric mean) and <= 0.40 x on every
#   scene, engineered vid2 <= 0.25 x lecture vid2 (geometric mean), putpixel <= 2 x
#   the byte store loop; and the lecture forms counting their work against the same
#   forms watched by nobody (<= 1.05).
# The engineered forms run on the vector path KRESLOSTROJ_VECTORS names (base, 256,
# 512), else the widest the processor has; the first line says which.
# Usage: bench/tabulka.sh [path to kreslo_bench] [more benchmark options]
# Each benchmark runs KRESLO_OPAKOVANI times (default 5) and its median is shown;
# the run pins itself to one CPU when taskset is there (KRESLO_CPU, default 2).
set -euo pipefail
bench=${1:-build/bench/kreslo_bench}
shift || true
pin=()
if command -v taskset > /dev/null; then pin=(taskset -c "${KRESLO_CPU:-2}"); fi
echo "engineered forms on the vector path: ${KRESLOSTROJ_VECTORS:-the widest this processor has}"
"${pin[@]}" "$bench" --benchmark_format=csv --benchmark_counters_tabular=true \
  --benchmark_repetitions="${KRESLO_OPAKOVANI:-5}" --benchmark_report_aggregates_only=true "$@" 2> /dev/null |
awk -F, '
  /^name,/ { for (i = 1; i <= NF; i++) if ($i == "\"na_pixel\"" || $i == "na_pixel") sl = i; next }
  sl && /^"/ {
    gsub(/"/, "", $1)
    if ($1 ~ /_(mean|stddev|cv)$/) next
    sub(/_median$/, "", $1)
    n = split($1, c, "/")
    ns = $sl * 1e9
    if (n == 2) { zaklad[c[1] "/" c[2]] = ns; rozmery[c[2]] = 1 }
    else { t[c[1] "/" c[2] "/" c[3]] = ns; sceny[c[2]] = 1; rozmery[c[3]] = 1 }
  }
  END {
    printf "%-14s %-10s %9s %9s %9s %9s %7s %7s\n", "scene", "size", "zbuf", "zbuf_fast", "vid2", "vid2_fast", "zbuf x", "vid2 x"
    # The sizes in the order of their pixel counts.
    nr = 0
    for (r in rozmery) {
      split(r, wh, "x"); px = wh[1] * wh[2]
      for (i = nr; i > 0 && pixely[i] > px; i--) { serazene[i + 1] = serazene[i]; pixely[i + 1] = pixely[i] }
      serazene[i + 1] = r; pixely[i + 1] = px; nr++
    }
    for (ri = 1; ri <= nr; ri++) {
      r = serazene[ri]
      nz = 0; sz1 = 0; sz2 = 0; sv1 = 0; sv2 = 0; nc = 0; sc1 = 0; sc2 = 0; hc1 = 0; hc2 = 0
      for (s in sceny) {
        a = t["zbuf/" s "/" r]; b = t["zbuf_rychle/" s "/" r]
        e = t["vid2/" s "/" r]; f = t["vid2_rychle/" s "/" r]
        if (a == "" || b == "" || e == "" || f == "") continue
        printf "%-14s %-10s %9.3f %9.3f %9.3f %9.3f %7.3f %7.3f\n", s, r, a, b, e, f, b / a, f / e
        if (b / a > nejhorsi[r]) { nejhorsi[r] = b / a; nejhorsiSc[r] = s }
        sz1 += log(a); sz2 += log(b); sv1 += log(e); sv2 += log(f); nz++
        # The counting observer against the null one, where it was run.
        g = t["zbuf_pocitadlo/" s "/" r]; h = t["vid2_pocitadlo/" s "/" r]
        if (g != "" && h != "") { sc1 += log(g / a); sc2 += log(h / e); nc++; if (g / a > hc1) hc1 = g / a; if (h / e > hc2) hc2 = h / e }
      }
      if (nz == 0) continue
      ga = exp(sz1 / nz); gb = exp(sz2 / nz); gc = exp(sv1 / nz); gd = exp(sv2 / nz)
      printf "%-14s %-10s %9.3f %9.3f %9.3f %9.3f %7.3f %7.3f\n", "geometric mean", r, ga, gb, gc, gd, gb / ga, gd / gc
      printf "%-14s %-10s byte loop %.3f ns (vectorised %.3f ns), putpixel %.3f ns: putpixel x %.2f (x %.2f)\n", "baseline", r, zaklad["bajty/" r], zaklad["bajty_simd/" r], zaklad["putpixel/" r], zaklad["putpixel/" r] / zaklad["bajty/" r], zaklad["putpixel/" r] / zaklad["bajty_simd/" r]
      if (nc > 0) printf "%-14s %-10s counting observer: zbuf x %.3f (worst %.3f), vid2 x %.3f (worst %.3f) (<= 1.05 %s)\n", "counting", r, exp(sc1 / nc), hc1, exp(sc2 / nc), hc2, (exp(sc1 / nc) <= 1.05 && exp(sc2 / nc) <= 1.05 ? "met" : "missed")
      printf "targets at %s: zbuf x %.3f (<= 0.30 %s), worst scene zbuf x %.3f %s (<= 0.40 %s), vid2 x %.3f (<= 0.25 %s), putpixel x %.2f (<= 2 %s)\n\n", r, gb / ga, (gb / ga <= 0.30 ? "met" : "missed"), nejhorsi[r], nejhorsiSc[r], (nejhorsi[r] <= 0.40 ? "met" : "missed"), gd / gc, (gd / gc <= 0.25 ? "met" : "missed"), zaklad["putpixel/" r] / zaklad["bajty/" r], (zaklad["putpixel/" r] / zaklad["bajty/" r] <= 2 ? "met" : "missed")
    }
  }'
