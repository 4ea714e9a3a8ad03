// The painter backend, seen through the pixels of headless renders, and the recording context.
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/qt/QtGraphics.h"
#include "platform/testing/RecordingGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

std::shared_ptr<Image> filled(int w, int h, Color c) {
    auto img = Image::create(w, h);
    auto g = makeImageGraphics(*img);
    g->setFillColor(c);
    g->fillRect({0, 0, double(w), double(h)});
    return img;
}

uint32_t argb(const Image& img, int x, int y) {
    return img.pixelAt(x, y)->toARGB32();
}

// A 4 × 4 image in quadrants, seen upright: top-left red, top-right green, bottom-left
// blue, bottom-right white.
std::shared_ptr<Image> quadrants() {
    auto img = Image::create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img->setPixel(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
    return img;
}

// The transform a flipped view covering an image h points high gives its drawing.
AffineTransform flip(double h) {
    return AffineTransform::identity().translated(0, h).scaled(1, -1);
}

} // namespace

TEST(Graphics, CopyFillReplacesAlphaAndSourceOverBlends) {
    auto img = filled(10, 10, kWhite);
    auto g = makeImageGraphics(*img);
    g->setFillColor(Color(1, 0, 0, 0.5));
    g->fillRect({0, 0, 5, 10}, CompositingOperation::Copy);
    g->fillRect({5, 0, 5, 10}, CompositingOperation::SourceOver);
    g.reset();
    auto copied = *img->pixelAt(2, 5);
    EXPECT_EQ(Color::toByte(copied.alpha), 128);
    EXPECT_EQ(Color::toByte(copied.red), 255);
    EXPECT_EQ(Color::toByte(copied.green), 0);
    auto blended = *img->pixelAt(7, 5);
    EXPECT_EQ(blended.alpha, 1);
    EXPECT_EQ(Color::toByte(blended.red), 255);
    EXPECT_NEAR(blended.green, 0.5, 0.01);
}

TEST(Graphics, UserSpaceIsYUpFromTheBottomLeft) {
    auto img = Image::create(10, 10);
    auto g = makeImageGraphics(*img);
    g->setFillColor(kRed);
    g->fillRect({0, 0, 3, 2});
    g.reset();
    EXPECT_EQ(argb(*img, 0, 9), 0xFFFF0000u);
    EXPECT_EQ(argb(*img, 2, 8), 0xFFFF0000u);
    EXPECT_EQ(img->pixelAt(0, 7)->alpha, 0);
    EXPECT_EQ(img->pixelAt(3, 9)->alpha, 0);
}

TEST(Graphics, PointSizeScalesToPixels) {
    auto img = Image::create(20, 20);
    img->setSize({10, 10});
    auto g = makeImageGraphics(*img);
    g->setFillColor(kBlue);
    g->fillRect({5, 5, 5, 5}); // the top-right quarter
    g.reset();
    EXPECT_EQ(argb(*img, 10, 0), 0xFF0000FFu);
    EXPECT_EQ(argb(*img, 19, 9), 0xFF0000FFu);
    EXPECT_EQ(img->pixelAt(9, 10)->alpha, 0);
}

TEST(Graphics, PathFillBlendsAndFollowsTheWindingRule) {
    auto img = filled(20, 20, kWhite);
    auto g = makeImageGraphics(*img);
    BezierPath p = BezierPath::withRect({0, 0, 20, 20});
    p.appendRect({5, 5, 10, 10});
    p.setWindingRule(WindingRule::EvenOdd);
    g->setFillColor(Color(0, 0, 1, 0.5));
    g->fillPath(p);
    g.reset();
    auto ring = *img->pixelAt(2, 2);
    EXPECT_EQ(ring.alpha, 1);
    EXPECT_NEAR(ring.red, 0.5, 0.01);
    EXPECT_EQ(ring.blue, 1);
    EXPECT_EQ(argb(*img, 10, 10), 0xFFFFFFFFu); // the hole
    EXPECT_FALSE(p.containsPoint({10, 10}));
    EXPECT_TRUE(p.containsPoint({2, 2}));
}

