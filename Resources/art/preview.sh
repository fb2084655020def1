#!/usr/bin/env bash
# Shows how the rendered pictures look on a desktop: the product picture at
# zoom 0.25, 1.0 and 1.2 (drawn at 570 x zoom pixels from (15,27) x zoom, as
# the widget does) over a dark and a light desktop colour, and the about
# picture as the 350 x 675 about window shows it. Needs ImageMagick.
#   Resources/art/preview.sh <build folder> [output folder]
set -euo pipefail
build=${1:?usage: preview.sh <build folder> [output folder]}
out=${2:-$build/art-preview}
images=$build/Resources/images
mkdir -p "$out"

for zoom in 0.25 1.0 1.2; do
    size=$(awk -v z="$zoom" 'BEGIN { printf "%d", 570 * z + 0.5 }')
    x=$(awk -v z="$zoom" 'BEGIN { printf "%d", 15 * z + 0.5 }')
    y=$(awk -v z="$zoom" 'BEGIN { printf "%d", 27 * z + 0.5 }')
    canvas=$((size + 2 * x + 40))
    for desktop in "#2f5d7c" "#d9d4c7"; do
        name=$out/quorvane-zoom$zoom-${desktop#\#}.png
        convert -size "${canvas}x${canvas}" "xc:$desktop" \
            \( "$images/Quorvane.png" -filter Lanczos -resize "${size}x${size}" \) \
            -geometry "+$((x + 20))+$((y + 20))" -composite "$name"
        echo "$name"
    done
done

convert -size 390x715 "xc:#2f5d7c" "$images/about.png" -geometry +20+20 -composite \
    "$out/about-on-desktop.png"
echo "$out/about-on-desktop.png"
