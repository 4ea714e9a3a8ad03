#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the gallery need. Idempotent:
# packages already present are left alone, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-base-private-dev qt6-image-formats-plugins qt6-multimedia-dev
    fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev valgrind
    libpugixml-dev libplist-dev libicu-dev libgif-dev
    libx11-dev libxi-dev libxtst-dev xvfb x11-xserver-utils x11-utils x11-apps xdotool xauth
    dbus dbus-x11 iproute2
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
