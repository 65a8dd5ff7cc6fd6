#!/usr/bin/env bash
# A program's test that judges both its exit code and its output (standard output and error
# together, matched by an extended regular expression), so that a failing run, a sanitizer's
# report among them, cannot pass on its text alone.
# Usage: check_program.sh EXIT REGEX PROGRAM [ARGUMENT]...
set -uo pipefail
expected=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
code=$?
printf '%s\n' "$output"
status=0
if [ "$code" != "$expected" ]; then
  echo "check_program: exit code $code, expected $expected" >&2
  status=1
fi
if ! [[ $output =~ $pattern ]]; then
  echo "check_program: the output does not match: $pattern" >&2
  status=1
fi
exit $status
