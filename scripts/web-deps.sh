#!/usr/bin/env bash
# Builds the C/C++ libraries of the WebAssembly build with emcc from Debian's source packages,
# once, into a cache folder that later runs (and other clones) reuse. Emscripten's own ports
# cannot be downloaded here, so nothing comes from them.
#
#   bash scripts/web-deps.sh          build what is missing, print the prefix
#   PLAYROOM_WEB_DEPS=DIR             cache folder (default ~/.cache/playroom-web-deps)
#
# The prefix is keyed by this file's content: changing a pin or a flag here rebuilds all.
#
# Each library is built with only what the page uses, so its code is not downloaded for
# nothing: no JPEG or libpng (libspng decodes the pack's PNGs), no SDL or FreeType (the page
# draws with WebGL and the browser's text, and plays through Web Audio), SQLite without the SQL
# the settings, outbox and record databases never use; what no frame waits for (SQLite, the
# plist parser, giflib) is optimised for size.
set -Eeuo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="${PLAYROOM_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/playroom-web-deps}"
key="$(sha256sum "$here/web-deps.sh" | cut -c1-16)"
prefix="$root/$key"
jobs="${PLAYROOM_WEB_JOBS:-4}"

# Debian source package = version, in build order (later ones link earlier ones).
pins=(
  zlib=1:1.2.13.dfsg-1
  libspng=0.7.3-3
  sqlite3=3.40.1-2+deb12u2
  giflib=5.2.1-2.5+deb12u1
  pugixml=1.13-0.2
  nlohmann-json3=3.11.2-2
  cli11=2.1.2+ds-1
)

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# One build at a time per cache folder; a second caller waits and then finds it done.
mkdir -p "$root"
exec 9>"$root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# emcc -O2 runs Debian's node-acorn, which lives outside the default module path of some
# Node.js builds.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
command -v emcc >/dev/null || { echo "web-deps: emcc not found (bash scripts/install-deps.sh)" >&2; exit 1; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs deb-src entries for the archive the machine already uses.
ensure_deb_src() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return; fi
  echo "web-deps: adding deb-src entries for Debian's archive" >&2
  sed -n 's/^Types: deb$/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/debian.sources \
    | as_root tee /etc/apt/sources.list.d/playroom-deb-src.sources >/dev/null
  as_root apt-get update -qq
}

src="$root/src"
work="$root/build-$key"
rm -rf "$prefix" "$work"
mkdir -p "$src" "$prefix" "$work"
log="$prefix/build.log"
: >"$log"
ensure_deb_src

fetch() {  # fetch NAME=VERSION -> prints the unpacked source directory
  local pin="$1" name="${1%%=*}" version="${1#*=}" upstream dir
  upstream="${version#*:}"; upstream="${upstream%-*}"
  dir="$src/$name-$upstream"
  if [ ! -d "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pin" >>"$log" 2>&1) \
      || { echo "web-deps: apt-get source $pin failed (see $log)" >&2; exit 1; }
  fi
  echo "$dir"
}

cflags="-O2"
small="-Oz"
cmake_web() {  # cmake_web SOURCE_DIR BUILD_DIR [ARGS...]: configure, build, install into the prefix
  local s="$1" b="$2"; shift 2
  rm -rf "$b"
  # Configure-time probes run their program in Node.js. emcmake's own emulator line passes a
  # flag Node 20 refuses, and Node's fetch cannot read the .wasm from a path, so no fetch.
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$b" -j "$jobs" >>"$log" 2>&1
  cmake --install "$b" >>"$log" 2>&1
}

build() {  # build NAME: builds one pinned package
  local name="$1" pin dir b
  for pin in "${pins[@]}"; do [ "${pin%%=*}" = "$name" ] && break; done
  dir="$(fetch "$pin")"
  b="$work/$name"
  echo "web-deps: $pin" >&2
  case "$name" in
    zlib)  # its CMake build needs the Windows resources Debian strips; configure needs none
      rm -rf "$b" && cp -r "$dir" "$b"
      (cd "$b" && emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 \
        && emmake make -j "$jobs" install CFLAGS="$cflags" >>"$log" 2>&1) ;;
    libspng)  # one file; its CMake build cannot make the static library alone
      rm -rf "$b" && mkdir -p "$b"
      emcc $cflags -DSPNG_STATIC -DSPNG_DISABLE_OPT -I"$prefix/include" -c "$dir/spng/spng.c" -o "$b/spng.o" >>"$log" 2>&1
      emar rcs "$prefix/lib/libspng.a" "$b/spng.o"
      cp "$dir/spng/spng.h" "$prefix/include/"
      printf 'prefix=%s\nName: spng\nDescription: PNG decoding and encoding\nVersion: 0.7.3\nLibs: -L${prefix}/lib -lspng -lz -lm\nCflags: -I${prefix}/include -DSPNG_STATIC\n' \
        "$prefix" >"$prefix/lib/pkgconfig/spng.pc" ;;
    sqlite3)
      # The amalgamation is generated with the host compiler (its parser made without the SQL
      # left out), then compiled with emcc. No threads in the browser, no extension loading.
      # One page, one connection per file: exclusive locking keeps the write-ahead log's index in
      # memory, where the browser's file system has no shared memory to map. Left out: what the
      # settings, outbox and record databases never use (they keep WAL, AUTOINCREMENT, REPLACE,
      # integrity_check, user_version and the pager's pragmas).
      local features="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK \
        -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_TCL_VARIABLE \
        -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_DECLTYPE \
        -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_JSON -DSQLITE_OMIT_VIRTUALTABLE \
        -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE \
        -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_REINDEX \
        -DSQLITE_OMIT_LOCALTIME -DSQLITE_OMIT_DESERIALIZE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_FOREIGN_KEY \
        -DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_GENERATED_COLUMNS -DSQLITE_OMIT_UPSERT \
        -DSQLITE_OMIT_XFER_OPT -DSQLITE_UNTESTABLE"
      rm -rf "$b" && mkdir -p "$b"
      (cd "$b" && CFLAGS="$features" "$dir/configure" --disable-tcl >>"$log" 2>&1 && make -j "$jobs" sqlite3.c >>"$log" 2>&1)
      emcc $small $features -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -DSQLITE_MAX_EXPR_DEPTH=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o" >>"$log" 2>&1
      mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
      emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
      cp "$b/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/"
      printf 'prefix=%s\nName: SQLite\nDescription: SQL database engine\nVersion: 3.40.1\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
        "$prefix" >"$prefix/lib/pkgconfig/sqlite3.pc" ;;
    giflib)
      rm -rf "$b" && mkdir -p "$b"
      local f objs=()
      for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
        emcc $small -c "$dir/$f.c" -o "$b/$f.o" >>"$log" 2>&1
        objs+=("$b/$f.o")
      done
      mkdir -p "$prefix/lib" "$prefix/include"
      emar rcs "$prefix/lib/libgif.a" "${objs[@]}"
      cp "$dir/gif_lib.h" "$prefix/include/" ;;
    pugixml) cmake_web "$dir" "$b" -DPUGIXML_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=$small" ;;
    nlohmann-json3) cmake_web "$dir" "$b" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    cli11) cmake_web "$dir" "$b" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF ;;
  esac
}

trap 'echo "web-deps: failed; the last lines of $log:" >&2; tail -n 30 "$log" >&2' ERR
for pin in "${pins[@]}"; do build "${pin%%=*}"; done
printf '%s\n' "${pins[@]}" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
