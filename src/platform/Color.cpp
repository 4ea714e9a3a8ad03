// Byte conversions of colour values.
#include "platform/Color.h"

#include <cmath>

namespace platform {

// Turns 0..1 components into bytes and packs or unpacks them as one 32-bit value: alpha in the top
// byte, then red, green and blue.
uint8_t Color::toByte(double c) {
    if (!(c > 0)) return 0; // also NaN
    if (c >= 1) return 255;
    return static_cast<uint8_t>(std::lround(c * 255.0));
}

uint32_t Color::toARGB32() const {
    return (uint32_t(toByte(alpha)) << 24) | (uint32_t(toByte(red)) << 16) |
           (uint32_t(toByte(green)) << 8) | uint32_t(toByte(blue));
}

Color Color::fromARGB32(uint32_t argb) {
    // The space is left at DeviceRGB; byte 128 becomes 128/255, which toByte turns back into 128.
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            ((argb >> 24) & 0xFF) / 255.0};
}

} // namespace platform
