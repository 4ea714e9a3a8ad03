// Property lists read from real files in both formats, and every file the reader must refuse
// without blocking or reading it whole.
#include "platform/PropertyList.h"

#include "../support/PlistWriter.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using platform::FileReadError;
using platform::Value;
using zwtest::PlistFormat;

namespace {

// Builds one dictionary with a value of every kind these tests read back. libplist hands a node
// over to the array it is appended to, so list owns its two items and they are not freed
// separately here.
plist_t everyKind() {
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("a"));
    plist_array_append_item(list, plist_new_uint(2));
    return zwtest::plistDict({
        {"string", plist_new_string("héllo")},
        {"int", plist_new_uint(42)},
        {"negative", plist_new_uint(static_cast<uint64_t>(int64_t(-7)))},
        {"real", plist_new_real(2.5)},
        {"yes", plist_new_bool(1)},
        {"no", plist_new_bool(0)},
        {"list", list},
        {"inner", zwtest::plistDict({{"k", plist_new_string("v")}})},
        {"data", plist_new_data("\x01\x02", 2)},
        {"date", plist_new_date(100, 0)},
    });
}

// The parameter is the file format, so each TEST_P body runs once with XML and once with binary
// input, and both readers are held to the same results.
class PropertyListFormats : public ::testing::TestWithParam<PlistFormat> {};

TEST_P(PropertyListFormats, EveryKindReadsBackFromAFile) {
    zwtest::TempDir dir;
    const auto path = dir.write("s.plist", zwtest::plistBytes(everyKind(), GetParam()));
    // Starts as an error on purpose: a successful read has to overwrite it with None, which a
    // start value of None could not show.
    FileReadError error = FileReadError::TooLarge;
    const auto v = platform::readPropertyListFile(path, platform::kPropertyListMaxBytes, &error);
    ASSERT_TRUE(v);
    EXPECT_EQ(error, FileReadError::None);
    // Stops here on failure, because the lookups below need a map.
    ASSERT_EQ(v->type(), Value::Type::Map);
    EXPECT_EQ((*v)["string"], Value("héllo"));
    EXPECT_EQ((*v)["int"], Value(42));
    // everyKind() stores -7 as its unsigned 64-bit pattern, 18446744073709551609; the reader has
    // to give back the signed number.
    EXPECT_EQ((*v)["negative"], Value(-7));
    EXPECT_EQ((*v)["real"], Value(2.5));
    EXPECT_EQ((*v)["yes"], Value(true));
    EXPECT_EQ((*v)["no"], Value(false));
    EXPECT_EQ((*v)["list"], Value(platform::ValueList{"a", 2}));
    EXPECT_EQ((*v)["inner"]["k"], Value("v"));
    // Data and dates have no value kind of their own: present, but null.
    ASSERT_EQ(v->toMap().count("data"), 1u);
    EXPECT_TRUE((*v)["data"].isNull());
    ASSERT_EQ(v->toMap().count("date"), 1u);
    EXPECT_TRUE((*v)["date"].isNull());
}

TEST_P(PropertyListFormats, RootNeedNotBeADictionary) {
    // Goes straight from bytes to a value, without a file, and with a bare string as the root.
    const auto v =
        platform::parsePropertyList(zwtest::plistBytes(plist_new_string("just text"), GetParam()));
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Value("just text"));
}

TEST_P(PropertyListFormats, TooDeepANestingIsRefused) {
    // Makes depth arrays below the root, so depth + 1 in all: nest(0) is [] and nest(2) is [[[]]].
    auto nest = [](int depth) {
        plist_t root = plist_new_array();
        plist_t at = root;
        for (int i = 0; i < depth; ++i) {
            plist_t inner = plist_new_array();
            // The parent owns inner from here on; at is a borrowed pointer to the innermost array,
            // and root holds the whole chain.
            plist_array_append_item(at, inner);
            at = inner;
        }
        return root;
    };
    // The limit counts levels below the root and is inclusive: exactly kPropertyListMaxDepth of
    // them still parse, one more is refused.
    EXPECT_TRUE(platform::parsePropertyList(
        zwtest::plistBytes(nest(platform::kPropertyListMaxDepth), GetParam())));
    EXPECT_FALSE(platform::parsePropertyList(
        zwtest::plistBytes(nest(platform::kPropertyListMaxDepth + 1), GetParam())));
}

// The prefix is left empty and the lambda names the parameter, so the tests are listed with /Xml
// or /Binary at the end.
INSTANTIATE_TEST_SUITE_P(, PropertyListFormats,
                         ::testing::Values(PlistFormat::Xml, PlistFormat::Binary),
                         [](const auto& info) {
                             return info.param == PlistFormat::Xml ? "Xml" : "Binary";
                         });

