// The double-click settings: the system's, unless a host or a test overrides them.
#include "platform/Event.h"

#include "platform/SystemBackend.h"

#include <cmath>
#include <optional>

namespace platform {

namespace {
std::optional<DoubleClickSettings> g_override;

double sane(double v, double fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
} // namespace

DoubleClickSettings doubleClickSettings() {
    if (g_override) return *g_override;
    DoubleClickSettings defaults;
    if (auto s = backend::systemDoubleClickSettings())
        return {sane(s->interval, defaults.interval), sane(s->distance, defaults.distance)};
    return defaults;
}

void setDoubleClickSettings(DoubleClickSettings settings) {
    DoubleClickSettings defaults;
    g_override = DoubleClickSettings{sane(settings.interval, defaults.interval),
                                     sane(settings.distance, defaults.distance)};
}

void resetDoubleClickSettings() {
    g_override.reset();
}

} // namespace platform
