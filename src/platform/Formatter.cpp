// The whole-number formatter's reading and writing of decimal text.
#include "platform/Formatter.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

// Turns text into whole numbers and numeric values back into decimal text. getObjectValue reads
// through parseInteger, so both accept the same text and saturate at the int range;
// stringForObjectValue works on its own and saturates doubles at the wider int64 range.
std::optional<int> NumberFormatter::parseInteger(std::string_view text) {
    size_t i = 0;
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    // Accumulated as a negative number so INT_MIN fits; saturates once past the range.
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        // Growth stops at the first v below INT_MIN, which keeps int64 from overflowing, but later
        // characters are still checked: 99999999999x is refused, not saturated.
        if (v > int64_t(INT_MIN) - 1) v = v * 10 - (c - '0');
    }
    if (negative) return v < INT_MIN ? INT_MIN : int(v);
    return -v > INT_MAX ? INT_MAX : int(-v);
}

std::optional<std::string> NumberFormatter::stringForObjectValue(const Value& value) const {
    switch (value.type()) {
    case Value::Type::Bool:
    case Value::Type::Int:
        return std::to_string(value.toInt());
    case Value::Type::Double: {
        double d = value.toDouble();
        if (std::isnan(d)) return std::nullopt;
        d = std::nearbyint(d);
        // The limit is 2^63, one past INT64_MAX, which a double cannot hold; casting a value this
        // large to int64_t would be undefined.
        if (d >= 9.2233720368547758e18) return std::to_string(INT64_MAX);
        if (d <= -9.2233720368547758e18) return std::to_string(INT64_MIN);
        return std::to_string(int64_t(d));
    }
    default:
        return std::nullopt;
    }
}

bool NumberFormatter::getObjectValue(Value& value, const std::string& text,
                                     std::string* error) const {
    auto n = parseInteger(text);
    if (!n) {
        if (error) *error = "not a whole number";
        return false;
    }
    // Reached only on success, so refused text leaves value as it was.
    value = Value(*n);
    return true;
}

} // namespace platform
