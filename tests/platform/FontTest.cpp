// Fonts: the system font, metrics at one pixel per point, measuring and drawing text.
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TextAttributes withFont(Font f) {
    TextAttributes a;
    a.font = f;
    return a;
}

// Rows of a render holding ink (alpha above half), top row first; {-1, -1} when none.
std::pair<int, int> inkRows(const Image& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.pixelHeight(); ++y)
        for (int x = 0; x < img.pixelWidth(); ++x)
            if (img.pixelAt(x, y)->alpha > 0.5) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

int inkInRow(const Image& img, int y) {
    int n = 0;
    for (int x = 0; x < img.pixelWidth(); ++x)
        n += img.pixelAt(x, y)->alpha > 0.5;
    return n;
}

} // namespace

TEST(Font, SystemFontIsDejaVuSans) {
    Font f = Font::systemFont(13);
    EXPECT_EQ(f.family(), "DejaVu Sans");
    EXPECT_TRUE(Font::boldSystemFont(13).bold());
    auto named = Font::named("dejavu sans", 10);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->family(), "DejaVu Sans");
    EXPECT_FALSE(Font::named("No Such Family 123", 10));
    EXPECT_TRUE(Font::registerFontFile("/nonexistent.ttf").empty());
}

TEST(Font, MetricsAreStableAndInPoints) {
    Font f = Font::systemFont(13);
    // DejaVu Sans: ascent 0.928 em, descent 0.236 em.
    EXPECT_NEAR(f.ascender(), 12.07, 0.05);
    EXPECT_NEAR(f.descender(), -3.07, 0.05);
    EXPECT_NEAR(f.lineHeight(), 15.13, 0.05);
    TextAttributes a = withFont(f);
    Size s = sizeWithAttributes("Hello, World", a);
    EXPECT_NEAR(s.width, 78.41, 0.02);
    EXPECT_NEAR(s.height, f.lineHeight(), 1e-9);
    // Unhinted: advances scale linearly with the size.
    Size big = sizeWithAttributes("Hello, World", withFont(Font::systemFont(26)));
    EXPECT_NEAR(big.width, 2 * s.width, 0.2);
    Size two = sizeWithAttributes("Hello\nHello, World", a);
    EXPECT_NEAR(two.width, s.width, 1e-9);
    EXPECT_NEAR(two.height, 2 * f.lineHeight(), 1e-9);
}

TEST(Font, RegistersAFontFile) {
    auto families = Font::registerFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0], "DejaVu Sans Mono");
    EXPECT_TRUE(Font::named("DejaVu Sans Mono", 12));
}

TEST(Font, TextDrawsUprightFromItsLineBox) {
    // "T" at (2, 4): the line box (15.13 high) extends up in an unflipped context, down in a
    // flipped one; the bar of the T is at the top of its ink either way.
    for (bool flipped : {false, true}) {
        auto img = Image::create(30, 40);
        auto g = makeImageGraphics(*img);
        if (flipped) g->concat(AffineTransform::identity().translated(0, 40).scaled(1, -1));
        g->drawText("T", {2, 4}, withFont(Font::systemFont(13)));
        g.reset();
        auto [top, bottom] = inkRows(*img);
        SCOPED_TRACE(flipped);
        ASSERT_GE(top, 0);
        int boxTop = flipped ? 4 : 40 - 4 - 15;
        EXPECT_GE(top, boxTop);
        EXPECT_LE(bottom, boxTop + 15);
        EXPECT_GT(inkInRow(*img, top), 3 * inkInRow(*img, bottom));
    }
}

TEST(Font, TextInRectWraps) {
    auto img = Image::create(60, 60);
    auto g = makeImageGraphics(*img);
    g->drawTextInRect("wrap wrap wrap", {0, 0, 50, 60}, withFont(Font::systemFont(12)));
    g.reset();
    auto [top, bottom] = inkRows(*img);
    EXPECT_GT(bottom - top, 25); // more than one line
}
