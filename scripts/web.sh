#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine (the address is printed): open
# it in a browser, or on a tablet on the same network through the machine's address with
# --host 0.0.0.0. --build-only builds and stops. The first run also builds the libraries
# (scripts/web-deps.sh, a few minutes); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
host=127.0.0.1
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --host) host="${2:?--host needs an address}"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--host ADDRESS] [--build-only]" >&2; exit 2 ;;
  esac
done

scripts/web-deps.sh

export NODE_PATH=/usr/share/nodejs
prefix="$PWD/build-web/deps/prefix"
emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release -DPETCARE_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build-web/game -j"${JOBS:-$(nproc)}" --target petcare petcare_bare_page
page=build-web/game/page
echo "web page in $page: $(du -shc "$page"/*.gz | tail -1 | cut -f1) compressed (version $(cat "$page/version.txt"))"
[ "$build_only" -eq 1 ] && exit 0

# Precompressed files with their Content-Encoding, the service worker always asked for afresh.
exec python3 scripts/web_serve.py "$page" --host "$host" --port "$port"
