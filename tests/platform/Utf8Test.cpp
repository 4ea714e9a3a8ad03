// UTF-8 validation and character counting, which every length in the additions relies on.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, ValidityAndCount) {
    struct Case {
        std::string text;
        bool valid;
        // In malformed text each offending byte counts as one character, so the cut-short F0 9F 98
        // gives 3, not 1.
        std::size_t count;
    };
    // The NUL row passes its length, 3, because a string built from the bare literal would end at
    // the NUL.
    const Case cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80", true, 3}, // é … 😀
        {"\xC0\xAF", false, 2},                            // overlong "/"
        {"\xE0\x80\xAF", false, 3},                        // overlong, three bytes
        {"\xED\xA0\x80", false, 3},                        // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false, 4},                    // above U+10FFFF
        {"\xF0\x9F\x98", false, 3},                        // cut short
        {"a\x80"
         "b",
         false, 3}, // stray continuation byte
        {std::string("a\0b", 3), true, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::utf8::isValid(c.text), c.valid) << testing::PrintToString(c.text);
        EXPECT_EQ(platform::utf8::count(c.text), c.count) << testing::PrintToString(c.text);
    }
    // Byte offsets: a at 0, é at 1 and 2, the invalid FF at 3, b at 4. The literal is split
    // because \xFF would otherwise take the b as another hex digit.
    const std::string mixed = "a\xC3\xA9\xFF"
                              "b";
    EXPECT_EQ(platform::utf8::byteOffset(mixed, 2), 3u);
    EXPECT_EQ(platform::utf8::byteOffset(mixed, 3), 4u);
    // An index past the last character clamps to the size, 5.
    EXPECT_EQ(platform::utf8::byteOffset(mixed, 9), mixed.size());
    std::size_t len = 0;
    EXPECT_EQ(platform::utf8::decode(mixed, 1, &len), U'\u00E9');
    EXPECT_EQ(len, 2u);
    // An invalid byte decodes to the replacement character with length 1, so a caller stepping by
    // the length still advances.
    EXPECT_EQ(platform::utf8::decode(mixed, 3, &len), U'\uFFFD');
    EXPECT_EQ(len, 1u);
}
