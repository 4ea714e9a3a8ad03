// Images: sizes, pixel access, decoding with resolution metadata, every encoder, lockFocus.
#include "platform/Image.h"
#include "platform/Graphics.h"

#include "../support/LogCapture.h"
#include "../support/TempDir.h"
#include "../support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

using namespace platform;

namespace {

std::shared_ptr<Image> solid(int w, int h, Color c) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, c);
    return img;
}

bool startsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

} // namespace

TEST(Image, AbsurdOrEmptySizesGiveNull) {
    EXPECT_EQ(Image::create(0, 10), nullptr);
    EXPECT_EQ(Image::create(10, -1), nullptr);
    EXPECT_EQ(Image::create(1 << 15, 1 << 15), nullptr); // 2^30 pixels
    EXPECT_EQ(Image::createWithSize({std::nan(""), 10}), nullptr);
    EXPECT_EQ(Image::createWithSize({1e300, 1e300}), nullptr);
    EXPECT_EQ(Image::createWithSize({0, 10}), nullptr);
    EXPECT_EQ(Image::fromData({}), nullptr);
    EXPECT_EQ(Image::fromData({1, 2, 3, 4, 5}), nullptr);
    EXPECT_EQ(Image::fromFile("/nonexistent/picture.png"), nullptr);
}

// A file that does not load gives nullptr and says why in the log, naming the path.
TEST(Image, UnloadableFilesSayWhyInTheLog) {
    zwtest::TempDir dir;
    const std::string base = dir.path().string();
    const std::string text = base + "/notes.png";
    {
        std::ofstream out(text);
        out << "not a picture";
    }
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{base + "/missing.png", "no such file"},
                 {text, "not an image the readers decode"},
                 {base, "not a regular file"}};
    for (const auto& c : cases) {
        zwtest::LogCapture log;
        EXPECT_EQ(Image::fromFile(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.contains("image not loaded: " + c.path)) << c.path;
        EXPECT_TRUE(log.contains(c.reason)) << c.path;
        EXPECT_TRUE(log.contains("[ZWDebugInfo]")) << c.path;
    }
}

TEST(Image, PointSizeAndPixelSize) {
    auto img = Image::createWithSize({10.5, 4});
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), Size(10.5, 4));
    EXPECT_EQ(img->pixelWidth(), 11);
    EXPECT_EQ(img->pixelHeight(), 4);
    img->setSize({22, 8});
    EXPECT_EQ(img->size(), Size(22, 8));
    EXPECT_EQ(img->pixelSize(), Size(11, 4));
    // Created transparent.
    EXPECT_EQ(img->pixelAt(0, 0)->alpha, 0);
}

TEST(Image, PixelAccessIsTopLeftAndBoundsChecked) {
    auto img = Image::create(3, 2);
    img->setPixel(0, 0, Color(1, 0, 0));
    img->setPixel(2, 1, Color(0, 0, 1, 0.5));
    EXPECT_EQ(img->pixelAt(0, 0)->toARGB32(), 0xFFFF0000u);
    auto half = *img->pixelAt(2, 1);
    EXPECT_NEAR(half.alpha, 0.5, 0.003);
    EXPECT_NEAR(half.blue, 1.0, 0.01); // not premultiplied
    EXPECT_EQ(img->scanLine(0)[0], 0xFFFF0000u);
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {3, 2}})
        EXPECT_FALSE(img->pixelAt(x, y)) << x << "," << y;
    img->setPixel(3, 0, Color(0, 1, 0)); // ignored
    img->setPixel(-1, -1, Color(0, 1, 0));
    EXPECT_EQ(img->scanLine(2), nullptr);
    EXPECT_EQ(img->scanLine(-1), nullptr);
}

TEST(Image, CopyIsDeep) {
    auto img = solid(2, 2, Color(0, 1, 0));
    img->setFlipped(true);
    img->setSize({4, 4});
    auto copy = img->copy();
    img->setPixel(0, 0, Color(1, 0, 0));
    EXPECT_EQ(copy->pixelAt(0, 0)->toARGB32(), 0xFF00FF00u);
    EXPECT_TRUE(copy->isFlipped());
    EXPECT_EQ(copy->size(), Size(4, 4));
}

