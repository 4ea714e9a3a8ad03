/*
 * Reads a glide menu's look out of a skin's property list. loadDataFromPath goes through a series
 * of early returns and only then assigns the attributes, sending colour text through getColor and
 * the indent through leftSpaceFromValue. Both converters answer bad input with a plain result,
 * none for a colour and 0 for an indent. The helpers at the top do the digit work and the clamping
 * to int.
 */
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"

#include "platform/PropertyList.h"

#include <cmath>
#include <limits>

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The pair at i as 0..255, or -1 when either character is not a hexadecimal digit.
int hexPair(const std::string& s, std::size_t i) {
    // Both characters are read unchecked, so the caller must have tested the length. "7f" gives 7
    // * 16 + 15 = 127.
    const int hi = hexDigit(s[i]);
    const int lo = hexDigit(s[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Clamps before narrowing: 3000000000 becomes 2147483647 rather than wrapping to a negative
// number.
int saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int intFromDecimalText(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    // Steps over one sign at most; in "--5" the second sign ends the number before a digit is
    // read, giving 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Accumulated as a negative number so that INT_MIN fits; stops growing once it saturates.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int>::max()) + 1;
    int64_t v = 0;
    // v holds the magnitude and gets its sign on return. It reaches at most 2147483647 * 10 + 9,
    // well inside 64 bits; later digits are passed over without effect.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (v < kLimit) v = v * 10 + (s[i] - '0');
    return saturate(negative ? -v : v);
}

} // namespace

std::optional<platform::Color> ZWGlideMenuAtt::getColor(const std::optional<std::string>& text) {
    // These two lengths keep the reads below in range: the last pair ends at index 5 or 7.
    if (!text || (text->size() != 6 && text->size() != 8)) return std::nullopt;
    const std::string& s = *text;
    std::size_t at = 0;
    int alpha = 255;
    if (s.size() == 8) {
        alpha = hexPair(s, 0);
        at = 2;
    }
    const int red = hexPair(s, at);
    const int green = hexPair(s, at + 2);
    const int blue = hexPair(s, at + 4);
    // One bad digit rejects the whole text. "80FF0000" passes with alpha 128, red 255 and no green
    // or blue.
    if (alpha < 0 || red < 0 || green < 0 || blue < 0) return std::nullopt;
    // Each component is divided in single precision, then widened.
    auto unit = [](int v) { return double(float(v) / 255.0f); };
    return platform::Color::deviceRGB(unit(red), unit(green), unit(blue), unit(alpha));
}

int ZWGlideMenuAtt::leftSpaceFromValue(const platform::Value& value) {
    using T = platform::Value::Type;
    switch (value.type()) {
    case T::Int:
        return saturate(value.toInt());
    case T::Bool:
        return value.toBool() ? 1 : 0;
    case T::Double: {
        const double d = value.toDouble();
        // NaN would fail both comparisons below and reach the cast, which is undefined for it.
        if (std::isnan(d)) return 0;
        if (d >= 2147483647.0) return std::numeric_limits<int>::max();
        if (d <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(d);
    }
    case T::String:
        return intFromDecimalText(value.toString());
    default:
        return 0;
    }
}

void ZWGlideMenuAtt::loadDataFromPath(const std::optional<std::string>& path) {
    if (!path) return;
    const auto root = platform::readPropertyListFile(*path + kSettingsFileName + ".plist");
    if (!root || root->type() != platform::Value::Type::Map) return;
    const platform::Value& entry = (*root)[kSettingsKey];
    if (entry.type() != platform::Value::Type::Map) return;

    auto colour = [&entry](const char* key) -> std::optional<platform::Color> {
        const platform::Value& v = entry[key];
        if (v.type() != platform::Value::Type::String) return std::nullopt;
        return getColor(v.toString());
    };
    // Every early return lies above this point, so a failed load leaves the previous look whole.
    // From here on old values are overwritten even by none.
    itemFameColor = colour("itemFameColor");
    itemSelFameColor = colour("itemSelFameColor");
    itemGroundColorA = colour("itemGroundColorA");
    itemGroundColorB = colour("itemGroundColorB");
    itemSelGroundColorA = colour("itemSelGroundColorA");
    itemSelGroundColorB = colour("itemSelGroundColorB");
    itemFontColor = colour("itemFontColor");
    backGroundColor = colour("backGroundColor");
    buttonLeftSpace = leftSpaceFromValue(entry["buttonLeftSpace"]);
}
