#!/usr/bin/env bash
# The README's gallery: every scene of scenes/ drawn by `kreslostroj-lab diff` into
# docs/gallery/NAME.png, and a table of those pictures with each scene's `time` row
# written between the README's gallery markers; then the algorithms at work
# (`explain` of one pixel and of one row, a work map, a replay) in docs/explain/ and between the
# README's explain markers; the time of each form of each renderer between the
# README's forms markers; and the table of every algorithm on the sample scenes
# (compare) between its markers, with the plots of their work against the number of
# polygons (sweep -a all), as the scenes grow and at a fixed coverage, in
# docs/compare/; and a printed exercise sheet with one of
# its questions' pictures in docs/exercise/.
#
#   scripts/gallery.sh [--check] [LAB]
#
# LAB is the kreslostroj-lab binary (default build/kreslostroj-lab). With --check
# nothing is written: the pictures are drawn into a scratch folder and the script
# fails when a committed picture differs from its drawing, when one is missing or
# left over, or when the README's table lacks a scene, or when the explain pictures
# or the README's explain section differ from what the lab makes now. Times vary
# from run to run, so they are not compared, and not measured either.
set -euo pipefail
cd "$(dirname "$0")/.."

kontrola=0
if [ "${1:-}" = "--check" ]; then
  kontrola=1
  shift
fi
lab=${1:-build/kreslostroj-lab}
[ -x "$lab" ] || { echo "gallery: $lab is not an executable (build it first)" >&2; exit 2; }

velikost=320x240   # each panel of a picture
casy=640x480       # the size the time row is measured at
kresleni=10        # drawings per renderer for the time row

docasna=$(mktemp -d)
trap 'rm -rf "$docasna"' EXIT
if [ $kontrola -eq 1 ]; then cil="$docasna/obrazy"; else cil=docs/gallery; fi
mkdir -p "$cil"

# Two PNGs show the same picture: the same bytes, or (another zlib may pack the same
# pixels differently) the same size and not one pixel apart.
stejne() {
  cmp -s "$1" "$2" && return 0
  command -v compare >/dev/null || return 1
  local rozdil
  rozdil=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$rozdil" = "0" ]
}

# The lab, its stdout into the file $1; its messages are shown only when it fails (a
# scene of faulty polygons has the reader's reports on stderr every time). Always in
# English, whatever the caller's LANG: the committed files are English.
lab_do() {
  local vystup=$1
  shift
  if ! "$lab" --lang en "$@" > "$vystup" 2> "$docasna/zpravy"; then
    echo "gallery: $lab $* failed:" >&2
    cat "$docasna/zpravy" >&2
    exit 1
  fi
}

formy="$docasna/formy.md"
{
  echo "| scene | zbuf | zbuf fast | vid2 | vid2 fast | vid2/zbuf | fast vid2/zbuf |"
  echo "| --- | --- | --- | --- | --- | --- | --- |"
} > "$formy"

tabulka="$docasna/tabulka.md"
{
  echo "Each picture: the \`zbuf\` panel, the \`vid2\` panel, and the pixels where they differ in white"
  echo "on a dimmed copy, at ${velikost} (\`kreslostroj-lab diff SCENE -s ${velikost}\`). Times: median of"
  echo "${kresleni} drawings at ${casy} (\`kreslostroj-lab time SCENE -n ${kresleni}\`) on the machine that"
  echo "last ran \`scripts/gallery.sh\`."
  echo
  echo "| scene | picture | differing pixels | zbuf ms | vid2 ms | vid2/zbuf |"
  echo "| --- | --- | --- | --- | --- | --- |"
} > "$tabulka"

