#!/usr/bin/env bash
# scripts/check-format fails naming each file the tree's .clang-format would change, and no
# other; --fix formats them so that the check passes.
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'int f() { return 1; }\n' >"$tmp/formatted.cpp"
printf 'int  g( ){return 2;}\n' >"$tmp/spaced.cpp"
printf 'struct S{int a;};\n' >"$tmp/braced.h"
files=("$tmp/formatted.cpp" "$tmp/spaced.cpp" "$tmp/braced.h")

if out=$("$check" "${files[@]}" 2>&1); then fail "passed files that are not formatted: $out"; fi
grep -q "spaced.cpp" <<<"$out" || fail "did not name spaced.cpp: $out"
grep -q "braced.h" <<<"$out" || fail "did not name braced.h: $out"
! grep -q "formatted.cpp" <<<"$out" || fail "named a formatted file: $out"

"$check" --fix "$tmp/spaced.cpp" "$tmp/braced.h"
"$check" "${files[@]}" || fail "still not formatted after --fix"
[ "$(cat "$tmp/spaced.cpp")" = "int g() { return 2; }" ] || fail "--fix wrote: $(cat "$tmp/spaced.cpp")"
echo "ok"
