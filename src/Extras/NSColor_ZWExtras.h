// Colour additions: hexadecimal text, the reverse and the blend of colours, random colours.
#pragma once

#include "ZWAction.h"
#include "platform/Color.h"

#include <cstdint>
#include <optional>
#include <string>

namespace NSColor_ZWExtras {

// "#RRGGBB" in upper case; alpha is ignored. Components are clamped to 0..1 and each
// channel is component × 255.99998 truncated, so 1 gives FF and 0.5 gives 7F.
std::string asHexString(const platform::Color& color);
// 0xRRGGBB.
uint32_t hexadecimalINTValueOfAnNSColor(const platform::Color& color);
// The prefix ("#" when nullopt) followed by rrggbb in lower case.
std::string hexadecimalValueOfAnNSColor(const platform::Color& color,
                                        const std::optional<std::string>& prefix);
// Device RGB (1 − r, 1 − g, 1 − b), opaque.
platform::Color getReverseColor(const platform::Color& color);
// Calibrated RGB: each component, alpha included, is color × (1 − a) + other × a.
platform::Color getAvgColorWith(const platform::Color& color, const platform::Color& other,
                                float a);
// Calibrated RGB, opaque, each of red, green, blue a draw of getRandf(0, 1).
platform::Color randomColor();
platform::Color randomColor(const ZWAction::RandomSource& random);

} // namespace NSColor_ZWExtras
