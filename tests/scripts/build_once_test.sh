#!/usr/bin/env bash
# scripts/lib/build-once.bash: concurrent builds of one folder build it once and never show it
# half made; a failed or killed build leaves nothing behind and the next one starts clean.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/build-once.bash"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A build that takes a while, writing its files one by one, and counts its runs.
slow_build() {
  echo run >>"$tmp/runs"
  for f in a b c; do
    echo "$f" >"$BUILD_ONCE_DIR/$f"
    sleep 0.3
  done
}
broken_build() {
  echo half >"$BUILD_ONCE_DIR/a"
  false || return 1
  echo never >"$BUILD_ONCE_DIR/b"
}

# --- two at once: one builds, the other waits and uses it ------------------------------------
lib=$tmp/cache/key1
( build_once "$lib" slow_build ) >"$tmp/first.out" &
first=$!
sleep 0.2
[ ! -e "$lib" ] || fail "the folder shows before it is complete"
( build_once "$lib" slow_build ) >"$tmp/second.out" &
second=$!
wait "$first" || fail "the first build failed"
wait "$second" || fail "the waiting build failed"
[ "$(wc -l <"$tmp/runs")" -eq 1 ] || fail "built $(wc -l <"$tmp/runs") times"
grep -q "waiting" "$tmp/second.out" || fail "the second run did not say that it waits"
for f in a b c .complete; do [ -f "$lib/$f" ] || fail "missing $f"; done
ls -d "$lib".building-* 2>/dev/null && fail "a build folder is left"
( build_once "$lib" broken_build ) || fail "a complete folder is built again"

# --- a failed build leaves nothing, and the lock is free again -------------------------------
lib=$tmp/cache/key2
if ( build_once "$lib" broken_build ) 2>/dev/null; then fail "a failed build succeeded"; fi
[ ! -e "$lib" ] || fail "a failed build left $lib"
ls -d "$lib".building-* 2>/dev/null && fail "a failed build left its build folder"
: >"$tmp/runs"
( build_once "$lib" slow_build ) >/dev/null || fail "the build after a failure failed"
[ -f "$lib/.complete" ] || fail "not complete after the failure"

# --- a killed build: its leftovers are cleared by the next -----------------------------------
lib=$tmp/cache/key3
( build_once "$lib" slow_build ) >/dev/null &
victim=$!
sleep 0.4
kill -9 "$victim"
wait "$victim" 2>/dev/null || true
[ ! -e "$lib" ] || fail "a killed build shows its folder"
( build_once "$lib" slow_build ) >/dev/null || fail "the build after a kill failed"
for f in a b c .complete; do [ -f "$lib/$f" ] || fail "missing $f after a kill"; done
ls -d "$lib".building-* 2>/dev/null && fail "the killed build's folder is left"
echo "build-once: all cases pass"
