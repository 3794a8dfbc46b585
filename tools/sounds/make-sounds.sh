#!/usr/bin/env bash
# Synthesises the game's sound clips with SoX (Debian package `sox`; `scripts/install-deps.sh
# sounds`), so they are the project's own work under its licence. Writes content/sounds/*.wav.
# Every clip is short, soft and free of clicks (faded in and out), so that it does not tire
# after a hundred repeats; the same SoX gives the same files.
set -euo pipefail
out=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/content/sounds"}
mkdir -p "$out"
rate=(-r 22050 -c 1 -b 16)
# SoX's dither is random; without it the files are the same at every run.
sox() { command sox -D "$@"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A soft wooden tick: a short high blip over a lower body, both decaying fast.
sox -n "${rate[@]}" "$out/click.wav" synth 0.05 sine 1250 sine 620 remix 1,2 \
  fade q 0.002 0.05 0.045 gain -n -5

# The level is complete: a bright rising arpeggio (C, E, G, C) with a little ring at the end.
i=0
for note in 523.25 659.25 783.99 1046.5; do
  sox -n "${rate[@]}" "$tmp/n$i.wav" synth 0.16 pluck "$note" fade q 0.005 0.16 0.1
  i=$((i + 1))
done
sox -n "${rate[@]}" "$tmp/ring.wav" synth 0.45 pluck 1046.5 fade q 0.005 0.45 0.4
sox "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/ring.wav" "$out/complete.wav" gain -n -4

# Not a word: two low, muffled notes falling a minor third, quiet.
sox -n "${rate[@]}" "$tmp/e0.wav" synth 0.09 triangle 311.1 fade q 0.004 0.09 0.06
sox -n "${rate[@]}" "$tmp/e1.wav" synth 0.16 triangle 261.6 fade q 0.004 0.16 0.13
sox "$tmp/e0.wav" "$tmp/e1.wav" "$out/error.wav" lowpass 1200 gain -n -12

# A word is solved: a quick rising glide with a soft bell on top.
sox -n "${rate[@]}" "$tmp/s0.wav" synth 0.22 sine 660-1320 fade q 0.006 0.22 0.16
sox -n "${rate[@]}" "$tmp/s1.wav" synth 0.22 pluck 1318.5 fade q 0.004 0.22 0.18
sox -m "$tmp/s0.wav" "$tmp/s1.wav" "$out/solve.wav" gain -n -9

# Coins arrive: two short high bell strikes.
sox -n "${rate[@]}" "$tmp/c0.wav" synth 0.07 pluck 1975.5 fade q 0.002 0.07 0.05
sox -n "${rate[@]}" "$tmp/c1.wav" synth 0.14 pluck 2637 fade q 0.002 0.14 0.11
sox "$tmp/c0.wav" "$tmp/c1.wav" "$out/coin.wav" gain -n -11

# A word set is done: a major chord strummed upwards, ringing out.
i=0
for note in 523.25 659.25 783.99 1046.5 1318.5; do
  sox -n "${rate[@]}" "$tmp/p$i.wav" synth 0.6 pluck "$note" fade q 0.004 0.6 0.5 pad "$(printf "0.%02d" $((i * 4)))"
  i=$((i + 1))
done
sox -m "$tmp/p0.wav" "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p3.wav" "$tmp/p4.wav" "$out/celebrate.wav" \
  trim 0 0.75 fade q 0 0.75 0.3 gain -n -8
