#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2 with SDL2_image, SDL2_ttf and SDL2_mixer,
# the last with Ogg Vorbis through libogg and libvorbis, FreeType, Box2D, SQLite, fmt,
# nlohmann-json) for WebAssembly, from Debian's own source
# packages, into build-web/deps/prefix. Emscripten's ports would download their sources from
# elsewhere; these come from the same archive as every other package of the machine.
#
# Cached: the prefix is kept until the recipe below or the emscripten version changes (a stamp
# file holds both), so only the first run pays for the libraries. As root it installs the Debian
# packages it needs (scripts/deps.sh --web); as any other user it names them and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build-web/deps"
prefix="$deps/prefix"
jobs="${JOBS:-$(nproc)}"

# The compiler and tools (as root installed, otherwise named); the page's fonts are the
# desktop's, which the base list has.
scripts/deps.sh --web

# Emscripten's optimiser runs under node and needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs

# The libraries: everything below this line is what the stamp keys on, with the compiler.
stamp="$deps/prefix.stamp"
want="$(sed -n '/^# The libraries:/,$p' "$0" | sha256sum | cut -c1-16) $(emcc --version | head -1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi
rm -rf "$deps"
mkdir -p "$deps/src" "$deps/build" "$prefix"

# Debian's source packages, through a deb-src twin of the machine's own apt source list, in an
# apt state of our own: the machine's apt configuration is neither read for lists nor changed.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
found_source=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q '^Types:.*\bdeb\b' "$f" || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  found_source=1
done
if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/sources.list"
  found_source=1
fi
if [ "$found_source" -eq 0 ]; then
  echo "web-deps: no apt source of the machine to derive a deb-src entry from" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_opts[@]}" -qq update
echo "web-deps: fetching Debian's source packages"
(cd "$deps/src" && apt-get "${apt_opts[@]}" -qq source \
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d sqlite3 fmtlib nlohmann-json3 \
  libogg libvorbis >fetch.log 2>&1) ||
  { tail -30 "$deps/src/fetch.log" >&2; exit 1; }

# The unpacked tree of a source package: NAME-VERSION.
src() { find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Static libraries only, found by each other through the prefix. The emscripten toolchain looks
# for packages under its sysroot alone unless the prefix is named as a find root.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
  cmake --build "$deps/build/$name" -j"$jobs" --target install >>"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
}

# A library built by its own configure script (libogg's CMake files cannot size its integer types
# under emscripten); the triple only tells configure that it cross-compiles.
autotools_lib() {
  local name="$1" dir="$2"
  shift 2
  echo "web-deps: building $name"
  mkdir -p "$deps/build/$name"
  (cd "$deps/build/$name" &&
    emconfigure "$dir/configure" --host=wasm32-unknown-linux --disable-shared --enable-static --prefix="$prefix" "$@" &&
    emmake make -j"$jobs" install) >"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
}

# SQLite: its single-file source is made from the tree by the host's compiler and tclsh, then
# compiled for the browser: one thread, no extension loading. The page copies the store's files
# to local storage after every flush and never closes the database (the tab just goes), so the
# WAL is checkpointed at 16 pages and cut back to 64 KB: otherwise it would grow towards 4 MB
# across visits, each save would copy all of it, and local storage's quota would end the saves.
build_sqlite() {
  echo "web-deps: building sqlite"
  local sqlite_src out="$deps/build/sqlite"
  sqlite_src="$(src sqlite3)"
  mkdir -p "$out" "$prefix/lib" "$prefix/include"
  (cd "$out" && "$sqlite_src/configure" --disable-tcl >sqlite.log 2>&1 && make sqlite3.c >>sqlite.log 2>&1) ||
    { tail -30 "$out/sqlite.log" >&2; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 -DSQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536 \
    -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
}

build_sdl() {
  cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # Sprites are SVG (nanosvg, built in); PNG through stb_image, for screenshots.
  cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
  # Its package file asks for libpng even when stb_image reads PNG.
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  # The game's sounds are WAV clips; on the page the long ones are Ogg Vorbis (cmake/WebSounds.cmake),
  # decoded by libvorbisfile rather than the mixer's own copy of a decoder.
  autotools_lib ogg "$(src libogg)"
  autotools_lib vorbis "$(src libvorbis)" --with-ogg="$prefix" --disable-docs --disable-examples --disable-oggtest
  cmake_lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    "-Dvorbisfile_LINK_LIBRARIES=$prefix/lib/libvorbis.a;$prefix/lib/libogg.a"
}

build_freetype() {
  cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_small() {
  cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake_lib fmt "$(src fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_lib nlohmann_json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF
}

# Configuring is most of the time and runs one compiler check after another, so independent
# libraries are built side by side; SDL2_ttf needs both SDL2 and FreeType.
pids=()
build_sdl & pids+=($!)
build_freetype & pids+=($!)
build_small & pids+=($!)
build_sqlite & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "web-deps: a library did not build (logs in $deps/build)" >&2; exit 1; }
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

echo "$want" >"$stamp"
echo "web-deps: libraries in $prefix"
