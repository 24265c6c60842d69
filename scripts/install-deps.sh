#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running salon need, only those missing;
# extra package names given as arguments are installed the same way.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfribidi-dev
    libbox2d-dev libsqlite3-dev libcurl4-openssl-dev zlib1g-dev nlohmann-json3-dev
    libcpp-httplib-dev libssl-dev
    librsvg2-bin
    python3 clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-core fonts-noto-cjk fonts-dejavu-core
)
# Extra packages a caller needs on top (the fuzzing command asks for clang).
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    # One line per installed architecture; any "installed" will do.
    if ! dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
