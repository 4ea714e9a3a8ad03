// Debug lines from the toolkit (a file that cannot be read, an address refused). The
// framework's logger takes them at its debug level; without a handler they go nowhere.
#pragma once

#include <string_view>

namespace platform {

// Receives the message, the source file's last path component and the line.
using DebugLogHandler = void (*)(std::string_view message, const char* file, int line);

// Installs the handler (nullptr: none) and returns the one it replaces. The framework's
// logger installs itself.
DebugLogHandler setDebugLogHandler(DebugLogHandler handler);
void debugLog(std::string_view message, const char* file, int line);

constexpr const char* debugLogFileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') name = p + 1;
    return name;
}

} // namespace platform

#define ZW_PLATFORM_DEBUG(message)                                                                 \
    ::platform::debugLog((message), ::platform::debugLogFileName(__FILE__), __LINE__)
