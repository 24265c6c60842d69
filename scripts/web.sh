#!/usr/bin/env bash
# The web build: salon compiled to WebAssembly with Debian's Emscripten, written as a static site to out/web/.
#   bash scripts/web.sh           installs what is missing, builds the libraries and the game, writes the site
#   bash scripts/web.sh --serve   the same, then serves the site on http://127.0.0.1:8088/ (PORT=... to change)
#   bash scripts/web.sh --test    the same, then the browser test (headless Chromium plays the tour and
#                                 starts the SDK against the reference service; the results, dumps and
#                                 pictures land in out/web-test/)
#   bash scripts/web.sh --bench   the same, then the frame benchmark: the salon's frame time in headless
#                                 Chromium against the desktop's software renderer on the same frames
#                                 (bench/web-frame-times.py; RUNS=... runs a side, default 3; the figures
#                                 land in out/web-bench/)
#   bash scripts/web.sh --deps    only the libraries
# The site is index.html (the page), salon.js and salon.wasm (the game), salon.data (the Resources and the
# font subsets, loaded with a progress bar), a manifest and an icon.
# The libraries (SDL2 and its image, font and sound libraries, FreeType, HarfBuzz, FriBidi, libpng, zlib,
# Box2D, SQLite, nlohmann-json) are built from Debian's own source packages, each pinned to the version
# Debian 12 ships (with the few patches under scripts/web-patches), and kept in a cache between runs
# (SALON_WEB_CACHE, default ~/.cache/salon-web). Nothing is downloaded from anywhere but Debian's archive;
# Emscripten's own port downloads are never used.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${SALON_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/salon-web}
jobs=${SALON_WEB_JOBS:-4}
mode=build
case "${1:-}" in
    "") ;;
    --serve) mode=serve ;;
    --deps) mode=deps ;;
    --test) mode=test ;;
    --bench) mode=bench ;;
    -h | --help)
        sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "web: unknown option '$1' (--serve, --test, --bench, --deps or --help)" >&2
        exit 2
        ;;
esac

say() { echo "web: $*"; }

# Source package name, version as Debian 12 ships it.
sources=(
    "zlib 1:1.2.13.dfsg-1"
    "libpng1.6 1.6.39-2+deb12u6"
    "freetype 2.12.1+dfsg-5+deb12u4"
    "harfbuzz 6.0.0+dfsg-3"
    "fribidi 1.0.8-2.1"
    "libsdl2 2.26.5+dfsg-1"
    "libsdl2-image 2.6.3+dfsg-1"
    "libsdl2-ttf 2.20.1+dfsg-2"
    "libsdl2-mixer 2.6.2+dfsg-2"
    "box2d 2.4.1-3"
    "sqlite3 3.40.1-2+deb12u2"
    "nlohmann-json3 3.11.2-2"
)

# --- Tools ------------------------------------------------------------------------------------------------

