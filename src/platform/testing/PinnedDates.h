// Date settings pinned for a test: time zone, locale and, when given, the wall clock.
#pragma once

#include "platform/DateTime.h"

#include <optional>
#include <string>

namespace platform::testing {

// Sets the zone and locale (and the wall clock, when `now` is given: seconds since 1970
// UTC, standing still) while it lives; afterwards dates follow the environment and the
// system clock again. One at a time, on the stack.
class PinnedDates {
public:
    explicit PinnedDates(const std::string& zone = "UTC", const std::string& locale = "en_US_POSIX",
                         std::optional<double> now = std::nullopt) {
        DateTime::setTimeZone(zone);
        DateTime::setLocale(locale);
        if (now) DateTime::setWallClock([t = *now] { return t; });
    }
    ~PinnedDates() {
        DateTime::setTimeZone({});
        DateTime::setLocale({});
        DateTime::setWallClock({});
    }
    PinnedDates(const PinnedDates&) = delete;
    PinnedDates& operator=(const PinnedDates&) = delete;
};

} // namespace platform::testing
