#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs. As root it installs what is missing; as any
# other user it prints the exact install line and fails, so nothing half-builds. With --test, also
# what only the test command uses (the formatter, Python for the art lint); with --browser, the
# browser and its driver for the web page's test; with --web, what the web build needs (see
# scripts/web-deps.sh); with --fuzz, clang and its libFuzzer runtime, which only the fuzz build
# (scripts/test.sh --fuzz) needs.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libfontconfig-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
for arg in "$@"; do
  case "$arg" in
    # lintian, appstream and desktop-file-utils check the Debian package and its desktop files;
    # strace watches the playthroughs for network sockets.
    --test) PACKAGES+=(clang-format-14 python3 lintian appstream desktop-file-utils strace) ;;
    --browser) PACKAGES+=(chromium chromium-driver python3) ;;
    # emscripten 3.1.6 brings the compiler (the system clang-14) and a prebuilt system library;
    # dpkg-dev unpacks and patches source packages; tcl makes SQLite's single-file source;
    # python3 serves the page; oggenc makes the page's sounds Ogg Vorbis, rsvg-convert its
    # installed icons, pyftsubset (fonttools) its smaller fonts.
    --web) PACKAGES+=(emscripten dpkg-dev tcl python3 vorbis-tools librsvg2-bin fonttools) ;;
    --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "usage: scripts/deps.sh [--test] [--browser] [--web] [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
