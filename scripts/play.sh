#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPETCARE_BENCH=OFF >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target petcare
exec build/petcare "$@"
