#!/usr/bin/env bash
# Installs what is missing, builds the gallery and runs it. With a display it opens the
# gallery window; without one (or with --headless) it renders every screen to PNG files
# and prints where they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${ZW_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZW_BUILD_TESTS=OFF -DZW_BUILD_GALLERY=ON -DZW_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
    args=(--headless "${args[@]}")
fi
exec "$build/examples/gallery/zw_gallery" --skin "$root/skins/default" --out "$build/gallery" "${args[@]}"
