#!/usr/bin/env bash
# Plays a client script against the local server as scripts/run starts it, then checks that the
# run's output holds the given lines in order (each a fixed text found within a line).
# Usage: check_run.sh BUILD_DIR SCRIPT [--new] [--status FILE] [--seek-match S] [--hang-after NAME]
#                     [--prefs FILE]
#                     [--dump NAME TEXT] [--dump-lacks NAME TEXT]
#                     [--has TEXT] [--lacks TEXT] [--before A B] [--no-errors] [--arg A]
#                     [--allow-error TEXT] [--allow-text PATTERN]
#                     [--timeout S] [--window] [--png-size NAME WxH] LINE...
#   --new: every account starts as the local server's new player (else the returning player).
#   --status FILE: the accounts' status merged from FILE instead of the returning player's.
#   --seek-match S: the server matches a search with a bot game S seconds later.
#   --hang-after NAME: the server hangs once a frame of that name comes (quillmoor-test-server).
#   --prefs FILE: the client starts with FILE as its preferences file in the data folder (else
#                 with preferences in memory only).
#   --dump NAME TEXT: the tree dump NAME.txt the script shot must hold TEXT.
#   --dump-lacks NAME TEXT: the tree dump NAME.txt must not hold TEXT (but must exist).
#   --server-script FILE: the server answers as FILE scripts it (quillmoor-test-server --script:
#                         a refused purchase, say).
#   --then SCRIPT2: once the first run has ended well, the client starts again and plays SCRIPT2
#                   with the same data folder: its preferences file (kept there, not in memory)
#                   and the local server's accounts, so the same player signs in with what the
#                   first run stored. Its output follows the first run's in the log, and its
#                   shots go beside the first run's (give them other names).
# With QM_RUN_SHOTS=DIR in the environment the script's shots (PNG and dumps) are kept in DIR.
#   --has TEXT: the program's log holds TEXT somewhere (its log lines and the script's report
#               are written through different streams, so only the report's lines have an order).
#   --lacks TEXT: the program's log holds TEXT nowhere (a password typed, say).
#   --before A B: the first log line holding A comes before the first one holding B (both lines
#                 of the program's log, a push before a reply, say).
#   --no-errors: kept for older callers; every run now fails on an ERROR line.
#   --allow-error TEXT: an ERROR line holding TEXT is expected of this run and does not fail it.
#   --allow-text PATTERN: a "text: " line (a label's ink outside its rectangle or over another
#                         label) matching the grep pattern does not fail the run; give the
#                         reason the label cannot be mended in a comment beside it.
#   --arg A: A goes to the program too (--battle, say).
#   --timeout S: the run is stopped after S seconds (default 240).
#   --window: the script runs in the client's window (software renderer), its input through SDL's
#             event queue; without a display under xvfb-run. No display and no xvfb-run: skipped
#             (exit 77), or failed with CI set.
#   --png-size NAME WxH: the picture NAME.png the script shot is W x H pixels.
# Any ERROR line of the program's log fails the run too: a road that a player finishes with errors
# logged on the way is not finished; so does a "text: " line in any shot's dump (a label whose
# ink strays), unless --allow-text lets it be.
set -uo pipefail
build=$1 script=$2
shift 2
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
dumps=()
then=
dumpLacks=()
has=()
lacks=()
before=()
account=(--returning)
server=()
program=()
preferences=memory
seconds=240
noErrors=0
mode=(--headless)
display=()
pngSizes=()
allowed=()
allowedTexts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --new) account=(); shift ;;
    --server-script) server+=("--server-script=$2"); shift 2 ;;
    --then) then=$2; preferences=file; mkdir -p "$work/data"; shift 2 ;;
    --dump) dumps+=("$2" "$3"); shift 3 ;;
    --dump-lacks) dumpLacks+=("$2" "$3"); shift 3 ;;
    --has) has+=("$2"); shift 2 ;;
    --lacks) lacks+=("$2"); shift 2 ;;
    --before) before+=("$2" "$3"); shift 3 ;;
    --no-errors) noErrors=1; shift ;;
    --allow-error) allowed+=("$2"); shift 2 ;;
    --allow-text) allowedTexts+=("$2"); shift 2 ;;
    --status) account=("--status=$2"); shift 2 ;;
    --seek-match) server+=("--seek-match=$2"); shift 2 ;;
    --hang-after) server+=("--hang-after=$2"); shift 2 ;;
    --arg) program+=("$2"); shift 2 ;;
    --timeout) seconds=$2; shift 2 ;;
    --window) mode=(--window); shift ;;
    --png-size) pngSizes+=("$2" "$3"); shift 3 ;;
    --prefs) mkdir -p "$work/data"; cp "$2" "$work/data/preferences.json"; preferences=file; shift 2 ;;
    *) break ;;
  esac