chyba=0
for scena in scenes/*.txt; do
  jmeno=$(basename "$scena" .txt)
  obraz="$cil/$jmeno.png"
  lab_do "$docasna/rozdil" diff "$scena" -s "$velikost" -o "$obraz"

  if [ $kontrola -eq 0 ]; then
    # The README's rows of the scene: its picture with its time row, and its forms' times.
    lisi=$(awk '/^differing/ { print $2 " " $3 " " $4 }' "$docasna/rozdil")
    # The scene file's first line says what it shows.
    popis=$(head -n 1 "$scena" | tr -d '\r|')
    lab_do "$docasna/cas" time "$scena" -s "$casy" -n "$kresleni" --form both --csv
    IFS=, read -r _ _ _ _ _ zbuf _ _ zbuf_r _ _ vid2 _ _ vid2_r _ pomer pomer_r _ < <(tail -n 1 "$docasna/cas")
    f2() { printf '%.2f' "$1"; }
    echo "| \`$jmeno\`: $popis | ![$jmeno](docs/gallery/$jmeno.png) | $lisi | $(f2 "$zbuf") | $(f2 "$vid2") | $(printf '%.1f' "$pomer") |" >> "$tabulka"
    echo "| \`$jmeno\` | $(f2 "$zbuf") | $(f2 "$zbuf_r") | $(f2 "$vid2") | $(f2 "$vid2_r") | $(printf '%.1f' "$pomer") | $(printf '%.1f' "$pomer_r") |" >> "$formy"
  else
    if [ ! -f "docs/gallery/$jmeno.png" ]; then
      echo "gallery: docs/gallery/$jmeno.png is missing" >&2
      chyba=1
    elif ! stejne "$obraz" "docs/gallery/$jmeno.png"; then
      echo "gallery: docs/gallery/$jmeno.png differs from what $scena draws now" >&2
      chyba=1
    fi
    if ! grep -qF "(docs/gallery/$jmeno.png)" README.md; then
      echo "gallery: README.md has no row for $scena" >&2
      chyba=1
    fi
  fi
done

for obraz in docs/gallery/*.png; do
  [ -e "$obraz" ] || continue
  if [ ! -f "scenes/$(basename "$obraz" .png).txt" ]; then
    if [ $kontrola -eq 1 ]; then
      echo "gallery: $obraz has no scene in scenes/" >&2
      chyba=1
    else
      rm -f "$obraz"
    fi
  fi
done

# The algorithms at work, on pruniky.txt at the gallery's size. The pixel is one of
# those where the two pictures differ: at 139,120 zbuf shows polygon 4 and vid2
# polygon 2, because zbuf samples polygon 2's depth from its span's crossing, about
# one pixel to the right of the pixel's own x. The row is the pixel's row.
vyklad_scena=scenes/pruniky.txt
vyklad_pixel=139,120
vyklad_radek=120
prace_scena=scenes/mnohouhelnik.txt
if [ $kontrola -eq 1 ]; then vcil="$docasna/vyklad"; else vcil=docs/explain; fi
mkdir -p "$vcil"
lab_do "$docasna/pixel.txt" explain "$vyklad_scena" -s "$velikost" --pixel "$vyklad_pixel"
lab_do /dev/null explain "$vyklad_scena" -s "$velikost" --row "$vyklad_radek" -o "$vcil/pruniky-row.svg"
lab_do /dev/null render "$prace_scena" -s "$velikost" -a vid2 --show work -o "$vcil/mnohouhelnik-work.png"
lab_do /dev/null replay "$vyklad_scena" -s "$velikost" -a zbuf --every row --panel -o "$vcil/pruniky-replay.gif"
vyklad="$docasna/vyklad.md"
{
  echo "Why one pixel differs (\`kreslostroj-lab explain $(basename "$vyklad_scena") -s ${velikost} --pixel ${vyklad_pixel}\`):"
  echo
  echo '```'
  cat "$docasna/pixel.txt"
  echo '```'
  echo
  echo "The row z-buffer along that row (\`kreslostroj-lab explain $(basename "$vyklad_scena") -s ${velikost} --row ${vyklad_radek} -o row.svg\`):"
  echo "each span's depth samples, the buffer after the row, and the row in the picture."
  echo
  echo "![zbuf along row ${vyklad_radek}](docs/explain/pruniky-row.svg)"
  echo
  echo "What \`vid2\` pays per pixel for a polygon of many vertices: half-plane tests"
  echo "(\`kreslostroj-lab render $(basename "$prace_scena") -s ${velikost} -a vid2 --show work -o work.png\`)."
  echo
  echo "![vid2's work on mnohouhelnik.txt](docs/explain/mnohouhelnik-work.png)"
  echo
  echo "The row z-buffer at work, a frame a row, its row buffer under the screen: the colours of the"
  echo "cells, their depths, the last span in yellow"
  echo "(\`kreslostroj-lab replay $(basename "$vyklad_scena") -s ${velikost} -a zbuf --every row --panel -o replay.gif\`)."
  echo
  echo "![zbuf drawing pruniky.txt row by row](docs/explain/pruniky-replay.gif)"
} > "$vyklad"

# The table of the algorithms: how the work of each grows with the number of polygons
# (generated scenes in memory, one view), as a plot and its numbers in docs/compare/.
# Operations are the same on every machine, so both are checked; the times of the
# README's measured table are not.
srovnani_polygony=1..150
if [ $kontrola -eq 1 ]; then scil="$docasna/srovnani"; else scil=docs/compare; fi
mkdir -p "$scil"
lab_do /dev/null sweep --polygons "$srovnani_polygony" -a all --measure work -s "$casy" \
  -o "$scil/sweep-polygons.svg" --csv "$scil/sweep-polygons.csv"
# The same work at a fixed coverage, as the textbooks state their costs: each point's
# polygons scaled to one mean depth complexity (the frame counted). Fewer than 10
# polygons of the seed cannot cover that much inside the frame; the range starts
# above that, at 20.
srovnani_pokryti_polygony=20..600
srovnani_pokryti=1
lab_do /dev/null sweep --polygons "$srovnani_pokryti_polygony" --coverage "$srovnani_pokryti" -a all --measure work \
  -s "$casy" -o "$scil/sweep-coverage.svg" --csv "$scil/sweep-coverage.csv"
srovnani="$docasna/srovnani.md"
if [ $kontrola -eq 0 ]; then
  lab_do "$docasna/compare.csv" compare scenes/*.txt -s "$casy" -n "$kresleni" --csv
  # Rows the algorithms, columns the scenes, as the textbook's table: each cell the
  # median time over zbuf's, then the operations over zbuf's.
  awk -F, -v casy="$casy" -v kresleni="$kresleni" '
    NR == 1 { next }
    {
      # The scene is the first field; a path without commas is never quoted.
      n = split($1, c, "/"); sc = c[n]; sub(/\.txt$/, "", sc)
      if (!(sc in znama)) { znama[sc] = 1; sceny[++ns] = sc }
      if (!($4 in zname)) { zname[$4] = 1; alg[++na] = $4 }
      cas[sc, $4] = $5; op[sc, $4] = $6
    }
    END {
      printf "| algorithm |"; for (i = 1; i <= ns; i++) printf " `%s` |", sceny[i]; print ""
      printf "| --- |"; for (i = 1; i <= ns; i++) printf " --- |"; print ""
      for (a = 1; a <= na; a++) {
        printf "| `%s` |", alg[a]
        for (i = 1; i <= ns; i++) {
          s = sceny[i]
          printf " %.2f / %.2f |", cas[s, alg[a]] / cas[s, "zbuf"], op[s, alg[a]] / op[s, "zbuf"]
        }
        print ""
      }
      print ""
      printf "Each cell: median time / operations, both over `zbuf`'"'"'s on that scene, at %s\n", casy
      printf "(`kreslostroj-lab compare scenes/*.txt -n %d --base zbuf`).\n", kresleni
    }' "$docasna/compare.csv" > "$srovnani"
fi

# A printed exercise sheet: exercises/mixed.txt as the HTML page (every type of
# question), and one question's picture out of it for the README, as the page embeds
# it (the scene as zbuf draws it, the polygons' numbers, the pixel marked).
cviceni_zadani=exercises/mixed.txt
cviceni_otazka=3
if [ $kontrola -eq 1 ]; then ccil="$docasna/cviceni"; else ccil=docs/exercise; fi
mkdir -p "$ccil"
lab_do /dev/null exercise make "$cviceni_zadani" -o "$docasna/sheet.json" --print "$ccil/sheet.html"
awk -v id="id=\"obrazek-$cviceni_otazka\"" 'index($0, "<svg ") == 1 && index($0, id) { uvnitr = 1 }
  uvnitr { print } uvnitr && /^<\/svg>$/ { exit }' "$ccil/sheet.html" > "$ccil/sheet-question-$cviceni_otazka.svg"
[ -s "$ccil/sheet-question-$cviceni_otazka.svg" ] || {
  echo "gallery: $ccil/sheet.html has no picture of question $cviceni_otazka" >&2
  exit 1
}

# Two SVG plots show the same: the same bytes, or the same text once the embedded
# pictures are left out (another zlib may pack them differently; the gallery's own
# pictures above check what they show).
stejne_svg() {
  cmp -s "$1" "$2" && return 0
  cmp -s <(sed 's/base64,[^"]*/base64,/g' "$1") <(sed 's/base64,[^"]*/base64,/g' "$2")
}

