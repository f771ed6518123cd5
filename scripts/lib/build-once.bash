# build_once DIR FUNCTION: makes the folder DIR once, also when several checkouts build it at
# the same time. Runs that find DIR complete use it at once. Otherwise they take turns on the
# lock DIR.lock (one that waited and then finds DIR complete just uses it); the one building
# calls FUNCTION with BUILD_ONCE_DIR set to a fresh folder beside DIR, and only when that
# succeeds marks it complete and renames it to DIR, so DIR is never seen half made.
# FUNCTION reports a failure by its status: it runs as a condition, where `set -e` does not
# act, so each of its steps must return on failure. A failed build leaves nothing; one that
# was killed leaves its folder, which the next build clears.
build_once() {
  local dir=$1 fn=$2
  [ -f "$dir/.complete" ] && return 0
  mkdir -p "$(dirname "$dir")"
  local lock
  exec {lock}>"$dir.lock"
  if ! flock -n "$lock"; then
    echo "build_once: $(basename "$dir") is being built by another run; waiting for it"
    flock "$lock"
  fi
  if [ ! -f "$dir/.complete" ]; then
    # Left by a run that was killed; nobody else builds while this lock is held.
    rm -rf "$dir".building-*
    local work=$dir.building-${BASHPID:-$$}  # a subshell has its own
    mkdir -p "$work"
    if ! BUILD_ONCE_DIR=$work "$fn"; then
      rm -rf "$work"
      exec {lock}>&-
      return 1
    fi
    touch "$work/.complete"
    rm -rf "$dir"  # an incomplete folder of an older run
    mv "$work" "$dir"
  fi
  exec {lock}>&-
}
