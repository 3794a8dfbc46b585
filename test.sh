#!/usr/bin/env bash
# Builds and runs every test: a build with warnings as errors, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
groups=(build sdl)
for extra in test content web; do
  [ -f "scripts/deps/$extra.txt" ] && groups+=("$extra")
done
scripts/install-deps.sh "${groups[@]}"
jobs=$(nproc)

# Layout: every C++ file as clang-format lays it out (.clang-format).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Layering: the engine includes no game code, only the backends include SDL or emscripten, and
# the game's folders include each other without a cycle.
python3 scripts/check-layering.py

cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVOLAN_WERROR=ON >/dev/null
cmake --build build/ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs"

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DBRIVOLAN_WERROR=ON -DBRIVOLAN_SANITIZE=ON \
  -DBRIVOLAN_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"
echo "all tests passed"
