#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in scenes/, so that the
# sample scenes load by their short names (prekryv.txt, chyby.txt, ...).
# While it builds it says so on one line, with the build's progress in a terminal
# (the first build takes about half a minute); the program then starts on a clean
# line and clears the screen itself. A failed build shows its output and stops.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"

zprava="Building kreslostroj"
if [ ! -x "$top/build/kreslostroj" ]; then
  zprava+=" (the first run takes about half a minute)"
fi

# Reads the build's output and keeps the line's figure up to date: "[ 45%]" is
# make's progress, "[12/80]" ninja's. Parallel jobs report out of order, so the
# figure shown only grows.
prubeh() {
  local radek p vys=-1
  while IFS= read -r radek; do
    if [[ $radek =~ ^\[\ *([0-9]+)%\] ]]; then
      p=${BASH_REMATCH[1]}
    elif [[ $radek =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      p=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ "$p" -gt "$vys" ]; then
      vys=$p
      printf '\r%s... %3d%%' "$zprava" "$vys"
    fi
  done
}

log=$(mktemp)
printf '%s...' "$zprava"
if [ -t 1 ]; then
  "$top/scripts/build.sh" 2>&1 | tee "$log" | prubeh && kod=0 || kod=$?
else
  "$top/scripts/build.sh" >"$log" 2>&1 && kod=0 || kod=$?
fi
if [ "$kod" -ne 0 ]; then
  printf '\n' >&2
  cat "$log" >&2
  rm -f "$log"
  echo "run.sh: the build failed (see above)" >&2
  exit "$kod"
fi
rm -f "$log"
if [ -t 1 ]; then
  printf '\r\033[K'   # the line goes; the program draws its menu on a cleared screen
else
  printf ' done\n'
fi

cd "$top/scenes"
exec "$top/build/kreslostroj"
