// Crop view: placement resets, conversions through the view, the press/drag/release state
// machine with its cursors and delegate calls, selection, keys, hiding, and the pixels of
// the undimmed crop area.
#include "Component/ZWDragImage/ZWDragImageView.h"
#include "../../support/RenderHelpers.h"
#include "platform/Cursor.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::Cursor;
using platform::Point;
using platform::Rect;
namespace G = ZWCropGeometry;
namespace T = platform::testing;

namespace {

struct RecordingDelegate : ZWDragImageViewDelegate {
    std::vector<Rect> crops;
    void onChangeCorp(ZWDragImageView&, Rect crop) override { crops.push_back(crop); }
};

TEST(ZWDragImageView, NewImagePlacementResetsTheCropToTheWholeImage) {
    auto v = std::make_shared<ZWDragImageView>(Rect{0, 0, 300, 300});
    EXPECT_EQ(v->cropRect(), Rect(0, 0, 300, 300));
    EXPECT_EQ(v->limitRect(), Rect(0, 0, 300, 300));
    v->setBgImage(zwtest::solidImage(1000, 750, Color{1, 0, 0}));
    const Rect R = v->imageRect();
    EXPECT_EQ(v->limitRect(), R);
    EXPECT_EQ(v->cropRect(), R);
    const Rect px = v->getResCropFlipRect();
    EXPECT_NEAR(px.width(), 1000, 1e-3);
    EXPECT_NEAR(px.height(), 750, 1e-3);

    // Pixels in, pixels out; setResCropRect moves the handles, setCropRect alone does not.
    v->setResCropRect({100, 100, 500, 375});
    EXPECT_NEAR(v->getResCropRect().x(), 100, 1e-3);
    EXPECT_NEAR(v->getResCropRect().width(), 500, 1e-3);
    EXPECT_EQ(v->cropRectArr(), G::handlePoints(v->cropRect()));
    const auto before = v->cropRectArr();
    v->setCropRect({1, 2, 30, 40});
    EXPECT_EQ(v->cropRectArr(), before);

    // A new size places the image again: the crop rectangle is the whole image once more.
    v->setFrameSize({600, 300});
    EXPECT_EQ(v->cropRect(), v->imageRect());
    EXPECT_EQ(v->limitRect(), v->imageRect());
}

TEST(ZWDragImageView, CropImageSetsItsRectangleAndDropsTheMask) {
    auto v = std::make_shared<ZWDragImageView>(Rect{0, 0, 400, 300});
    auto img = zwtest::solidImage(100, 50, Color{0, 1, 0});
    v->setCropBgImage(img);
    EXPECT_EQ(v->cropRect(), Rect(0, 0, 100, 50));
    EXPECT_FALSE(v->showColorBg());
    v->setShowColorBg(true);
    v->setCropBgImage(img); // the same image: nothing
    EXPECT_TRUE(v->showColorBg());
}

struct CropFixture : ::testing::Test {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 400, 300}, 0);
    std::shared_ptr<ZWDragImageView> view = std::make_shared<ZWDragImageView>(Rect{0, 0, 400, 300});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    void SetUp() override {
        window->contentView()->addSubview(view);
        view->setImgDelegate(delegate);
        view->setCropRect({100, 100, 200, 100});
        view->getEightPoint();
    }
};

TEST_F(CropFixture, DragTheLeftHandleOneCallPerStep) {
    T::mouseDown(*window, {100, 150});
    EXPECT_TRUE(view->isMouseDown());
    EXPECT_EQ(view->eventType(), G::kLeft);
    T::mouseDragged(*window, {250, 150});
    T::mouseDragged(*window, {400, 150});
    T::mouseDragged(*window, {450, 150}); // further right: nothing changes
    T::mouseDragged(*window, {420, 150}); // back, but not past the anchor at 400 yet
    T::mouseDragged(*window, {390, 150}); // past it: widens again
    T::mouseUp(*window, {390, 150});
    EXPECT_FALSE(view->isMouseDown());
    const std::vector<Rect> want = {{250, 100, 50, 100},
                                    {295, 100, 5, 100},
                                    {295, 100, 5, 100},
                                    {295, 100, 5, 100},
                                    {285, 100, 15, 100}};
    EXPECT_EQ(delegate->crops, want);
    EXPECT_EQ(view->cropRect(), Rect(285, 100, 15, 100));
    EXPECT_EQ(view->cropRectArr(), G::handlePoints(view->cropRect()));
}

