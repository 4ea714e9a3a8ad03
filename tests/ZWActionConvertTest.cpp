// ZWAction's conversions: hexadecimal and colour text, two-digit and time text, the random
// grid, and the smaller text helpers.
#include "ZWAction.h"
#include "platform/AppIdentity.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using platform::Color;

namespace {

// A component as the parsers make it: the single-precision quotient v / 255.
double unit(unsigned v) {
    // The division is done in single precision and only then widened. Dividing in double gives
    // slightly different numbers, for example for 1/255, and the expected colours might then no
    // longer equal the parsed ones.
    return static_cast<float>(v) / 255.0f;
}
Color device(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return Color::deviceRGB(unit(r), unit(g), unit(b), unit(a));
}

} // namespace

TEST(ZWActionConvert, IntValueByHex) {
    struct Case {
        std::optional<std::string> text;
        int expected;
    };
    // The text is read as a C-style hexadecimal number up to the first unusable character, and the
    // low 32 bits are then taken as a signed int. So 100000000 leaves 0 and 80000000 is INT_MIN. A
    // number too large for 64 bits sticks at the limit, whose low 32 bits are all ones, hence -1.
    const Case cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"FF", 255},
        {"ff zz", 255},
        {"FFFFFFFF", -1},
        {"100000000", 0}, // only the low 32 bits count
        {"7fffffff", INT_MAX},
        {"80000000", INT_MIN},
        {"  \t\n0x1A", 26},
        {"0X1a", 26},
        {"0xg", 0}, // the 0 before a bare x
        {"-1", -1},
        {"+10", 16},
        {"zz", 0},
        {"FFFFFFFFFFFFFFFFFF", -1},  // too large for 64 bits saturates
        {std::string("1\0F", 3), 1}, // the text ends at a NUL
        {"\xC2\xA0"
         "1",
         0}, // a no-break space is not a C blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZWAction::getIntValueByHex(c.text), c.expected) << c.text.value_or("(nullopt)");
}

