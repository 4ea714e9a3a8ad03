// Fonts loaded from files.
#include "ZWAction.h"

#include "platform/AppIdentity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Loads fonts from a path, or by name from the application's resource folder, and checks the
// family, size and weight that come back. The tests rely on one installed font file, used
// directly, copied under an odd name, or found through a temporary application identity. Files
// that are missing, not fonts or not regular must give no font.
constexpr const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

TEST(ZWActionFonts, FontsFromFiles) {
    auto font = ZWAction::customFontWithPath(kDejaVuMono, 17.0f);
    ASSERT_TRUE(font) << "needs the fonts-dejavu-core package";
    EXPECT_EQ(font->family(), "DejaVu Sans Mono");
    EXPECT_EQ(font->pointSize(), 17);
    // This overload takes a font in place of a size; its point size and bold trait carry over to
    // the loaded face.
    auto bold =
        ZWAction::customFontWithPath(kDejaVuMono, platform::Font::systemFont(9).withBold(true));
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->bold());
    EXPECT_EQ(bold->pointSize(), 9);

    zwtest::TempDir dir;
    EXPECT_EQ(ZWAction::customFontWithPath(dir / "missing.ttf", 12.0f), std::nullopt);
    EXPECT_EQ(ZWAction::customFontWithPath(dir.write("fake.ttf", "not a font"), 12.0f),
              std::nullopt);
}

// A font file under a name that is not UTF-8 loads; a FIFO or a link to /dev/zero named
// like a font gives nothing at once.
TEST(ZWActionFonts, FontFilesByNameBytesAndOnlyRegularFiles) {
    zwtest::TempDir dir;
    // The lone byte E9 is é in Latin-1 but invalid as UTF-8, so the path must reach the file
    // system byte for byte.
    const std::string latin1 = dir / "mono caf\xe9.ttf";
    std::filesystem::copy_file(kDejaVuMono, latin1);
    auto font = ZWAction::customFontWithPath(latin1, 12.0f);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "DejaVu Sans Mono");

    const std::string fifo = dir / "pipe.ttf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.ttf");
    EXPECT_EQ(ZWAction::customFontWithPath(fifo, 12.0f), std::nullopt);
    EXPECT_EQ(ZWAction::customFontWithPath(dir / "zero.ttf", 12.0f), std::nullopt);
}

TEST(ZWActionFonts, FontResourcesOfTheApplication) {
    const auto saved = platform::appIdentity();
    platform::setAppIdentity({"org.example.Fonts", "1", "/usr/share/fonts/truetype/dejavu", {}});
    auto font = ZWAction::customTTFFontWithName("DejaVuSansMono", 11.0f);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would then run with this identity.
    platform::setAppIdentity(saved);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), "DejaVu Sans Mono");
}

} // namespace
