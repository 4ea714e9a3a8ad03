// String additions: case-insensitive search and truncation to a length or a width.
#include "Extras/ZWExtras.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZWExtras;

namespace {

// Tests the string helpers on short literals, with truncation first by character count and then by
// a width that a callback measures. The truncating functions change their argument in place, so
// each case works on a fresh copy. The expected ellipsis is spelled here as its three UTF-8 bytes,
// independently of ellipsisString(), which has a test of its own.
const std::string kEllipsis = "\xE2\x80\xA6";
constexpr int64_t kHead = kLineBreakByTruncatingHead;
constexpr int64_t kTail = kLineBreakByTruncatingTail;
constexpr int64_t kMiddle = kLineBreakByTruncatingMiddle;

} // namespace

TEST(ZWExtras, EllipsisIsOneSharedCharacter) {
    EXPECT_EQ(ellipsisString(), kEllipsis);
    // Equal addresses show that the function returns a reference to one lasting object, not a new
    // string for each call.
    EXPECT_EQ(&ellipsisString(), &ellipsisString());
    EXPECT_EQ(platform::utf8::count(ellipsisString()), 1u);
}

TEST(ZWExtras, HasSubStrIgnoresCase) {
    struct Case {
        std::string text;
        std::optional<std::string> sub;
        bool found;
    };
    // An empty or absent search text is never found, unlike with std::string::find, which finds an
    // empty string at position 0. Full folding turns ß into ss, so a match can have a different
    // number of characters: six in the text against seven in the search text.
    for (const Case& c : {Case{"Hello World", "world", true},
                          {"Hello World", "LO W", true},
                          {"Hello", "hello!", false},
                          {"Hello", "", false},
                          {"Hello", std::nullopt, false},
                          {"", "a", false},
                          {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", true}, // ÉTÉ / été
                          {"Stra\xC3\x9F"
                           "e",
                           "STRASSE", true}}) // full folding
        EXPECT_EQ(hasSubStr(c.text, c.sub), c.found) << c.text << " / " << c.sub.value_or("-");
    EXPECT_STREQ(cstrUT8("abc"), "abc");
}

TEST(ZWExtras, TruncateToLength) {
    struct Case {
        std::string text;
        uint32_t length;
        int64_t mode;
        std::string expected;
    };
    const std::string e = kEllipsis;
    // Each of these is a single character of four UTF-8 bytes, or two UTF-16 units, so a cut made
    // by either unit would show up as a wrong result.
    const std::string smile = "\xF0\x9F\x98\x80", grin = "\xF0\x9F\x98\x81",
                      joy = "\xF0\x9F\x98\x82", wink = "\xF0\x9F\x98\x89";
    // The length counts the characters kept; the ellipsis comes on top, so length 4 gives five
    // characters. In middle mode the head gets half, rounded down, and the tail gets the rest: 5
    // splits into 2 and 3, and 9 into 4 and 5.
    const Case cases[] = {
        {"abcdefghij", 4, kTail, "abcd" + e},
        {"abcdefghij", 4, kHead, e + "ghij"},
        {"abcdefghij", 4, kMiddle, "ab" + e + "ij"},
        {"abcdefghij", 4, 0, "abcd" + e}, // any other mode: tail
        {"abcdefghij", 5, kMiddle, "ab" + e + "hij"},
        {"abcdefghij", 9, kMiddle, "abcd" + e + "fghij"},
        {"abcdefghij", 10, kTail, "abcdefghij"}, // exactly n characters: unchanged
        {"abcdefghij", 11, kHead, "abcdefghij"},
        {"abcdefghij", 0, kTail, e},
        {"abcdefghij", 0, kHead, e},
        {"abcdefghij", 0, kMiddle, e},
        {"", 0, kTail, ""},
        // Characters, not bytes or UTF-16 units: emoji and accents stay whole.
        {smile + grin + joy + wink, 2, kTail, smile + grin + e},
        {smile + grin + joy + wink, 2, kHead, e + joy + wink},
        {smile + grin + joy + wink, 3, kMiddle, smile + e + joy + wink},
        {"h\xC3\xA9llo w\xC3\xB6rld", 5, kTail, "h\xC3\xA9llo" + e},
        {"\xFF"
         "abc",
         2, kTail,
         "\xFF"
         "a" +
             e}, // a stray byte counts as one character
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        truncateToLength(s, c.length, c.mode);
        EXPECT_EQ(s, c.expected) << c.text << " " << c.length << " mode " << c.mode;
    }
}

// A measure where every character is 10 points wide shows the bisection's outcome exactly.
TEST(ZWExtras, TruncateToWidthWithFixedAdvances) {
    // The ellipsis is measured like the other characters and costs 10 points too.
    auto tenEach = [](const std::string& t) { return 10.0 * platform::utf8::count(t); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        float width;
        int64_t mode;
        std::string expected;
    };
    const std::string e = kEllipsis;
    // At 55 points five characters fit. One of them is the ellipsis, so four letters stay, split 2
    // and 2 in middle mode. A width that is not a number leaves the text alone, whereas a negative
    // one reduces it to the ellipsis.
    const Case cases[] = {
        {100, kTail, "abcdefghij"}, // fits as it is
        {1000, kHead, "abcdefghij"},
        {99.5f, kTail, "abcdefgh" + e}, // 9 characters, 90 points
        {55, kTail, "abcd" + e},
        {50, kTail, "abcd" + e}, // exactly the width
        {55, kHead, e + "ghij"},
        {55, kMiddle, "ab" + e + "ij"},
        {10, kTail, e}, // only the ellipsis fits
        {5, kTail, e},  // not even the ellipsis fits: it stays
        {-1, kMiddle, e},
        {static_cast<float>(nan), kTail, "abcdefghij"},
    };
    for (const Case& c : cases) {
        std::string s = "abcdefghij";
        truncateToWidth(s, c.width, c.mode, tenEach);
        EXPECT_EQ(s, c.expected) << c.width << " mode " << c.mode;
        // Below 10 points the lone ellipsis is wider than the limit by design, so the width is
        // checked only from 10 upwards.
        if (s != "abcdefghij" && c.width >= 10) {
            EXPECT_LE(tenEach(s), c.width);
        }
    }
    std::string empty;
    // Empty text stays empty even at a negative width: no ellipsis is added when there is nothing
    // to cut.
    truncateToWidth(empty, -5, kTail, tenEach);
    EXPECT_EQ(empty, "");
}