TEST_F(CropFixture, PressInsideSelectsAndCursorsFollowTheHandles) {
    EXPECT_FALSE(view->isSelected());
    Cursor::arrow().set();
    T::movePointer(*window, {300, 200}); // unselected: no hover cursor
    EXPECT_EQ(Cursor::current(), Cursor::arrow());

    T::mouseDown(*window, {150, 150});
    EXPECT_TRUE(view->isSelected());
    EXPECT_EQ(window->firstResponder(), view.get());
    T::mouseUp(*window, {150, 150});
    EXPECT_EQ(Cursor::current(), Cursor::openHand());

    T::movePointer(*window, {300, 200});
    EXPECT_EQ(Cursor::current(), view->cursorForCode(G::kTopRight));
    EXPECT_EQ(Cursor::current().kind(), Cursor::Kind::ResizeDiagonalUp);
    T::movePointer(*window, {100, 200});
    EXPECT_EQ(Cursor::current().kind(), Cursor::Kind::ResizeDiagonalDown);

    // Mid-drag the cursor stays, even over other handles; at the release it follows.
    T::mouseDown(*window, {100, 200});
    T::mouseDragged(*window, {300, 150}); // over handle 3 of the old rectangle
    T::mouseDragged(*window, {350, 250});
    EXPECT_EQ(Cursor::current().kind(), Cursor::Kind::ResizeDiagonalDown);
    T::mouseUp(*window, {350, 250});
    EXPECT_EQ(view->cropRect(), Rect(295, 100, 5, 150));
    EXPECT_EQ(Cursor::current(), Cursor::arrow()) << "outside the rectangle now";

    // Leaving the view puts the arrow back.
    T::movePointer(*window, {303, 175});
    EXPECT_EQ(Cursor::current().kind(), Cursor::Kind::ResizeLeftRight);
    T::movePointer(*window, {-50, -50});
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
}

TEST_F(CropFixture, DoubleClicksReachTheBaseOnlyOutsideTheCrop) {
    int doubles = 0;
    view->setDoubleAction([&](ZWImageBgView&) { ++doubles; });
    T::doubleClick(*window, {150, 150});
    EXPECT_EQ(doubles, 0);
    T::doubleClick(*window, {20, 20});
    EXPECT_EQ(doubles, 1);
}

TEST_F(CropFixture, HidingMidDragEndsItAndShowingEnables) {
    T::mouseDown(*window, {150, 150});
    EXPECT_TRUE(view->isMouseDown());
    view->setHidden(true);
    EXPECT_FALSE(view->isMouseDown());
    EXPECT_FALSE(view->isEnable());
    view->setHidden(false);
    EXPECT_TRUE(view->isEnable());

    // Disabling mid-drag ends it too; a disabled view passes drags on and moves nothing.
    T::mouseDown(*window, {150, 150});
    view->setIsEnable(false);
    EXPECT_FALSE(view->isMouseDown());
    T::mouseDragged(*window, {170, 150});
    EXPECT_EQ(view->cropRect(), Rect(100, 100, 200, 100));
}

TEST_F(CropFixture, ArrowKeysMoveAndShiftArrowsResize) {
    namespace kc = platform::keycode;
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(view.get());
    T::typeKey(*window, kc::kRightArrow, "");
    T::typeKey(*window, kc::kUpArrow, "");
    EXPECT_EQ(view->cropRect(), Rect(101, 101, 200, 100));
    T::typeKey(*window, kc::kLeftArrow, "", platform::kEventModifierShift);
    T::typeKey(*window, kc::kDownArrow, "", platform::kEventModifierShift);
    EXPECT_EQ(view->cropRect(), Rect(101, 101, 199, 99));
    EXPECT_EQ(delegate->crops.size(), 4u);
    // Against the limit the keys stop as the mouse would.
    view->setCropRect({0, 0, 400, 300});
    T::typeKey(*window, kc::kLeftArrow, "");
    EXPECT_EQ(view->cropRect(), Rect(0, 0, 400, 300));
}

