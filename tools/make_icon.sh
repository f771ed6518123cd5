#!/usr/bin/env bash
# Renders the application icon packaging/tamrix.svg into the PNG sizes desktops look up
# (packaging/icons/<N>x<N>/tamrix.png); the SVG itself is installed as the scalable icon.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
svg="$root/packaging/tamrix.svg"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2; exit 1; }

rm -rf "$root/packaging/icons"
for n in 16 24 32 48 64 128 256 512; do
    mkdir -p "$root/packaging/icons/${n}x${n}"
    rsvg-convert --format=png --width="$n" --height="$n" --output="$root/packaging/icons/${n}x${n}/tamrix.png" "$svg"
done
echo "rendered the icon into packaging/icons/"
