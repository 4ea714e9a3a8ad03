// The crop view's geometry: handle points, hit codes, the drag rules with their anchor,
// the limit adjustment, the crop-image placement and the pixel conversions.
#include "Component/ZWDragImage/ZWCropGeometry.h"
#include "Component/Standard/ZWImageBgView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Size;
namespace G = ZWCropGeometry;

namespace {

void expectRectNear(const Rect& got, const Rect& want, double eps, const char* what) {
    EXPECT_NEAR(got.x(), want.x(), eps) << what;
    EXPECT_NEAR(got.y(), want.y(), eps) << what;
    EXPECT_NEAR(got.width(), want.width(), eps) << what;
    EXPECT_NEAR(got.height(), want.height(), eps) << what;
}

TEST(ZWCropGeometry, HandlePointsTruncateEachComponentFirst) {
    struct Case {
        Rect crop;
        int index;
        Point want;
    };
    const Case cases[] = {
        {{10.7, 20.2, 99.9, 50.5}, 1, {59.5, 20}}, // from (10, 20, 99, 50)
        {{10.7, 20.2, 99.9, 50.5}, 3, {109, 45}},    {{10.7, 20.2, 99.9, 50.5}, 6, {10, 70}},
        {{-10.7, -20.2, 30.9, 10.5}, 0, {-10, -20}}, // towards zero, not down
        {{-10.7, -20.2, 30.9, 10.5}, 4, {20, -10}},  {{-10.7, -20.2, 30.9, 10.5}, 7, {-10, -15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::handlePoints(c.crop)[static_cast<size_t>(c.index)], c.want)
            << "handle " << c.index << " of (" << c.crop.x() << ", " << c.crop.y() << ")";
    }
}

TEST(ZWCropGeometry, HitCodes) {
    struct Case {
        Rect crop;
        Point p;
        int code;
    };
    const Rect r{100, 100, 200, 100};
    const Rect narrow{0, 0, 8, 20};
    const Case cases[] = {
        {r, {96, 150}, G::kLeft},         // 4 points outside the left edge grabs it
        {r, {94, 150}, G::kNone},         // 6 points outside: nothing
        {r, {150, 150}, G::kMove},        // inside, on no handle
        {r, {95, 95}, G::kBottomLeft},    // a square's min corner is inside
        {r, {304.9, 150}, G::kRight},     //
        {r, {305, 150}, G::kNone},        // its max edge is not
        {r, {105, 100}, G::kMove},        // just past handle 0's square, on the crop's edge
        {r, {299, 199}, G::kTopRight},    //
        {r, {250, 199.5}, G::kMove},      // below the top edge, off handle 5
        {r, {300, 200}, G::kTopRight},    // the crop's own max corner is still a handle
        {narrow, {4, 0}, G::kBottomLeft}, // squares 0, 1, 2 overlap: the lowest wins
        {narrow, {6, 0}, G::kBottom},     // outside 0's square, inside 1 and 2
        {narrow, {10, 0}, G::kBottomRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::hitCode(G::handlePoints(c.crop), c.crop, c.p), c.code)
            << "press at (" << c.p.x << ", " << c.p.y << ")";
    }
}

// A run of drag steps from one press, each checked for the rectangle it leaves.
struct StepCase {
    Point p;
    Rect crop;
};

void runDrag(int code, Rect crop, Rect limit, Point press, const std::vector<StepCase>& steps,
             const char* what) {
    Point anchor = press;
    for (size_t i = 0; i < steps.size(); ++i) {
        G::Step s = G::dragStep(code, crop, limit, anchor, steps[i].p);
        EXPECT_EQ(s.crop, steps[i].crop) << what << ", step " << i;
        EXPECT_GE(s.crop.width(), G::kMinSide) << what << ", step " << i;
        EXPECT_GE(s.crop.height(), G::kMinSide) << what << ", step " << i;
        crop = s.crop;
        anchor = s.anchor;
    }
}

TEST(ZWCropGeometry, LeftHandlePastTheRightEdgeAndBack) {
    const Rect limit{0, 0, 400, 300};
    runDrag(G::kLeft, {100, 100, 200, 100}, limit, {100, 150},
            {
                {{250, 150}, {250, 100, 50, 100}},
                {{400, 150}, {295, 100, 5, 100}}, // squeezed: the right edge stays at 300
                {{450, 150}, {295, 100, 5, 100}}, // further right: nothing
                {{420, 150}, {295, 100, 5, 100}}, // back, but not yet past the last anchor
                {{398, 150}, {293, 100, 7, 100}}, // past it: widens again
            },
            "left handle");
    runDrag(G::kLeft, {100, 100, 200, 100}, limit, {100, 150}, {{{-50, 150}, {0, 100, 300, 100}}},
            "left handle past the limit");
}

TEST(ZWCropGeometry, CornersAndEdgesAgainstTheLimit) {
    const Rect limit{0, 0, 400, 300};
    const Rect crop{100, 100, 200, 100};
    runDrag(G::kTopRight, crop, limit, {300, 200}, {{{500, 400}, {100, 100, 300, 200}}},
            "top-right past two limits");
    runDrag(G::kBottomLeft, crop, limit, {100, 100}, {{{-20, -30}, {0, 0, 300, 200}}},
            "bottom-left past two limits");
    runDrag(G::kBottom, crop, limit, {200, 100}, {{{200, 260}, {100, 195, 200, 5}}},
            "bottom past the top");
    runDrag(G::kTop, crop, limit, {200, 200}, {{{200, 0}, {100, 100, 200, 5}}},
            "top past the bottom");
    // A rectangle that starts outside its limit never comes out thinner than the minimum;
    // the dragged edge stops on the limit.
    runDrag(G::kLeft, {-100, 0, 50, 50}, limit, {-100, 25}, {{{-99, 25}, {0, 0, 5, 50}}},
            "left edge of a rectangle left of its limit");
    runDrag(G::kRight, {500, 0, 50, 50}, limit, {550, 25}, {{{551, 25}, {395, 0, 5, 50}}},
            "right edge of a rectangle right of its limit");
}

TEST(ZWCropGeometry, MoveAgainstAWallAndBack) {
    const Rect limit{0, 0, 400, 300};
    runDrag(G::kMove, {100, 100, 200, 100}, limit, {200, 150},
            {
                {{0, 150}, {0, 100, 200, 100}},
                {{-50, 150}, {0, 100, 200, 100}},   // the pointer goes on without effect
                {{10, 150}, {10, 100, 200, 100}},   // back: follows from the wall's anchor
                {{500, 500}, {200, 200, 200, 100}}, // into the top-right corner, flush
            },
            "move");
    // Wider than its limit: pinned to the left side instead of jumping between two places.
    runDrag(G::kMove, {0, 0, 500, 50}, limit, {10, 10},
            {{{20, 10}, {0, 0, 500, 50}}, {{30, 10}, {0, 0, 500, 50}}}, "move, too wide");
}

TEST(ZWCropGeometry, AnchorFollowsOnlyTheAxesThatChanged) {
    const Rect limit{0, 0, 400, 300};
    G::Step s = G::dragStep(G::kMove, {0, 100, 100, 100}, limit, {50, 150}, {30, 170});
    EXPECT_EQ(s.crop, Rect(0, 120, 100, 100));
    EXPECT_EQ(s.anchor, Point(50, 170)); // x hit the wall: its anchor stays
}

TEST(ZWCropGeometry, AdjustToANewLimit) {
    struct Case {
        const char* what;
        Rect crop, oldLimit, newLimit, want;
    };
    const Rect O{0, 0, 400, 300};
    const Case cases[] = {
        {"pushed left", {250, 0, 100, 50}, O, {0, 0, 300, 300}, {200, 0, 100, 50}},
        {"pushed, then narrowed", {50, 0, 300, 50}, O, {100, 0, 200, 300}, {100, 0, 200, 50}},
        {"floor at 5", {0, 0, 100, 50}, O, {0, 0, 3, 300}, {0, 0, 5, 50}},
        {"pushed down", {0, 200, 50, 100}, O, {0, 0, 400, 250}, {0, 150, 50, 100}},
        {"only moved", {10, 10, 50, 50}, O, {20, 30, 400, 300}, {30, 40, 50, 50}},
        {"grown: nothing clamped", {350, 0, 100, 50}, O, {0, 0, 500, 300}, {350, 0, 100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::adjustToLimit(c.crop, c.oldLimit, c.newLimit), c.want) << c.what;
}

TEST(ZWCropGeometry, CropImagePlacement) {
    struct Case {
        const char* what;
        Size image;
        Rect limit, want;
    };
    const Case cases[] = {
        {"fits: natural size, bottom-left", {100, 50}, {10, 20, 400, 300}, {10, 20, 100, 50}},
        {"too wide: fitted, centred", {800, 300}, {0, 0, 400, 300}, {0, 75, 400, 150}},
        {"too tall", {100, 600}, {10, 0, 400, 300}, {185, 0, 50, 300}},
        {"limit without area", {100, 50}, {5, 6, 0, 300}, {5, 6, 0, 0}},
        {"limit of NaN", {100, 50}, {5, 6, std::nan(""), 300}, {5, 6, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::cropForImage(c.image, c.limit), c.want) << c.what;
}

TEST(ZWCropGeometry, ConversionsOnAFittedImage) {
    // 1000 x 750 pixels fitted into 300 x 300 points: 3.333... pixels a point.
    const auto place = ZWImageBgView::imagePlacement({1000, 750}, {300, 300}, false);
    const Rect R = place.imageRect;
    const float r = place.imageRate;
    ASSERT_NEAR(r, 10.0 / 3, 1e-5);
    expectRectNear(G::toImagePixels(R, R, r), {0, 0, 1000, 750}, 1e-3, "whole image");
    expectRectNear(G::toFlippedImagePixels(R, R, r), {0, 0, 1000, 750}, 1e-3,
                   "whole image, top-left origin");
    const Rect crop{30, R.y() + 30, 150, 112.5};
    expectRectNear(G::toImagePixels(crop, R, r), {100, 100, 500, 375}, 1e-3, "part");
    expectRectNear(G::toFlippedImagePixels(crop, R, r), {100, 275, 500, 375}, 1e-3,
                   "part, top-left origin");
    expectRectNear(G::fromImagePixels(G::toImagePixels(crop, R, r), R, r), crop, 1e-6,
                   "round trip");
    // Relative to R already: the same top-left answer.
    expectRectNear(G::flippedScaledByRate(crop.offsetBy(-R.x(), -R.y()), R, r),
                   {100, 275, 500, 375}, 1e-3, "relative rectangle");
    // Floors: never a negative origin nor a side under 5 pixels.
    EXPECT_EQ(G::toImagePixels({-10, 0, 1, 1}, {0, 0, 300, 300}, 1), Rect(0, 0, 5, 5));
    EXPECT_EQ(G::fromImagePixels({-10, 0, 1, 1}, {0, 0, 300, 300}, 1), Rect(0, 0, 5, 5));
}

TEST(ZWCropGeometry, UnusableRateWorksInViewPoints) {
    const Rect crop{10, 20, 30, 40};
    const Rect R{0, 0, 100, 100};
    for (float rate : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(G::toImagePixels(crop, R, rate), crop) << rate;
        EXPECT_EQ(G::fromImagePixels(crop, R, rate), crop) << rate;
    }
}

TEST(ZWCropGeometry, RelativeToTheLimit) {
    const Rect limit{10, 10, 200, 100};
    EXPECT_EQ(G::cropRelativeToLimit({30, 20, 50, 40}, limit), Rect(20, 10, 50, 40));
    EXPECT_EQ(G::cropRelativeToLimit({0, 0, 50, 40}, limit), Rect(0, 0, 50, 40));
    EXPECT_EQ(G::flippedCropRelativeToLimit({30, 20, 50, 40}, limit), Rect(20, 50, 50, 40));
    EXPECT_EQ(G::flippedCropRelativeToLimit({30, 20, 50, 200}, limit), Rect(20, 0, 50, 200));
}

} // namespace
