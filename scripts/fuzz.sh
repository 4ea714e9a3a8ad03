#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default
# 5). Any crash, sanitizer report, leak or timeout fails the run; the input that caused it
# is left in build-fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
"$root/scripts/install-deps.sh"

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZW_BUILD_FUZZ=ON \
    -DZW_BUILD_TESTS=OFF -DZW_BUILD_GALLERY=OFF -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${ZW_JOBS:-$(nproc)}"

. "$root/scripts/sanitizer-env.sh"
mkdir -p "$build/artifacts"
status=0
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "$root/fuzz/seeds/$name" ] && seeds=("$root/fuzz/seeds/$name")
    echo "fuzzing $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=0 \
        "$corpus" "${seeds[@]}" >"$build/$name.log" 2>&1; then
        echo "FINDING in $name (log: $build/$name.log)" >&2
        tail -n 40 "$build/$name.log" >&2
        status=1
    fi
done
exit $status
