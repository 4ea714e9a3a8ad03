// Colour values: red, green, blue, alpha in 0..1, and the colour space they were made in.
#pragma once

#include <cstdint>

namespace platform {

enum class ColorSpace { DeviceRGB, CalibratedRGB };

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    ColorSpace space = ColorSpace::DeviceRGB;

    constexpr Color() = default;
    constexpr Color(double r, double g, double b, double a = 1,
                    ColorSpace s = ColorSpace::DeviceRGB)
        : red(r), green(g), blue(b), alpha(a), space(s) {}

    static constexpr Color deviceRGB(double r, double g, double b, double a = 1) {
        return {r, g, b, a, ColorSpace::DeviceRGB};
    }
    static constexpr Color calibratedRGB(double r, double g, double b, double a = 1) {
        return {r, g, b, a, ColorSpace::CalibratedRGB};
    }
    static constexpr Color white(double a = 1) { return {1, 1, 1, a}; }
    static constexpr Color black(double a = 1) { return {0, 0, 0, a}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Components clamped to 0..1 and scaled to 0..255 (NaN counts as 0).
    static uint8_t toByte(double c);
    uint32_t toARGB32() const;
    static Color fromARGB32(uint32_t argb);
    Color withAlpha(double a) const { return {red, green, blue, a, space}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace platform
