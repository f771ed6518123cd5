#!/usr/bin/env bash
# Start to first presented frame (the splash), start to the first frame of the main menu
# (the game scene, interactive from its first frame), and peak memory, of tamrix against a
# bare SDL program that runs one frame. The median of N runs is printed.
# Usage: bench/startup.sh <build-dir> [--headless] [runs]   (window mode: run under xvfb-run)
set -euo pipefail
bin="$1/bin"
mode="${2:-}"
runs="${3:-15}"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
measure() {
  for _ in $(seq "$runs"); do
    s=$(date +%s%N)
    "$@" > /dev/null 2>&1
    e=$(date +%s%N)
    echo $(((e - s) / 1000))
  done | median
}
rss() { /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
args=(--frames 1 $mode)
t_game=$(measure "$bin/tamrix" "${args[@]}")
t_bare=$(measure "$bin/bare_sdl_window_bench" "${args[@]}")
t_menu=$(measure "$bin/tamrix" --quit-in-scene Game $mode)
m_game=$(rss "$bin/tamrix" --frames 60 $mode)
m_bare=$(rss "$bin/bare_sdl_window_bench" --frames 60 $mode)
echo "start to first frame: tamrix ${t_game} us, bare SDL ${t_bare} us, ratio $(awk "BEGIN {printf \"%.2f\", $t_game / $t_bare}")"
echo "start to main menu: tamrix ${t_menu} us, ratio to bare SDL $(awk "BEGIN {printf \"%.2f\", $t_menu / $t_bare}")"
echo "peak RSS: tamrix ${m_game} kB, bare SDL ${m_bare} kB, difference $(((m_game - m_bare) / 1024)) MB"