TEST(Graphics, StrokeWidthAndDash) {
    auto img = Image::create(40, 10);
    auto g = makeImageGraphics(*img);
    g->setShouldAntialias(false);
    g->setStrokeColor(kRed);
    BezierPath line;
    line.moveTo({0, 5});
    line.lineTo({40, 5});
    line.setLineWidth(4);
    line.setLineDash({8, 8});
    g->strokePath(line);
    g.reset();
    // 4 wide about y = 5 (pixel rows 3..6); dashes on [0, 8), [16, 24), gaps between.
    EXPECT_EQ(argb(*img, 4, 3), 0xFFFF0000u);
    EXPECT_EQ(argb(*img, 4, 6), 0xFFFF0000u);
    EXPECT_EQ(img->pixelAt(4, 1)->alpha, 0);
    EXPECT_EQ(img->pixelAt(12, 5)->alpha, 0);
    EXPECT_EQ(argb(*img, 20, 5), 0xFFFF0000u);
}

TEST(Graphics, ImagesDrawUprightWhateverTheFlip) {
    // The quadrant image composited with its visual lower-left corner at the point.
    struct Case {
        bool flipped;
        Point at;
        int left, top; // where the image's top-left lands, in pixels (0, 0 top-left)
    } cases[] = {{false, {3, 2}, 3, 4}, {true, {3, 8}, 3, 4}, {true, {0, 4}, 0, 0}};
    auto src = quadrants();
    for (const auto& c : cases) {
        auto img = Image::create(10, 10);
        auto g = makeImageGraphics(*img);
        if (c.flipped) g->concat(flip(10));
        EXPECT_EQ(g->isFlipped(), c.flipped);
        g->compositeImage(*src, c.at, CompositingOperation::SourceOver);
        g.reset();
        SCOPED_TRACE(::testing::Message()
                     << "flipped " << c.flipped << " at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(argb(*img, c.left, c.top), kRed.toARGB32());
        EXPECT_EQ(argb(*img, c.left + 3, c.top), kGreen.toARGB32());
        EXPECT_EQ(argb(*img, c.left, c.top + 3), kBlue.toARGB32());
        EXPECT_EQ(argb(*img, c.left + 3, c.top + 3), kWhite.toARGB32());
        EXPECT_EQ(img->pixelAt(c.left + 4, c.top)->alpha, 0);
    }
}

TEST(Graphics, ImagesDrawThroughTheCurrentContext) {
    auto img = Image::create(10, 10);
    auto src = quadrants();
    src->compositeToPoint({0, 0}, CompositingOperation::Copy); // no context: nothing
    img->lockFocus();
    src->compositeToPoint({6, 0}, CompositingOperation::SourceOver);
    src->drawInRect({0, 0, 2, 2}, {2, 2, 2, 2}, CompositingOperation::Copy, 1); // the green
    img->unlockFocus();
    EXPECT_EQ(argb(*img, 6, 6), kRed.toARGB32());
    EXPECT_EQ(argb(*img, 9, 9), kWhite.toARGB32());
    EXPECT_EQ(argb(*img, 0, 9), kGreen.toARGB32());
    EXPECT_EQ(argb(*img, 1, 8), kGreen.toARGB32());
    EXPECT_EQ(img->pixelAt(2, 9)->alpha, 0);
}

TEST(Graphics, DrawImageTakesItsSourceInPixelsYUp) {
    struct Case {
        bool flipped;
        Rect src;
        Color colour; // what the whole 4 × 4 target shows
    } cases[] = {
        {false, {0, 0, 2, 2}, kBlue}, {false, {2, 2, 2, 2}, kGreen}, {false, {0, 2, 2, 2}, kRed},
        {true, {0, 0, 2, 2}, kBlue},  {true, {2, 0, 2, 2}, kWhite},
    };
    auto src = quadrants();
    for (const auto& c : cases) {
        auto img = Image::create(4, 4);
        auto g = makeImageGraphics(*img);
        if (c.flipped) g->concat(flip(4));
        g->drawImage(*src, {0, 0, 4, 4}, c.src, CompositingOperation::Copy, 1);
        g.reset();
        for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}})
            EXPECT_EQ(argb(*img, x, y), c.colour.toARGB32())
                << "flipped " << c.flipped << " src " << c.src.x() << "," << c.src.y();
    }
}