struct EncodeCase {
    const char* name; // names the test case
    ImageFormat format;
    const char* magic;
    size_t magicLength;
    double tolerance; // per component, after decoding
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ImageEncode, WritesTheFormatAndDecodesBack) {
    const auto& c = GetParam();
    auto img = solid(8, 6, Color(0.2, 0.6, 1.0));
    img->setPixel(0, 0, Color(1, 0, 0));
    auto bytes = img->encode(c.format);
    ASSERT_TRUE(startsWith(bytes, c.magic, c.magicLength));
    auto back = Image::fromData(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelSize(), Size(8, 6));
    EXPECT_EQ(back->size(), Size(8, 6));
    auto p = *back->pixelAt(5, 4);
    EXPECT_NEAR(p.red, 0.2, c.tolerance);
    EXPECT_NEAR(p.green, 0.6, c.tolerance);
    EXPECT_NEAR(p.blue, 1.0, c.tolerance);
    if (c.format != ImageFormat::JPEG) { // lossless: the single red pixel survives
        EXPECT_EQ(back->pixelAt(0, 0)->toARGB32(), 0xFFFF0000u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageEncode,
    ::testing::Values(EncodeCase{"PNG", ImageFormat::PNG, "\x89PNG\r\n\x1a\n", 8, 0.003},
                      EncodeCase{"JPEG", ImageFormat::JPEG, "\xFF\xD8\xFF", 3, 0.08},
                      EncodeCase{"BMP", ImageFormat::BMP, "BM", 2, 0.003},
                      EncodeCase{"TIFF", ImageFormat::TIFF, "II*\0", 4, 0.003},
                      EncodeCase{"GIF", ImageFormat::GIF, "GIF89a", 6, 0.003}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Image, GifKeepsTransparencyAndQuantisesManyColours) {
    // 64 × 64 distinct colours (more than a palette holds) and a transparent corner.
    auto img = Image::create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img->setPixel(x, y, Color(x / 63.0, y / 63.0, 0.5));
    img->setPixel(0, 0, Color::clear());
    auto back = Image::fromData(img->encode(ImageFormat::GIF));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelAt(0, 0)->alpha, 0);
    double worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 1; x < 64; ++x) {
            auto p = *back->pixelAt(x, y);
            EXPECT_EQ(p.alpha, 1);
            worst = std::max({worst, std::abs(p.red - x / 63.0), std::abs(p.green - y / 63.0)});
        }
    EXPECT_LT(worst, 0.08);
}

TEST(Image, ResolutionMetadataGivesThePointSize) {
    auto img = Image::create(100, 50);
    img->setSize({50, 25}); // 144 dpi
    for (auto format : {ImageFormat::PNG, ImageFormat::JPEG, ImageFormat::TIFF}) {
        auto back = Image::fromData(img->encode(format));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixelSize(), Size(100, 50));
        EXPECT_NEAR(back->size().width, 50, 0.01);
        EXPECT_NEAR(back->size().height, 25, 0.01);
    }
    // A file without resolution (the skin's images have none): one point per pixel.
    auto skin = Image::fromFile(std::string(ZW_SOURCE_DIR) + "/skins/default/button_normal.png");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->size(), skin->pixelSize());
}

TEST(Image, SaveWritesAFileAndReportsFailure) {
    auto img = solid(4, 4, Color(0, 0, 1));
    zwtest::TempDir dir; // /tmp is shared with every other test process
    ASSERT_FALSE(dir.path().empty());
    const std::string path = dir / "save.bmp";
    EXPECT_TRUE(img->save(path, ImageFormat::BMP));
    auto back = Image::fromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelAt(3, 3)->toARGB32(), 0xFF0000FFu);
    EXPECT_FALSE(img->save("/nonexistent-dir/x.png", ImageFormat::PNG));
}

// A save that cannot finish (the disk is full, or read-only) leaves the good image there.
TEST(Image, FailedSaveKeepsTheOldFile) {
    zwtest::TmpfsMount disk(64 * 1024);
    ZW_REQUIRE_MOUNT(disk);
    const std::string path = disk / "picture.png";
    ASSERT_TRUE(solid(4, 4, Color(1, 0, 0))->save(path, ImageFormat::PNG));
    // Noise does not compress: far more than the disk holds.
    auto noise = Image::create(256, 256);
    uint32_t v = 12345;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            v = v * 1664525u + 1013904223u;
            noise->setPixel(x, y, Color::fromARGB32(v | 0xFF000000u));
        }
    for (ImageFormat f : {ImageFormat::PNG, ImageFormat::BMP, ImageFormat::TIFF})
        EXPECT_FALSE(noise->save(path, f));
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_FALSE(solid(2, 2, Color(0, 1, 0))->save(path, ImageFormat::PNG));
    auto kept = Image::fromFile(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixelSize(), Size(4, 4));
    EXPECT_EQ(kept->pixelAt(0, 0)->toARGB32(), 0xFFFF0000u);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(disk.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

// A name that is not UTF-8 names the same file on the way in and out; a FIFO or a link
// to /dev/zero gives nothing at once instead of blocking or reading without end.
TEST(Image, FilesByNameBytesAndOnlyRegularFiles) {
    zwtest::TempDir dir;
    const std::string latin1 = dir / "caf\xe9 cr\xe8me.png";
    ASSERT_TRUE(solid(3, 2, Color(0, 0, 1))->save(latin1, ImageFormat::PNG));
    ASSERT_TRUE(std::filesystem::exists(latin1));
    auto back = Image::fromFile(latin1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelSize(), Size(3, 2));

    const std::string fifo = dir / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "x.png");
    for (const std::string& path : {fifo, dir / "x.png", dir / "missing.png"})
        EXPECT_EQ(Image::fromFile(path), nullptr) << path;
}

