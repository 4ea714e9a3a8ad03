// Dates on the Gregorian calendar: the components of a moment in a time zone, formatting
// with a date pattern (Unicode date-field symbols: yyyy, MM, dd, HH…), stepping calendar
// days, and the wall clock. The zone and locale come from the environment and can be set
// for the whole process, as can the wall clock, so tests pin all three.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One moment's fields on the calendar, in a time zone.
struct DateComponents {
    int year = 0;      // the calendar year, counting 0 for 1 BC, −1 for 2 BC and so on
    int month = 0;     // 1 (January) to 12
    int day = 0;       // day of the month, 1 to 31
    int hour = 0;      // 0 to 23
    int minute = 0;    // 0 to 59
    int second = 0;    // 0 to 59
    int dayOfYear = 0; // 1 to 366
    int weekday = 0;   // 1 (Sunday) to 7 (Saturday)
    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// A moment: seconds since 1970-01-01 00:00 UTC. A plain value; the calendar work happens
// in the current zone and locale (see the settings below). The calendar is Gregorian for
// every locale and every year (also before 1582), and covers about ±5 million years:
// moments outside that range, and NaN or infinite ones, have no components, no text and
// no neighbours.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double secondsSince1970) : m_seconds(secondsSince1970) {}

    double timeIntervalSince1970() const { return m_seconds; }
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;

    // The wall clock (see setWallClock).
    static DateTime now();

    // The fields in the current time zone, or in the zone with that ID ("UTC",
    // "Europe/Berlin"); nullopt for a moment out of range or an unknown zone.
    std::optional<DateComponents> components() const;
    std::optional<DateComponents> components(std::string_view zoneId) const;

    // The moment written with a date pattern in the current zone and locale, as the
    // Unicode date-field symbols define it: "yyyy" is the calendar year, "YYYY" the year of
    // the week (differs around New Year), "dd" the day of the month, "DD" the day of the
    // year, "MMM" the month's short name in the locale. Empty for a pattern the formatter
    // refuses or a moment out of range.
    std::string format(std::string_view pattern) const;

    // The same wall-clock time `days` calendar days later (earlier when negative), in the
    // current zone: a step over a daylight-saving change is 23 or 25 hours. nullopt out of
    // range.
    std::optional<DateTime> addingDays(int days) const;

    // ---- Settings (process-wide, main thread) ---------------------------------------
    // The time zone ID in use. From the environment (TZ, else the system's zone) until set.
    static std::string timeZone();
    // Sets the zone by ID; empty goes back to the environment's. False for an ID the zone
    // database does not know (the zone in use stays).
    static bool setTimeZone(std::string_view zoneId);
    // The locale in use ("en_US", "de_DE"). From the environment (LC_ALL, else LC_TIME,
    // else LANG, "C" and "POSIX" meaning en_US_POSIX) until set.
    static std::string locale();
    // Sets the locale ("de_DE", "fr-FR", "en_US.UTF-8"); empty goes back to the
    // environment's. False for a name that is not a locale (the locale in use stays).
    static bool setLocale(std::string_view name);
    // What now() answers: seconds since 1970 UTC. Empty goes back to the system clock.
    using WallClock = std::function<double()>;
    static void setWallClock(WallClock clock);

private:
    double m_seconds = 0;
};

} // namespace platform
