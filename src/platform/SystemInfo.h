// Facts about the running system and the user's session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The system's version: on Linux the running kernel's release (uname), "6.1.0-18-amd64"
// giving 6, 1, 0; missing numbers are 0. nullopt when it cannot be read.
struct SystemVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t bugFix = 0;
};
std::optional<SystemVersion> systemVersion();
// Parses a release text as above; nullopt when it does not start with a number.
std::optional<SystemVersion> parseSystemVersion(const std::string& release);

// The user's preferred languages, most preferred first, as language codes ("de", "pt_BR"):
// $LANGUAGE's list, else the language of $LC_ALL, $LC_MESSAGES or $LANG; "en" when none
// is set (or the locale is "C"/"POSIX").
std::vector<std::string> preferredLanguages();

// Free bytes for an unprivileged user on the file system holding the path; nullopt on error.
std::optional<uint64_t> freeDiskSpace(const std::string& path);

} // namespace platform
