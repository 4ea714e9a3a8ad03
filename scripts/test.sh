#!/usr/bin/env bash
# Installs what is missing, builds the framework and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Any sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${ZW_TEST_BUILD_DIR:-$root/build-asan}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZW_SANITIZE=ON \
    -DZW_BUILD_TESTS=ON -DZW_BUILD_GALLERY=ON -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

. "$root/scripts/sanitizer-env.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
