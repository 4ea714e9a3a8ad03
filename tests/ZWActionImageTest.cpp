// ZWAction's image crop.
#include "ZWAction.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ZWActionImage, GetImageFromRectCropsInPixelsYUp) {
    // 4 × 4: the bottom two rows blue, the top two green.
    auto src = Image::create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src->setPixel(x, y, y < 2 ? Color(0, 1, 0) : Color(0, 0, 1));
    auto bottom = ZWAction::GetImageFromRect(src, {1, 0, 2, 2});
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->size(), Size(2, 2));
    EXPECT_EQ(bottom->pixelAt(0, 0)->toARGB32(), 0xFF0000FFu);
    // Copy: a part outside the source is left transparent, not stretched.
    auto over = ZWAction::GetImageFromRect(src, {2, 2, 4, 4});
    ASSERT_TRUE(over);
    EXPECT_EQ(over->pixelAt(0, 3)->toARGB32(), 0xFF00FF00u);
    EXPECT_EQ(over->pixelAt(2, 3)->alpha, 0);
    EXPECT_EQ(over->pixelAt(0, 1)->alpha, 0);
    for (Rect r : {Rect(0, 0, 0, 4), Rect(0, 0, 1e9, 1e9), Rect(std::nan(""), 0, 2, 2)})
        EXPECT_FALSE(ZWAction::GetImageFromRect(src, r)) << r.width();
    EXPECT_FALSE(ZWAction::GetImageFromRect(nullptr, {0, 0, 1, 1}));
}
