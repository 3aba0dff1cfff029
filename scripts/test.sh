#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test. With --sanitize, also builds
# and runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

# Sprites: the drawable subset, and nothing past a view box (the rasteriser would cut it off).
python3 tools/art/lint.py

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPETCARE_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$jobs")

if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPETCARE_WERROR=ON -DPETCARE_SANITIZE=ON -DPETCARE_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  (cd build-asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
     LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$jobs")
fi