TEST(ZWActionConvert, ColourText) {
    struct Case {
        std::optional<std::string> text;
        std::optional<Color> byHex;  // getColorFromStr
        std::optional<Color> byScan; // getColorFromStrByScan
    };
    // The number of characters selects the layout: six are red, green, blue, and eight put alpha
    // first, so 80FF0000 is red with alpha 128. Other lengths give no colour. Pairs are read
    // independently: 7g gives 7 because reading stops at the g, and #FF000 splits into #F, F0 and
    // 00, which is 0, 240, 0. A leading # is therefore not skipped but counts as a character.
    const Case cases[] = {
        {"FF0000", device(255, 0, 0), device(255, 0, 0)},
        {"00FF00", device(0, 255, 0), device(0, 255, 0)},
        {"ff00ff", device(255, 0, 255), device(255, 0, 255)},
        {"80FF0000", device(255, 0, 0, 128), device(255, 0, 0, 128)},
        {"00FF0000", device(255, 0, 0, 0), device(255, 0, 0, 0)},
        {"#FF0000", std::nullopt, std::nullopt},
        {"F00", std::nullopt, std::nullopt},
        {"FF00000", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        // Bad pairs read as 0, alpha included; nothing is left unset.
        {"7g0000", device(7, 0, 0), device(7, 0, 0)},
        {"zz00FF", device(0, 0, 255), device(0, 0, 255)},
        {"zzFFFFFF", device(255, 255, 255, 0), device(255, 255, 255, 0)},
        {"#FF000", device(0, 0xF0, 0), device(0, 0xF0, 0)},
        {" F0000", device(15, 0, 0), device(15, 0, 0)},
        // A sign reads as hexadecimal for the first parser, clamped to 0; the scanner has none.
        {"+F0000", device(15, 0, 0), device(0, 0, 0)},
        {"-10000", device(0, 0, 0), device(0, 0, 0)},
        // The scanner also skips a no-break space and a line end.
        {"\xC2\xA0"
         "F\nF00",
         device(0, 15, 0), device(15, 15, 0)},
        // Six characters, not six bytes.
        {"\xC3\xA9\xC3\xA9"
         "00FF",
         device(0, 0, 255), device(0, 0, 255)},
    };
    for (const Case& c : cases) {
        const std::string label = c.text.value_or("(nullopt)");
        EXPECT_EQ(ZWAction::getColorFromStr(c.text), c.byHex) << label;
        EXPECT_EQ(ZWAction::getColorFromStrByScan(c.text), c.byScan) << label;
    }
}

TEST(ZWActionConvert, TwoDigitAndTimeText) {
    struct TwoCase {
        int value;
        const char* expected;
    };
    // The number is padded to at least two characters and then only the last two are kept. So 123
    // gives 23, -123 also gives 23 because its sign is cut off, and -5 keeps its sign because it
    // is just two characters long.
    for (const TwoCase& c : {TwoCase{7, "07"},
                             {42, "42"},
                             {123, "23"},
                             {0, "00"},
                             {-5, "-5"},
                             {-123, "23"},
                             {INT_MIN, "48"}})
        EXPECT_EQ(ZWAction::getTwoZeroStr(c.value), c.expected) << c.value;

    struct TimeCase {
        int64_t seconds;
        const char* expected;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours also keep only two characters, so 360000 seconds, which
    // is 100 hours, shows as 00. Division in C++ rounds towards zero, so in a negative time each
    // part carries its own minus sign.
    for (const TimeCase& c : {TimeCase{3725, "01:02:05"},
                              {86399, "23:59:59"},
                              {360000, "00:00:00"},
                              {0, "00:00:00"},
                              {59, "00:00:59"},
                              {3600 * 42 + 60, "42:01:00"},
                              {-3725, "-1:-2:-5"}})
        EXPECT_EQ(ZWAction::getStrFromTime(c.seconds), c.expected) << c.seconds;
    // Hours beyond the int range only need to give two characters.
    EXPECT_EQ(ZWAction::getStrFromTime(std::numeric_limits<int64_t>::max()).size(), 8u);
    // Three fields of two characters and two colons always make eight, whatever the hours come to.
    EXPECT_EQ(ZWAction::getStrFromTime(std::numeric_limits<int64_t>::min()).size(), 8u);
}

TEST(ZWActionConvert, RandomGridWithInjectedSource) {
    struct Case {
        float min, max;
        uint32_t draw;
        float expected;
    };
    // Results lie on a grid of 1/10000 that starts at min, and the draw is reduced modulo the
    // number of steps in the range. From -1 to 1 there are 20000 steps, so a draw of 19999 gives
    // -1 + 1.9999 = 0.9999. With no whole step in the range there is nothing to divide by, and min
    // is returned.
    const Case cases[] = {
        {0, 1, 0, 0.0f},
        {0, 1, 9999, 0.9999f},
        {0, 1, 10000, 0.0f},
        {0, 1, UINT32_MAX, 0.7295f}, // 4294967295 mod 10000
        {2, 3, 1, 2.0001f},
        {-1, 1, 0, -1.0f},
        {-1, 1, 19999, 0.9999f},
        {1, 0, 5, 1.0005f},      // max below min: [min, 2·min − max)
        {0.5f, 0.5f, 123, 0.5f}, // no grid point between them: min itself
        {0.50001f, 0.50002f, 7, 0.50001f},
    };
    for (const Case& c : cases) {
        const float v = ZWAction::getRandf(c.min, c.max, [&] { return c.draw; });
        EXPECT_FLOAT_EQ(v, c.expected) << c.min << " " << c.max << " " << c.draw;
    }
    // Values beyond the 64-bit grid and NaN give a number or NaN, never undefined behaviour.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The results are discarded on purpose, as the loop only requires the calls to return. 1e30 is
    // finite, but scaled by 10000 it is far beyond a 64-bit integer.
    for (auto [lo, hi] :
         {std::pair{inf, 0.0f}, {-inf, inf}, {nan, 1.0f}, {0.0f, nan}, {1e30f, -1e30f}})
        (void)ZWAction::getRandf(lo, hi, [] { return UINT32_MAX; });

    // The system source stays on the grid and in range.
    for (int i = 0; i < 50; ++i) {
        const float v = ZWAction::getRandf(0, 1);
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        // Scaled by 10000 the value must be almost whole; the tolerance absorbs single-precision
        // error.
        EXPECT_NEAR(v * 10000, std::round(v * 10000), 0.01);
    }
}

TEST(ZWActionConvert, NumbersAsText) {
    EXPECT_EQ(ZWAction::getStrFromInt(-42), "-42");
    EXPECT_EQ(ZWAction::getStrFromFloat(0.5f), "0.5");
    EXPECT_EQ(ZWAction::getStrFromFloat(2.0f), "2");
    // 0.1f is not exactly one tenth, but the text must be the short form, without the extra digits
    // of the stored value.
    EXPECT_EQ(ZWAction::getStrFromFloat(0.1f), "0.1");
    EXPECT_EQ(ZWAction::getStrFromBool(true), "1");
    EXPECT_EQ(ZWAction::getStrFromBool(false), "0");

    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    // Only the whole words yes and true count, in any case and without surrounding blanks. The "1"
    // that getStrFromBool writes for true therefore reads back as false, so the two functions are
    // not inverses.
    for (const Case& c : {Case{"YES", true},
                          {"True", true},
                          {"yes", true},
                          {"tRUE", true},
                          {"y", false},
                          {"1", false},
                          {" yes", false},
                          {"", false},
                          {std::nullopt, false}})
        EXPECT_EQ(ZWAction::getBoolFromStr(c.text), c.expected) << c.text.value_or("(nullopt)");

    // The second argument is a mask, and the flag chooses between setting and clearing its bits:
    // 1010 with 0101 set is 1111, and 1111 with 0101 cleared is 1010.
    EXPECT_EQ(ZWAction::ChangeBits(0b1010, 0b0101, true), 0b1111u);
    EXPECT_EQ(ZWAction::ChangeBits(0b1111, 0b0101, false), 0b1010u);
    EXPECT_EQ(ZWAction::getDescriptor("selTime", true),
              (std::vector<ZWSortDescriptor>{ZWSortDescriptor{"selTime", true}}));
}

TEST(ZWActionConvert, TextHelpers) {
    EXPECT_EQ(ZWAction::getNonullStr(std::nullopt), "");
    EXPECT_EQ(ZWAction::getNonullStr("x"), "x");

    // Absent text stays absent here, whereas getNonullStr turns it into an empty string. Text made
    // up only of blanks becomes empty, not absent.
    EXPECT_EQ(ZWAction::getTrimStr(std::nullopt), std::nullopt);
    EXPECT_EQ(ZWAction::getTrimStr(" \t a b \t"), "a b");
    EXPECT_EQ(ZWAction::getTrimStr("  line\n"), "line\n"); // line ends stay
    EXPECT_EQ(ZWAction::getTrimStr("\xE3\x80\x80"
                                   "x"
                                   "\xC2\xA0"),
              "x"); // ideographic, no-break
    EXPECT_EQ(ZWAction::getTrimStr(" \t "), "");
    EXPECT_EQ(ZWAction::getTrimStr(" \xA0x\x85"), "\xA0x\x85"); // stray bytes are not blanks

    EXPECT_EQ(ZWAction::getStrArr(std::nullopt), std::nullopt);
    // The split is by character, so the pieces here are one, two and four bytes long.
    EXPECT_EQ(ZWAction::getStrArr("a\xC3\xA9\xF0\x9F\x98\x80"),
              (std::vector<std::string>{"a", "\xC3\xA9", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(ZWAction::getStrFromArr({"a", "", "bc"}), "abc");
    EXPECT_EQ(ZWAction::getStrFromArr({}), "");

    EXPECT_EQ(ZWAction::replaceStr("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(ZWAction::replaceStr("Aa aa", "a", "x"), "Ax xx");
    // Matches are taken from the left and do not overlap: the first two letters become b and the
    // last a remains.
    EXPECT_EQ(ZWAction::replaceStr("aaa", "aa", "b"), "ba");
    // An empty search text matches nothing and leaves the text as it was.
    EXPECT_EQ(ZWAction::replaceStr("abc", "", "x"), "abc");
    EXPECT_EQ(ZWAction::replaceStr(std::nullopt, "a", "b"), std::nullopt);

    // The first match wins, the comparison respects case, and -1 means not found.
    EXPECT_EQ(ZWAction::getStrIndexFromArr({"a", "b", "a"}, "a"), 0);
    EXPECT_EQ(ZWAction::getStrIndexFromArr({"a", "b", "a"}, "b"), 1);
    EXPECT_EQ(ZWAction::getStrIndexFromArr({"a", "b"}, "A"), -1);

    EXPECT_EQ(ZWAction::getStrFromChar(nullptr), std::nullopt);
    EXPECT_EQ(ZWAction::getStrFromChar("h\xC3\xA9"), "h\xC3\xA9");
    // Without a length the bytes must be valid UTF-8, or the result is absent.
    EXPECT_EQ(ZWAction::getStrFromChar("\xFF"), std::nullopt);
    // With a length each byte becomes one character, so the single byte E9 turns into the two-byte
    // é, and the count of 3 stops before the z. In this form a null pointer or a negative length
    // gives empty text, not an absent value.
    EXPECT_EQ(ZWAction::getStrFromChar("ab\xE9z", 3), "ab\xC3\xA9"); // one character per byte
    EXPECT_EQ(ZWAction::getStrFromChar("ab", -1), "");
    EXPECT_EQ(ZWAction::getStrFromChar(nullptr, 4), "");
}

TEST(ZWActionConvert, SetCharByStrNeverWritesPastTheCapacity) {
    struct Case {
        std::optional<std::string> text;
        std::size_t capacity;
        bool fits;
        std::string written;
    };
    const std::string e = "\xC3\xA9"; // two bytes
    // The capacity includes the closing NUL, so abc needs 4. With capacity 3, "aé" has two bytes
    // left for text, which would split the é, so only the a is written. A cut text is still
    // terminated but reported as not fitting.
    const Case cases[] = {
        {"abc", 4, true, "abc"},     {"abc", 3, false, "ab"}, {"abc", 1, false, ""},
        {"a" + e, 3, false, "a"}, // é does not fit whole: cut before it
        {"a" + e, 4, true, "a" + e}, {"", 1, true, ""},       {std::nullopt, 2, true, ""},
    };
    for (const Case& c : cases) {
        char buf[8];
        // Filling the buffer with a known character makes any write beyond the capacity visible in
        // the loop below.
        std::fill(std::begin(buf), std::end(buf), '#');
        EXPECT_EQ(ZWAction::setCharByStr(buf, c.capacity, c.text), c.fits);
        EXPECT_EQ(std::string(buf), c.written);
        for (std::size_t i = c.capacity; i < sizeof buf; ++i)
            EXPECT_EQ(buf[i], '#') << i;
    }
    char one = '#';
    // With capacity 0 there is no room even for the NUL, so the byte must stay untouched.
    EXPECT_FALSE(ZWAction::setCharByStr(&one, 0, "x"));
    EXPECT_EQ(one, '#');
    EXPECT_FALSE(ZWAction::setCharByStr(nullptr, 4, "x"));
}

TEST(ZWActionConvert, PercentAndBase64Decoding) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> expected;
    };
    // A plus sign means a blank, while %2B is a literal plus that must not be turned into a blank
    // afterwards. Hexadecimal digits may be in either case. An incomplete or malformed escape
    // makes the whole result absent, and so do decoded bytes that are not UTF-8, such as a lone
    // C3.
    for (const Case& c : {Case{"a+b%20c", "a b c"},
                          {"%C3%A9t%C3%a9", "\xC3\xA9t\xC3\xA9"},
                          {"100%25", "100%"},
                          {"%2B", "+"},
                          {"", ""},
                          {"%", std::nullopt},
                          {"%4", std::nullopt},
                          {"%zz", std::nullopt},
                          {"%FF", std::nullopt},
                          {"%C3", std::nullopt},
                          {std::nullopt, std::nullopt}})
        EXPECT_EQ(ZWAction::decodeFromPercentEscapeString(c.text), c.expected)
            << c.text.value_or("(nullopt)");

    // Padding may be left out, but if present it must complete the group of four: YQ and YQ== both
    // give a, while YQ= is refused. A single digit carries only six bits, less than one byte, so Y
    // cannot stand alone. Nothing may follow the padding, and blanks are not skipped.
    for (const Case& c : {Case{"aGVsbG8", "hello"},
                          {"aGVsbG8=", "hello"},
                          {"aGk", "hi"},
                          {"aGk=", "hi"},
                          {"YQ==", "a"},
                          {"YQ", "a"},
                          {"", ""},
                          {"w6k", "\xC3\xA9"},
                          {"Pz8-", "\x3F\x3F>"},
                          {"Pz8_", "\x3F\x3F\x3F"}, // - and _ are digits
                          {"Pz8+", std::nullopt},
                          {"Pz8/", std::nullopt}, // + and / are not
                          {"YQ=", std::nullopt},
                          {"Y===", std::nullopt},
                          {"Y", std::nullopt},
                          {"YQ==YQ==", std::nullopt},
                          {"aG Vs", std::nullopt},
                          {"_w", std::nullopt}, // the byte 0xFF is not UTF-8
                          {std::nullopt, std::nullopt}})
        EXPECT_EQ(ZWAction::decodeBase64Pro(c.text), c.expected) << c.text.value_or("(nullopt)");
}

TEST(ZWActionConvert, GeometryPassesThrough) {
    constexpr platform::Rect r{1, 2, 3, 4};
    // These checks run while compiling, so the conversions have to stay constexpr, and a mismatch
    // stops the build instead of failing a test.
    static_assert(ZWAction::getCGRectByNRect(r) == r && ZWAction::getNSRectByCRect(r) == r);
    static_assert(ZWAction::getNSSizeByCSize(r.size) == r.size);
    static_assert(ZWAction::getCGPointByNPoint(r.origin) == r.origin);
}

TEST(ZWActionConvert, LocalisedStringOrTheKey) {
    // The identity is shared by the whole process, so it is saved here and put back at the end;
    // otherwise later tests would see this translation. EXPECT_EQ does not leave the test on a
    // mismatch, so the restore still runs.
    const platform::AppIdentity saved = platform::appIdentity();
    platform::AppIdentity identity = saved;
    identity.localizedStrings = {{"Open", "\xC3\x96ffnen"}};
    platform::setAppIdentity(identity);
    EXPECT_EQ(ZWAction::getLanStr("Open"), "\xC3\x96ffnen");
    // A key without a translation is returned unchanged.
    EXPECT_EQ(ZWAction::getLanStr("Close"), "Close");
    platform::setAppIdentity(saved);
}
