// Image background view: placement, the quiet setters, drawing, the delegate-driven drag,
// double clicks and the tip notifications.
#include "Component/Standard/ZWImageBgView.h"
#include "../../support/RenderHelpers.h"
#include "Component/ComAction.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Color;
using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Size;
using zwtest::solidImage;

namespace {

// Exercises the image background view from its placement arithmetic up to real rendering and mouse
// input. The static placement function is checked alone with tables and float values, and view
// tests then read the same results back through the image rect, the rate and the cached shrunken
// copy. Mouse tests share a fixture that sends events through a window and stamps them from a
// manual clock, so clicks and drags arrive by hit testing and timing is under test control. Drag
// tests rely on a delegate that does the moving itself, and the tip test listens on the shared
// notification center.
struct PlacementCase {
    Size image, bounds;
    bool fullShow;
    Rect rect;
    // Image size divided by shown size: 200 / 100 = 2 shrinks, 50 / 100 = 0.5 enlarges. It stays 1
    // when the image is stretched or when a side is zero.
    float rate;
};

TEST(ZWImageBgViewPlacement, Table) {
    const PlacementCase cases[] = {
        {{200, 100}, {80, 60}, true, {0, 0, 80, 60}, 1},        // stretched
        {{200, 100}, {100, 100}, false, {0, 25, 100, 50}, 2},   // shrunk, centred vertically
        {{50, 50}, {200, 100}, false, {50, 0, 100, 100}, 0.5f}, // scaled up
        {{300, 150}, {100, 50}, false, {0, 0, 100, 50}, 3},     // equal ratios: rw on the tie
        {{0, 0}, {100, 50}, false, {0, 0, 100, 50}, 1},         // no pixels: stretched
        {{100, 100}, {0, 50}, false, {0, 0, 0, 50}, 1},         // zero width: nothing divides
        {{100, 100}, {50, 0}, false, {0, 0, 50, 0}, 1},
    };
    for (const auto& c : cases) {
        auto p = ZWImageBgView::imagePlacement(c.image, c.bounds, c.fullShow);
        EXPECT_EQ(p.imageRect, c.rect) << c.image.width << "x" << c.image.height << " in "
                                       << c.bounds.width << "x" << c.bounds.height;
        // Exact comparison works because 0.5, 1, 2 and 3 have exact float values.
        EXPECT_EQ(p.imageRate, c.rate);
    }
}

TEST(ZWImageBgViewPlacement, ComputedInSinglePrecision) {
    // 1000×333 into 77×77: the height and offset are float quotients, not double ones.
    auto p = ZWImageBgView::imagePlacement({1000, 333}, {77, 77}, false);
    // The width is the tighter side, so the rate is 1000 / 77, about 12.987, rounded once to
    // float.
    EXPECT_EQ(p.imageRate, static_cast<float>(1000.0 / 77.0));
    EXPECT_EQ(p.imageRect.height(), double(25.641000747680664f));
    // Half of what the height leaves free: (77 - 25.641) / 2 is about 25.6795.
    EXPECT_EQ(p.imageRect.y(), double(25.679500579833984f));
    // Guards against a change of the arithmetic to double: that gives 25.641 to double precision,
    // while the float result is already off in the seventh decimal.
    EXPECT_NE(p.imageRect.height(), 333.0 / (1000.0 / 77.0));
}

TEST(ZWImageBgView, DefaultsAndQuietSetters) {
    auto v = std::make_shared<ZWImageBgView>(Rect{0, 0, 100, 100});
    EXPECT_TRUE(v->fullShow());
    EXPECT_EQ(v->tag(), 0);
    EXPECT_FALSE(v->isFlipped());
    EXPECT_FALSE(v->getSkinName());
    v->setSkinName("panel");
    EXPECT_EQ(v->getSkinName(), "panel");

    auto img = solidImage(200, 100, Color{1, 0, 0});
    v->setBgImage(img);
    // Full show is the default, so the 2:1 image is stretched over the square bounds and the rate
    // stays 1 instead of becoming 2.
    EXPECT_EQ(v->imageRect(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(v->imageRate(), 1.0f);
    EXPECT_EQ(v->imageSize(), (Size{200, 100}));

    // Switching to fit mode moves nothing until the next placement.
    v->setFullShow(false);
    EXPECT_EQ(v->imageRect(), (Rect{0, 0, 100, 100}));
    // Clears the flag that the earlier setters may have raised, so that a redraw request from one
    // of the next three calls would be seen.
    v->setNeedsDisplay(false);
    v->setBgImage(img); // the image already held
    v->setFrameSize({100, 100});
    // No colour has been set so far, so this changes nothing and must not ask for a redraw.
    v->setBgColor(std::nullopt);
    EXPECT_FALSE(v->needsDisplay());
    EXPECT_EQ(v->imageRect(), (Rect{0, 0, 100, 100})) << "same size: no placement";

    v->setFrameSize({100, 200});
    // The new size triggers the placement that finally uses fit mode: rate 200 / 100 = 2, height
    // 100 / 2 = 50, and y = (200 - 50) / 2 = 75.
    EXPECT_EQ(v->imageRect(), (Rect{0, 75, 100, 50}));
    v->setBgColor(Color{0, 0, 1});
    EXPECT_TRUE(v->needsDisplay());
}

TEST(ZWImageBgView, ColourFillsBeneathFittedImage) {
    auto window = std::make_shared<platform::Window>(Rect{0, 0, 100, 100}, 0);
    auto v = std::make_shared<ZWImageBgView>(Rect{0, 0, 100, 100});
    v->setFullShow(false);
    v->setBgColor(Color{0, 0, 1, 0.5});
    // Fitted into 100 x 100 the image covers y 25 to 75, which leaves bands of bare background
    // colour below and above it.
    v->setBgImage(solidImage(200, 100, Color{1, 0, 0}));
    window->contentView()->addSubview(v);
    auto shot = window->renderToImage();
    ASSERT_TRUE(shot);
    // The render may hold more than one pixel per point, so sample points are scaled by the real
    // pixel width.
    const double scale = shot->pixelWidth() / 100.0;
    auto at = [&](double x, double yUp) {
        // Pixel rows count down from the top while view y counts up: at scale 1, y 10 is read from
        // row 90.
        return *shot->pixelAt(int(x * scale), int((100 - yUp) * scale));
    };
    // Point y 10 lies in the lower band and y 50 in the middle of the image.
    Color band = at(50, 10), middle = at(50, 50);
    EXPECT_NEAR(band.blue, 1, 0.01);
    EXPECT_NEAR(band.alpha, 0.5, 0.01) << "the colour is a copy fill, alpha included";
    EXPECT_NEAR(middle.red, 1, 0.01);
    EXPECT_NEAR(middle.alpha, 1, 0.01);
}

// Scripted mouse input on a window whose clock we drive.
struct MouseFixture : ::testing::Test {
    // Time stands still between calls to advance, so the gap between two presses is exactly what a
    // test sets.
    platform::testing::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 300, 200}, 0);
    // Its origin is away from zero, so a mix-up between window coordinates and view coordinates
    // shows in the drag results. Window point {20, 20} falls inside it.
    std::shared_ptr<ZWImageBgView> view = std::make_shared<ZWImageBgView>(Rect{10, 10, 50, 50});

    void SetUp() override { window->contentView()->addSubview(view); }
    // Goes through the window instead of calling the view's handlers, so the target is found by
    // hit testing. No click count is filled in here: a double click has to come from the times and
    // places of the presses.
    void send(EventType type, Point p) {
        Event e;
        e.type = type;
        e.locationInWindow = p;
        e.timestamp = clock.now();
        window->sendEvent(e);
    }
};

// Keeps each proposed origin and, when accepting, moves the view itself. The view only proposes;
// the returned value tells it whether the step was taken, which decides where the next step is
// measured from.
struct MovingDelegate : ZWImageBgViewDelegate {
    std::vector<Point> proposals;
    bool accept = true;
    std::optional<bool> onChangeOrigin(ZWImageBgView& v, Point origin) override {
        proposals.push_back(origin);
        if (accept) v.setFrameOrigin(origin);
        return accept;
    }
};

TEST_F(MouseFixture, DragMovesThroughDelegateAndRefusedStepsAccumulate) {
    auto delegate = std::make_shared<MovingDelegate>();
    view->setImgDelegate(delegate);
    view->setIsCanDrag(true);
    send(EventType::LeftMouseDown, {20, 20});
    EXPECT_TRUE(view->isStartDrag());
    send(EventType::LeftMouseDragged, {25, 22});
    // The pointer moved by {5, 2} from the press, so the origin goes from {10, 10} to {15, 12}.
    EXPECT_EQ(view->frame().origin, (Point{15, 12}));

    delegate->accept = false;
    send(EventType::LeftMouseDragged, {27, 22});
    // The refused step did not move the reference point, so this one is still measured from {25,
    // 22}, the last accepted position: 30 - 25 = 5, and 15 + 5 = 20. Measuring from {27, 22} would
    // propose x 18 and the view would lag behind the pointer.
    send(EventType::LeftMouseDragged, {30, 22});
    ASSERT_EQ(delegate->proposals.size(), 3u);
    EXPECT_EQ(delegate->proposals[1], (Point{17, 12}));
    EXPECT_EQ(delegate->proposals[2], (Point{20, 12})) << "includes the refused movement";
    EXPECT_EQ(view->frame().origin, (Point{15, 12}));

    send(EventType::LeftMouseUp, {30, 22});
    EXPECT_FALSE(view->isStartDrag());
}

TEST_F(MouseFixture, WithoutDelegateTheViewStays) {
    view->setIsCanDrag(true);
    send(EventType::LeftMouseDown, {20, 20});
    send(EventType::LeftMouseDragged, {40, 40});
    EXPECT_EQ(view->frame().origin, (Point{10, 10}));
    // The answer is true even with no delegate, yet the frame has not changed, so true from this
    // call does not prove that the view moved.
    EXPECT_TRUE(view->sendDragPro({0, 0}));
}

// Records what reaches the superview.
struct RecordingView : platform::View {
    using View::View;
    int drags = 0, downs = 0;
    void mouseDragged(const Event&) override { ++drags; }
    void mouseDown(const Event&) override { ++downs; }
};

TEST_F(MouseFixture, DoubleClickAndSingleActionWithoutDrag) {
    auto parent = std::make_shared<RecordingView>(Rect{0, 0, 300, 200});
    // Replaces the content view that SetUp put the view into, so the view has to be added again
    // under the recording parent.
    window->setContentView(parent);
    parent->addSubview(view);
    // The plain base delegate is enough: the actions need some delegate to be set, not an
    // override.
    auto delegate = std::make_shared<ZWImageBgViewDelegate>();
    view->setImgDelegate(delegate);
    int doubles = 0, singles = 0;
    view->setDoubleAction([&](ZWImageBgView&) { ++doubles; });
    view->setSingleAction([&](ZWImageBgView&) { ++singles; });

    send(EventType::LeftMouseDown, {20, 20});
    send(EventType::LeftMouseDragged, {21, 20});
    send(EventType::LeftMouseDragged, {22, 20});
    send(EventType::LeftMouseUp, {22, 20});
    // The single action runs once for each drag event, not for the press or the release: two drags
    // give two calls.
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(parent->drags, 2) << "not draggable: drags pass on";
    EXPECT_EQ(parent->downs, 1);

    // The second press comes 0.05 s after the first sequence and two points from the first press,
    // close enough in time and place to count as a double click.
    clock.advance(0.05);
    send(EventType::LeftMouseDown, {22, 20}); // second press of a double click
    send(EventType::LeftMouseUp, {22, 20});
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(parent->downs, 1) << "the double click is not passed on";

    // Actions need a delegate on the other end.
    view->setImgDelegate({});
    clock.advance(0.05);
    send(EventType::LeftMouseDown, {22, 20});
    EXPECT_EQ(doubles, 1);
}

// A large image is shrunk once to the device pixels it covers and copied on each pass; the
// copy follows the image's pixels (drawn into, or set one by one) and the view's size.
TEST(ZWImageBgView, ShrunkImageIsMadeOnceAndFollowsPixelsAndSize) {
    // The image is four times the view in both directions, so the copy is 100 x 75. Its red and
    // blue halves show whether left and right keep their places.
    auto img = platform::Image::create(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            img->setPixel(x, y, x < 200 ? Color{1, 0, 0} : Color{0, 0, 1});
    auto window = std::make_shared<platform::Window>(Rect{0, 0, 100, 75}, 0);
    auto v = std::make_shared<ZWImageBgView>(Rect{0, 0, 100, 75});
    v->setFullShow(false);
    window->contentView()->addSubview(v);
    v->setBgImage(img);
    const platform::Image* first = v->scaledBgImage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelSize(), Size(100, 75));
    zwtest::expectColour(zwtest::renderedColour(*window, {10, 40}), Color{1, 0, 0}, "left");
    zwtest::expectColour(zwtest::renderedColour(*window, {90, 40}), Color{0, 0, 1}, "right");
    // Compares the pointer after two renders: the same object means that drawing reused the copy.
    EXPECT_EQ(v->scaledBgImage(), first); // not made again for the next pass

    // Drawn into: the next pass shows the new pixels.
    img->lockFocus();
    platform::setColor(Color{0, 1, 0});
    platform::rectFill({0, 0, 400, 300});
    img->unlockFocus();
    // The image was not set again, so the view has to notice by itself that its copy is out of
    // date.
    zwtest::expectColour(zwtest::renderedColour(*window, {10, 40}), Color{0, 1, 0}, "drawn into");
    // Set pixel by pixel, or written through a scan line.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            img->setPixel(x, y, Color{1, 1, 0});
    zwtest::expectColour(zwtest::renderedColour(*window, {10, 40}), Color{1, 1, 0}, "set");
    const uint64_t before = img->pixelGeneration();
    // Nothing is written here. Asking for the scan line already changes the generation, because
    // the image cannot see later writes through it.
    img->scanLine(0);
    EXPECT_NE(img->pixelGeneration(), before);

    // A new size makes a copy of that size; an image no larger than its place is drawn as
    // it is.
    window->setContentSize({60, 45});
    v->setFrameSize({60, 45});
    ASSERT_NE(v->scaledBgImage(), nullptr);
    EXPECT_EQ(v->scaledBgImage()->pixelSize(), Size(60, 45));
    // x 50 of 60 maps to about column 333 of 400. That lies in the right half, which is still
    // green because only columns below 200 were set to yellow.
    zwtest::expectColour(zwtest::renderedColour(*window, {50, 20}), Color{0, 1, 0}, "60 x 45");
    v->setBgImage(solidImage(60, 45, Color{1, 0, 1}));
    // 60 x 45 pixels fill the 60 x 45 place one to one, so there is nothing to shrink and no copy
    // is kept.
    EXPECT_EQ(v->scaledBgImage(), nullptr);
    zwtest::expectColour(zwtest::renderedColour(*window, {30, 20}), Color{1, 0, 1}, "as it is");
}

TEST(ComAction, TipNotifications) {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::Notification> seen;
    // The center is shared by the whole process, so the handler filters by name to keep other
    // posts out of the count.
    auto sub = center.addObserver("", nullptr, [&](const platform::Notification& n) {
        if (n.name == kZWNotifyShowTipName || n.name == kZWNotifyHideTipName) seen.push_back(n);
    });
    auto super = std::make_shared<platform::View>(Rect{0, 0, 10, 10});
    auto sender = std::make_shared<platform::View>(Rect{0, 0, 5, 5});
    ComAction::sendMessageShowTip(super.get(), 7, sender.get());
    ComAction::sendMessageShowTip(nullptr, 8, sender.get());
    ComAction::sendMessageHideTip();
    ASSERT_EQ(seen.size(), 3u);

    EXPECT_EQ(seen[0].object, sender.get());
    ASSERT_EQ(seen[0].userInfo.size(), 2u);
    // The super view travels as an object identity in userInfo, while the sender is the
    // notification's object.
    EXPECT_EQ(seen[0].userInfo.at("SuperView").objectIdentity(), super.get());
    EXPECT_EQ(seen[0].userInfo.at("btnID").toInt(), 7);
    // Without a super view the button number is dropped too: the 8 passed above appears nowhere.
    EXPECT_TRUE(seen[1].userInfo.empty()) << "no super view: empty userInfo";
    EXPECT_EQ(seen[2].name, kZWNotifyHideTipName);
    EXPECT_EQ(seen[2].object, nullptr);
    EXPECT_TRUE(seen[2].userInfo.empty());
}

} // namespace

namespace {

// A view the host holds by value, outside any shared_ptr, still takes its mouse events.
TEST(ZWImageBgView, ViewNotHeldBySharedPtrHandlesEvents) {
    // For a view on the stack shared_from_this would throw std::bad_weak_ptr, so the mouse
    // handlers must not depend on it.
    ZWImageBgView view(Rect{0, 0, 20, 20});
    auto delegate = std::make_shared<ZWImageBgViewDelegate>();
    view.setImgDelegate(delegate);
    int singles = 0;
    view.setSingleAction([&](ZWImageBgView&) { ++singles; });
    Event e;
    e.type = EventType::LeftMouseDragged;
    // Called directly because there is no window to deliver it. The view is not draggable, so the
    // drag runs the single action.
    view.mouseDragged(e);
    EXPECT_EQ(singles, 1);
}

} // namespace
