// The toolkit's debug lines, handed to whoever installed a handler.
#include "platform/DebugLog.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<DebugLogHandler> g_handler{nullptr};
}

DebugLogHandler setDebugLogHandler(DebugLogHandler handler) {
    return g_handler.exchange(handler);
}

void debugLog(std::string_view message, const char* file, int line) {
    if (DebugLogHandler h = g_handler.load()) h(message, file, line);
}

} // namespace platform
