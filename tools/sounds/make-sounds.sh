#!/usr/bin/env bash
# Synthesises the game's sound clips with SoX (Debian package `sox`), so they are the project's
# own work under its licence. Writes content/sounds/click.wav and complete.wav.
set -euo pipefail
out=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/content/sounds"}
mkdir -p "$out"
rate=(-r 22050 -c 1 -b 16)
# A soft wooden tick: a short high blip over a lower body, both decaying fast.
sox -n "${rate[@]}" "$out/click.wav" synth 0.05 sine 1250 sine 620 remix 1,2 \
  fade q 0.002 0.05 0.045 gain -n -5
# A bright rising arpeggio (C, E, G, C) with a little ring at the end.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
for note in 523.25 659.25 783.99 1046.5; do
  sox -n "${rate[@]}" "$tmp/n$i.wav" synth 0.16 pluck "$note" fade q 0.005 0.16 0.1
  i=$((i + 1))
done
sox -n "${rate[@]}" "$tmp/ring.wav" synth 0.45 pluck 1046.5 fade q 0.005 0.45 0.4
sox "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/ring.wav" "$out/complete.wav" gain -n -4