TEST(Graphics, DrawImageClipsItsSourceToTheImage) {
    // src (3, 3, 2, 2) reaches past the top-right corner: only pixel (3, 3) — green — is
    // drawn, into the quarter of dst it maps to.
    for (bool flipped : {false, true}) {
        auto img = Image::create(4, 4);
        auto g = makeImageGraphics(*img);
        if (flipped) g->concat(flip(4));
        g->drawImage(*quadrants(), {0, 0, 4, 4}, {3, 3, 2, 2}, CompositingOperation::Copy, 1);
        g.reset();
        SCOPED_TRACE(flipped);
        EXPECT_EQ(argb(*img, 0, 3), kGreen.toARGB32()); // visually bottom-left quarter
        EXPECT_EQ(argb(*img, 1, 2), kGreen.toARGB32());
        EXPECT_EQ(img->pixelAt(2, 2)->alpha, 0);
        EXPECT_EQ(img->pixelAt(0, 1)->alpha, 0);
    }
}

TEST(Graphics, DrawImageFractionAndCopy) {
    auto img = filled(4, 4, kWhite);
    auto g = makeImageGraphics(*img);
    auto red = filled(4, 4, kRed);
    g->drawImage(*red, {0, 0, 2, 4}, {}, CompositingOperation::Copy, 0.5);
    g->drawImage(*red, {2, 0, 2, 4}, {}, CompositingOperation::SourceOver, 0.5);
    g.reset();
    auto copied = *img->pixelAt(0, 0);
    EXPECT_NEAR(copied.alpha, 0.5, 1.5 / 255); // replaced, the white is gone
    EXPECT_EQ(copied.green, 0);
    auto over = *img->pixelAt(3, 0);
    EXPECT_EQ(over.alpha, 1);
    EXPECT_NEAR(over.green, 0.5, 0.01);
}

TEST(Graphics, ImagesDrawnPixelForPixelBlendTheirAlphaAndFraction) {
    // A translucent source over grey, drawn one to one on whole pixels (which the backend
    // blends directly, unsmoothed): each pixel is the source-over blend of the image at the
    // fraction, in flipped and unflipped contexts alike.
    auto src = Image::create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src->setPixel(x, y, Color{0.2 + 0.2 * x, 0.9, 0.1 * y, 0.25 * (x + 1)});
    const Color grey{0.5, 0.5, 0.5};
    for (double fraction : {1.0, 0.5}) {
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "fraction " << fraction << " flipped " << flipped);
            auto img = filled(8, 8, grey);
            auto g = makeImageGraphics(*img);
            if (flipped) g->concat(flip(8));
            g->drawImage(*src, {2, 2, 4, 4}, {}, CompositingOperation::SourceOver, fraction);
            g.reset();
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    Color s = *src->pixelAt(x, y);
                    double a = s.alpha * fraction;
                    Color got = *img->pixelAt(2 + x, 2 + y);
                    EXPECT_NEAR(got.red, s.red * a + 0.5 * (1 - a), 2.0 / 255) << x << "," << y;
                    EXPECT_NEAR(got.green, s.green * a + 0.5 * (1 - a), 2.0 / 255);
                    EXPECT_NEAR(got.blue, s.blue * a + 0.5 * (1 - a), 2.0 / 255);
                    EXPECT_EQ(got.alpha, 1);
                }
        }
    }
}

