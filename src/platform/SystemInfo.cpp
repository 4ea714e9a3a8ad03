// System facts from uname, the locale environment and statvfs.
#include "platform/SystemInfo.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sys/statvfs.h>
#include <sys/utsname.h>

namespace platform {

// Reads system facts on demand through uname, the environment and statvfs, keeping no state
// between calls. systemVersion hands the kernel's release text to parseSystemVersion, which takes
// up to three dot-separated numbers and ignores what follows them. preferredLanguages tries
// LANGUAGE and then a single locale variable, both cut down by languageOf, and its list always has
// an entry. A failed system call gives nullopt rather than zeros.
std::optional<SystemVersion> parseSystemVersion(const std::string& release) {
    uint32_t parts[3] = {0, 0, 0};
    size_t i = 0;
    int part = 0;
    if (release.empty() || release[0] < '0' || release[0] > '9') return std::nullopt;
    while (part < 3) {
        uint64_t value = 0;
        bool any = false;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            value = value * 10 + static_cast<uint64_t>(release[i] - '0');
            // Capped after every digit, so the 64-bit value cannot wrap however many digits
            // follow.
            if (value > std::numeric_limits<uint32_t>::max())
                value = std::numeric_limits<uint32_t>::max();
            any = true;
            ++i;
        }
        // A dot with no digit after it ends the parse: "6." gives 6, 0, 0.
        if (!any) break;
        parts[part++] = static_cast<uint32_t>(value);
        if (i >= release.size() || release[i] != '.') break;
        ++i;
    }
    return SystemVersion{parts[0], parts[1], parts[2]};
}

std::optional<SystemVersion> systemVersion() {
    utsname u{};
    if (uname(&u) != 0) return std::nullopt;
    return parseSystemVersion(u.release);
}

namespace {
// "pt_BR.UTF-8@euro" -> "pt_BR"; "" for C and POSIX.
std::string languageOf(std::string locale) {
    const auto cut = locale.find_first_of(".@");
    if (cut != std::string::npos) locale.resize(cut);
    if (locale == "C" || locale == "POSIX") return {};
    return locale;
}
} // namespace

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string all(list);
        size_t start = 0;
        while (start <= all.size()) {
            // After the last colon find gives npos; min turns that into the size, so the last
            // piece is taken and start then passes the size.
            const size_t end = std::min(all.find(':', start), all.size());
            std::string lang = languageOf(all.substr(start, end - start));
            if (!lang.empty()) out.push_back(lang);
            start = end + 1;
        }
    }
    if (out.empty()) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            std::string lang = languageOf(v);
            if (!lang.empty()) out.push_back(lang);
            // The first variable with a value decides, even when it names no language: LC_ALL=C
            // with LANG=de_DE gives "en".
            break;
        }
    }
    if (out.empty()) out.push_back("en");
    return out;
}

std::optional<uint64_t> freeDiskSpace(const std::string& path) {
    struct statvfs s {};
    if (statvfs(path.c_str(), &s) != 0) return std::nullopt;
    const uint64_t blocks = s.f_bavail, size = s.f_frsize;
    // Dividing tests for overflow without causing it.
    if (size != 0 && blocks > std::numeric_limits<uint64_t>::max() / size)
        return std::numeric_limits<uint64_t>::max();
    return blocks * size;
}

} // namespace platform