install_tools() {
    # emscripten brings clang, lld and binaryen; dpkg-dev unpacks source packages; tcl makes SQLite's single
    # source file; the host build of the Resources needs what the desktop build needs.
    local packages=(emscripten dpkg-dev tcl python3-fonttools cmake make librsvg2-bin
        fonts-noto-core fonts-noto-cjk chromium-headless-shell nodejs imagemagick)
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    if ((${#missing[@]})); then
        say "installing ${missing[*]}"
        as_root apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    bash "$root/scripts/install-deps.sh" >/dev/null
}

as_root() {
    if ((EUID == 0)); then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "web: need root or sudo for: $*" >&2
        exit 1
    fi
}

# apt-get source needs a deb-src line for the same archive as the installed packages.
ensure_deb_src() {
    local list=/etc/apt/sources.list.d/salon-web-src.sources
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    say "adding the Debian source archive to $list"
    as_root tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update -q
}

# --- Libraries --------------------------------------------------------------------------------------------

# Emscripten finds Debian's JavaScript modules (acorn, ...) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE=${EM_CACHE:-}
prefix=$cache/prefix
cflags="-O2"

# Unpacks the pinned source package into a fresh build folder and prints its path.
unpack() {
    local name=$1 version=$2
    local dsc_version=${version#*:}
    local dsc=$cache/src/${name}_${dsc_version}.dsc
    mkdir -p "$cache/src" "$cache/build"
    if [[ ! -f $dsc ]]; then
        say "fetching the source of $name $version" >&2
        (cd "$cache/src" && apt-get source -q --download-only "$name=$version" >&2)
    fi
    local dir=$cache/build/$name
    rm -rf "$dir"
    # apt-get has checked the files against the archive's signed index; the unpack log goes to a file.
    dpkg-source -x "$dsc" "$dir" >"$cache/build/$name.unpack.log" 2>&1 ||
        { cat "$cache/build/$name.unpack.log" >&2; return 1; }
    echo "$dir"
}

cmake_lib() {
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" >"$dir/configure.log" ||
        { tail -30 "$dir/configure.log"; return 1; }
    cmake --build "$dir/web-build" -j"$jobs" >"$dir/build.log" || { tail -30 "$dir/build.log"; return 1; }
    cmake --install "$dir/web-build" >/dev/null
}

# Compiles the listed C files of a library straight into a static library (for the ones whose own build
# would reach for the host or for more than the game needs).
direct_lib() {
    local lib=$1 dir=$2 flags=$3
    shift 3
    local objects=()
    mkdir -p "$dir/web-objects"
    for file in "$@"; do
        local object=$dir/web-objects/$(basename "${file%.*}").o
        # shellcheck disable=SC2086
        emcc $cflags -w $flags -c "$dir/$file" -o "$object"
        objects+=("$object")
    done
    mkdir -p "$prefix/lib"
    rm -f "$prefix/lib/$lib"
    emar rcs "$prefix/lib/$lib" "${objects[@]}"
}

build_zlib() {
    local dir=$1
    (cd "$dir" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" >configure.log &&
        emmake make -j"$jobs" libz.a >build.log && emmake make install >/dev/null)
}

build_libpng1_6() {
    cmake_lib "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_freetype() {
    # The fonts the game ships are plain TrueType and OpenType files: no bitmap-PNG or Brotli fonts. Its
    # gzip reader uses the zlib above (its own copy would clash with it at link time).
    cmake_lib "$1" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
    # HarfBuzz's single-file build, with its FreeType functions (SDL2_ttf shapes through them).
    local dir=$1
    direct_lib libharfbuzz.a "$dir" "-std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
        -DHB_NO_MT -I$prefix/include/freetype2" src/harfbuzz.cc
    mkdir -p "$prefix/include/harfbuzz"
    cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$prefix/include/harfbuzz/"
}

build_fribidi() {
    # The character tables come generated with the release, so the library is its C files and a config
    # header. (Its configure script would run test programs, which this Emscripten's output cannot do
    # under the Node.js here.)
    local dir=$1
    sed -e 's/@PACKAGE@/fribidi/; s/@PACKAGE_NAME@/GNU FriBidi/; s/@PACKAGE_BUGREPORT@//' \
        -e 's/@FRIBIDI_VERSION@/1.0.8/; s/@FRIBIDI_MAJOR_VERSION@/1/; s/@FRIBIDI_MINOR_VERSION@/0/' \
        -e 's/@FRIBIDI_MICRO_VERSION@/8/; s/@FRIBIDI_INTERFACE_VERSION@/4/g; s/@SIZEOF_INT@/4/' \
        -e 's/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//' -e 's/@configure_input@/made by scripts\/web.sh/' \
        "$dir/lib/fribidi-config.h.in" >"$dir/lib/fribidi-config.h"
    direct_lib libfribidi.a "$dir" "-DHAVE_STDLIB_H=1 -DHAVE_STRING_H=1 -DHAVE_STRINGIZE=1 -DSTDC_HEADERS=1 \
        -DFRIBIDI_BUILD -I$dir/lib" $(cd "$dir" && echo lib/*.c)
    mkdir -p "$prefix/include/fribidi"
    cp "$dir"/lib/fribidi*.h "$prefix/include/fribidi/"
}

build_libsdl2() {
    cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

sdl_flags() { echo "-I$prefix/include/SDL2 -I$prefix/include -D_REENTRANT"; }

build_libsdl2_image() {
    # PNG through libpng; every other format is left out.
    local dir=$1
    # Every IMG_*.c, as IMG.c asks each one whether a file is of its format; only PNG is switched on.
    local files=()
    for file in "$dir"/IMG*.c; do files+=("$(basename "$file")"); done
    direct_lib libSDL2_image.a "$dir" "$(sdl_flags) -DLOAD_PNG -DSDL_IMAGE_USE_COMMON_BACKEND" "${files[@]}"
    cp "$dir/SDL_image.h" "$prefix/include/SDL2/"
}

build_libsdl2_ttf() {
    local dir=$1
    direct_lib libSDL2_ttf.a "$dir" "$(sdl_flags) -DTTF_USE_HARFBUZZ=1 -I$prefix/include/freetype2 \
        -I$prefix/include/harfbuzz" SDL_ttf.c
    cp "$dir/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_libsdl2_mixer() {
    # WAV, and OGG through the stb_vorbis decoder that comes with the source.
    local dir=$1
    direct_lib libSDL2_mixer.a "$dir" "$(sdl_flags) -I$dir/src -I$dir/src/codecs -I$dir/include -DMUSIC_WAV \
        -DMUSIC_OGG -DOGG_USE_STB" \
        $(cd "$dir" && echo src/*.c src/codecs/*.c)
    cp "$dir/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_box2d() {
    cmake_lib "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite3() {
    # The single-file source is made on the host (tclsh and the host compiler), then compiled for the web:
    # one thread, no loadable extensions.
    local dir=$1
    (cd "$dir" && ./configure --disable-tcl >configure.log && make sqlite3.c >build.log)
    direct_lib libsqlite3.a "$dir" "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0" sqlite3.c
    cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
}

build_nlohmann_json3() {
    mkdir -p "$prefix/include"
    rm -rf "$prefix/include/nlohmann"
    cp -r "$1/single_include/nlohmann" "$prefix/include/"
}

build_libraries() {
    local emcc_version
    emcc_version=$(emcc -dumpversion)
    mkdir -p "$prefix/stamps"
    for entry in "${sources[@]}"; do
        local name=${entry% *} version=${entry#* }
        # A library is rebuilt when its version, its recipe in this script, its patches or the compiler
        # changes. Patches (scripts/web-patches/NAME/*.patch, applied in name order) mend what the web
        # needs of a library; each says why at its top.
        local recipe patches=()
        [[ -d $root/scripts/web-patches/$name ]] && patches=("$root/scripts/web-patches/$name"/*.patch)
        recipe=$({
            declare -f "build_${name//[-.]/_}"
            if ((${#patches[@]})); then cat "${patches[@]}"; fi
        } | sha1sum | cut -c1-12)
        local stamp=$prefix/stamps/$name
        local want="$version $emcc_version $recipe $cflags"
        if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
            continue
        fi
        say "building $name $version"
        local dir
        dir=$(unpack "$name" "$version")
        for patch in "${patches[@]}"; do
            say "applying $(basename "$patch")"
            patch -p1 -s -d "$dir" <"$patch"
        done
        "build_${name//[-.]/_}" "$dir"
        echo "$want" >"$stamp"
        rm -rf "$dir" "$cache/build/$name.unpack.log"
    done
    say "libraries ready in $prefix"
}

# --- The game and the site -------------------------------------------------------------------------------

work=$root/out/web-build
site=$root/out/web
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# The Resources come from a desktop build of the asset target only (the generators run on this machine).
build_resources() {
    say "building the Resources"
    cmake -S "$root" -B "$work/host" -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF -DSALON_BENCH=OFF \
        "${launcher[@]}" >"$work/host.log" ||
        { cat "$work/host.log"; return 1; }
    cmake --build "$work/host" --target salon_assets -j"$jobs" >>"$work/host.log" ||
        { tail -30 "$work/host.log"; return 1; }
}

# Font subsets, made again when a text of the Resources, a source or the subsetter changed.
build_fonts() {
    local stamp=$work/fonts.stamp
    if [[ -f $stamp ]] && [[ -z $(find "$work/host/Resources" "$root/src" "$root/scripts/web-fonts.py" \
        -newer "$stamp" -type f -print -quit) ]]; then
        return
    fi
    say "cutting the fonts to the game's characters"
    rm -rf "$work/fonts"
    # Debian's python3, which has Debian's fontTools.
    /usr/bin/python3 "$root/scripts/web-fonts.py" "$work/host/Resources" "$root/src" "$work/fonts" |
        tail -1
    touch "$stamp"
}

build_game() {
    say "building the game for the web"
    emcmake cmake -S "$root" -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF -DSALON_BENCH=OFF \
        -DSALON_WEB_PREFIX="$prefix" -DSALON_WEB_RESOURCES="$work/host/Resources" -DSALON_WEB_FONTS="$work/fonts" \
        "${launcher[@]}" >"$work/wasm.log" 2>&1 || { cat "$work/wasm.log"; return 1; }
    cmake --build "$work/wasm" -j"$jobs" >>"$work/wasm.log" || { grep -E "error|Error" "$work/wasm.log" | head -40; return 1; }
}

assemble_site() {
    rm -rf "$site.new"
    mkdir -p "$site.new"
    cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$site.new/"
    rsvg-convert --width 512 --height 512 --output "$site.new/icon.png" "$root/web/icon.svg"
    cp "$work/wasm/salon.js" "$work/wasm/salon.wasm" "$work/wasm/salon.data" "$site.new/"
    # The automation scripts a page can play (?script=tour.txt).
    cp "$root/scripts/tour.txt" "$root/scripts/demo-tour.txt" "$site.new/"
    rm -rf "$site"
    mv "$site.new" "$site"
    local bytes
    bytes=$(du -sb "$site" | cut -f1)
    say "site written to $site: $(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1e6 }')" \
        "(salon.wasm $(stat -c %s "$site/salon.wasm") bytes, salon.data $(stat -c %s "$site/salon.data") bytes)"
}

serve() {
    local port=${PORT:-8088}
    say "serving $site on http://127.0.0.1:$port/ (Ctrl-C to stop)"
    exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
}

started=$SECONDS
install_tools
ensure_deb_src
build_libraries
[[ $mode == deps ]] && exit 0
mkdir -p "$work"
build_resources
build_fonts
build_game
assemble_site
say "built in $((SECONDS - started)) s"
if [[ $mode == serve ]]; then
    serve
fi
if [[ $mode == test ]]; then
    # The SDK's start-up is also tried against the reference service, built on this machine.
    say "building the reference service"
    cmake --build "$work/host" --target reference-service -j"$jobs" >>"$work/host.log" ||
        { tail -30 "$work/host.log"; exit 1; }
    # Node's WebSocket (behind a flag in Node 20) speaks to the browser.
    /usr/bin/python3 "$root/scripts/web-test.py" "$site" "$root/out/web-test" \
        "$work/host/tools/reference-service/reference-service"
    exit
fi
if [[ $mode == bench ]]; then
    # The desktop side: the same sources built for this machine (Release, as the site's are optimised).
    say "building the desktop game for the comparison"
    cmake --build "$work/host" --target salon -j"$jobs" >>"$work/host.log" || { tail -30 "$work/host.log"; exit 1; }
    /usr/bin/python3 "$root/bench/web-frame-times.py" "$site" "$work/host/salon" "$work/host/Resources" \
        "$root/out/web-bench" --runs "${RUNS:-3}"
    exit
fi
say "serve it with: bash scripts/web.sh --serve   (or any static server: python3 -m http.server -d out/web)"
