// Glide menu attributes: colour text, and settings files written by libplist in both formats
// into real skin folders (and the files that must change nothing).
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"
#include "Component/ZWSGlideMenuView/ZWGlideDataInfo.h"

#include "../../support/PlistWriter.h"
#include "../../support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using platform::Color;
using platform::Value;
using zwtest::PlistFormat;

namespace {

// The value of the hexadecimal pair 80: 128 / 255, about 0.502, divided in single precision and
// then widened. The colours are compared exactly, so a division in double precision would differ
// in the last digits and fail.
constexpr double k80 = double(float(128) / 255.0f);

TEST(ZWGlideMenuAtt, ColourText) {
    // Six digits are red, green and blue with full opacity; eight put the alpha first, so 80FFFFFF
    // is white at 128 / 255. Other lengths give no colour. The length alone is not enough:
    // 0xFF0000 has eight characters, but x is no digit. The accented letter takes two bytes, which
    // makes that text six bytes long, and its literal is split so that the zeros do not join the
    // escape.
    struct Case {
        std::optional<std::string> text;
        std::optional<Color> colour;
    } cases[] = {
        {"FF0000", Color::deviceRGB(1, 0, 0, 1)},
        {"ff0000", Color::deviceRGB(1, 0, 0, 1)},
        {"80FFFFFF", Color::deviceRGB(1, 1, 1, k80)},
        {"00FF0000", Color::deviceRGB(1, 0, 0, 0)},
        {"008080", Color::deviceRGB(0, k80, k80, 1)},
        {"aBcDeF", Color::deviceRGB(double(float(0xab) / 255.0f), double(float(0xcd) / 255.0f),
                                    double(float(0xef) / 255.0f), 1)},
        {"#FF0000", std::nullopt},
        {"FFF", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"FFFFFFFFF", std::nullopt},
        // A pair that is not two hexadecimal digits gives no colour at all.
        {"+F0000", std::nullopt},
        {"FF 000", std::nullopt},
        {"FF00-1", std::nullopt},
        {"FF00GG", std::nullopt},
        {"\xc3\xa9"
         "0000",
         std::nullopt},
        {"0xFF0000", std::nullopt},
    };
    for (const auto& c : cases) {
        // The trace needs some text, also for the row that passes none.
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(ZWGlideMenuAtt::getColor(c.text), c.colour);
    }
}

TEST(ZWGlideMenuAtt, LeftSpaceFromEveryKindOfValue) {
    // Numbers beyond the range of an int are held at its ends and do not wrap around.
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    // Reals lose their fraction towards zero, so -7.9 becomes -7 and not -8. Text is read as
    // blanks, one optional sign and digits up to the first other character: 12px gives 12, while
    // --3 has no digit after its first sign and gives 0. NaN, lists and maps have no number to
    // offer and give 0, even when a list holds one.
    struct Case {
        const char* what;
        Value value;
        int expected;
    } cases[] = {
        {"integer", Value(12), 12},
        {"negative integer", Value(-3), -3},
        {"integer beyond 32 bits", Value(int64_t(1) << 40), max},
        {"negative beyond 32 bits", Value(-(int64_t(1) << 40)), min},
        {"real truncates", Value(7.9), 7},
        {"negative real truncates", Value(-7.9), -7},
        {"huge real", Value(1e300), max},
        {"huge negative real", Value(-1e300), min},
        {"NaN", Value(std::nan("")), 0},
        {"infinity", Value(std::numeric_limits<double>::infinity()), max},
        {"text", Value("42"), 42},
        {"text with blanks", Value(" \t 42 "), 42},
        {"text with a sign", Value("-8"), -8},
        {"text with plus", Value("+8"), 8},
        {"text stops at a letter", Value("12px"), 12},
        {"letters only", Value("px"), 0},
        {"two signs", Value("--3"), 0},
        {"empty text", Value(""), 0},
        {"overflowing text", Value("99999999999999999999"), max},
        {"overflowing negative text", Value("-99999999999999999999"), min},
        {"INT_MIN as text", Value("-2147483648"), min},
        {"true", Value(true), 1},
        {"false", Value(false), 0},
        {"missing", Value(), 0},
        {"list", Value(platform::ValueList{Value(3)}), 0},
        {"map", Value(platform::ValueMap{{"a", Value(3)}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZWGlideMenuAtt::leftSpaceFromValue(c.value), c.expected);
    }
}

// Checks that a load left the eight colours and the left space alone, by comparing with a newly
// made object. The two alphas are not compared here.
void expectDefaults(const ZWGlideMenuAtt& att) {
    const ZWGlideMenuAtt fresh;
    EXPECT_EQ(att.itemFameColor, fresh.itemFameColor);
    EXPECT_EQ(att.itemSelFameColor, fresh.itemSelFameColor);
    EXPECT_EQ(att.itemGroundColorA, fresh.itemGroundColorA);
    EXPECT_EQ(att.itemGroundColorB, fresh.itemGroundColorB);
    EXPECT_EQ(att.itemSelGroundColorA, fresh.itemSelGroundColorA);
    EXPECT_EQ(att.itemSelGroundColorB, fresh.itemSelGroundColorB);
    EXPECT_EQ(att.itemFontColor, fresh.itemFontColor);
    EXPECT_EQ(att.backGroundColor, fresh.backGroundColor);
    EXPECT_EQ(att.buttonLeftSpace, 5);
}

TEST(ZWGlideMenuAtt, Defaults) {
    const ZWGlideMenuAtt att;
    EXPECT_EQ(att.itemFameColor, Color::black());
    EXPECT_EQ(att.itemGroundColorA, Color::calibratedRGB(0.5, 0.5, 0.5, 0.8));
    EXPECT_EQ(att.itemGroundColorB, Color::calibratedRGB(1, 1, 1, 0.8));
    EXPECT_EQ(att.itemSelGroundColorA, Color::calibratedRGB(1, 216.0 / 255.0, 0, 0.8));
    // The selected gradient runs between two equal colours by default, so it looks like a plain
    // fill.
    EXPECT_EQ(att.itemSelGroundColorB, att.itemSelGroundColorA);
    EXPECT_EQ(att.backGroundColor, Color::black());
    // The alphas are floats, so they are compared with a float's tolerance, unlike the exactly
    // compared colours.
    EXPECT_FLOAT_EQ(att.itemAlpha, 0.8f);
    EXPECT_FLOAT_EQ(att.itemSelAlpha, 0.8f);
    EXPECT_EQ(att.buttonLeftSpace, 5);

    const ZWGlideDataInfo item("a", nullptr);
    // An item starts as type 0, which is selectable, without a group and not selected.
    EXPECT_EQ(item.type, 0);
    EXPECT_TRUE(item.isSelectable());
    EXPECT_FALSE(item.styleName);
    EXPECT_FALSE(item.isSelected);
}

// Each test of this fixture runs once per file format, since the loader has to read both. Every
// test gets a folder of its own.
class ZWGlideMenuAttFiles : public ::testing::TestWithParam<PlistFormat> {
protected:
    // The skin folder with a trailing slash, as the menu is given it.
    std::string skin() const { return dir.path().string() + "/"; }
    // Writes the tree in the format under test, under the file name the loader adds to the folder.
    // Writing again replaces the settings, which the loops over several files rely on.
    void writeSettings(plist_t root) {
        dir.write("ZWComponent-setting.plist", zwtest::plistBytes(root, GetParam()));
    }
    zwtest::TempDir dir;
};

TEST_P(ZWGlideMenuAttFiles, AFullFileSetsEveryAttribute) {
    // The entry beside ZWGlideMenuView has to be passed over. The colours mix upper and lower case
    // and six and eight digits, and no two are the same, so a key stored in the wrong attribute is
    // noticed.
    writeSettings(zwtest::plistDict(
        {{"Other", plist_new_string("ignored")},
         {"ZWGlideMenuView",
          zwtest::plistDict({{"itemFameColor", plist_new_string("FF0000")},
                             {"itemSelFameColor", plist_new_string("00ff00")},
                             {"itemGroundColorA", plist_new_string("800000FF")},
                             {"itemGroundColorB", plist_new_string("FFFFFF")},
                             {"itemSelGroundColorA", plist_new_string("000000")},
                             {"itemSelGroundColorB", plist_new_string("00FFFFFF")},
                             {"itemFontColor", plist_new_string("0000FF")},
                             {"backGroundColor", plist_new_string("202020")},
                             {"buttonLeftSpace", plist_new_uint(12)}})}}));
    ZWGlideMenuAtt att;
    // A value other than the default 0.8, so that a load which put the default back would be seen
    // as well.
    att.itemAlpha = 0.25f;
    att.loadDataFromPath(skin());
    EXPECT_EQ(att.itemFameColor, Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(att.itemSelFameColor, Color::deviceRGB(0, 1, 0));
    EXPECT_EQ(att.itemGroundColorA, Color::deviceRGB(0, 0, 1, k80));
    EXPECT_EQ(att.itemGroundColorB, Color::deviceRGB(1, 1, 1));
    EXPECT_EQ(att.itemSelGroundColorA, Color::deviceRGB(0, 0, 0));
    EXPECT_EQ(att.itemSelGroundColorB, Color::deviceRGB(1, 1, 1, 0));
    EXPECT_EQ(att.itemFontColor, Color::deviceRGB(0, 0, 1));
    // The background's pairs are all 20, which is 32 / 255 or about 0.125 for each component.
    const double g = double(float(0x20) / 255.0f);
    EXPECT_EQ(att.backGroundColor, Color::deviceRGB(g, g, g));
    EXPECT_EQ(att.buttonLeftSpace, 12);
    // No key sets the alphas.
    EXPECT_FLOAT_EQ(att.itemAlpha, 0.25f);
}

TEST_P(ZWGlideMenuAttFiles, LeftOutKeysGiveNoneNotTheDefaults) {
    // One good colour and two unusable ones: a number is not taken as colour text even if its
    // digits would fit, and text with a leading # does not parse. The other keys are left out.
    writeSettings(zwtest::plistDict(
        {{"ZWGlideMenuView",
          zwtest::plistDict({{"backGroundColor", plist_new_string("FF0000")},
                             {"itemFameColor", plist_new_uint(0xFF0000)},
                             {"itemSelFameColor", plist_new_string("#FF0000")}})}}));
    ZWGlideMenuAtt att;
    att.loadDataFromPath(skin());
    EXPECT_EQ(att.backGroundColor, Color::deviceRGB(1, 0, 0));
    // Once the entry is a dictionary, it decides every colour: a key that is missing or unusable
    // empties the attribute and does not leave the default standing.
    for (const auto& c :
         {att.itemFameColor, att.itemSelFameColor, att.itemGroundColorA, att.itemGroundColorB,
          att.itemSelGroundColorA, att.itemSelGroundColorB, att.itemFontColor})
        EXPECT_FALSE(c);
    // The missing left space is converted like any other value and becomes 0, not the default 5.
    EXPECT_EQ(att.buttonLeftSpace, 0);
}

TEST_P(ZWGlideMenuAttFiles, LeftSpaceFromTheFile) {
    // The same conversion as for values made in memory, this time after a trip through a file.
    // Binary data is not treated as text, so the two bytes 12 give 0, and 1 << 35 is held at the
    // largest int.
    struct Case {
        const char* what;
        plist_t value;
        int expected;
    } cases[] = {
        {"integer", plist_new_uint(9), 9},
        {"real", plist_new_real(3.7), 3},
        {"text", plist_new_string("  -4 pt"), -4},
        {"boolean", plist_new_bool(1), 1},
        {"data", plist_new_data("12", 2), 0},
        {"out of range", plist_new_uint(uint64_t(1) << 35), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(zwtest::plistDict(
            {{"ZWGlideMenuView", zwtest::plistDict({{"buttonLeftSpace", c.value}})}}));
        // New attributes for each file, so a value left from the row before cannot pass for the
        // one expected.
        ZWGlideMenuAtt att;
        att.loadDataFromPath(skin());
        EXPECT_EQ(att.buttonLeftSpace, c.expected);
    }
}

// These files are well formed, but hold no dictionary under ZWGlideMenuView. They leave all
// defaults in place, whereas an entry with missing keys clears them.
TEST_P(ZWGlideMenuAttFiles, FilesWithoutUsableSettingsChangeNothing) {
    struct Case {
        const char* what;
        plist_t root;
    } cases[] = {
        {"root not a dictionary", plist_new_string("ZWGlideMenuView")},
        {"no entry", zwtest::plistDict({{"Other", plist_new_string("x")}})},
        {"entry not a dictionary", zwtest::plistDict({{"ZWGlideMenuView", plist_new_string("x")}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.root);
        ZWGlideMenuAtt att;
        att.loadDataFromPath(skin());
        expectDefaults(att);
    }
}

INSTANTIATE_TEST_SUITE_P(, ZWGlideMenuAttFiles,
                         ::testing::Values(PlistFormat::Xml, PlistFormat::Binary),
                         [](const auto& info) {
                             // The names make it clear in the test output which format failed.
                             return info.param == PlistFormat::Xml ? "Xml" : "Binary";
                         });

TEST(ZWGlideMenuAtt, PathsAndFilesThatAreNotReadChangeNothing) {
    zwtest::TempDir dir;
    // Valid settings whose 30 differs from the default 5, so reading them where they should not be
    // read changes a checked attribute.
    const std::string good = zwtest::plistBytes(
        zwtest::plistDict(
            {{"ZWGlideMenuView", zwtest::plistDict({{"buttonLeftSpace", plist_new_uint(30)}})}}),
        PlistFormat::Binary);
    // The file inside Blue/, which a path without the slash does not name.
    dir.write("Blue/ZWComponent-setting.plist", good);
    // The elements are never closed, so this has the start of a settings file but does not parse.
    dir.write("Broken/ZWComponent-setting.plist", "<plist><dict>");
    // A good file followed by 5,242,880 blanks, to see that a file of such a size leaves the
    // defaults alone.
    dir.write("Huge/ZWComponent-setting.plist", good + std::string(5 * 1024 * 1024, ' '));
    std::filesystem::create_directories(dir.path() / "Fifo");
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a loader
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((dir / "Fifo/ZWComponent-setting.plist").c_str(), 0600), 0);
    // A folder that bears the settings file's own name.
    std::filesystem::create_directories(dir.path() / "Folder/ZWComponent-setting.plist");
    dir.write("Locked/ZWComponent-setting.plist", good);
    ::chmod((dir / "Locked/ZWComponent-setting.plist").c_str(), 0);
    // Root may read a file whatever its mode, so the locked file would load. In that case the
    // missing folder is tried a second time in its place.
    const bool root = ::geteuid() == 0;

    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>(dir / "Blue"),
          std::optional<std::string>(dir / "Missing/"), std::optional<std::string>(dir / "Broken/"),
          std::optional<std::string>(dir / "Huge/"), std::optional<std::string>(dir / "Fifo/"),
          std::optional<std::string>(dir / "Folder/"),
          std::optional<std::string>(root ? dir / "Missing/" : dir / "Locked/")}) {
        SCOPED_TRACE(path.value_or("(none)"));
        ZWGlideMenuAtt att;
        att.loadDataFromPath(path);
        expectDefaults(att);
    }
    // The counterpart to the paths above: the same file under Blue does load once the slash is
    // there, so it was the path that kept it from being read.
    ZWGlideMenuAtt att;
    att.loadDataFromPath(dir / "Blue/");
    EXPECT_EQ(att.buttonLeftSpace, 30);
}

} // namespace

namespace {

// The project's own skin carries a settings file; the gallery's menu reads it.
TEST(ZWGlideMenuAtt, TheDefaultSkinsSettingsLoad) {
    // Reads the skin from the source tree and so depends on the folder named by ZW_SOURCE_DIR at
    // build time.
    ZWGlideMenuAtt att;
    att.loadDataFromPath(std::string(ZW_SOURCE_DIR) + "/skins/default/");
    // The skin's value differs from the default 5, which shows that the file was found and read; a
    // failed load would change nothing without a word.
    EXPECT_EQ(att.buttonLeftSpace, 10);
    const double h = double(float(0x2b) / 255.0f);
    const double g = double(float(0x2f) / 255.0f);
    const double b = double(float(0x36) / 255.0f);
    EXPECT_EQ(att.backGroundColor, Color::deviceRGB(h, g, b));
    // These colours only have to be present and well formed. Their shades are left open, so the
    // skin can be recoloured without touching this loop; the background and the left space are the
    // values fixed here.
    for (const auto& c :
         {att.itemFameColor, att.itemSelFameColor, att.itemGroundColorA, att.itemGroundColorB,
          att.itemSelGroundColorA, att.itemSelGroundColorB, att.itemFontColor})
        EXPECT_TRUE(c);
}

} // namespace
