// The double-click settings: the system's, unless a host or a test overrides them.
#include "platform/Event.h"

#include "platform/SystemBackend.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {
// Empty means doubleClickSettings() asks the backend afresh on each call; once set, it hides the
// system's values.
std::optional<DoubleClickSettings> g_override;
int g_wheelLines = 0; // 0: the system's

// NaN, infinity and negatives give the fallback; zero passes.
double sane(double v, double fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
} // namespace

DoubleClickSettings doubleClickSettings() {
    if (g_override) return *g_override;
    DoubleClickSettings defaults;
    // Each field is checked alone, so a bad interval doesn't discard a good distance.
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

int wheelScrollLines() {
    if (g_wheelLines > 0) return g_wheelLines;
    // No answer counts as 3; a reported 0 becomes 1 and 500 becomes 100.
    int lines = backend::systemWheelScrollLines().value_or(3);
    return std::clamp(lines, 1, 100);
}

void setWheelScrollLines(int lines) {
    // Negatives clamp to 0, which removes the override.
    g_wheelLines = std::clamp(lines, 0, 100);
}

} // namespace platform
