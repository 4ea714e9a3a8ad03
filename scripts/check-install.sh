#!/usr/bin/env bash
# Installs the framework from the gallery's build into a temporary prefix and builds and
# runs a host outside the tree against it with find_package(ZWDodOzoriroz).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZW_BUILD_DIR:-$root/build}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S "$root/examples/consumer" -B "$prefix/consumer-build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$prefix/consumer-build" >/dev/null
QT_QPA_PLATFORM=offscreen "$prefix/consumer-build/zw_consumer"