// A TIFF with associated (premultiplied) alpha may hold colours above their alpha, which no
// pixel can have: they come back clamped to the alpha (here transparent black, not the
// magenta such a file claims under a zero alpha).
TEST(Image, PremultipliedFilePixelsAboveTheirAlphaAreClamped) {
    // 2 x 1 RGBA, 8 bits, uncompressed, ExtraSamples = 1 (associated alpha).
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const uint16_t entries = 11;
    const uint32_t bitsAt = 8 + 2 + entries * 12 + 4, pixelsAt = bitsAt + 8;
    auto u16 = [&](uint32_t v) {
        tiff.push_back(uint8_t(v));
        tiff.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        if (type == 3 && count == 1) {
            u16(value);
            u16(0);
        } else {
            u32(value);
        }
    };
    u16(entries);
    entry(256, 3, 1, 2);        // width
    entry(257, 3, 1, 1);        // height
    entry(258, 3, 4, bitsAt);   // bits per sample: 8, 8, 8, 8
    entry(259, 3, 1, 1);        // no compression
    entry(262, 3, 1, 2);        // RGB
    entry(273, 4, 1, pixelsAt); // strip offset
    entry(277, 3, 1, 4);        // samples per pixel
    entry(278, 3, 1, 1);        // rows per strip
    entry(279, 4, 1, 8);        // strip byte count
    entry(284, 3, 1, 1);        // contiguous
    entry(338, 3, 1, 1);        // associated alpha
    u32(0);
    for (int i = 0; i < 4; ++i)
        u16(8);
    for (uint8_t b : {255, 0, 255, 0, 200, 100, 50, 128}) // over alpha 0; over alpha 128
        tiff.push_back(b);
    auto image = Image::fromData(tiff);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelSize(), Size(2, 1));
    for (int x = 0; x < 2; ++x) {
        const uint32_t p = image->scanLine(0)[x];
        const uint32_t a = p >> 24;
        EXPECT_LE((p >> 16) & 255, a) << x;
        EXPECT_LE((p >> 8) & 255, a) << x;
        EXPECT_LE(p & 255, a) << x;
    }
    EXPECT_EQ(image->scanLine(0)[0], 0u);
    EXPECT_EQ(image->pixelAt(1, 0)->alpha, 128 / 255.0);
}

TEST(Image, LockFocusNestsAndRestoresTheCurrentContext) {
    auto a = Image::create(4, 4), b = Image::create(4, 4);
    EXPECT_EQ(Graphics::current(), nullptr);
    a->lockFocus();
    Graphics* ga = Graphics::current();
    ASSERT_NE(ga, nullptr);
    b->lockFocus();
    EXPECT_NE(Graphics::current(), ga);
    setColor(Color(1, 0, 0));
    rectFill({0, 0, 4, 4});
    b->unlockFocus();
    EXPECT_EQ(Graphics::current(), ga);
    a->lockFocus(); // the same image again shares its painter
    setColor(Color(0, 1, 0));
    rectFill({0, 0, 2, 2});
    a->unlockFocus();
    a->unlockFocus();
    a->unlockFocus(); // one too many: ignored
    EXPECT_EQ(Graphics::current(), nullptr);
    EXPECT_EQ(b->pixelAt(0, 0)->toARGB32(), 0xFFFF0000u);
    EXPECT_EQ(a->pixelAt(0, 3)->toARGB32(), 0xFF00FF00u); // bottom-left in y-up coordinates
    EXPECT_EQ(a->pixelAt(0, 0)->alpha, 0);
}

TEST(Image, DestroyedWhileFocusedIsSafe) {
    auto img = Image::create(4, 4);
    img->lockFocus();
    img.reset();
    EXPECT_EQ(Graphics::current(), nullptr);
}
