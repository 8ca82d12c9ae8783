#!/usr/bin/env bash
# Builds the game for phone browsers into build-web/ and serves it on 127.0.0.1, compressed where the
# browser takes it (tools/web_serve.py). The CPU seconds of each stage go to build-web/cpu.txt.
# Usage: tools/web.sh [--build-only] [--tests] [--port N]
#   --build-only  build, do not serve
#   --tests       also build the unit tests that run under node (tools/web_check.sh runs them)
# The libraries are built once from Debian's sources into build-web/deps/ (emscripten's own "ports"
# download from the network, so they are not used).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/${MINDROOMS_WEB_BUILD:-build-web}
deps=$out/deps
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
serve=1
tests=OFF
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --tests) tests=ON ;;
    --port) port=$2; shift ;;
    *) echo "usage: tools/web.sh [--build-only] [--tests] [--port N]" >&2; exit 64 ;;
  esac
  shift
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
# Debian's sources of the libraries need deb-src lines.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding deb-src lines for the library sources"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $sudo tee /etc/apt/sources.list.d/mindrooms-src.sources >/dev/null
  $sudo apt-get update -qq
fi
packages=(emscripten nodejs cmake make dpkg-dev tcl build-essential python3 libopenal-dev nlohmann-json3-dev
  libcli11-dev googletest brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# Debian's emscripten ships its library cache prebuilt and cannot build another one.
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs
# Each compile of a configure check would check the whole toolchain again.
export EMCC_SKIP_SANITY_CHECK=1
# The libraries at -O2 without debug info; their configure checks unoptimised, since each check is a
# whole compile and link, and at -O2 emscripten's link optimises the little program as well.
unset CFLAGS CXXFLAGS
release=(-DCMAKE_TRY_COMPILE_CONFIGURATION=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
# Configure checks that run a test program (type sizes) run it under node; node 20 refuses the flag
# emcmake would pass, and its fetch breaks emscripten's loader.
emulator="/usr/bin/node;--no-experimental-fetch"
mkdir -p "$deps/src" "$deps/build" "$deps/stamps" "$prefix/include" "$prefix/lib"

# CPU seconds of each stage (this shell's finished children, user + system) and its wall seconds, into
# $out/cpu.txt: CI's time on two cores is what they add up to.
ticks=$(getconf CLK_TCK)
cpu_total() { local f; read -r -a f </proc/$$/stat; echo $(( f[13] + f[14] + f[15] + f[16] )); }
cpu_mark=$(cpu_total)
wall_mark=$SECONDS
cpu_stage() {  # name
  local now
  now=$(cpu_total)
  [ $(( now - cpu_mark )) -ge "$ticks" ] &&
    printf '%s %d %d\n' "$1" $(( (now - cpu_mark) / ticks )) $(( SECONDS - wall_mark )) >>"$out/cpu.txt"
  cpu_mark=$now
  wall_mark=$SECONDS
}

# One Debian source package, unpacked once.
source_dir() {  # package -> prints the unpacked folder
  local package=$1
  cd "$deps/src"
  if ! ls -d "$package"-*/ >/dev/null 2>&1 || [ ! -e "$deps/stamps/src-$package" ]; then
    rm -rf "$package"-*/
    apt-get source -qq "$package" >"$deps/src/$package.log" 2>&1 ||
      { cat "$deps/src/$package.log" >&2; exit 1; }
    touch "$deps/stamps/src-$package"
  fi
  local dir
  dir=$(ls -d "$deps/src/$package"-*/ | head -1)
  cd "$root"
  echo "${dir%/}"
}

# A CMake library, static, into the prefix.
cmake_library() {  # name package [cmake arguments...]
  local name=$1 package=$2
  shift 2
  [ -e "$deps/stamps/$name" ] && return
  echo "Building $name"
  local src
  src=$(source_dir "$package")
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "${release[@]}" "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; exit 1; }
  touch "$deps/stamps/$name"
  cpu_stage "$name"
}

if [ ! -e "$deps/stamps/zlib" ]; then
  echo "Building zlib"
  src=$(source_dir zlib)
  # Its configure script, not its CMake, gives the plain static library.
  (cd "$src" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
    make install) >"$deps/build/zlib.log" 2>&1 || { tail -30 "$deps/build/zlib.log" >&2; exit 1; }
  touch "$deps/stamps/zlib"
  cpu_stage zlib
fi
cmake_library libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
# The zlib above, not a second copy inside FreeType.
cmake_library freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DZLIB_ROOT="$prefix"
# Of SDL2 only what the page uses: video, render, events, timers, its paths and URL opener (sound is
# OpenAL over Web Audio; no pads, haptics, sensors or battery).
cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_AUDIO=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
  -DSDL_OFFSCREEN=OFF
cmake_library sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DZLIB_ROOT="$prefix"
cmake_library sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DZLIB_ROOT="$prefix"
cmake_library box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_library tinyxml2 tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
# OGG/Vorbis through libsndfile. Its build wants FLAC and Opus as well before it reads any Ogg; nothing
# of ours is FLAC or Opus, so those two readers are left as the stubs it has for a build without them.
cmake_library ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_library vorbis libvorbis -DOGG_ROOT="$prefix"
sndfile_src=$(source_dir libsndfile)
if [ ! -e "$deps/stamps/src-libsndfile-vorbis-only" ]; then
  sed -i 's/^if (Vorbis_FOUND AND FLAC_FOUND AND Opus_FOUND)/if (Vorbis_FOUND)/' "$sndfile_src/cmake/SndFileChecks.cmake"
  sed -i '/:FLAC::FLAC>$/d; /:Opus::opus>$/d' "$sndfile_src/CMakeLists.txt"
  sed -i 's/^#if HAVE_EXTERNAL_XIPH_LIBS$/#if 0 \/* Vorbis only *\//' "$sndfile_src/src/flac.c" "$sndfile_src/src/ogg_opus.c"
  touch "$deps/stamps/src-libsndfile-vorbis-only"
fi
cmake_library sndfile libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
  -DENABLE_MPEG=OFF -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_PKGCONFIG_MODULE=OFF

if [ ! -e "$deps/stamps/sqlite" ]; then
  echo "Building SQLite"
  src=$(source_dir sqlite3)
  # Debian's source has no amalgamation: generate sqlite3.c on this machine, then compile it alone.
  (mkdir -p "$deps/build/sqlite-native" && cd "$deps/build/sqlite-native" &&
    "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$prefix/include/") \
    >"$deps/build/sqlite.log" 2>&1 || { tail -30 "$deps/build/sqlite.log" >&2; exit 1; }
  touch "$deps/stamps/sqlite"
  cpu_stage sqlite
fi

if [ ! -e "$deps/stamps/headers" ]; then
  # Header-only libraries and OpenAL Soft's extension header, as Debian installs them.
  mkdir -p "$prefix/include/AL"
  cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  # (all of OpenAL Soft's headers: emscripten's al.h lacks what alext.h builds on; the calls are the same)
  cp /usr/include/AL/al.h /usr/include/AL/alc.h /usr/include/AL/alext.h /usr/include/AL/efx.h "$prefix/include/AL/"
  touch "$deps/stamps/headers"
fi
if [ "$tests" = ON ] && [ ! -e "$deps/stamps/gtest" ]; then
  echo "Building googletest"
  emcmake cmake -S /usr/src/googletest -B "$deps/build/gtest" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "${release[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON >"$deps/build/gtest.log" 2>&1 &&
    cmake --build "$deps/build/gtest" -j "$jobs" >>"$deps/build/gtest.log" 2>&1 &&
    cmake --install "$deps/build/gtest" >>"$deps/build/gtest.log" 2>&1 || { tail -30 "$deps/build/gtest.log" >&2; exit 1; }
  touch "$deps/stamps/gtest"
  cpu_stage gtest
fi

echo "Building the game"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web_toolchain.cmake" -DMINDROOMS_WEB_DEPS="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DMINDROOMS_TESTS="$tests" -DMINDROOMS_BENCH=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target mindrooms_web
cpu_stage game
if [ "$tests" = ON ]; then
  cmake --build "$out" -j "$jobs"
  cpu_stage "unit tests (build)"
fi

site=$out/site
# Brotli and gzip copies for browsers that accept them (tools/web_serve.py sends them): the wasm and the
# game data are most of the download and shrink to about a third.
while IFS= read -r -d '' file; do
  [ "$file.gz" -nt "$file" ] || gzip -9 -n -c "$file" >"$file.gz"
  [ "$file.br" -nt "$file" ] || brotli -f -q 11 -o "$file.br" "$file"
done < <(find "$site" -type f ! -name '*.br' ! -name '*.gz' ! -name '*.png' -print0)
cpu_stage compress
if [ "$serve" = 1 ]; then
  exec python3 "$root/tools/web_serve.py" "$site" --port "$port"
fi
