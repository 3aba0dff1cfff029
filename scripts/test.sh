#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, the web page's in a browser
# among them. With --sanitize, also builds and runs the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short smoke of every fuzz target (FUZZ_SMOKE_SECONDS each,
# 20 by default) so a target that stops building or crashes at once is noticed. With --fuzz
# SECONDS, only builds the fuzz targets (clang, libFuzzer) and runs each that long; what they
# find is kept under build-fuzz/. With --no-web, skips the web page and its browser test (a quick
# native loop; CI runs everything). JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a positive whole number, not '$jobs'" >&2; exit 2; }

usage() {
  echo "usage: scripts/test.sh [--sanitize] [--no-web] | --fuzz SECONDS" >&2
  exit 2
}

fuzz_targets=(BridgeMessageFuzz SceneLoaderFuzz ScriptParserFuzz StateMachineFuzz AssetHeaderFuzz StoreValuesFuzz)
# Besides its seeds, a target starts from the project's own files of its kind, as they are now.
declare -A fuzz_assets=(
  [SceneLoaderFuzz]="assets/scenes assets/templates"
  [ScriptParserFuzz]="assets/scripts"
  [StateMachineFuzz]="assets/animations"
  [AssetHeaderFuzz]="assets/sprites/ui"
)

# Each target grows its own corpus in build-fuzz/corpus/NAME, starting from tests/fuzz/seeds/NAME
# and its asset folders; a crash, leak or timeout leaves its input in build-fuzz/findings/NAME
# and fails the run.
fuzz() {
  local seconds="$1"
  scripts/deps.sh --fuzz
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DPETCARE_FUZZ=ON \
    -DBUILD_TESTING=OFF -DPETCARE_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzz
  local failed=()
  for t in "${fuzz_targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
    echo "fuzzing $t for ${seconds} s"
    if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 \
         -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
         "build-fuzz/corpus/$t" "tests/fuzz/seeds/$t" ${fuzz_assets[$t]:-} >"build-fuzz/findings/$t/log.txt" 2>&1; then
      failed+=("$t")
      tail -40 "build-fuzz/findings/$t/log.txt" >&2
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build-fuzz/findings/$t/log.txt" | tr '\n' ' '
    echo
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that found something: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
    return 1
  fi
}

if [ "${1:-}" = "--fuzz" ]; then
  [[ "${2:-}" =~ ^[0-9]+$ && $# -eq 2 ]] || usage
  fuzz "$2"
  exit
fi

sanitize=0
web=1
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    --no-web) web=0 ;;
    *) echo "scripts/test.sh: unknown argument '$arg'" >&2; usage ;;
  esac
done

scripts/deps.sh --test

# Formatting: every C++ file as .clang-format has it (clang-format -i FILE mends one).
format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run -Werror; then
  echo "formatting differs from .clang-format: run '$format -i' on the files above" >&2
  exit 1
fi

# Sprites: the drawable subset, and nothing past a view box (the rasteriser would cut it off).
python3 tools/art/lint.py

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPETCARE_WERROR=ON -DPETCARE_DEBIAN_LAYOUT=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$jobs")

# The Debian package and the software centre's files, as Debian's own checkers see them.
if command -v lintian >/dev/null; then
  rm -f build-test/petcare_*.deb
  (cd build-test && cpack -G DEB >/dev/null)
  lintian --pedantic --fail-on error,warning,info,pedantic build-test/petcare_*.deb
  appstreamcli validate --no-net build-test/packaging/*.metainfo.xml
  desktop-file-validate game/petcare.desktop
  echo "packaging: lintian, appstreamcli and desktop-file-validate clean"
fi

# Privacy: every game played to its end in the window opens no network socket (strace).
scripts/socket-check.sh build-test

# The web page in headless Chromium: Play and a pet tapped with touch, the selection and the
# mini-game against golden pictures, the launch count kept over a reload. The first run builds
# the web libraries (cached in build-web/deps).
if [ "$web" -eq 1 ]; then
  scripts/web.sh --build-only
  scripts/deps.sh --browser
  python3 tests/web/browser_test.py build-web/game/page
fi

if [ "$sanitize" -eq 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPETCARE_WERROR=ON -DPETCARE_SANITIZE=ON -DPETCARE_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  (cd build-asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
     LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$jobs")
  fuzz "${FUZZ_SMOKE_SECONDS:-20}"
fi
