#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    nlohmann-json3-dev
    # The engine's rigid bodies are checked against Box2D's in the tests (the game itself
    # does not link it).
    libbox2d-dev
    # The window: SDL2 with its image, font and sound libraries, the art's rasteriser, the
    # font the game writes with, and a virtual display for the screenshot tests and the
    # draw benchmark.
    libsdl2-dev
    libsdl2-image-dev
    libsdl2-ttf-dev
    libsdl2-mixer-dev
    librsvg2-bin
    fonts-dejavu-core
    fontconfig
    xvfb
    xauth
    # The tests' MS-NRBF peer: mono's C# compiler, runtime and BinaryFormatter (in its corlib).
    mono-mcs
    mono-runtime
    libmono-corlib4.5-cil
    # The game's backend, quillmere-server: HTTP, its two databases (SQLite by default,
    # PostgreSQL for a deployment, and a throwaway PostgreSQL 15 cluster for its tests), token
    # randomness and hashing, and the stand-in's profile pictures.
    libcpp-httplib-dev
    libsqlite3-dev
    libpq-dev
    postgresql-15
    libssl-dev
    libpng-dev
    # The game's clients of that backend and of its social-network stand-in talk HTTP through
    # libcurl, as do its plain web requests (the title screen's version check).
    libcurl4-openssl-dev
    # The desktop's notifications go to its notification daemon through libnotify.
    libnotify-dev
    # The reader's fuzz target: clang and its libFuzzer.
    clang
    libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
    echo "install-deps: missing packages (${missing[*]}) and no apt-get on this machine" >&2
    exit 1
fi

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
