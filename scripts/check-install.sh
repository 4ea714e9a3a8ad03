#!/usr/bin/env bash
# Installs the framework into temporary prefixes and builds and runs a host outside the tree
# against each with find_package(ZWDodOzoriroz), from another working directory:
#  - the static library of the gallery's build;
#  - a shared library built here (library only), whose exported symbols must be the
#    framework's own and all of them, and whose host is configured with the private
#    dependencies' CMake packages made unfindable, as on a machine with only their runtime
#    packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZW_BUILD_DIR:-$root/build}"
shared="${ZW_SHARED_BUILD_DIR:-$root/build-shared}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

consumer() {
    local prefix="$1"
    shift
    cmake -S "$root/examples/consumer" -B "$prefix/consumer-build" -G Ninja \
        -DCMAKE_PREFIX_PATH="$prefix" --no-warn-unused-cli "$@" >/dev/null
    cmake --build "$prefix/consumer-build" >/dev/null
    (cd / && QT_QPA_PLATFORM=offscreen "$prefix/consumer-build/zw_consumer")
}

# Demangled names of the symbols nm lists (one a line, without address and type).
names() { sed -E 's/^[0-9a-f]* *[A-Za-z] //' | sort -u; }
# Names that are not the framework's: the backend's helpers and other libraries' code.
foreign='^((typeinfo (name )?|vtable |VTT |guard variable |construction vtable )for |(non-)?virtual thunk to )?(Q|q[A-Z_]|std::|__gnu_cxx::|__cxx|pugi::|icu|platform::(qt|x11|x)::)'

echo "static library:"
cmake --install "$build" --prefix "$work/static" >/dev/null
consumer "$work/static"

echo "shared library:"
cmake -S "$root" -B "$shared" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
    -DZW_BUILD_TESTS=OFF -DZW_BUILD_GALLERY=OFF -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$shared" --parallel "$(nproc)" >/dev/null
cmake --install "$shared" --prefix "$work/shared" >/dev/null
lib="$(find "$work/shared" -name 'libZWDodOzoriroz.so' | head -n 1)"
[ -n "$lib" ] || { echo "no libZWDodOzoriroz.so installed" >&2; exit 1; }

nm -DC --defined-only "$lib" | names >"$work/exported"
if grep -E "$foreign" "$work/exported" >"$work/leaked"; then
    echo "the shared library exports names that are not the framework's:" >&2
    head -n 20 "$work/leaked" >&2
    exit 1
fi
# Every strong symbol the framework defines (seen in the static archive) is exported.
archive="$(find "$build" -maxdepth 2 -name 'libZWDodOzoriroz.a' | head -n 1)"
if [ -n "$archive" ]; then
    nm -C --defined-only -g "$archive" 2>/dev/null | grep -E '^[0-9a-f]+ [TDBR] ' | names |
        grep -vE "$foreign" >"$work/strong" || true
    comm -23 "$work/strong" "$work/exported" >"$work/missing"
    if [ -s "$work/missing" ]; then
        echo "framework symbols the shared library does not export (cmake/ZWDodOzoriroz.map):" >&2
        head -n 20 "$work/missing" >&2
        exit 1
    fi
fi
echo "  exports $(wc -l <"$work/exported") framework symbols and nothing else"
# (IMPORTED_LINK_DEPENDENT_LIBRARIES may name them: CMake only uses it for -rpath-link.)
if grep -rE 'INTERFACE_LINK_LIBRARIES' "$work/shared"/lib*/cmake/ZWDodOzoriroz/ |
    grep -qE 'Qt6|pugixml|ICU|GIF|PkgConfig'; then
    echo "the shared package still names a private dependency" >&2
    exit 1
fi
consumer "$work/shared" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
