// Colour additions.
#include "Extras/NSColor_ZWExtras.h"

#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace NSColor_ZWExtras {

namespace {

// Channel values as channels() makes them, each within 0 to 255; the formatting and the bit
// packing below rely on that range.
struct Channels {
    int r, g, b;
};

// Out-of-range or NaN components would give three or eight hex digits for one channel.
Channels channels(const platform::Color& c) {
    auto channel = [](double v) {
        // NaN is replaced first because std::clamp would pass it through: both of its comparisons
        // are false for NaN.
        const double unit = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
        // The factor lies just under 256, so the 256 results have nearly equal shares of 0..1 and
        // 1 cannot reach 256. 0.25 gives 63.99999, truncated to 63.
        return platform::saturatingToInt(unit * 255.99998474121094);
    };
    return {channel(c.red), channel(c.green), channel(c.blue)};
}

// format must take exactly three int arguments. With channels of two digits, the longest text is
// seven characters plus the terminator, well within buf.
std::string hex(const platform::Color& color, const char* format) {
    const Channels ch = channels(color);
    char buf[16];
    std::snprintf(buf, sizeof buf, format, ch.r, ch.g, ch.b);
    return buf;
}

} // namespace

std::string asHexString(const platform::Color& color) {
    return hex(color, "#%02X%02X%02X");
}

uint32_t hexadecimalINTValueOfAnNSColor(const platform::Color& color) {
    const Channels ch = channels(color);
    // Red 1, green 0.5 and blue 0 pack to 0xFF7F00.
    return (static_cast<uint32_t>(ch.r) << 16) | (static_cast<uint32_t>(ch.g) << 8) |
           static_cast<uint32_t>(ch.b);
}

std::string hexadecimalValueOfAnNSColor(const platform::Color& color,
                                        const std::optional<std::string>& prefix) {
    // An empty prefix is still a prefix: only nullopt brings in the "#".
    return prefix.value_or("#") + hex(color, "%02x%02x%02x");
}

platform::Color getReverseColor(const platform::Color& color) {
    return platform::Color::deviceRGB(1 - color.red, 1 - color.green, 1 - color.blue, 1.0);
}

platform::Color getAvgColorWith(const platform::Color& color, const platform::Color& other,
                                float a) {
    // a is not clamped, so values outside 0..1 extrapolate: with a = 1.5, 0.2 and 0.6 mix to 0.8.
    const double t = a;
    auto mix = [t](double x, double y) { return x * (1 - t) + y * t; };
    return platform::Color::calibratedRGB(mix(color.red, other.red), mix(color.green, other.green),
                                          mix(color.blue, other.blue),
                                          mix(color.alpha, other.alpha));
}

platform::Color randomColor() {
    return randomColor(nullptr);
}

platform::Color randomColor(const ZWAction::RandomSource& random) {
    auto draw = [&] {
        return static_cast<double>(random ? ZWAction::getRandf(0, 1, random)
                                          : ZWAction::getRandf(0, 1));
    };
    // Drawn in separate statements because the evaluation order of function arguments is
    // unspecified; a repeatable source thus gives its first number to red, then green, then blue.
    const double r = draw();
    const double g = draw();
    const double b = draw();
    return platform::Color::calibratedRGB(r, g, b, 1.0);
}

} // namespace NSColor_ZWExtras