TEST(Graphics, ClipSaveAndRestore) {
    auto img = Image::create(10, 10);
    auto g = makeImageGraphics(*img);
    g->saveState();
    g->concat(AffineTransform::identity().translated(2, 2));
    g->clipToRect({0, 0, 3, 3}); // pixels x 2..4, y up 2..4
    Rect clip = g->clipBounds();
    EXPECT_NEAR(clip.x(), 0, 1e-9);
    EXPECT_NEAR(clip.width(), 3, 1e-9);
    g->setFillColor(kRed);
    g->fillRect({-100, -100, 1000, 1000});
    g->restoreState();
    EXPECT_EQ(g->transform(), AffineTransform::identity());
    EXPECT_EQ(g->fillColor(), Color::black());
    EXPECT_EQ(g->clipBounds(), Rect(0, 0, 10, 10));
    g->setFillColor(kBlue);
    g->fillRect({9, 9, 1, 1});
    g.reset();
    EXPECT_EQ(argb(*img, 2, 7), kRed.toARGB32());
    EXPECT_EQ(argb(*img, 4, 5), kRed.toARGB32());
    EXPECT_EQ(img->pixelAt(5, 5)->alpha, 0);
    EXPECT_EQ(img->pixelAt(1, 7)->alpha, 0);
    EXPECT_EQ(argb(*img, 9, 0), kBlue.toARGB32());
}

TEST(Graphics, LinearGradientAtAnAngle) {
    auto img = Image::create(10, 10);
    auto g = makeImageGraphics(*img);
    Gradient grad(kRed, kBlue);
    g->drawLinearGradient(grad, BezierPath::withRect({0, 0, 10, 10}), 90); // bottom to top
    g.reset();
    auto bottom = *img->pixelAt(5, 9), top = *img->pixelAt(5, 0);
    EXPECT_GT(bottom.red, 0.85);
    EXPECT_GT(top.blue, 0.85);
    EXPECT_NEAR(img->pixelAt(0, 9)->red, bottom.red, 0.02); // constant along a row
    auto across = Image::create(10, 10);
    g = makeImageGraphics(*across);
    g->drawLinearGradient(grad, BezierPath::withRect({0, 0, 10, 10}), 0); // left to right
    g.reset();
    EXPECT_GT(across->pixelAt(0, 5)->red, 0.85);
    EXPECT_GT(across->pixelAt(9, 5)->blue, 0.85);
}

TEST(Graphics, RoundedRectRadiiAreClamped) {
    BezierPath p = BezierPath::withRoundedRect({0, 0, 10, 4}, 100, 100);
    EXPECT_EQ(p.bounds(), Rect(0, 0, 10, 4));
    EXPECT_TRUE(p.containsPoint({5, 2}));
    EXPECT_FALSE(p.containsPoint({0.2, 0.2}));
}

TEST(Graphics, OvalsAndArcs) {
    BezierPath oval = BezierPath::withOvalInRect({0, 0, 20, 10});
    EXPECT_EQ(oval.bounds(), Rect(0, 0, 20, 10));
    EXPECT_TRUE(oval.containsPoint({10, 5}));
    EXPECT_TRUE(oval.containsPoint({19.5, 5}));
    EXPECT_FALSE(oval.containsPoint({1, 1}));
    // A quarter arc counter-clockwise from 0° ends at 90°; clockwise it goes the long way.
    BezierPath arc;
    arc.appendArc({0, 0}, 10, 0, 90);
    EXPECT_NEAR(arc.elements().back().points[2].x, 0, 1e-9);
    EXPECT_NEAR(arc.elements().back().points[2].y, 10, 1e-9);
    EXPECT_NEAR(arc.bounds().maxX(), 10, 1e-9);
    BezierPath longWay;
    longWay.appendArc({0, 0}, 10, 0, 90, true);
    EXPECT_NEAR(longWay.bounds().minX(), -10, 0.6); // control points bulge a little
    EXPECT_NEAR(longWay.bounds().minY(), -10, 0.6);
    BezierPath bad;
    bad.appendArc({0, 0}, std::nan(""), 0, 90);
    EXPECT_TRUE(bad.isEmpty());
}

