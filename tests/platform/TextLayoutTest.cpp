// Text layout for editing: caret stops at grapheme boundaries, hit testing, word steps,
// the formatters' reading of whole numbers, and what drawing a laid-out line records.
#include "platform/TextLayout.h"
#include "platform/Formatter.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

namespace {

// Builds single lines of text and checks the caret, word, conversion, number parsing and drawing
// rules around them. Positions are indexes into the UTF-32 string, so a grapheme of several code
// points contains indexes where the caret may not stop. The caret tests feed positions and x
// values back into the layout they came from. The last two tests hand a layout to a graphics
// object, first one that records its calls, then one that paints an image whose pixels are
// counted.
TEST(TextLayout, CaretNeverStopsInsideAGrapheme) {
    // "e" + combining acute, a flag (two regional indicators), "x".
    TextLayout l(U"e\u0301\U0001F1E9\U0001F1EAx");
    ASSERT_EQ(l.length(), 5u);
    std::vector<size_t> stops{0};
    // The accent takes the first step to 2, the flag's two code points the second to 4, and x the
    // last to 5. The loop ends because each step moves forward.
    for (size_t i = 0; i < l.length();) {
        i = l.nextCaretPosition(i);
        stops.push_back(i);
    }
    EXPECT_EQ(stops, (std::vector<size_t>{0, 2, 4, 5}));
    EXPECT_EQ(l.previousCaretPosition(4), 2u);
    // Index 3 lies between the flag's two code points, so it falls back to 2, where the flag
    // starts.
    EXPECT_EQ(l.caretPositionAtOrBefore(3), 2u);
    EXPECT_FALSE(l.isCaretPosition(1));
    EXPECT_EQ(l.nextCaretPosition(99), 5u);
    EXPECT_EQ(l.previousCaretPosition(0), 0u);
}

TEST(TextLayout, CaretXAndHitTestingAgree) {
    TextLayout l(U"hello world", Font::systemFont(13));
    EXPECT_GT(l.width(), 50);
    // Measured as all other text is: one point one pixel.
    EXPECT_NEAR(l.width(), sizeWithAttributes("hello world", {Font::systemFont(13)}).width, 0.5);
    EXPECT_NEAR(l.height(), Font::systemFont(13).ascender() - Font::systemFont(13).descender(),
                0.5);
    EXPECT_GT(l.ascent(), 0);
    EXPECT_GT(l.descent(), 0);
    EXPECT_EQ(l.caretX(0), 0);
    EXPECT_NEAR(l.caretX(l.length()), l.width(), 0.5);
    // The round trip holds at every index because each letter here is its own grapheme; with a
    // combining mark, an inner index could not come back as itself.
    for (size_t i = 0; i <= l.length(); ++i) {
        EXPECT_EQ(l.indexAtX(l.caretX(i)), i);
        EXPECT_GE(l.caretX(i), i ? l.caretX(i - 1) : 0);
    }
    EXPECT_EQ(l.indexAtX(-100), 0u);
    EXPECT_EQ(l.indexAtX(1e6), l.length());
    // NaN compares false with everything, so clamping by comparison alone would not settle it; it
    // has to land on 0.
    EXPECT_EQ(l.indexAtX(std::nan("")), 0u);
}

TEST(TextLayout, WordSteps) {
    TextLayout l(U"one two, three");
    // The words cover 0 to 3, 4 to 7 and 9 to 14. A step from 3 crosses the space to reach 7, and
    // one from 7 crosses the comma and space to reach 14.
    EXPECT_EQ(l.nextWordEnd(0), 3u);
    EXPECT_EQ(l.nextWordEnd(3), 7u);
    EXPECT_EQ(l.nextWordEnd(7), 14u);
    EXPECT_EQ(l.previousWordStart(14), 9u);
    EXPECT_EQ(l.previousWordStart(9), 4u);
    EXPECT_EQ(l.previousWordStart(2), 0u);
    EXPECT_EQ(l.wordRangeAt(5), (TextRange{4, 3}));
    EXPECT_EQ(l.wordRangeAt(0), (TextRange{0, 3}));
    // A position past the end picks the last word, given as start 9 and length 5.
    EXPECT_EQ(l.wordRangeAt(99), (TextRange{9, 5}));
    EXPECT_EQ(TextLayout().wordRangeAt(0), (TextRange{}));
}

TEST(TextLayout, Utf8RoundTripReplacesBadBytes) {
    EXPECT_EQ(toUtf32("a\xC3\xA9"), U"a\u00E9");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(toUtf32("a\xFF"
                      "b"),
              U"a\uFFFDb");
    EXPECT_EQ(toUtf8(U"x\U0001F600"), "x\xF0\x9F\x98\x80");
    // A lone surrogate has no valid UTF-8 form, so it comes out as the three bytes of U+FFFD.
    EXPECT_EQ(toUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(NumberFormatter, ParsesWholeNumbersOnly) {
    struct Case {
        const char* text;
        // No value means the text is not a number. Leading blanks and one sign are accepted, a
        // trailing blank is not, and a number out of range is clamped: 2147483648 is one above
        // INT_MAX and gives INT_MAX.
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+5", 5},
        {"\t0", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 ", std::nullopt},
        {"--5", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"\xEF\xBC\x91", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormatter::parseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormatter, ValuesAndText) {
    NumberFormatter f;
    EXPECT_EQ(f.stringForObjectValue(Value(42)), "42");
    EXPECT_EQ(f.stringForObjectValue(Value(-2.5)), "-2");
    // Too large for 64 bits, so the text shows the largest signed 64-bit value.
    EXPECT_EQ(f.stringForObjectValue(Value(1e300)), "9223372036854775807");
    EXPECT_EQ(f.stringForObjectValue(Value("12")), std::nullopt);
    EXPECT_EQ(f.stringForObjectValue(Value(std::nan(""))), std::nullopt);
    Value v;
    std::string error;
    EXPECT_TRUE(f.getObjectValue(v, " 17", &error));
    EXPECT_EQ(v, Value(17));
    EXPECT_FALSE(f.getObjectValue(v, "x", &error));
    EXPECT_FALSE(error.empty());
    // The plain formatter converts nothing in either direction, and its failure path has to accept
    // a null error pointer.
    Formatter base;
    EXPECT_EQ(base.stringForObjectValue(Value("a")), std::nullopt);
    EXPECT_FALSE(base.getObjectValue(v, "a", nullptr));
}

TEST(Graphics, DrawTextLayoutIsRecordedWithItsRuns) {
    TextLayout l(U"abc", Font::systemFont(12));
    platform::testing::RecordingGraphics g;
    // Each run starts with a position and a length: {1, 1} is the b and {2, 1} the c. Colours left
    // empty must be recorded as empty, not filled in from the call's red.
    std::vector<TextFormatRange> runs{{{1, 1}, Color::white(), Color(0, 0, 1), false},
                                      {{2, 1}, std::nullopt, std::nullopt, true}};
    g.drawTextLayout(l, {3, 4}, Color(1, 0, 0), runs);
    auto calls = g.calls(platform::testing::DrawOp::DrawTextLayout);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "abc");
    EXPECT_EQ(calls[0].point, (Point{3, 4}));
    EXPECT_EQ(calls[0].attributes.font, Font::systemFont(12));
    EXPECT_EQ(calls[0].color, Color(1, 0, 0));
    EXPECT_EQ(calls[0].formats, runs);
}

TEST(Graphics, DrawTextLayoutPaintsSelectionBehindText) {
    auto image = Image::create(60, 20);
    ASSERT_TRUE(image);
    TextLayout l(U"MMMM", Font::systemFont(14));
    {
        // The graphics object is destroyed at the end of this block, before any pixel is read
        // back.
        auto g = makeImageGraphics(*image);
        g->setFillColor(Color::white());
        g->fillRect({0, 0, 60, 20});
        g->drawTextLayout(l, {0, 0}, Color::black(),
                          {{{0, 2}, std::nullopt, Color(0, 0, 1), false}});
    }
    // Blue behind the first two letters only, inside the line box at the bottom.
    auto blue = [&](int x0, int x1, int y0, int y1) {
        // Neither white (red 1) nor the black letters (blue 0) pass both limits, so only the
        // selection colour is counted.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (auto c = image->pixelAt(x, y); c && c->blue > 0.8 && c->red < 0.3) ++n;
        return n;
    };
    // Both edges are cut to whole pixels. If the caret were at 23.6, half would be 23 and column
    // 23 partly blue, which is why the check for stray blue starts at half + 1. A quarter of the
    // area is enough above, since the letters cover part of the blue.
    const int half = int(l.caretX(2));
    const int top = 20 - int(l.height());
    EXPECT_GT(blue(0, half, top, 20), half * int(l.height()) / 4);
    EXPECT_EQ(blue(half + 1, 60, 0, 20), 0);
    EXPECT_EQ(blue(0, 60, 0, std::max(0, top - 1)), 0);
}

} // namespace
