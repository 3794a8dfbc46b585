#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build sdl
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBRIVOLAN_TESTS=OFF -DBRIVOLAN_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target brivolan
exec build/release/brivolan "$@"
