#!/usr/bin/env bash
# The checker fails a page whose checked block fails or whose link is broken, and names each;
# it runs only the blocks marked for it.
#
#   check_doc_commands_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/check_doc_commands.sh" "$1" "$2" "$here/fixtures/drifted_page.md" 2>&1)
code=$?
fail=0
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "missing: $1"
    fail=1
  fi
}
[ "$code" -eq 1 ] || { echo "exit code $code, not 1"; fail=1; }
expect "ok: $here/fixtures/drifted_page.md:9"
expect "FAILED (exit 3): $here/fixtures/drifted_page.md:22"
expect "BROKEN LINK: $here/fixtures/drifted_page.md: gone.md (no gone.md)"
expect "BROKEN LINK: $here/fixtures/drifted_page.md: #gone (no heading #gone)"
expect "drifted_page.md: 2 checked blocks, 1 failed, 2 broken links"
if grep -q 'BROKEN LINK.*#commands' <<<"$out"; then
  echo "a link to an existing heading was called broken"
  fail=1
fi
[ "$fail" -eq 0 ] || { echo "--- checker output:"; echo "$out"; }
exit "$fail"
