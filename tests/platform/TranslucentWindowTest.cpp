// Pictures with transparent parts on a display without compositing: the window takes the
// shape of the visible pixels and shows them opaque.
#include "platform/Image.h"
#include "platform/qt/QtTranslucentWindowForTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Turns pictures of known opacity into a list of rectangles and checks that list pixel by pixel
// against a rule written out for each case. This helper samples the pixel's centre, so a rectangle
// edge on a whole number never makes the answer ambiguous. The test then checks that the
// rectangles are disjoint and that the picture returned with them is opaque and keeps its colour.
bool inShape(const std::vector<Rect>& shape, int x, int y) {
    for (const Rect& r : shape)
        if (r.contains({x + 0.5, y + 0.5})) return true;
    return false;
}

TEST(TranslucentWindow, ShapeHoldsThePixelsAtLeastHalfAsOpaqueAsTheMostOpaque) {
    struct Case {
        std::string name;
        int width, height;
        std::function<double(int x, int y)> alpha; // 0..1 at each pixel (y from the top)
        std::function<bool(int x, int y)> shown;
    };
    // The cut is relative to the strongest alpha: at a peak of 0.5 it lies at 0.25, and the lone
    // pixel of 0.2 still shows. On the soft edge x = 9 gives 0.47 and is out, x = 10 gives 0.53
    // and is in. With nothing visible, half of the peak is 0, yet the shape must be empty.
    const std::vector<Case> cases = {
        {"a picture dragged at half opacity keeps its outline", 20, 10,
         [](int x, int) { return x >= 5 && x < 15 ? 0.5 : 0.0; },
         [](int x, int) { return x >= 5 && x < 15; }},
        {"a soft edge is cut half way", 20, 4, [](int x, int) { return x / 19.0; },
         [](int x, int) { return x / 19.0 >= 0.5 - 1e-9; }},
        {"holes, several runs in a row and bands of equal rows", 16, 12,
         [](int x, int y) {
             // A frame of 12 by 8 pixels with a 4 by 2 hole, so rows 5 and 6 need two runs each;
             // row 11 adds six separate pixels.
             bool ring =
                 x >= 2 && x < 14 && y >= 2 && y < 10 && !(x >= 6 && x < 10 && y >= 5 && y < 7);
             return ring || (y == 11 && x % 3 == 0) ? 1.0 : 0.0;
         },
         [](int x, int y) {
             bool ring =
                 x >= 2 && x < 14 && y >= 2 && y < 10 && !(x >= 6 && x < 10 && y >= 5 && y < 7);
             return ring || (y == 11 && x % 3 == 0);
         }},
        {"one pixel", 5, 5, [](int x, int y) { return x == 4 && y == 0 ? 0.2 : 0.0; },
         [](int x, int y) { return x == 4 && y == 0; }},
        {"nothing visible", 6, 6, [](int, int) { return 0.0; }, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = Image::create(c.width, c.height);
        ASSERT_TRUE(picture);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture->setPixel(x, y, Color(0.8, 0.2, 0.1, c.alpha(x, y)));
        std::shared_ptr<Image> shown;
        std::vector<Rect> shape = qt::shapeOfPictureForTesting(*picture, &shown);
        // Mismatches are counted so that a bad shape gives one failure per case, not one per
        // pixel.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (inShape(shape, x, y) != c.shown(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0);
        for (size_t i = 0; i < shape.size(); ++i)
            for (size_t j = i + 1; j < shape.size(); ++j)
                EXPECT_TRUE(shape[i].intersection(shape[j]).isEmpty()) << "rects overlap";
        // An empty shape has no first rectangle to sample, so the case with nothing visible ends
        // here.
        if (shape.empty()) continue;
        // Inside the shape the picture's own colour, without the see-through.
        ASSERT_TRUE(shown);
        const Rect& first = shape.front();
        Color at = *shown->pixelAt(int(first.x()), int(first.y()));
        // Opacity has to be restored fully, while the colour may be off by up to 0.06.
        EXPECT_NEAR(at.alpha, 1, 1e-9);
        EXPECT_NEAR(at.red, 0.8, 0.06);
        EXPECT_NEAR(at.green, 0.2, 0.06);
        EXPECT_NEAR(at.blue, 0.1, 0.06);
    }
}

} // namespace