TEST(Graphics, TransformsComposeFirstThenThis) {
    // Rotate about the centre of a 10 × 20 box: translate, rotate, translate back.
    auto t = AffineTransform::identity().translated(5, 10).rotated(90).translated(-5, -10);
    Point p = t.apply({5, 0}); // bottom centre goes to the right-hand side
    EXPECT_NEAR(p.x, 15, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);
    EXPECT_FALSE(Graphics::current());
}

TEST(RecordingGraphics, RecordsCallsWithTheirTransform) {
    platform::testing::RecordingGraphics rec;
    Graphics::CurrentGuard guard(&rec);
    auto img = Image::create(4, 2);
    rec.concat(flip(100));
    setColor(kRed);
    rectFill({1, 2, 3, 4});
    rec.compositeImage(*img, {10, 50}, CompositingOperation::SourceOver);
    auto fills = rec.calls(platform::testing::DrawOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(fills[0].color, kRed);
    EXPECT_EQ(fills[0].operation, CompositingOperation::Copy);
    EXPECT_EQ(fills[0].transform, flip(100));
    auto images = rec.calls(platform::testing::DrawOp::DrawImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, img.get());
    EXPECT_EQ(images[0].rect, Rect(10, 48, 4, 2)); // flipped: the lower-left corner at the point
}

TEST(Graphics, ClipToAPathOfRectanglesKeepsTheirUnion) {
    // Whole-pixel rectangles (as a partial redraw clips) and ones off the grid, at one and
    // two pixels a point: every pixel fully inside some rectangle is painted, every pixel
    // fully outside all of them is left, and the clip ends with the state.
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        double pointsPerPixel; // 1 or 0.5
    };
    const std::vector<Case> cases = {
        {"apart", {{1, 1, 3, 2}, {10, 8, 4, 4}}, 1},
        {"overlapping", {{2, 2, 6, 6}, {5, 5, 6, 6}}, 1},
        {"at two pixels a point", {{1, 1, 3, 2}, {5, 4, 2, 3}}, 0.5},
        {"half a pixel off at two pixels a point", {{1.5, 1, 3, 2}, {5, 4.5, 2, 2}}, 0.5},
        {"off the grid", {{1.25, 1, 3, 2}, {10, 8.5, 4, 3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = Image::create(16, 16);
        img->setSize({16 * c.pointsPerPixel, 16 * c.pointsPerPixel});
        auto g = makeImageGraphics(*img);
        BezierPath path;
        for (const Rect& r : c.rects)
            path.appendRect(r);
        g->saveState();
        g->clipToPath(path);
        g->setFillColor(kBlue);
        g->fillRect({0, 0, 100, 100});
        g->restoreState();
        g->setFillColor(kRed);
        g->fillRect({0, 0, c.pointsPerPixel, c.pointsPerPixel}); // the bottom-left pixel
        g.reset();
        double s = 1 / c.pointsPerPixel;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Pixel (x, y) from the top covers points [x, x+1] × [H - y - 1, H - y] / s.
                Rect px{x / s, (16 - y - 1) / s, 1 / s, 1 / s};
                bool inside = false, touches = false;
                for (const Rect& r : c.rects) {
                    inside = inside || r.contains(px);
                    touches = touches || !r.intersection(px).isEmpty();
                }
                if (x == 0 && y == 15) continue; // the red corner
                auto colour = img->pixelAt(x, y);
                if (inside) EXPECT_EQ(colour->toARGB32(), 0xFF0000FFu) << x << "," << y;
                if (!touches) EXPECT_EQ(colour->alpha, 0) << x << "," << y;
            }
        EXPECT_EQ(argb(*img, 0, 15), 0xFFFF0000u);
    }
}

TEST(Graphics, NestedStatesDrawAsEachDrawAloneWould) {
    // One context keeps the state of many nested saves, transforms and clips; each draw must
    // come out as it does from a fresh context given only the states around it. Draws fall
    // inside their clip, cross it, or miss it; clips are whole-pixel, fractional, nested,
    // siblings, or taken under a scale or a rotation.
    enum class Op { Save, Restore, Concat, Clip, ClipPath, Fill, FillOver, Image, Stroke };
    struct Step {
        Op op;
        Rect rect;
        AffineTransform t;
        Color colour = kRed;
    };
    const AffineTransform none;
    const std::vector<Step> script = {
        {Op::Fill, {0, 0, 40, 40}, none, kWhite},
        {Op::Save},
        {Op::Concat, {}, none.translated(4, 4)},
        {Op::Clip, {0, 0, 20, 20}},
        {Op::Fill, {2, 2, 10, 10}, none, kGreen},  // inside
        {Op::Fill, {15, 15, 30, 30}, none, kBlue}, // crosses
        {Op::Save},
        {Op::Concat, {}, none.translated(10, 0)},
        {Op::Clip, {0.5, 0.5, 6.25, 8.75}}, // nested, off the grid
        {Op::FillOver, {-5, -5, 30, 30}, none, Color(1, 0, 0, 0.5)},
        {Op::Image, {1, 1, 4, 4}}, // inside the inner whole pixels
        {Op::Restore},
        {Op::Image, {-2, 10, 8, 8}}, // crosses the outer clip
        {Op::Restore},
        {Op::Save}, // a sibling: no clip of the last
        {Op::Concat, {}, none.translated(30, 2)},
        {Op::Clip, {0, 0, 8, 30}},
        {Op::Fill, {-50, -50, 100, 100}, none, kGreen},
        {Op::Fill, {100, 100, 5, 5}, none, kBlue}, // misses it
        {Op::Restore},
        {Op::Fill, {26, 30, 3, 3}, none, kBlue}, // unclipped again
        {Op::Save},
        {Op::Concat, {}, none.translated(20, 28).scaled(2, 1.5)},
        {Op::Clip, {0, 0, 4.3, 3}},
        {Op::Fill, {-1, -1, 10, 10}, none, kRed},
        {Op::Save},
        {Op::Concat, {}, none.rotated(30)},
        {Op::Clip, {0, 0, 3, 3}},
        {Op::FillOver, {-10, -10, 20, 20}, none, Color(0, 0, 1, 0.7)},
        {Op::Restore},
        {Op::Stroke, {0.5, 0.5, 3, 2}, none, kGreen},
        {Op::Restore},
        {Op::Save},
        {Op::ClipPath, {2, 30, 6, 6}}, // a region of two rectangles
        {Op::Fill, {0, 28, 16, 12}, none, kGreen},
        {Op::Restore},
    };
    auto image = quadrants();
    auto run = [&](Graphics& g, size_t step) {
        const Step& s = script[step];
        switch (s.op) {
        case Op::Save:
            return g.saveState();
        case Op::Restore:
            return g.restoreState();
        case Op::Concat:
            return g.concat(s.t);
        case Op::Clip:
            return g.clipToRect(s.rect);
        case Op::ClipPath: {
            BezierPath p;
            p.appendRect(s.rect);
            p.appendRect(s.rect.offsetBy(s.rect.width() + 2, 0));
            return g.clipToPath(p);
        }
        case Op::Fill:
        case Op::FillOver:
            g.setFillColor(s.colour);
            return g.fillRect(s.rect, s.op == Op::Fill ? CompositingOperation::Copy
                                                       : CompositingOperation::SourceOver);
        case Op::Image:
            return g.drawImage(*image, s.rect, {}, CompositingOperation::SourceOver, 1);
        case Op::Stroke: {
            BezierPath p = BezierPath::withRect(s.rect);
            p.setLineWidth(1.5);
            g.setStrokeColor(s.colour);
            return g.strokePath(p);
        }
        }
    };
    auto isDraw = [&](size_t i) {
        Op op = script[i].op;
        return op == Op::Fill || op == Op::FillOver || op == Op::Image || op == Op::Stroke;
    };
    auto together = Image::create(40, 40), apart = Image::create(40, 40);
    {
        auto g = makeImageGraphics(*together);
        for (size_t i = 0; i < script.size(); ++i)
            run(*g, i);
    }
    for (size_t d = 0; d < script.size(); ++d) {
        if (!isDraw(d)) continue;
        auto g = makeImageGraphics(*apart);
        for (size_t i = 0; i < d; ++i)
            if (!isDraw(i)) run(*g, i);
        run(*g, d);
    }
    int unlike = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (argb(*together, x, y) != argb(*apart, x, y)) ++unlike;
    EXPECT_EQ(unlike, 0);
    // And the clips held: the sibling's fill stopped at its clip, the nested one at its own.
    EXPECT_EQ(argb(*together, 33, 20), kGreen.toARGB32());
    EXPECT_EQ(argb(*together, 39, 20), kWhite.toARGB32());
    EXPECT_EQ(argb(*together, 22, 18), kBlue.toARGB32()); // the crossing fill, cut at x 24
    EXPECT_EQ(argb(*together, 25, 18), kWhite.toARGB32());
}

TEST(Graphics, AntialiasingIsSavedAndRestoredWithTheState) {
    // An oval's rim is blended where antialiasing is on and hard where it is off; a choice
    // made inside a save/restore pair ends with it, whatever was drawn in between.
    auto rimIsSoft = [](const Image& img) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (double a = img.pixelAt(x, y)->alpha; a > 0.05 && a < 0.95) return true;
        return false;
    };
    struct Case {
        const char* name;
        bool offInsidePair; // else: off for the whole context
        bool fillFirst;     // a rect fill (always hard) before the oval
        bool wantSoft;
    };
    const std::vector<Case> cases = {
        {"off inside a pair, oval after it", true, false, true},
        {"off inside a pair, a rect fill, then the oval", true, true, true},
        {"off for the context", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = Image::create(20, 20);
        {
            auto g = makeImageGraphics(*img);
            if (c.offInsidePair) g->saveState();
            g->setShouldAntialias(false);
            if (c.offInsidePair) g->restoreState();
            g->setFillColor(kRed);
            if (c.fillFirst) g->fillRect({0, 0, 1, 1});
            g->fillPath(BezierPath::withOvalInRect({2.3, 2.3, 15.4, 15.4}));
        }
        EXPECT_EQ(rimIsSoft(*img), c.wantSoft);
    }
}

TEST(Graphics, APainterHandedInClippedKeepsItsClip) {
    // A context over a painter clipped to device pixels 2..14 draws only there, through
    // clips of its own that come and go, and leaves the painter as it came.
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setClipRect(QRect(2, 2, 12, 12));
    auto alphaAt = [&](int x, int y) { return qAlpha(target.pixel(x, y)); };
    {
        auto g = platform::qt::makePainterGraphics(painter, QTransform(1, 0, 0, -1, 0, 20));
        g->saveState();
        g->clipToRect({4, 4, 4, 4}); // device x 4..8, y 12..16
        g->setFillColor(kRed);
        g->fillRect({0, 0, 20, 20});
        g->restoreState();
        EXPECT_EQ(target.pixel(5, 12), 0xFFFF0000u);
        EXPECT_EQ(alphaAt(5, 15), 0); // the painter's clip ends at 14
        EXPECT_EQ(alphaAt(9, 12), 0); // the context's clip ended at 8
        // Off the grid, inside the painter's clip but not the last one given: hard edges,
        // as every rect fill.
        g->setFillColor(kGreen);
        g->fillRect({9.5, 9.5, 3, 3});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_TRUE(alphaAt(x, y) == 0 || alphaAt(x, y) == 255) << x << "," << y;
        EXPECT_EQ(target.pixel(11, 9), 0xFF00FF00u);
        g->setFillColor(kBlue);
        g->fillRect({0, 0, 20, 20});
        EXPECT_EQ(target.pixel(3, 3), 0xFF0000FFu);
        EXPECT_EQ(alphaAt(1, 1), 0);
        EXPECT_EQ(alphaAt(15, 15), 0);
    }
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipBoundingRect(), QRectF(2, 2, 12, 12));
    EXPECT_TRUE(painter.worldTransform().isIdentity());
}
