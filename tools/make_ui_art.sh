#!/usr/bin/env bash
# Renders the screen art: every tools/ui_art/<name>.svg becomes assets/ui/<name>.png
# at the size written in the SVG (laid out for a 720x1280 screen).
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/tools/ui_art"
out="$root/assets/ui"

command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2; exit 1; }
mkdir -p "$out"

shopt -s nullglob
svgs=("$src"/*.svg)
(( ${#svgs[@]} )) || { echo "no SVG sources in $src" >&2; exit 1; }

# Stale PNGs would outlive a removed or renamed source; clear them first.
rm -f "$out"/*.png
for svg in "${svgs[@]}"; do
    name="$(basename "$svg" .svg)"
    rsvg-convert --format=png --output="$out/$name.png" "$svg"
done
echo "rendered ${#svgs[@]} images into ${out#$root/}"
# Smaller files, same pixels (the browser downloads every one of them).
if command -v zopfli >/dev/null; then "$root/tools/recompress_png.py" "$out"/*.png >/dev/null; else
  echo "zopfli not found (apt-get install zopfli): run tools/recompress_png.py on the PNGs before committing" >&2; fi
