// The length rule and the plain conversions of the text formatter.
#include "Component/Action/ZWFormatter.h"

#include <cmath>
#include <cstdio>

// Turns values into text and text back into values, and judges each partial text by a length
// limit. isPartialStringValid hands the formatter's own limit to passesLength, which counts UTF-32
// code points rather than bytes, so "é" stored as two UTF-8 bytes counts as one.
bool ZWFormatter::passesLength(const std::string& text, int maxLenth) {
    if (text.empty() || maxLenth <= 0) return true;
    return platform::toUtf32(text).size() <= size_t(maxLenth);
}

std::optional<std::string> ZWFormatter::stringForObjectValue(const platform::Value& value) const {
    using Type = platform::Value::Type;
    switch (value.type()) {
    case Type::String:
        return value.toString();
    case Type::Bool:
    case Type::Int:
        return std::to_string(value.toInt());
    case Type::Double: {
        double d = value.toDouble();
        char buf[64];
        // Whole values below 1e15 print without point or exponent, 3.0 as "3". The rest get 17
        // significant digits, enough to read the same double back: 0.1 becomes
        // "0.10000000000000001".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            std::snprintf(buf, sizeof buf, "%.0f", d);
        else
            std::snprintf(buf, sizeof buf, "%.17g", d);
        return std::string(buf);
    }
    default:
        return std::nullopt;
    }
}

bool ZWFormatter::getObjectValue(platform::Value& value, const std::string& text,
                                 std::string*) const {
    value = platform::Value(text);
    return true;
}

bool ZWFormatter::isPartialStringValid(std::string& partial, platform::TextRange&,
                                       const std::string&, platform::TextRange,
                                       std::string*) const {
    return passesLength(partial, m_maxLenth);
}
