// The image additions: sizes, pixel colours, bitmap snapshots, scaling, rotations, saving.
#include "Extras/ImageExtras.h"
#include "platform/Pasteboard.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace platform;
using namespace NSImage_Extras;

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

// w × h, the left half red, the right half blue.
ImagePtr halves(int w, int h) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, x < w / 2 ? kRed : kBlue);
    return img;
}

// 4 × 4 quadrants seen upright: top-left red, top-right green, bottom-left blue,
// bottom-right white.
ImagePtr quadrants() {
    auto img = Image::create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img->setPixel(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
    return img;
}

// The coordinates count from the top-left and must lie inside the image, because the result of
// pixelAt is dereferenced unchecked.
uint32_t argb(const ImagePtr& img, int x, int y) {
    return img->pixelAt(x, y)->toARGB32();
}

} // namespace

TEST(ImageExtras, RealSizeIsThePixelSize) {
    auto img = Image::create(300, 200);
    // Halves the logical size and leaves the 300 × 200 pixels alone, so the two sizes differ and
    // the test can tell which one is returned.
    img->setSize({150, 100});
    EXPECT_EQ(getRealSize(img), Size(300, 200));
    EXPECT_EQ(getRealSize(nullptr), Size(0, 0));
}

TEST(ImageExtras, ColorByPointReadsOnlyInsideThePixels) {
    auto img = quadrants();
    // Fractions are cut down to the pixel they fall in: 3.9 reads column 3. The range has to be
    // checked before the conversion, since -0.5 would be cut to 0 and read column 0, and
    // converting NaN or 1e300 to an int is undefined.
    struct Case {
        Point p;
        std::optional<uint32_t> argb;
    } cases[] = {
        {{0, 0}, kRed.toARGB32()},     {{3.9, 0}, kGreen.toARGB32()},
        {{0, 3.99}, kBlue.toARGB32()}, {{3, 3}, kWhite.toARGB32()},
        {{4, 0}, std::nullopt},        {{0, 4}, std::nullopt}, // width and height are outside
        {{-0.5, 0}, std::nullopt},     {{std::nan(""), 1}, std::nullopt},
        {{1e300, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = getColorByPoint(img, c.p);
        EXPECT_EQ(got.has_value(), c.argb.has_value()) << c.p.x << "," << c.p.y;
        if (got && c.argb) {
            EXPECT_EQ(got->toARGB32(), *c.argb) << c.p.x << "," << c.p.y;
        }
    }
    EXPECT_FALSE(getColorByPoint(nullptr, {0, 0}));
}

TEST(ImageExtras, BitmapConversionsKeepThePixels) {
    auto img = quadrants();
    auto bitmap = getCIImage(img);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->extent(), Rect(0, 0, 4, 4));
    EXPECT_EQ(bitmap->pixels[0], kRed.toARGB32());
    // Pixel (3, 0) is a telling choice after the round trip: a vertical flip would make it white
    // and a mirror image red.
    auto back = newImageWithCGImageRef(newCGImageRef(img));
    ASSERT_TRUE(back);
    EXPECT_EQ(argb(back, 3, 0), kGreen.toARGB32());
    EXPECT_EQ(getImageFromCIImage(newCIImage(img))->size(), Size(4, 4));
    // The rectangle sets the logical size alone. The image reports 8 × 2 while its pixels stay 4 ×
    // 4.
    auto scaled = imageWithCIImage(bitmap, {0, 0, 8, 2});
    EXPECT_EQ(scaled->size(), Size(8, 2));
    EXPECT_EQ(scaled->pixelSize(), Size(4, 4));
    EXPECT_EQ(imageWithCIImage(bitmap)->size(), Size(4, 4));
    EXPECT_FALSE(newCGImageRef(nullptr));
    EXPECT_FALSE(newImageWithCGImageRef(nullptr));
    // Claims 25 pixels but holds none, so the conversion must compare the count with the
    // dimensions before it reads.
    auto broken = std::make_shared<Bitmap>(Bitmap{5, 5, {}}); // pixels missing
    EXPECT_FALSE(newImageWithCGImageRef(broken));
}

TEST(ImageExtras, ScalingProportionally) {
    auto img = halves(400, 200);
    // With keep set, the smaller of the two ratios scales both sides: 100/400 = 0.25 and 100/200 =
    // 0.5 give 100 × 50. Without it the target is taken as it is. The old size is an argument and
    // need not match the image, as the 200 × 400 case shows. A zero side or a target far too large
    // for a bitmap gives null.
    struct Case {
        Size target, old;
        bool keep;
        std::optional<Size> result;
    } cases[] = {
        {{100, 100}, {400, 200}, true, Size(100, 50)},
        {{100, 100}, {400, 200}, false, Size(100, 100)},
        {{100, 100}, {200, 400}, true, Size(50, 100)},
        {{400, 200}, {400, 200}, true, Size(400, 200)}, // equal: a copy
        {{100, 100}, {400, 0}, true, std::nullopt},
        {{0, 100}, {400, 200}, false, std::nullopt},
        {{1e12, 1e12}, {400, 200}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto out = imageByScalingProportionallyToSize(img, c.target, c.old, c.keep);
        ASSERT_EQ(bool(out), c.result.has_value()) << c.target.width << "×" << c.target.height;
        if (!out) continue;
        EXPECT_EQ(out->size(), *c.result);
        // Even at equal sizes the caller gets a new object, so changing the result does not touch
        // the source.
        EXPECT_NE(out, img);
    }
    auto fit = imageByScalingProportionallyToSize(img, {100, 100}, {400, 200}, true);
    // The result is 100 × 50 with its seam at x = 50. Both samples are taken 40 pixels from the
    // seam, where smoothing does not reach.
    EXPECT_EQ(argb(fit, 10, 25), kRed.toARGB32());
    EXPECT_EQ(argb(fit, 90, 25), kBlue.toARGB32());
    EXPECT_FALSE(imageByScalingProportionallyToSize(nullptr, {1, 1}, {2, 2}, true));
}

// Every pixel of a quarter turn lands where the turn takes it, on sizes that are not a
// whole number of the copy's tiles (the last tile of each row and column is partial).
TEST(ImageExtras, QuarterTurnsMoveEveryPixel) {
    // Unequal sides also reveal a turn that forgets to swap width and height.
    const int w = 131, h = 70;
    auto img = Image::create(w, h);
    ASSERT_TRUE(img);
    // Gives each pixel its own value, with x in the green byte and y in the blue one. Both stay
    // below 256, so no two pixels are alike and a misplaced one is noticed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->scanLine(y)[x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
    const struct {
        float degrees;
        int width, height;
        // The source pixel (x, y) that lands at (c, r), both from the top-left.
        std::pair<int, int> (*from)(int c, int r, int w, int h);
    } cases[] = {
        {90, h, w,
         [](int c, int r, int w, int) {
             // For the output's top-left corner (0, 0) this gives the source pixel (130, 0), its
             // top-right corner: a counter-clockwise turn.
             return std::pair{w - 1 - r, c};
         }},
        {180, w, h,
         [](int c, int r, int w, int h) {
             // A half turn counts back on both axes: output (0, 0) comes from (130, 69).
             return std::pair{w - 1 - c, h - 1 - r};
         }},
        {270, h, w,
         [](int c, int r, int, int h) {
             // Output (0, 0) comes from (0, 69), the bottom-left corner, which amounts to a
             // quarter turn clockwise.
             return std::pair{r, h - 1 - c};
         }},
        {-90, h, w,
         [](int c, int r, int, int h) {
             // Same mapping as for 270, since the two angles are a full turn apart.
             return std::pair{r, h - 1 - c};
         }},
    };
    for (const auto& t : cases) {
        auto out = imageRotated(img, t.degrees);
        ASSERT_TRUE(out);
        // The dimensions must be right before the loops start, because scanLine is indexed by the
        // expected width and height.
        ASSERT_EQ(out->pixelWidth(), t.width);
        ASSERT_EQ(out->pixelHeight(), t.height);
        // Mismatches are counted, so a wrong turn reports one number and not up to 9170 separate
        // failures.
        int wrong = 0;
        for (int r = 0; r < t.height; ++r)
            for (int c = 0; c < t.width; ++c) {
                auto [x, y] = t.from(c, r, w, h);
                wrong += out->scanLine(r)[c] != img->scanLine(y)[x];
            }
        EXPECT_EQ(wrong, 0) << t.degrees;
    }
}

TEST(ImageExtras, RotatedIntoItsBoundingBox) {
    auto img = halves(200, 100);
    auto quarter = imageRotated(img, 90);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->size(), Size(100, 200));
    EXPECT_EQ(quarter->pixelSize(), Size(100, 200));
    // Counter-clockwise: the left (red) half ends at the bottom.
    EXPECT_EQ(argb(quarter, 50, 190), kRed.toARGB32());
    EXPECT_EQ(argb(quarter, 50, 10), kBlue.toARGB32());
    // A square of side 100 turned by 45 degrees needs a box as wide as its diagonal, 100 · √2 ≈
    // 141.42.
    auto diagonal = imageRotated(Image::create(100, 100), 45);
    EXPECT_NEAR(diagonal->size().width, 141.42, 0.01);
    EXPECT_EQ(imageRotated(img, 0)->size(), Size(200, 100));
    EXPECT_FALSE(imageRotated(img, std::nanf("")));
    EXPECT_FALSE(imageRotated(nullptr, 10));
}

TEST(ImageExtras, QuarterTurnsAreExact) {
    // Quadrants seen upright after each turn: top-left, top-right, bottom-left, bottom-right.
    struct Case {
        // At 90 degrees the former top-right green arrives at the top-left and red moves down to
        // the bottom-left. 450 is a full turn plus 90 and must match the first row, as -90 must
        // match 270.
        float degrees;
        Color tl, tr, bl, br;
    } cases[] = {{90, kGreen, kWhite, kRed, kBlue},
                 {180, kWhite, kBlue, kGreen, kRed},
                 {270, kBlue, kRed, kWhite, kGreen},
                 {-90, kBlue, kRed, kWhite, kGreen},
                 {450, kGreen, kWhite, kRed, kBlue}};
    auto src = halves(6, 2); // and a non-square one keeps its shape
    EXPECT_EQ(imageRotated(src, 90)->pixelSize(), Size(2, 6));
    for (const auto& c : cases) {
        auto out = imageRotated(quadrants(), c.degrees);
        ASSERT_TRUE(out);
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(argb(out, 0, 0), c.tl.toARGB32());
        EXPECT_EQ(argb(out, 3, 0), c.tr.toARGB32());
        EXPECT_EQ(argb(out, 0, 3), c.bl.toARGB32());
        EXPECT_EQ(argb(out, 3, 3), c.br.toARGB32());
    }
}

TEST(ImageExtras, FillZoomNeverDropsBelowOne) {
    // The expected values follow 1 + long side / short side · |sin 2θ|. For 200 × 100 at 45
    // degrees that is 1 + 2 · 1 = 3, and at 30 degrees 1 + 2 · sin 60° ≈ 2.73. At 135 degrees the
    // sine is -1, so without the absolute value the zoom would be 0. A zero side or a NaN angle
    // gives 1.
    struct Case {
        float w, h;
        double degrees, zoom;
    } cases[] = {
        {200, 100, 0, 1},   {200, 100, 45, 3},
        {100, 200, 45, 3},  {100, 100, 45, 2},
        {100, 100, 135, 2}, {100, 100, 315, 2}, // 135: was 0
        {200, 100, 180, 1}, {200, 100, 30, 1 + 2 * std::sin(std::numbers::pi / 3)},
        {0, 100, 45, 1},    {100, 100, std::nan(""), 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fillZoom(c.w, c.h, c.degrees), c.zoom, 1e-5)
            << c.w << "×" << c.h << " at " << c.degrees;
}

TEST(ImageExtras, RotatedWithFillZoom) {
    auto img = halves(200, 100);
    auto same = imageRotatedByDegrees(img, 0, {200, 100});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size(), Size(200, 100));
    EXPECT_EQ(argb(same, 20, 50), kRed.toARGB32());
    // Covers negative angles, angles beyond a full turn and those where sin 2θ is negative. Each
    // must still give an image with a width above 0 and at most 300.
    for (double a : {30.0, 90.0, 135.0, 180.0, 270.0, -30.0, 1e9}) {
        auto out = imageRotatedByDegrees(img, a, {200, 100});
        ASSERT_TRUE(out) << a;
        EXPECT_GT(out->size().width, 0) << a;
        EXPECT_LE(out->size().width, 300) << a;
    }
    // The canvas covers: no transparent pixel left near the centre at 30 degrees.
    auto turned = imageRotatedByDegrees(img, 30, {200, 100});
    EXPECT_EQ(turned->pixelAt(turned->pixelWidth() / 2, turned->pixelHeight() / 2)->alpha, 1);
    // A zero, negative, huge or NaN size gives null before a canvas of that size is needed.
    for (Size s : {Size(0, 100), Size(-5, 100), Size(1e10, 1e10), Size(std::nan(""), 1)})
        EXPECT_FALSE(imageRotatedByDegrees(img, 45, s)) << s.width;
    EXPECT_FALSE(imageRotatedByDegrees(img, std::nan(""), {10, 10}));
}

TEST(ImageExtras, ImageFromRectTakesATopLeftRectangle) {
    auto img = quadrants();
    // The rectangle's y counts down from the top: y = 2 gives the blue and white lower quadrants.
    // Counted from the bottom, each pair would be swapped.
    struct Case {
        Rect r;
        Color colour;
    } cases[] = {{{0, 0, 2, 2}, kRed},
                 {{2, 0, 2, 2}, kGreen},
                 {{0, 2, 2, 2}, kBlue},
                 {{2, 2, 2, 2}, kWhite}};
    for (const auto& c : cases) {
        auto part = imageFromRect(img, c.r);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->size(), Size(2, 2));
        // Checks two opposite corners of the 2 × 2 part. A cut that is off by one pixel would
        // bring a neighbouring colour into one of them.
        EXPECT_EQ(argb(part, 0, 0), c.colour.toARGB32()) << c.r.x() << "," << c.r.y();
        EXPECT_EQ(argb(part, 1, 1), c.colour.toARGB32()) << c.r.x() << "," << c.r.y();
    }
    EXPECT_FALSE(imageFromRect(img, {0, 0, 0, 2}));
}

