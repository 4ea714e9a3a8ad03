// Dates: components in a zone, pattern formatting in two locales, day steps over daylight
// saving, the settings and their environment defaults, and moments out of range.
#include "platform/DateTime.h"
#include "platform/testing/PinnedDates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

using namespace platform;
using platform::testing::PinnedDates;

namespace platform {
void PrintTo(const DateComponents& c, std::ostream* os) {
    *os << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
        << c.second << " day " << c.dayOfYear << " weekday " << c.weekday;
}
} // namespace platform

namespace {

constexpr double k2024Dec30Noon = 1735560000; // 2024-12-30 12:00 UTC
constexpr double k2027Jan1Noon = 1798804800;  // 2027-01-01 12:00 UTC
constexpr double kHour = 3600, kDay = 86400;

// Restores an environment variable on destruction.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DateTime, ComponentsInPinnedZones) {
    PinnedDates pin("UTC");
    struct Case {
        double time;
        const char* zone;
        DateComponents want;
    } cases[] = {
        {0, "UTC", {1970, 1, 1, 0, 0, 0, 1, 5}},
        {k2024Dec30Noon, "UTC", {2024, 12, 30, 12, 0, 0, 365, 2}},
        // Half an hour before New Year in UTC is half an hour after it in Berlin.
        {1735687800, "Europe/Berlin", {2025, 1, 1, 0, 30, 0, 1, 4}},
        {1735687800, "America/New_York", {2024, 12, 31, 18, 30, 0, 366, 3}},
        // Gregorian before 1582 too: 1 March 1500 of the Gregorian calendar.
        {-14826672000, "UTC", {1500, 3, 1, 0, 0, 0, 60, 5}},
        // The day before 1 January of year 1 is in year 0 (1 BC).
        {-62135596800 - kDay, "UTC", {0, 12, 31, 0, 0, 0, 366, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " " + c.zone);
        auto got = DateTime(c.time).components(c.zone);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.want);
        ASSERT_TRUE(DateTime::setTimeZone(c.zone));
        EXPECT_EQ(DateTime(c.time).components(), c.want);
        DateTime::setTimeZone("UTC");
    }
}

TEST(DateTime, MomentsOutOfRangeHaveNoCalendarWork) {
    PinnedDates pin;
    for (double t : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e16, -1e16, 1e300}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(DateTime(t).components());
        EXPECT_EQ(DateTime(t).format("yyyy"), "");
        EXPECT_FALSE(DateTime(t).addingDays(1));
    }
    EXPECT_FALSE(DateTime(0).components("Nowhere/Atlantis"));
    EXPECT_EQ(DateTime(0).format(std::string(5000, 'y')), "");
    EXPECT_FALSE(DateTime::setTimeZone(std::string(5000, 'U')));
    // Stepping off the end of the calendar.
    EXPECT_FALSE(DateTime(1.79e14).addingDays(std::numeric_limits<int>::max()));
}

TEST(DateTime, PatternsAroundNewYearInTwoLocales) {
    // "YYYY" is the year of the week and differs from the calendar year "yyyy" around New
    // Year, and the week rules differ by locale (weeks from Sunday with one day in the new
    // year in the US, ISO weeks in Germany). "DD" is the day of the year.
    struct Case {
        const char* locale;
        double time;
        const char* pattern;
        const char* want;
    } cases[] = {
        {"en_US_POSIX", k2024Dec30Noon, "yyyy-MM-dd", "2024-12-30"},
        {"en_US_POSIX", k2024Dec30Noon, "YYYY-MM-DD", "2025-12-365"},
        {"en_US_POSIX", k2024Dec30Noon, "yyyy", "2024"},
        {"de_DE", k2024Dec30Noon, "yyyy-MM-dd", "2024-12-30"},
        {"de_DE", k2024Dec30Noon, "YYYY", "2025"},
        {"en_US_POSIX", k2027Jan1Noon, "YYYY", "2027"},
        {"de_DE", k2027Jan1Noon, "YYYY", "2026"},
        {"de_DE", k2027Jan1Noon, "yyyy", "2027"},
        {"en_US_POSIX", 1741003200, "MMM d, yyyy HH:mm", "Mar 3, 2025 12:00"},
        {"de_DE", 1741003200, "d. MMMM yyyy", "3. März 2025"},
        {"en_US_POSIX", 0, "'Day' D 'of' yyyy", "Day 1 of 1970"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.pattern);
        PinnedDates pin("UTC", c.locale);
        EXPECT_EQ(DateTime(c.time).format(c.pattern), c.want);
    }
}

TEST(DateTime, FormattingFollowsTheZone) {
    PinnedDates pin("Asia/Tokyo");
    EXPECT_EQ(DateTime(0).format("yyyy-MM-dd HH:mm"), "1970-01-01 09:00");
    DateTime::setTimeZone("America/Los_Angeles");
    EXPECT_EQ(DateTime(0).format("yyyy-MM-dd HH:mm"), "1969-12-31 16:00");
    EXPECT_EQ(DateTime(0).format(""), "");
}

TEST(DateTime, DaysAreCalendarDaysInTheZone) {
    PinnedDates pin("Europe/Berlin");
    // Noon on 29 March 2025 in Berlin; the clocks go forward the next night.
    DateTime noon(1743246000);
    auto next = noon.addingDays(1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->timeIntervalSince1970() - noon.timeIntervalSince1970(), 23 * kHour);
    EXPECT_EQ(next->components()->hour, 12);
    EXPECT_EQ(next->components()->day, 30);
    auto back = noon.addingDays(-100);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format("yyyy-MM-dd HH:mm"), "2024-12-19 12:00");
    EXPECT_EQ(noon.addingDays(0), noon);
}

TEST(DateTime, SettingsAndTheirEnvironmentDefaults) {
    PinnedDates pin("UTC", "en_US_POSIX", 1000.5);
    EXPECT_EQ(DateTime::now().timeIntervalSince1970(), 1000.5);
    EXPECT_EQ(DateTime::timeZone(), "UTC");

    EXPECT_FALSE(DateTime::setTimeZone("Nowhere/Atlantis"));
    EXPECT_EQ(DateTime::timeZone(), "UTC");
    EXPECT_TRUE(DateTime::setLocale("de_DE.UTF-8"));
    EXPECT_EQ(DateTime::locale(), "de_DE");
    EXPECT_TRUE(DateTime::setLocale("fr-FR"));
    EXPECT_EQ(DateTime::locale(), "fr_FR");
    EXPECT_FALSE(DateTime::setLocale("!!"));
    EXPECT_EQ(DateTime::locale(), "fr_FR");

    {
        ScopedEnv tz("TZ", "Asia/Tokyo");
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv time("LC_TIME", nullptr);
        ScopedEnv lang("LANG", "de_AT.UTF-8");
        DateTime::setTimeZone({});
        DateTime::setLocale({});
        EXPECT_EQ(DateTime::timeZone(), "Asia/Tokyo");
        EXPECT_EQ(DateTime::locale(), "de_AT");
        ScopedEnv c("LC_TIME", "C");
        DateTime::setLocale({});
        EXPECT_EQ(DateTime::locale(), "en_US_POSIX");
    }

    DateTime::setWallClock({});
    double system = DateTime::now().timeIntervalSince1970();
    EXPECT_GT(system, 1.7e9); // after 2023
}

} // namespace
