// String additions: the shared ellipsis, measuring, case-insensitive search, and
// truncation in place to a length or to a width. Lengths count characters.
#pragma once

#include "platform/Font.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ZWExtras {

// Line-break modes as hosts pass them; any other value truncates at the tail.
inline constexpr int64_t kLineBreakByTruncatingHead = 3;
inline constexpr int64_t kLineBreakByTruncatingTail = 4;
inline constexpr int64_t kLineBreakByTruncatingMiddle = 5;

// "…" (U+2026), shared for the life of the process.
const std::string& ellipsisString();

// Width and height of the text as one line with the attributes, in points.
platform::Size getWidthByAtr(const std::string& text, const platform::TextAttributes& attributes);

// The text as a NUL-terminated UTF-8 string, valid while the string is unchanged.
inline const char* cstrUT8(const std::string& text) {
    return text.c_str();
}

// Whether `sub` occurs in `text` ignoring case (full Unicode case folding); false for an
// empty or missing `sub`.
bool hasSubStr(const std::string& text, const std::optional<std::string>& sub);

// When the text has more than `length` characters, replaces the surplus with the ellipsis
// at the head (mode 3), in the middle (5) or at the tail (4, any other): the result keeps
// `length` characters plus the ellipsis.
void truncateToLength(std::string& text, uint32_t length, int64_t mode);

// When the text is wider than `width`, truncates it (as truncateToLength, found by
// bisection) to the longest form whose width does not exceed `width`; when not even the
// ellipsis fits, the text becomes the ellipsis.
void truncateToWidth(std::string& text, float width, int64_t mode,
                     const platform::TextAttributes& attributes);
// The same with any measure of a text's width in points.
void truncateToWidth(std::string& text, float width, int64_t mode,
                     const std::function<double(const std::string&)>& measure);

} // namespace ZWExtras
