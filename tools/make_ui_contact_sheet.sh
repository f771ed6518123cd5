#!/usr/bin/env bash
# Lays every assets/ui/*.png on the game's dark background into docs/ui_contact_sheet.png,
# plus a few icons composed on their buttons, so the set can be judged at a glance.
# Builds an SVG with the PNGs embedded as data URIs and renders it with rsvg-convert.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/assets/ui"
out="$root/docs/ui_contact_sheet.png"
cols=6 cell=220 box=190 label=34 pad=20

shopt -s nullglob
pngs=("$dir"/*.png)
(( ${#pngs[@]} )) || { echo "no PNGs in $dir; run tools/make_ui_art.sh first" >&2; exit 1; }

# Width and height from the PNG header (big-endian at bytes 16..23).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
uri() { printf 'data:image/png;base64,%s' "$(base64 -w0 "$1")"; }

n=${#pngs[@]}
rows=$(( (n + cols - 1) / cols ))
grid_h=$(( rows * (cell + label) ))
extra=380   # composed samples below the grid
W=$(( cols * cell + 2 * pad ))
H=$(( pad + grid_h + extra + pad ))

tmp="$(mktemp --suffix=.svg)"
trap 'rm -f "$tmp"' EXIT
{
    echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$W\" height=\"$H\" viewBox=\"0 0 $W $H\">"
    echo "<rect width=\"$W\" height=\"$H\" fill=\"#12151C\"/>"
    echo '<g font-family="DejaVu Sans" font-size="13" fill="#AEB6C4" text-anchor="middle">'
    i=0
    for png in "${pngs[@]}"; do
        read -r w h < <(png_size "$png")
        # Shrink only what does not fit the box; small images stay at 1:1.
        read -r dw dh < <(awk -v w="$w" -v h="$h" -v b="$box" 'BEGIN{s=1; if (w>b) s=b/w; if (h*s>b) s=b/h; printf "%d %d\n", w*s+0.5, h*s+0.5}')
        c=$(( i % cols )) r=$(( i / cols ))
        x0=$(( pad + c * cell )) y0=$(( pad + r * (cell + label) ))
        echo "<rect x=\"$(( x0 + 5 ))\" y=\"$(( y0 + 5 ))\" width=\"$(( cell - 10 ))\" height=\"$(( cell - 10 ))\" rx=\"10\" fill=\"none\" stroke=\"#262D3A\"/>"
        echo "<image x=\"$(( x0 + (cell - dw) / 2 ))\" y=\"$(( y0 + (cell - dh) / 2 ))\" width=\"$dw\" height=\"$dh\" href=\"$(uri "$png")\"/>"
        echo "<text x=\"$(( x0 + cell / 2 ))\" y=\"$(( y0 + cell + 14 ))\">$(basename "$png" .png)</text>"
        echo "<text x=\"$(( x0 + cell / 2 ))\" y=\"$(( y0 + cell + 29 ))\" fill=\"#6C7588\">${w}x${h}</text>"
        i=$(( i + 1 ))
    done
    echo '</g>'

    # Composed samples: icons on round buttons at the advised 104 px, icons on wide buttons at 88 px.
    y=$(( pad + grid_h + 40 ))
    echo "<text x=\"$pad\" y=\"$(( y - 14 ))\" font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#AEB6C4\">composed</text>"
    x=$pad
    if [[ -f "$dir/round_button.png" ]]; then
        for icon in play pause home restart sound_on settings tutorial; do
            [[ -f "$dir/icon_$icon.png" ]] || continue
            echo "<image x=\"$x\" y=\"$y\" width=\"160\" height=\"160\" href=\"$(uri "$dir/round_button.png")\"/>"
            echo "<image x=\"$(( x + 28 ))\" y=\"$(( y + 26 ))\" width=\"104\" height=\"104\" href=\"$(uri "$dir/icon_$icon.png")\"/>"
            x=$(( x + 176 ))
        done
    fi
    x=$pad y=$(( y + 176 ))
    for pair in pill_button:play pill_button_green:next pill_button_orange:lock; do
        pill=${pair%%:*} icon=${pair##*:}
        [[ -f "$dir/$pill.png" && -f "$dir/icon_$icon.png" ]] || continue
        echo "<image x=\"$x\" y=\"$y\" width=\"400\" height=\"128\" href=\"$(uri "$dir/$pill.png")\"/>"
        echo "<image x=\"$(( x + 156 ))\" y=\"$(( y + 16 ))\" width=\"88\" height=\"88\" href=\"$(uri "$dir/icon_$icon.png")\"/>"
        x=$(( x + 416 ))
    done
    echo '</svg>'
} > "$tmp"

mkdir -p "$(dirname "$out")"
rsvg-convert --format=png --output="$out" "$tmp"
echo "wrote ${out#$root/} (${W}x${H}, $n images)"