// What each drawing style draws, in order: every fill, stroke and image with the colour it
// used (named), the dashed frame's colour rule and where the handles go.
TEST(ZWDragImageViewDrawing, StylesInOrder) {
    const Color bg{0.2, 0.3, 0.4};
    auto v = std::make_shared<ZWDragImageView>(Rect{0, 0, 200, 100});
    v->setBgImage(zwtest::solidImage(200, 100, Color{0, 1, 0}));
    v->setCropRect({40, 20, 100, 60});
    v->getEightPoint();
    auto record = [&] {
        T::RecordingGraphics g;
        platform::Graphics::CurrentGuard current(&g);
        v->drawRect(v->bounds());
        auto name = [&](Color c) -> std::string {
            if (c == v->mbColor()) return "mask";
            if (c == v->lineColor()) return "line";
            if (bg == c) return "bg";
            if (c == Color::white()) return "white";
            if (c == Color::black()) return "black";
            return "?";
        };
        std::vector<std::string> out;
        for (const auto& call : g.calls()) {
            switch (call.op) {
            case T::DrawOp::FillRect:
                out.push_back("rect " + name(call.color));
                break;
            case T::DrawOp::DrawImage:
                out.push_back(call.rect == v->cropRect() ? "image crop" : "image whole");
                break;
            case T::DrawOp::FillPath:
                out.push_back("fill " + name(call.color));
                break;
            case T::DrawOp::StrokePath:
                out.push_back("stroke " + name(call.color) +
                              (call.path.lineDash().empty() ? "" : " dashed"));
                break;
            default:
                break;
            }
        }
        return out;
    };
    using L = std::vector<std::string>;
    auto handles = [](L head, const std::vector<std::string>& one) {
        for (int i = 0; i < 8; ++i)
            head.insert(head.end(), one.begin(), one.end());
        return head;
    };
    const L base{"image whole", "rect mask"};

    struct Case {
        const char* name;
        int style;
        bool selected, colourBg, showMask;
        L want;
    } cases[] = {
        {"solid, not selected: no handles",
         2,
         false,
         false,
         true,
         {"image whole", "rect mask", "image crop", "stroke line"}},
        {"solid, selected: round handles", 2, true, false, true,
         handles({"image whole", "rect mask", "image crop", "stroke line"},
                 {"fill line", "fill white"})},
        {"dashed in the mask's colour",
         1,
         false,
         false,
         true,
         {"image whole", "rect mask", "stroke mask dashed"}},
        {"dashed without the mask: the background's colour",
         1,
         false,
         true,
         false,
         {"rect bg", "image whole", "stroke bg dashed"}},
        {"dashed with neither: black; square handles", 1, true, false, false,
         handles({"image whole", "stroke black dashed"}, {"stroke black", "fill white"})},
        {"mask only", 0, true, false, true, base},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        v->setLineStyle(k.style);
        v->setIsSelected(k.selected);
        v->setBgColor(k.colourBg ? std::optional<Color>(bg) : std::nullopt);
        v->setShowColorBg(k.showMask);
        EXPECT_EQ(record(), k.want);
    }
    // Disabled, only the background view's own drawing.
    v->setIsEnable(false);
    v->setBgColor(std::nullopt);
    EXPECT_EQ(record(), L{"image whole"});
}

TEST(ZWDragImageViewPixels, CropAreaShowsTheImageUndimmed) {
    // Red in the top half, blue in the bottom half; cropped to the top half. At 100 pixels
    // the image is drawn as it is, at 400 from the view's shrunk copy.
    for (int side : {100, 400}) {
        SCOPED_TRACE(side);
        auto img = platform::Image::create(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                img->setPixel(x, y, y < side / 2 ? Color{1, 0, 0} : Color{0, 0, 1});
        auto window = std::make_shared<platform::Window>(Rect{0, 0, 100, 100}, 0);
        auto v = std::make_shared<ZWDragImageView>(Rect{0, 0, 100, 100});
        window->contentView()->addSubview(v);
        v->setBgImage(img);
        EXPECT_EQ(v->scaledBgImage() != nullptr, side > 100);
        const double half = side / 2.0;
        v->setResCropRect({0, half, double(side), half}); // pixels, y up from the bottom-left
        EXPECT_EQ(v->cropRect(), Rect(0, 50, 100, 50));
        for (Point p : {Point{50, 75}, Point{2, 52}, Point{97, 97}})
            zwtest::expectColour(zwtest::renderedColour(*window, p), Color{1, 0, 0},
                                 "inside: red, undimmed");
        // Outside: blue under the mask (white 0.1 at 0.45).
        for (Point p : {Point{50, 25}, Point{50, 47}}) {
            const Color out = zwtest::renderedColour(*window, p);
            EXPECT_NEAR(out.blue, 0.55 + 0.045, 0.03);
            EXPECT_NEAR(out.red, 0.045, 0.03);
        }
        v->setLineStyle(0); // the mask only: the crop area is dimmed as well
        EXPECT_NEAR(zwtest::renderedColour(*window, {50, 75}).red, 0.55 + 0.045, 0.03);
    }
}

} // namespace
