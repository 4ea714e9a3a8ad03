// Dates through ICU: one Gregorian calendar per zone and locale setting, and the date
// formatters made for it, kept until the setting changes. The only code that sees ICU's
// calendar and formatting headers.
#include "platform/DateTime.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace platform {

namespace {

// The calendar's range in milliseconds (ICU's own limits, rounded in): about 5.7 million
// years either side of 1970.
constexpr double kMaxMillis = 1.8e17;
// Zone IDs, locale names and patterns longer than this are refused (ICU takes 32-bit
// lengths).
constexpr size_t kMaxTextLength = 4096;

// Turns moments into calendar fields and text through one process-wide set of settings. calendar()
// builds the shared ICU calendar and the locale on first use, and the DateTime methods that need a
// zone or locale call it first. Setting a zone or locale stores the choice and drops the calendar
// and formatters, so the next call rebuilds them. The shared calendar is moved to a new time by
// each calculation and nothing here locks, so calls must stay on one thread.
struct Settings {
    std::optional<std::string> zoneId; // nullopt: the environment's
    std::optional<std::string> localeName;
    DateTime::WallClock wallClock;

    // Made from the settings on first use, dropped when they change.
    std::unique_ptr<icu::GregorianCalendar> calendar;
    icu::Locale locale;
    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> formats;
};

Settings& settings() {
    static Settings s;
    return s;
}

// Both go together: the cached formatters hold clones of the calendar and were built for its
// locale. The locale field keeps its old value until calendar() runs again.
void dropCaches() {
    settings().calendar.reset();
    settings().formats.clear();
}

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// A POSIX locale name ("de_DE.UTF-8", "sr_RS@latin", "C") as an ICU locale ID. Keywords
// in ICU's own form ("@calendar=…") stay.
std::string localeIdFromName(std::string_view name) {
    std::string id(name);
    // A modifier without "=" is cut off, so "sr_RS@latin" becomes "sr_RS".
    if (auto at = id.find('@'); at != std::string::npos && id.find('=', at) == std::string::npos)
        id.erase(at);
    if (auto dot = id.find('.'); dot != std::string::npos) {
        // Cuts the encoding but keeps keywords behind it: in "de_DE.UTF-8@calendar=gregorian" the
        // dot is at 5 and the "@" at 11, so six characters go and "de_DE@calendar=gregorian" is
        // left.
        auto end = id.find('@', dot);
        id.erase(dot, end == std::string::npos ? std::string::npos : end - dot);
    }
    if (id.empty() || id == "C" || id == "POSIX") return "en_US_POSIX";
    return id;
}

std::string environmentLocaleName() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (v && *v) return v;
    }
    return "C";
}

std::optional<icu::Locale> makeLocale(std::string_view name) {
    if (name.size() > kMaxTextLength) return std::nullopt;
    icu::Locale loc(localeIdFromName(name).c_str());
    // ICU takes nearly any text as a locale; a language is two to eight letters.
    std::string_view language = loc.isBogus() ? "" : loc.getLanguage();
    if (language.size() < 2 || language.size() > 8) return std::nullopt;
    for (char ch : language)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return std::nullopt;
    return loc;
}

std::unique_ptr<icu::TimeZone> makeZone(std::string_view id) {
    if (id.size() > kMaxTextLength) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), int32_t(id.size())))));
    if (!zone) return nullptr;
    icu::UnicodeString unknown;
    icu::TimeZone::getUnknown().getID(unknown);
    icu::UnicodeString got;
    zone->getID(got);
    // ICU answers an ID it does not know with its "unknown" zone rather than an error. That result
    // is a failure unless the caller asked for the unknown zone by name.
    if (got == unknown && id != toUtf8(unknown)) return nullptr;
    return zone;
}

// A calendar that is Gregorian for every year, in `zone` (adopted).
std::unique_ptr<icu::GregorianCalendar> makeCalendar(icu::TimeZone* zone, const icu::Locale& loc) {
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, loc, status);
    if (U_FAILURE(status)) return nullptr;
    // ICU's default calendar switches from Julian to Gregorian in 1582. Moving the switch to the
    // earliest date makes the Gregorian rules hold throughout.
    cal->setGregorianChange(U_DATE_MIN, status);
    if (U_FAILURE(status)) return nullptr;
    return cal;
}

// Gives the shared calendar, still owned by the settings, or nullptr when ICU cannot make one;
// callers must check. As a side effect it fills in the locale that format(), locale() and the zone
// overload of components() read.
icu::GregorianCalendar* calendar() {
    Settings& s = settings();
    if (s.calendar) return s.calendar.get();
    auto loc = makeLocale(s.localeName.value_or(environmentLocaleName()));
    // The environment may name something that is no locale; the POSIX locale stands in, so there
    // is one to work with.
    s.locale = loc ? *loc : icu::Locale("en_US_POSIX");
    std::unique_ptr<icu::TimeZone> zone =
        s.zoneId ? makeZone(*s.zoneId)
                 : std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
    // The calendar adopts its zone and deletes it later, so it gets a clone and not ICU's shared
    // GMT object.
    if (!zone) zone.reset(icu::TimeZone::getGMT()->clone());
    s.calendar = makeCalendar(zone.release(), s.locale);
    return s.calendar.get();
}

