#!/usr/bin/env bash
# Fetches other projects' TIFF and PNG test pictures from Debian's packages and gathers them as seed
# corpora for the TIFF and PNG fuzz targets: Go's x/image test data (golang-golang-x-image-dev:
# bilevel Group 3, Group 4, PackBits and Deflate, grey at 16 bits, palette, tiles and strips, and
# the PNG suite) and the Rust tiff crate's (librust-tiff-dev). Nothing is copied into the repository.
#
#   scripts/fuzz-seeds.sh [folder]     (default: build/fuzz-seeds, which git ignores)
#
# leaves folder/tiff and folder/png. The TIFF target reads its first two bytes as the page and the
# row wanted first, so each TIFF seed is written with two zero bytes in front.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/fuzz-seeds}
packages=(golang-golang-x-image-dev librust-tiff-dev)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # apt-get download fetches as its own user
(cd "$work" && apt-get download "${packages[@]}")
for deb in "$work"/*.deb; do
    dpkg-deb -x "$deb" "$work/tree"
done

mkdir -p "$out/tiff" "$out/png"
tiffs=0
pngs=0
while IFS= read -r -d '' file; do
    # The package and the picture's own name keep seeds of the same name apart.
    name=$(printf '%s' "${file#"$work/tree/"}" | tr '/' '_')
    case "${file,,}" in
    *.tif | *.tiff)
        { printf '\0\0'; cat "$file"; } >"$out/tiff/$name"
        tiffs=$((tiffs + 1))
        ;;
    *.png)
        cp "$file" "$out/png/$name"
        pngs=$((pngs + 1))
        ;;
    esac
done < <(find "$work/tree" -type f \( -iname '*.tif' -o -iname '*.tiff' -o -iname '*.png' \) -print0)
echo "$tiffs TIFF seeds in $out/tiff, $pngs PNG seeds in $out/png"
