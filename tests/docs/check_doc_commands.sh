#!/usr/bin/env bash
# Runs the commands a page shows, so that the README and docs/ cannot drift from the programs.
#
#   check_doc_commands.sh SOURCE_DIR BUILD_DIR PAGE.md
#
# A block is run when it is fenced as ```sh and its first line is the comment "# checked"; every
# other block is only read. Each checked block runs on its own with bash -euo pipefail, in a
# fresh folder that links the source tree's top-level entries (so "content", "scripts/run" and
# "tests/server/fixtures/..." read as in a checkout) and shows BUILD_DIR as build/release. The
# programs' folders are on PATH, QM_BUILD_DIR is BUILD_DIR (scripts/run runs it without
# building), the data folder is the block's own, and there is no display, so a command that
# would open a window falls back to headless. A block fails on a non-zero exit, or after
# QM_DOC_TIMEOUT seconds (default 300). A relative link that names no file, or no heading of it,
# fails the page too.
set -uo pipefail
if [ $# -ne 3 ]; then
  echo "usage: check_doc_commands.sh SOURCE_DIR BUILD_DIR PAGE.md" >&2
  exit 2
fi
src=$(cd "$1" && pwd) || exit 2
build=$(cd "$2" && pwd) || exit 2
page=$3
[ -f "$page" ] || { echo "check_doc_commands: no page $page" >&2; exit 2; }
limit=${QM_DOC_TIMEOUT:-300}

work=$(mktemp -d "${TMPDIR:-/tmp}/qm-doc.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each checked block into blocks/N.sh, with the page's line number of its first command.
mkdir "$work/blocks"
awk -v dir="$work/blocks" '
  state == 0 && /^```sh[ \t]*$/ { state = 1; next }
  state == 1 { if ($0 ~ /^#[ \t]*checked[ \t]*$/) { n++; state = 2; printf "%d\n", NR + 1 > (dir "/" n ".line"); next }
               state = ($0 ~ /^```/) ? 0 : 3; next }
  state == 2 { if ($0 ~ /^```[ \t]*$/) { state = 0; next } print > (dir "/" n ".sh"); next }
  state == 3 { if ($0 ~ /^```[ \t]*$/) state = 0; next }
  END { if (state == 2) { print "unclosed" > (dir "/unclosed") } }
' "$page"
if [ -e "$work/blocks/unclosed" ]; then
  echo "check_doc_commands: $page: a checked block is not closed" >&2
  exit 1
fi

# Every relative link names a file that exists, and its #anchor one of that file's headings.
slugs() {
  grep '^#' "$1" | sed -e 's/^#* *//' | tr 'A-Z' 'a-z' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}
broken=0
pagedir=$(dirname "$page")
while IFS= read -r link; do
  target=${link%%#*}
  anchor=""
  case "$link" in *'#'*) anchor=${link#*#} ;; esac
  file=$page
  [ -n "$target" ] && file=$pagedir/$target
  if [ ! -e "$file" ]; then
    echo "BROKEN LINK: $page: $link (no $target)"
    broken=$((broken + 1))
  elif [ -n "$anchor" ] && ! slugs "$file" | grep -qx -- "$anchor"; then
    echo "BROKEN LINK: $page: $link (no heading #$anchor)"
    broken=$((broken + 1))
  fi
done < <(grep -o '\]([^)]*)' "$page" | sed -e 's/^](//' -e 's/)$//' | grep -v -e '^[a-z]*:' || true)

path=$build/tests/server
for program in "$build"/app/*/; do path=$path:${program%/}; done

count=0
failed=0
for block in $(ls "$work/blocks" | grep '\.sh$' | sort -n); do
  n=${block%.sh}
  line=$(cat "$work/blocks/$n.line")
  count=$((count + 1))
  run="$work/run$n"
  mkdir -p "$run/build" "$run/data"
  for entry in "$src"/* "$src"/.[!.]*; do
    [ -e "$entry" ] || continue
    case "$(basename "$entry")" in build|.git) continue ;; esac
    ln -s "$entry" "$run/$(basename "$entry")"
  done
  ln -s "$build" "$run/build/release"
  if (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$path:$PATH" QM_BUILD_DIR="$build" \
        QM_DATA_DIR="$run/data" timeout "$limit" bash -euo pipefail "$work/blocks/$block") \
        >"$run.out" 2>&1; then
    echo "ok: $page:$line"
  else
    code=$?
    failed=$((failed + 1))
    echo "FAILED (exit $code): $page:$line"
    sed 's/^/  $ /' "$work/blocks/$block"
    sed 's/^/  | /' "$run.out" | tail -n 60
  fi
done
echo "$page: $count checked blocks, $failed failed, $broken broken links"
[ "$failed" -eq 0 ] && [ "$broken" -eq 0 ]
