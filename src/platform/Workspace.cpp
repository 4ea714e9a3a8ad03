// Which addresses the workspace opens: absolute URLs of allowed schemes only, so that text
// from outside can neither become an option of the opening program nor start something
// that is no address (a local program, a script URL).
#include "platform/Workspace.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

std::set<std::string>& allowedSchemes() {
    static auto* schemes = new std::set<std::string>{"http", "https", "mailto", "file"};
    return *schemes;
}

bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), in lower case.
std::optional<std::string> schemeName(std::string_view s) {
    if (s.empty() || !isAsciiAlpha(s[0])) return std::nullopt;
    std::string name;
    for (char c : s) {
        if (!isAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        name += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return name;
}

} // namespace

bool isOpenableURL(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const auto scheme = schemeName(url.substr(0, colon));
    if (!scheme || !allowedSchemes().count(*scheme)) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    if (*scheme == "http" || *scheme == "https") {
        const std::string_view rest = url.substr(colon + 1);
        if (!rest.starts_with("//")) return false;
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        // The host is what follows any user information, before any port.
        const std::string_view host = authority.substr(authority.rfind('@') + 1);
        if (host.empty() || host[0] == ':') return false;
    }
    return colon + 1 < url.size();
}

void allowURLScheme(std::string_view scheme) {
    if (auto name = schemeName(scheme)) allowedSchemes().insert(*name);
}

} // namespace platform
