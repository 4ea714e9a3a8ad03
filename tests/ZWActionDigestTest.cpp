// MD5 digests against the RFC 1321 test suite, and digest digits.
#include "ZWAction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Checks MD5 digests of strings and of file contents, and the reading of digest digits as numbers.
// One table of texts with their lowercase hex digests serves two tests: one hashes each text in
// memory, the other writes it to a temporary file first, so both routes must give the same
// answers. The digit test stands apart, with a table of its own.
const struct {
    const char* text;
    const char* md5;
} kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(ZWActionDigest, StringsMatchTheTestSuite) {
    for (const auto& c : kRfc1321Suite)
        EXPECT_EQ(ZWAction::getMd5String(c.text), c.md5) << c.text;
    // Block-boundary lengths around the 56-byte padding edge, and UTF-8 text as its bytes.
    EXPECT_EQ(ZWAction::getMd5String(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds one marker byte and an 8-byte length. 55 + 1 + 8 fills a 64-byte block exactly,
    // while at 56 the length no longer fits and a second block is needed.
    EXPECT_EQ(ZWAction::getMd5String(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(ZWAction::getMd5String(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    EXPECT_EQ(ZWAction::getMd5String("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST(ZWActionDigest, FilesMatchTheirContent) {
    zwtest::TempDir dir;
    // The name "f" is reused on each pass, so a digest matches only if nothing of the previous
    // text is left. The first text is empty: an empty file has a digest, unlike a missing one.
    for (const auto& c : kRfc1321Suite)
        EXPECT_EQ(ZWAction::getMd5StringFromFile(dir.write("f", c.text)), c.md5) << c.text;
    // Larger than the read buffer.
    const std::string big(200000, 'z');
    EXPECT_EQ(ZWAction::getMd5StringFromFile(dir.write("big", big)), ZWAction::getMd5String(big));
    EXPECT_EQ(ZWAction::getMd5StringFromFile(dir / "missing"), std::nullopt);
    // Only regular files: a FIFO or a link to /dev/zero gives nothing at once.
    const std::string fifo = dir / "fifo";
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    EXPECT_EQ(ZWAction::getMd5StringFromFile(fifo), std::nullopt);
    EXPECT_EQ(ZWAction::getMd5StringFromFile(dir / "zero"), std::nullopt);
}

TEST(ZWActionDigest, DigitValues) {
    // A single lowercase hex letter counts as its hex value; other text is read as a decimal
    // number, 0 if there is none. So "c" is 12 and "12" is 12, but "C" and "ab" are 0, and a
    // number too large stops at the top of int.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"7", 7},
                 {"c", 12},
                 {"a", 10},
                 {"f", 15},
                 {"C", 0},
                 {"0", 0},
                 {"g", 0},
                 {"", 0},
                 {"12", 12},
                 {" 9", 9},
                 {"-3", -3},
                 {"ab", 0},
                 {"99999999999", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(ZWAction::getIntFromMd5Byte(c.text), c.value) << c.text;
}

} // namespace