TEST(ImageExtras, SaveToFileByType) {
    auto img = quadrants();
    // A folder of this run's own: /tmp is shared with every other test process.
    zwtest::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // Each format is recognised by its first bytes: PNG, GIF, little-endian TIFF and BMP for 1 to
    // 4, and JPEG for 0 and for the numbers outside that range.
    struct Case {
        int type;
        const char* magic;
        size_t length;
    } cases[] = {{1, "\x89PNG", 4},      {2, "GIF89a", 6},       {3, "II*", 3},
                 {4, "BM", 2},           {0, "\xFF\xD8\xFF", 3}, {9, "\xFF\xD8\xFF", 3},
                 {-1, "\xFF\xD8\xFF", 3}};
    for (const auto& c : cases) {
        // The name has no extension, so the type number alone can decide the format.
        const std::string path = dir / ("save_" + std::to_string(c.type));
        ASSERT_TRUE(saveToFile(img, path, c.type)) << c.type;
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.compare(0, c.length, c.magic, c.length), 0) << c.type;
        // A matching signature does not prove a complete file, so the image is also loaded again.
        EXPECT_TRUE(Image::fromFile(path)) << c.type;
    }
    EXPECT_FALSE(saveToFile(nullptr, dir / "save_null", 1));
    EXPECT_FALSE(saveToFile(img, "/nonexistent-dir/x.png", 1));
}

TEST(ImageExtras, CopyToPasteboardPutsTheImageOnTheClipboard) {
    auto general = Pasteboard::general();
    general->clearContents();
    // Puts text on the clipboard first, so that its absence after the copy shows that the old
    // contents were cleared.
    general->setString("before");
    ASSERT_TRUE(copyToPastboard(quadrants()));
    EXPECT_FALSE(general->string()); // cleared first
    auto back = general->image();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelSize(), Size(4, 4));
    EXPECT_EQ(argb(back, 3, 0), kGreen.toARGB32());
    // Nothing to copy: reported, and the clipboard is left alone.
    EXPECT_FALSE(copyToPastboard(nullptr));
    // The image from the first copy is still there, so the null check has to come before the
    // clipboard is cleared.
    EXPECT_TRUE(general->image());
}
