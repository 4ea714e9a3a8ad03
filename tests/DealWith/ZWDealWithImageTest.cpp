// ZWDealWithImage: the quarter-turn canvas rotation, rounded clipping, drawing onto an
// image, borders; and the rounded rectangle path.
#include "DealWith/ZWDealWithImage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

ImagePtr solid(int w, int h, Color c) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, c);
    return img;
}

// Top half red, bottom half blue.
ImagePtr topRed(int w, int h) {
    auto img = solid(w, h, kBlue);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, kRed);
    return img;
}

double alphaAt(const ImagePtr& img, int x, int y) {
    return img->pixelAt(x, y)->alpha;
}

} // namespace

TEST(ZWDealWithImage, RotateDrawingRectByRange) {
    Size s{40, 20};
    Rect swapped{10, -10, 20, 40}, own{0, 0, 40, 20};
    struct Case {
        float degrees;
        Rect rect;
    } cases[] = {{45, swapped},  {90, swapped},  {91, own},      {180, own},
                 {181, swapped}, {270, swapped}, {271, own},     {360, own},
                 {0, own},       {-90, swapped}, {450, swapped}, {-180, own}};
    for (const auto& c : cases)
        EXPECT_EQ(ZWDealWithImage::rotateDrawingRect(s, c.degrees), c.rect) << c.degrees;
}

TEST(ZWDealWithImage, RotateImageInItsOwnCanvas) {
    auto img = topRed(40, 20);
    auto half = ZWDealWithImage::rotateImage(img, 180);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->size(), Size(40, 20));
    EXPECT_EQ(half->pixelAt(20, 2)->toARGB32(), kBlue.toARGB32()); // upside down
    EXPECT_EQ(half->pixelAt(20, 17)->toARGB32(), kRed.toARGB32());
    // A quarter turn fills the same canvas, stretched: the top half now on the left.
    auto quarter = ZWDealWithImage::rotateImage(img, 90);
    EXPECT_EQ(quarter->pixelAt(5, 10)->toARGB32(), kRed.toARGB32());
    EXPECT_EQ(quarter->pixelAt(35, 10)->toARGB32(), kBlue.toARGB32());
    EXPECT_EQ(alphaAt(quarter, 0, 0), 1);
    // The resolution is kept.
    auto dense = solid(80, 40, kRed);
    dense->setSize({40, 20});
    auto turned = ZWDealWithImage::rotateImage(dense, 180);
    EXPECT_EQ(turned->pixelSize(), Size(80, 40));
    EXPECT_EQ(turned->size(), Size(40, 20));
    EXPECT_FALSE(ZWDealWithImage::rotateImage(img, std::nanf("")));
    EXPECT_FALSE(ZWDealWithImage::rotateImage(nullptr, 90));
}

TEST(ZWDealWithImage, RoundedRectImage) {
    auto img = solid(40, 40, kWhite);
    auto square = ZWDealWithImage::createRoundedRectImage(img, {40, 40}, 0);
    ASSERT_TRUE(square);
    EXPECT_EQ(alphaAt(square, 0, 0), 1); // radius 0: the whole rectangle
    auto round = ZWDealWithImage::createRoundedRectImage(img, {40.9, 30.2}, 10);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->pixelSize(), Size(40, 30));
    EXPECT_EQ(alphaAt(round, 0, 0), 0);
    EXPECT_EQ(alphaAt(round, 39, 29), 0);
    EXPECT_EQ(alphaAt(round, 20, 15), 1);
    EXPECT_EQ(alphaAt(round, 20, 0), 1);
    EXPECT_FALSE(ZWDealWithImage::createRoundedRectImage(img, {0.5, 10}, 3));
    EXPECT_FALSE(ZWDealWithImage::createRoundedRectImage(img, {1e9, 1e9}, 3));
    EXPECT_FALSE(ZWDealWithImage::createRoundedRectImage(nullptr, {10, 10}, 3));
}

TEST(ZWDealWithImage, DrawImageToAtThePointWithThePixelSize) {
    auto dst = solid(10, 10, kWhite);
    auto src = solid(4, 2, kRed);
    src->setSize({8, 4}); // drawn at its pixel size regardless
    ZWDealWithImage::DrawImageto(dst, src, {1, 1}, {100, 100});
    EXPECT_EQ(dst->pixelAt(1, 8)->toARGB32(), kRed.toARGB32());
    EXPECT_EQ(dst->pixelAt(4, 7)->toARGB32(), kRed.toARGB32());
    EXPECT_EQ(dst->pixelAt(5, 7)->toARGB32(), kWhite.toARGB32());
    EXPECT_EQ(dst->pixelAt(1, 6)->toARGB32(), kWhite.toARGB32());
    ZWDealWithImage::DrawImageto(nullptr, src, {0, 0}, {}); // ignored
}

TEST(ZWDealWithImage, BorderDashPatterns) {
    EXPECT_EQ(ZWDealWithImage::borderDash(3, 0), std::vector<double>{});
    EXPECT_EQ(ZWDealWithImage::borderDash(3, 1), (std::vector<double>{15, 3}));
    EXPECT_EQ(ZWDealWithImage::borderDash(3, 2), (std::vector<double>{6, 3}));
    EXPECT_EQ(ZWDealWithImage::borderDash(3, 7), (std::vector<double>{6, 3}));
}

TEST(ZWDealWithImage, DrawLineBorder) {
    // Width 3 insets by 1: the line covers y up -0.5..2.5, pixel rows 17..19 of 20.
    struct Case {
        int type;
        int dashX, gapX; // a column inside the first dash and one inside the first gap
    } cases[] = {{0, 10, -1}, {1, 10, 17}, {2, 4, 8}};
    for (const auto& c : cases) {
        auto img = Image::create(60, 20);
        ZWDealWithImage::DrawLineBorder(img, 3, c.type, 0.5f, kRed, {60, 20});
        SCOPED_TRACE(c.type);
        auto line = *img->pixelAt(c.dashX, 18);
        EXPECT_NEAR(line.alpha, 0.5, 0.01);
        EXPECT_NEAR(line.red, 1, 0.01);
        EXPECT_EQ(alphaAt(img, 30, 10), 0); // inside the border
        EXPECT_EQ(alphaAt(img, 30, 14), 0);
        if (c.gapX >= 0) {
            EXPECT_EQ(alphaAt(img, c.gapX, 18), 0);
        } else {
            EXPECT_NEAR(alphaAt(img, 17, 18), 0.5, 0.01); // solid all along
        }
    }
}

TEST(ZWDealWithImage, RoundedRectPath) {
    BezierPath plain;
    addRoundedRectToPath(plain, {0, 0, 40, 20}, 0, 5);
    EXPECT_EQ(plain.elements().size(), 5u); // a plain rectangle
    BezierPath rounded;
    addRoundedRectToPath(rounded, {10, 10, 40, 20}, 10, 5);
    EXPECT_EQ(rounded.elements().front().points[0], Point(50, 20)); // middle of the right edge
    EXPECT_EQ(rounded.bounds(), Rect(10, 10, 40, 20));
    EXPECT_TRUE(rounded.containsPoint({30, 20}));
    EXPECT_TRUE(rounded.containsPoint({11, 20})); // the straight part of the left edge
    EXPECT_FALSE(rounded.containsPoint({10.5, 10.5}));
    BezierPath huge; // radii beyond half the rectangle are clamped
    addRoundedRectToPath(huge, {0, 0, 40, 20}, 1000, 1000);
    EXPECT_EQ(huge.bounds(), Rect(0, 0, 40, 20));
}