if [ $kontrola -eq 1 ]; then
  for f in pruniky-row.svg mnohouhelnik-work.png pruniky-replay.gif; do
    if [ ! -f "docs/explain/$f" ]; then
      echo "gallery: docs/explain/$f is missing" >&2
      chyba=1
    elif [ "${f##*.}" = svg ] && ! stejne_svg "$vcil/$f" "docs/explain/$f"; then
      echo "gallery: docs/explain/$f differs from what the lab makes now" >&2
      chyba=1
    elif [ "${f##*.}" = png ] && ! stejne "$vcil/$f" "docs/explain/$f"; then
      echo "gallery: docs/explain/$f differs from what the lab makes now" >&2
      chyba=1
    elif [ "${f##*.}" = gif ] && ! cmp -s "$vcil/$f" "docs/explain/$f"; then
      echo "gallery: docs/explain/$f differs from what the lab makes now" >&2
      chyba=1
    fi
  done
  if ! awk '/^<!-- vyklad:zacatek -->$/ { uvnitr = 1; next } /^<!-- vyklad:konec -->$/ { uvnitr = 0 } uvnitr' README.md |
       cmp -s - "$vyklad"; then
    echo "gallery: README.md's explain section differs from what the lab prints now" >&2
    chyba=1
  fi
  if ! grep -q '^<!-- formy:zacatek -->$' README.md; then
    echo "gallery: README.md lacks the table of the renderers' forms" >&2
    chyba=1
  fi
  for f in sweep-polygons.svg sweep-polygons.csv sweep-coverage.svg sweep-coverage.csv; do
    if [ ! -f "docs/compare/$f" ]; then
      echo "gallery: docs/compare/$f is missing" >&2
      chyba=1
    elif ! cmp -s "$scil/$f" "docs/compare/$f"; then
      echo "gallery: docs/compare/$f differs from what the lab makes now" >&2
      chyba=1
    fi
  done
  for f in sheet.html "sheet-question-$cviceni_otazka.svg"; do
    if [ ! -f "docs/exercise/$f" ]; then
      echo "gallery: docs/exercise/$f is missing" >&2
      chyba=1
    elif ! stejne_svg "$ccil/$f" "docs/exercise/$f"; then
      echo "gallery: docs/exercise/$f differs from what the lab makes now" >&2
      chyba=1
    elif ! grep -qF "(docs/exercise/$f)" README.md; then
      echo "gallery: README.md does not show docs/exercise/$f" >&2
      chyba=1
    fi
  done
  if ! grep -q '^<!-- srovnani:zacatek -->$' README.md || ! grep -qF '(docs/compare/sweep-polygons.svg)' README.md ||
     ! grep -qF '(docs/compare/sweep-coverage.svg)' README.md; then
    echo "gallery: README.md lacks the measured table of the algorithms or one of its plots" >&2
    chyba=1
  fi
  [ $chyba -eq 0 ] && echo "gallery: every picture is up to date"
  exit $chyba