std::optional<double> toMillis(double seconds) {
    double ms = seconds * 1000;
    // Catches NaN, infinity and a product that overflowed as well as range: 1e14 seconds gives
    // 1e17 and passes, 2e14 gives 2e17 and is refused.
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxMillis) return std::nullopt;
    return ms;
}

// Moves `cal` to the moment and leaves it there, so callers must not count on the time it held
// before.
std::optional<DateComponents> fieldsOf(icu::Calendar& cal, double seconds) {
    auto ms = toMillis(seconds);
    if (!ms) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(*ms, status);
    DateComponents c;
    c.year = cal.get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January comes back as 0 and is stored as 1.
    c.month = cal.get(UCAL_MONTH, status) + 1;
    c.day = cal.get(UCAL_DATE, status);
    c.hour = cal.get(UCAL_HOUR_OF_DAY, status);
    c.minute = cal.get(UCAL_MINUTE, status);
    c.second = cal.get(UCAL_SECOND, status);
    c.dayOfYear = cal.get(UCAL_DAY_OF_YEAR, status);
    c.weekday = cal.get(UCAL_DAY_OF_WEEK, status);
    // ICU calls do nothing once the status holds a failure, so one check covers the whole run of
    // reads.
    if (U_FAILURE(status)) return std::nullopt;
    return c;
}

} // namespace

DateTime DateTime::now() {
    if (const auto& clock = settings().wallClock) return DateTime(clock());
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(std::chrono::duration<double>(since).count());
}

std::optional<DateComponents> DateTime::components() const {
    icu::GregorianCalendar* cal = calendar();
    if (!cal) return std::nullopt;
    return fieldsOf(*cal, m_seconds);
}

std::optional<DateComponents> DateTime::components(std::string_view zoneId) const {
    auto zone = makeZone(zoneId);
    // calendar() is called for its side effect: the locale used on the next line is filled in by
    // it.
    if (!zone || !calendar()) return std::nullopt;
    // A calendar of its own for this zone leaves the shared one, and so the current zone,
    // untouched.
    auto cal = makeCalendar(zone.release(), settings().locale);
    if (!cal) return std::nullopt;
    return fieldsOf(*cal, m_seconds);
}

std::string DateTime::format(std::string_view pattern) const {
    auto ms = toMillis(m_seconds);
    icu::GregorianCalendar* cal = calendar();
    if (!ms || !cal || pattern.size() > kMaxTextLength) return {};
    Settings& s = settings();
    // The map's transparent comparison looks the pattern up without building a string; one is made
    // only when a new formatter is stored.
    auto it = s.formats.find(pattern);
    if (it == s.formats.end()) {
        // Hosts may pass patterns of their own: the cache stays small.
        if (s.formats.size() >= 32) s.formats.clear();
        UErrorCode status = U_ZERO_ERROR;
        auto text =
            icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size())));
        auto fmt = std::make_unique<icu::SimpleDateFormat>(text, s.locale, status);
        if (U_FAILURE(status)) return {};
        // The formatter takes ownership, hence a clone. It brings the current zone and the
        // all-Gregorian setting along, which the formatter's own calendar would lack.
        fmt->adoptCalendar(cal->clone());
        it = s.formats.emplace(std::string(pattern), std::move(fmt)).first;
    }
    icu::UnicodeString out;
    icu::FieldPosition pos;
    UErrorCode status = U_ZERO_ERROR;
    it->second->format(*ms, out, pos, status);
    if (U_FAILURE(status)) return {};
    return toUtf8(out);
}

std::optional<DateTime> DateTime::addingDays(int days) const {
    auto ms = toMillis(m_seconds);
    icu::GregorianCalendar* cal = calendar();
    if (!ms || !cal) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(*ms, status);
    // Adding to the date field keeps the local time of day. Noon plus one day over a spring clock
    // change is noon again, 23 hours or 82800 seconds later.
    cal->add(UCAL_DATE, days, status);
    double result = cal->getTime(status);
    if (U_FAILURE(status) || !toMillis(result / 1000)) return std::nullopt;
    return DateTime(result / 1000);
}

std::string DateTime::timeZone() {
    icu::GregorianCalendar* cal = calendar();
    if (!cal) return {};
    icu::UnicodeString id;
    cal->getTimeZone().getID(id);
    return toUtf8(id);
}

bool DateTime::setTimeZone(std::string_view zoneId) {
    // Checked before anything is stored, so a refused ID leaves both the setting and the caches as
    // they were.
    if (!zoneId.empty() && !makeZone(zoneId)) return false;
    settings().zoneId = zoneId.empty() ? std::nullopt : std::optional<std::string>(zoneId);
    dropCaches();
    return true;
}

std::string DateTime::locale() {
    // Without this the locale could still be the default one, or the one from before the last
    // change.
    calendar();
    return settings().locale.getName();
}

bool DateTime::setLocale(std::string_view name) {
    if (!name.empty() && !makeLocale(name)) return false;
    settings().localeName = name.empty() ? std::nullopt : std::optional<std::string>(name);
    dropCaches();
    return true;
}

void DateTime::setWallClock(WallClock clock) {
    // No caches are dropped: the clock feeds now() and plays no part in the calendar or the
    // formatters.
    settings().wallClock = std::move(clock);
}

} // namespace platform