done
if [ "${mode[0]}" = --window ]; then
  export QM_RENDERER=software
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if command -v xvfb-run >/dev/null 2>&1; then
      display=(xvfb-run -a -s "-screen 0 1920x1080x24")
    elif [ -n "${CI:-}" ]; then
      echo "no display and no xvfb-run under CI"
      exit 1
    else
      echo "no display and no xvfb-run: skipped"
      exit 77
    fi
  fi
fi
QM_BUILD_DIR=$build QM_DATA_DIR=$work/data QM_PREFERENCES=$preferences timeout "$seconds" \
  ${display[@]+"${display[@]}"} "$root/scripts/run" ${account[@]+"${account[@]}"} ${server[@]+"${server[@]}"} ${program[@]+"${program[@]}"} "${mode[@]}" --script "$script" --out "$work/out" >"$work/log" 2>&1
code=$?
if [ -n "$then" ] && [ "$code" = 0 ]; then
  echo "check_run: the client starts again with $then" >>"$work/log"
  QM_BUILD_DIR=$build QM_DATA_DIR=$work/data QM_PREFERENCES=$preferences timeout "$seconds" \
    "$root/scripts/run" ${account[@]+"${account[@]}"} ${server[@]+"${server[@]}"} ${program[@]+"${program[@]}"} --headless --script "$then" --out "$work/out" >>"$work/log" 2>&1
  code=$?
fi
if [ -n "${QM_RUN_SHOTS:-}" ] && [ -d "$work/out" ]; then
  mkdir -p "$QM_RUN_SHOTS" && cp -r "$work/out/." "$QM_RUN_SHOTS/"
fi
status=0
if [ "$code" != 0 ]; then
  echo "the run ended with $code"
  status=1
fi
at=1
for line in "$@"; do
  found=$(tail -n +"$at" "$work/log" | grep -n -F -m1 -- "$line" | cut -d: -f1)
  if [ -z "$found" ]; then
    echo "missing or out of order: $line"
    status=1
    break
  fi
  at=$((at + found))
done
for text in "${has[@]}"; do
  if ! grep -q -F -- "$text" "$work/log"; then
    echo "the log lacks: $text"
    status=1
  fi
done
for text in "${lacks[@]}"; do
  if grep -q -F -- "$text" "$work/log"; then
    echo "the log holds: $text"
    status=1
  fi
done
for ((i = 0; i < ${#before[@]}; i += 2)); do
  first=$(grep -n -F -m1 -- "${before[i]}" "$work/log" | cut -d: -f1)
  second=$(grep -n -F -m1 -- "${before[i+1]}" "$work/log" | cut -d: -f1)
  if [ -z "$first" ] || [ -z "$second" ] || [ "$first" -ge "$second" ]; then
    echo "not in this order: ${before[i]} / ${before[i+1]}"
    status=1
  fi
done
errors=$(grep -F -- " ERROR " "$work/log")
for text in "${allowed[@]}"; do
  errors=$(printf '%s\n' "$errors" | grep -v -F -- "$text")
done
if [ -n "$errors" ]; then
  echo "the log holds ERROR lines:"
  echo "$errors"
  status=1
fi
# Every shot's labels: the client writes one "text: " line a fault into the shot's dump.
if [ -d "$work/out" ]; then
  texts=$(grep -H "^text: " "$work/out"/*.txt 2>/dev/null | sed "s|^$work/out/||")
  for pattern in "${allowedTexts[@]}"; do
    texts=$(printf '%s\n' "$texts" | grep -v -e "$pattern")
  done
  if [ -n "$texts" ]; then
    echo "labels whose ink leaves their rectangles or covers others:"
    echo "$texts"
    status=1
  fi
fi
for ((i = 0; i < ${#dumps[@]}; i += 2)); do
  if ! grep -q -F -- "${dumps[i+1]}" "$work/out/${dumps[i]}.txt" 2>/dev/null; then
    echo "${dumps[i]}.txt lacks: ${dumps[i+1]}"
    status=1
  fi
done
for ((i = 0; i < ${#dumpLacks[@]}; i += 2)); do
  if [ ! -f "$work/out/${dumpLacks[i]}.txt" ] ||
    grep -q -F -- "${dumpLacks[i+1]}" "$work/out/${dumpLacks[i]}.txt"; then
    echo "${dumpLacks[i]}.txt is missing or holds: ${dumpLacks[i+1]}"
    status=1
  fi
done
for ((i = 0; i < ${#pngSizes[@]}; i += 2)); do
  # The IHDR chunk's width and height, big-endian, from byte 16 on.
  size=$(od -An -tu1 -j16 -N8 "$work/out/${pngSizes[i]}.png" 2>/dev/null |
    awk '{ if (NF == 8) printf "%dx%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  if [ "$size" != "${pngSizes[i+1]}" ]; then
    echo "${pngSizes[i]}.png is ${size:-missing}, not ${pngSizes[i+1]}"
    status=1
  fi
done
if [ "$status" != 0 ]; then
  grep -v " INFO \| DEBUG " "$work/log" | tail -40
fi
exit $status
