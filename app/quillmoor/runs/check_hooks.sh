#!/usr/bin/env bash
# Starts the client against the local server as scripts/run does and lists the hooks still at
# their defaults once the start-up is over (quillmoor --hooks): fails when one has no reason to
# stay, or when the list holds no line at all (the report did not run).
# Usage: check_hooks.sh BUILD_DIR [--new]
set -uo pipefail
build=$1
shift
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-hooks.XXXXXX")
trap 'rm -rf "$work"' EXIT
account=(--returning)
[ "${1:-}" = --new ] && account=()
QM_BUILD_DIR=$build QM_DATA_DIR=$work/data QM_PREFERENCES=memory timeout 120 \
  "$root/scripts/run" ${account[@]+"${account[@]}"} --headless --hooks >"$work/out" 2>"$work/err"
code=$?
grep '^error: hook' "$work/err"
if ! grep -q '^hook: ' "$work/out"; then
  echo "no hook report"
  tail -20 "$work/err"
  exit 1
fi
cat "$work/out" | grep '^hook: '
exit $code
