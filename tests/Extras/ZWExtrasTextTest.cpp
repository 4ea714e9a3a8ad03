// Measuring and truncating text with a real font: DejaVu Sans, whose digits all share one
// advance (1303/2048 em), so the width of a truncation is known in advance.
#include "Extras/ZWExtras.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

using namespace ZWExtras;

namespace {

platform::TextAttributes attributes(double size) {
    platform::TextAttributes a;
    a.font = platform::Font::systemFont(size);
    return a;
}

double widthOf(const std::string& s, const platform::TextAttributes& a) {
    return getWidthByAtr(s, a).width;
}

} // namespace

TEST(ZWExtrasText, WidthWithAttributes) {
    const auto a = attributes(13);
    const double digit = widthOf("0", a);
    EXPECT_NEAR(digit, 13 * 1303.0 / 2048, 0.5);
    EXPECT_NEAR(widthOf("0123456789", a), 10 * digit, 0.01);
    EXPECT_GT(getWidthByAtr("0", a).height, 13);
    EXPECT_NEAR(widthOf("0123456789", attributes(26)), 2 * widthOf("0123456789", a), 1.0);
}

TEST(ZWExtrasText, TruncateDigitsToWidth) {
    const auto a = attributes(13);
    const double digit = widthOf("0", a);
    const double dots = widthOf(ellipsisString(), a);
    const std::string e = ellipsisString();
    struct Case {
        double width;
        int64_t mode;
        std::string expected;
    };
    const Case cases[] = {
        {10 * digit + 0.5, kLineBreakByTruncatingTail, "0123456789"},
        {4 * digit + dots + 0.25, kLineBreakByTruncatingTail, "0123" + e},
        {4 * digit + dots + 0.25, kLineBreakByTruncatingHead, e + "6789"},
        {4 * digit + dots + 0.25, kLineBreakByTruncatingMiddle, "01" + e + "89"},
        {4 * digit + dots - 0.25, kLineBreakByTruncatingTail, "012" + e},
        {dots + 0.25, kLineBreakByTruncatingMiddle, e},
        {dots / 2, kLineBreakByTruncatingTail, e}, // not even the ellipsis fits
    };
    for (const Case& c : cases) {
        std::string s = "0123456789";
        truncateToWidth(s, static_cast<float>(c.width), c.mode, a);
        EXPECT_EQ(s, c.expected) << c.width << " mode " << c.mode;
    }
}

// Truncating with a font gives what measuring every candidate gives, for texts with kerned
// pairs, accents, an emoji and a combining mark, at widths around every cut.
TEST(ZWExtrasText, TruncationWithAFontMatchesMeasuringEveryCandidate) {
    const auto a = attributes(13);
    auto measure = [&](const std::string& t) { return widthOf(t, a); };
    const std::string texts[] = {
        "AVAWAY To Tea, LT Wa Yo",
        "Wide \xC3\x89t\xC3\xA9s, narrow illis \xF0\x9F\x98\x80 and more",
        "e\xCC\x81te\xCC\x81 cafe\xCC\x81 na\xC3\xAFve",
        "Quarterly report \xE2\x80\x93 final draft with comments (v12).txt",
    };
    for (const std::string& text : texts)
        for (int64_t mode :
             {kLineBreakByTruncatingHead, kLineBreakByTruncatingTail, kLineBreakByTruncatingMiddle})
            for (float width = 0; width < float(widthOf(text, a)) + 4; width += 3.7f) {
                std::string fast = text, plain = text;
                truncateToWidth(fast, width, mode, a);
                truncateToWidth(plain, width, mode, measure);
                EXPECT_EQ(fast, plain) << text << " at " << width << " mode " << mode;
            }
}

// With proportional letters and accents: the result fits, one more character would not,
// and no character is cut.
TEST(ZWExtrasText, TruncationIsTheLongestThatFits) {
    const auto a = attributes(13);
    const std::string text = "Wide \xC3\x89t\xC3\xA9s, narrow illis \xF0\x9F\x98\x80 and more";
    const std::size_t count = platform::utf8::count(text);
    for (int64_t mode :
         {kLineBreakByTruncatingHead, kLineBreakByTruncatingTail, kLineBreakByTruncatingMiddle}) {
        for (float width : {30.0f, 61.5f, 100.0f, 150.0f}) {
            std::string s = text;
            truncateToWidth(s, width, mode, a);
            ASSERT_TRUE(platform::utf8::isValid(s));
            EXPECT_LE(widthOf(s, a), width) << s;
            const std::size_t kept = platform::utf8::count(s) - 1;
            ASSERT_LT(kept, count);
            std::string longer = text;
            truncateToLength(longer, static_cast<uint32_t>(kept + 1), mode);
            EXPECT_GT(widthOf(longer, a), width) << longer;
        }
    }
}