fi

# The table and the explain section go between their markers; the rest of the README
# stays as it is.
for znacka in galerie vyklad formy srovnani; do
  grep -q "^<!-- $znacka:zacatek -->\$" README.md && grep -q "^<!-- $znacka:konec -->\$" README.md || {
    echo "gallery: README.md lacks the markers <!-- $znacka:zacatek --> and <!-- $znacka:konec -->" >&2
    exit 2
  }
done
awk -v tabulka="$tabulka" -v vyklad="$vyklad" -v formy="$formy" -v srovnani="$srovnani" '
  /^<!-- galerie:zacatek -->$/ { print; while ((getline radek < tabulka) > 0) print radek; vynech = 1; next }
  /^<!-- vyklad:zacatek -->$/ { print; while ((getline radek < vyklad) > 0) print radek; vynech = 1; next }
  /^<!-- formy:zacatek -->$/ { print; while ((getline radek < formy) > 0) print radek; vynech = 1; next }
  /^<!-- srovnani:zacatek -->$/ { print; while ((getline radek < srovnani) > 0) print radek; vynech = 1; next }
  /^<!-- (galerie|vyklad|formy|srovnani):konec -->$/ { vynech = 0 }
  !vynech { print }
' README.md > "$docasna/README.md"
cat "$docasna/README.md" > README.md
echo "gallery: docs/gallery/, docs/explain/, docs/compare/, docs/exercise/ and the README's gallery written"
