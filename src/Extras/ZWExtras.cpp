// String additions that need no font: the ellipsis, search and the truncations.
#include "Extras/ZWExtras.h"

#include "platform/Utf8.h"

#include <limits>
#include <unicode/unistr.h>

namespace ZWExtras {

const std::string& ellipsisString() {
    static const std::string* const ellipsis = new std::string("\xE2\x80\xA6");
    return *ellipsis;
}

bool hasSubStr(const std::string& text, const std::optional<std::string>& sub) {
    if (!sub || sub->empty()) return false;
    icu::UnicodeString haystack = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString needle = icu::UnicodeString::fromUTF8(*sub);
    haystack.foldCase();
    needle.foldCase();
    return !needle.isEmpty() && haystack.indexOf(needle) >= 0;
}

void truncateToLength(std::string& text, uint32_t length, int64_t mode) {
    const std::size_t count = platform::utf8::count(text);
    if (count <= length) return;
    const std::size_t cut = count - length;
    std::size_t start = length;
    if (mode == kLineBreakByTruncatingHead)
        start = 0;
    else if (mode == kLineBreakByTruncatingMiddle)
        start = length / 2;
    const std::size_t from = platform::utf8::byteOffset(text, start);
    const std::size_t to = from + platform::utf8::byteOffset(std::string_view(text).substr(from), cut);
    text.replace(from, to - from, ellipsisString());
}

void truncateToWidth(std::string& text, float width, int64_t mode,
                     const std::function<double(const std::string&)>& measure) {
    if (!measure) return;
    const double limit = width;
    if (!(measure(text) > limit)) return; // fits (NaN widths count as fitting)
    const std::string original = text;
    const std::size_t count = platform::utf8::count(original);
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(
        std::min<std::size_t>(count, static_cast<std::size_t>(std::numeric_limits<int>::max())));
    bool exact = false;
    // Each step truncates the full text: the same as truncating the previous, wider cut.
    while (hi >= lo) {
        const int64_t mid = (lo + hi) / 2;
        text = original;
        truncateToLength(text, static_cast<uint32_t>(mid), mode);
        const float current = static_cast<float>(measure(text));
        if (current > width) {
            hi = mid - 1;
        } else if (current == width) {
            exact = true;
            break;
        } else {
            lo = mid + 1;
        }
    }
    if (!exact) {
        // hi is the longest length that fitted; −1 when nothing did: then the bare ellipsis.
        text = original;
        truncateToLength(text, static_cast<uint32_t>(hi < 0 ? 0 : hi), mode);
    }
}

} // namespace ZWExtras
