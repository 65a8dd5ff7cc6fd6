#!/usr/bin/env bash
# Every program's and every subcommand's --help: exit code 0 and a usage that names it. The
# subcommands are read from each help's own "Subcommands:" list (CLI11's), so that a word added
# to a parser is checked without this script knowing it. A program that lists words also
# refuses one it has not: exit code 2, a reason first and the list on standard error.
# Usage: check_help.sh PROGRAM...
set -uo pipefail
failed=0 checked=0

# check PROGRAM SHOWN [ARGUMENT]...: the help of PROGRAM ARGUMENT..., named PROGRAM SHOWN in its
# usage (the words, without the placeholders given for positionals that come before a word).
check() {
  local exe=$1 shown=$2
  shift 2
  local name out code
  name="$(basename "$exe")${shown:+ $shown}"
  out=$("$exe" "$@" --help 2>/dev/null)
  code=$?
  checked=$((checked + 1))
  if [ "$code" != 0 ]; then
    echo "help: '$name --help' exits $code" >&2
    failed=1
    return
  fi
  if ! grep -qF "Usage: $name " <<<"$out" && ! grep -qxF "Usage: $name" <<<"$out"; then
    echo "help: '$name --help' does not name '$name' in its usage" >&2
    failed=1
  fi
  local words
  words=$(awk '/^Subcommands:$/ {on = 1; next} on && /^  [^ ]/ {print $1; next} on {on = 0}' <<<"$out")
  [ -z "$words" ] && return
  # A positional the usage names before its word ("DIR SUBCOMMAND") gets its own name as value.
  local usage placeholders=()
  usage=$(grep -m 1 "^Usage: " <<<"$out")
  usage=${usage#"Usage: $name"}
  local token
  for token in $usage; do
    case "$token" in
      SUBCOMMAND | "[SUBCOMMAND]") break ;;
      "[OPTIONS]") ;;
      *) placeholders+=("$token") ;;
    esac
  done
  local err
  err=$("$exe" "$@" ${placeholders[@]+"${placeholders[@]}"} no-such-word 2>&1 >/dev/null)
  code=$?
  if [ "$code" != 2 ] || [ -z "$(head -n 1 <<<"$err")" ] || ! grep -q "^Subcommands:" <<<"$err"; then
    echo "help: '$name no-such-word' exits $code without the reason and the list" >&2
    failed=1
  fi
  local word
  for word in $words; do
    check "$exe" "${shown:+$shown }$word" "$@" ${placeholders[@]+"${placeholders[@]}"} "$word"
  done
}

for exe in "$@"; do
  check "$exe" ""
done
echo "help: $checked usages checked"
exit $failed