TEST(PropertyList, BytesThatAreNotAListGiveNothing) {
    // Nothing at all, plain text, a binary header with no body, XML cut off after a key, and a
    // binary header followed by eight 0xff bytes. The last one gets its length, 16, spelled out.
    for (const std::string& bytes :
         {std::string(), std::string("plain text"), std::string("bplist00"),
          std::string("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
          std::string("bplist00\xff\xff\xff\xff\xff\xff\xff\xff", 16)}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(platform::parsePropertyList(bytes));
    }
}

// Text outside ASCII is stored as UTF-16 in a binary list; a NUL code unit in a key or a
// string is refused (the library would stop the process on it), the same list without it
// reads.
TEST(PropertyList, BinaryTextWithANulCharacterIsRefused) {
    // The euro sign puts the whole string into UTF-16. With "ab" alone the text would stay ASCII,
    // and the byte pattern searched for below would not be there.
    const std::string euro = "\xe2\x82\xac";
    for (bool inKey : {true, false}) {
        SCOPED_TRACE(inKey ? "key" : "string");
        const std::string text = "ab" + euro;
        const std::string good =
            zwtest::plistBytes(inKey ? zwtest::plistDict({{text.c_str(), plist_new_uint(1)}})
                                     : zwtest::plistDict({{"k", plist_new_string(text.c_str())}}),
                               PlistFormat::Binary);
        const auto v = platform::parsePropertyList(good);
        // The untouched list has to parse first; otherwise the refusal below could have some other
        // cause than the NUL.
        ASSERT_TRUE(v);
        EXPECT_EQ(inKey ? Value(v->toMap().begin()->first) : (*v)["k"], Value(text));

        // "ab" in big-endian UTF-16, the bytes 00 61 00 62. The length is given because the
        // literal starts with a NUL and would otherwise end there.
        const std::string units("\0a\0b", 4);
        std::string bad = good;
        const auto at = bad.find(units);
        ASSERT_NE(at, std::string::npos);
        // Clears the low byte of the b, turning 00 61 00 62 into 00 61 00 00. The size stays the
        // same, so the offsets in the list still hold and the NUL unit is the sole difference.
        bad[at + 3] = '\0';
        EXPECT_FALSE(platform::parsePropertyList(bad));
    }
}

TEST(PropertyList, FilesThatCannotBeReadGiveNothingWithTheReason) {
    zwtest::TempDir dir;
    const std::string small = zwtest::plistBytes(everyKind(), PlistFormat::Xml);
    const auto ok = dir.write("ok.plist", small);
    const auto fifo = dir / "fifo.plist";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = dir / "link.plist";
    // A link is judged by what it points to: this one leads to a regular file and reads like the
    // file itself.
    ASSERT_EQ(::symlink(ok.c_str(), link.c_str()), 0);

    struct Case {
        std::string path;
        // The largest size in bytes that is still read, inclusive: with small.size() the file
        // reads, with one byte less it is TooLarge.
        std::size_t limit;
        bool reads;
        FileReadError error;
    } cases[] = {
        {ok, platform::kPropertyListMaxBytes, true, FileReadError::None},
        {link, platform::kPropertyListMaxBytes, true, FileReadError::None},
        {ok, small.size(), true, FileReadError::None},
        {ok, small.size() - 1, false, FileReadError::TooLarge},
        {dir / "missing.plist", platform::kPropertyListMaxBytes, false, FileReadError::NotFound},
        {dir.path().string(), platform::kPropertyListMaxBytes, false,
         FileReadError::NotRegularFile},
        // A FIFO nobody writes to would block a plain read for ever.
        {fifo, platform::kPropertyListMaxBytes, false, FileReadError::NotRegularFile},
        {"/dev/zero", platform::kPropertyListMaxBytes, false, FileReadError::NotRegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        // A new variable per case, so that a reason from the previous one cannot carry over.
        FileReadError error = FileReadError::None;
        EXPECT_EQ(platform::readPropertyListFile(c.path, c.limit, &error).has_value(), c.reads);
        EXPECT_EQ(error, c.error);
    }
}

TEST(PropertyList, AFileThatIsNotAListReadsButGivesNothing) {
    zwtest::TempDir dir;
    // The error tells about reading the file, not about parsing it. It goes from TooLarge to None
    // although no value comes back, so a caller has to look at the result too.
    FileReadError error = FileReadError::TooLarge;
    EXPECT_FALSE(platform::readPropertyListFile(dir.write("x.plist", "not a list"),
                                                platform::kPropertyListMaxBytes, &error));
    EXPECT_EQ(error, FileReadError::None);
}

} // namespace
