// Dropped file names: a URI list from outside gives only absolute, NUL-free local paths, and
// writing those paths back and reading them again gives the same paths.
#include "platform/Pasteboard.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    const auto paths = platform::Pasteboard::fileNamesFromURIList(list);
    for (const auto& path : paths)
        if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
            __builtin_trap();
    const auto again =
        platform::Pasteboard::fileNamesFromURIList(platform::Pasteboard::fileNamesToURIList(paths));
    if (again != paths) __builtin_trap();
    return 0;
}
