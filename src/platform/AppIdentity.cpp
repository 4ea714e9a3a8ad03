// The application's identity as the host set it.
#include "platform/AppIdentity.h"

#include <cstdlib>

namespace platform {

namespace {
AppIdentity& current() {
    static AppIdentity identity;
    return identity;
}
} // namespace

const AppIdentity& appIdentity() {
    return current();
}
void setAppIdentity(AppIdentity identity) {
    current() = std::move(identity);
}

std::string localizedString(const std::string& key) {
    const auto& strings = current().localizedStrings;
    auto it = strings.find(key);
    return it == strings.end() ? key : it->second;
}

std::optional<std::string> dataHome() {
    // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return std::string(home) + "/.local/share";
}

} // namespace platform
