// Colour additions: hexadecimal text, reverse, blend and random colours.
#include "Extras/NSColor_ZWExtras.h"

#include <gtest/gtest.h>

#include <limits>

using namespace NSColor_ZWExtras;
using platform::Color;

// Checks the colour helpers against exact expected values. One table drives the upper-case text,
// the prefixed lower-case text and the integer form together, so the three must agree on each
// channel. The later tests check the inverse and the blend component by component, then feed the
// random colour a scripted number source so that its result is known beforehand.
TEST(NSColor_ZWExtras, ColourToHex) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Color color;
        const char* upper;
        const char* lower;
        uint32_t value;
    };
    // 0.5 must give 7F (127) and 0.999 must give FF (255). Cutting off v * 255 would turn 0.999
    // into 254, and rounding halves up would turn 0.5 into 128, so neither simple formula
    // satisfies the table.
    const Case cases[] = {
        {Color(1, 0.5, 0), "#FF7F00", "ff7f00", 0xFF7F00},
        {Color::white(), "#FFFFFF", "ffffff", 16777215},
        {Color::black(), "#000000", "000000", 0},
        {Color(0.2, 0.4, 0.6), "#336699", "336699", 0x336699},
        {Color(0, 0, 1, 0), "#0000FF", "0000ff", 0x0000FF}, // alpha is ignored
        {Color::calibratedRGB(0.999, 0.001, 0.5), "#FF007F", "ff007f", 0xFF007F},
        // Components outside 0..1 still give two digits per channel.
        {Color(1.5, -0.2, nan), "#FF0000", "ff0000", 0xFF0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asHexString(c.color), c.upper);
        // An absent prefix means "#", while an empty one is taken literally and leaves bare
        // digits.
        EXPECT_EQ(hexadecimalValueOfAnNSColor(c.color, std::nullopt), std::string("#") + c.lower);
        EXPECT_EQ(hexadecimalValueOfAnNSColor(c.color, "0x"), std::string("0x") + c.lower);
        EXPECT_EQ(hexadecimalValueOfAnNSColor(c.color, ""), c.lower);
        EXPECT_EQ(hexadecimalINTValueOfAnNSColor(c.color), c.value) << c.upper;
    }
}

TEST(NSColor_ZWExtras, ReverseAndBlend) {
    // Each channel becomes 1 - v, so 0.25 gives 0.75. Alpha is not inverted: 0.5 comes back as 1,
    // and the result is in device space.
    EXPECT_EQ(getReverseColor(Color::calibratedRGB(1, 0.25, 0, 0.5)),
              Color::deviceRGB(0, 0.75, 1, 1));

    const Color a = Color::deviceRGB(1, 0, 0.5, 1);
    const Color b = Color::deviceRGB(0, 1, 0.5, 0);
    EXPECT_EQ(getAvgColorWith(a, b, 0), Color::calibratedRGB(1, 0, 0.5, 1));
    EXPECT_EQ(getAvgColorWith(a, b, 1), Color::calibratedRGB(0, 1, 0.5, 0));
    // The fraction is the share of the second colour: red is 0.75 * 1 + 0.25 * 0 = 0.75, and alpha
    // is blended the same way. Device inputs still give a calibrated result.
    EXPECT_EQ(getAvgColorWith(a, b, 0.25f), Color::calibratedRGB(0.75, 0.25, 0.5, 0.75));
}

TEST(NSColor_ZWExtras, RandomColourDrawsEachChannel) {
    // Draws are used in the order red, green, blue and divided by 10000, so 5000 gives 0.5. A
    // fourth draw would read beyond this array.
    uint32_t draws[] = {1000, 5000, 9999};
    int next = 0;
    const Color c = randomColor([&] { return draws[next++]; });
    EXPECT_EQ(next, 3);
    EXPECT_EQ(c.space, platform::ColorSpace::CalibratedRGB);
    EXPECT_FLOAT_EQ(c.red, 0.1f);
    EXPECT_FLOAT_EQ(c.green, 0.5f);
    EXPECT_FLOAT_EQ(c.blue, 0.9999f);
    EXPECT_EQ(c.alpha, 1);

    const Color r = randomColor();
    for (double v : {r.red, r.green, r.blue}) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
}
