// Skinned image views: double clicks, and the animated view's frames on the run loop's
// clock.
#include "Component/Standard/ZWAnimateImageView.h"
#include "Component/Standard/ZWImageView.h"

#include "platform/RunLoop.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// Drives the still and the animated image view with simulated input and simulated time. Animation
// tests start the view, then advance a manual clock to moments between timer fires and compare the
// shown image with the expected one; they also count run loop timers to prove that none is left
// behind. Input tests place the views on a backdrop that records the clicks and gestures they pass
// on. A subclass that takes part of the gestures shows how handling splits between a view and the
// one below it.
constexpr double kStep = 1.0 / 30;

// Records the gestures that reach it, by type.
struct GestureLog {
    std::vector<EventType> types;
    std::vector<double> values; // magnification, rotation or deltaX
    void add(const Event& e) {
        types.push_back(e.type);
        // Begin and end events fall through to deltaX and are logged as 0, which keeps the two
        // lists equally long.
        values.push_back(e.type == EventType::Magnify  ? e.magnification
                         : e.type == EventType::Rotate ? e.rotation
                                                       : e.deltaX);
    }
};

// Sees what the image views pass on up the responder chain.
struct Backdrop : View {
    using View::View;
    int downs = 0;
    GestureLog gestures;
    void mouseDown(const Event&) override { ++downs; }
    void magnifyWithEvent(const Event& e) override { gestures.add(e); }
    void rotateWithEvent(const Event& e) override { gestures.add(e); }
    void swipeWithEvent(const Event& e) override { gestures.add(e); }
    void beginGestureWithEvent(const Event& e) override { gestures.add(e); }
    void endGestureWithEvent(const Event& e) override { gestures.add(e); }
};

// A host's image view that zooms: it takes the pinch and leaves the rest to the base.
struct ZoomingImageView : ZWImageView {
    using ZWImageView::ZWImageView;
    double scale = 1;
    GestureLog gestures;
    void beginGestureWithEvent(const Event& e) override { gestures.add(e); }
    void magnifyWithEvent(const Event& e) override {
        gestures.add(e);
        // Steps multiply: 0.5 and then -0.2 give 1 x 1.5 x 0.8 = 1.2, not 1.3.
        scale *= 1 + e.magnification;
    }
    void endGestureWithEvent(const Event& e) override { gestures.add(e); }
};

struct Frames {
    // The tests compare images by pointer, so three separate blank images are enough to tell the
    // frames apart.
    std::vector<ImagePtr> images{Image::create(2, 2), Image::create(2, 2), Image::create(2, 2)};
    ImagePtr bg = Image::create(2, 2);
};

} // namespace

TEST(ZWImageViewTest, DoubleClickRunsTheActionSingleClicksGoOn) {
    pt::ManualClock clock;
    auto w = std::make_shared<Window>(Rect{0, 0, 200, 100});
    auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 200, 100});
    w->setContentView(backdrop);
    auto still = std::make_shared<ZWImageView>(Rect{0, 0, 100, 100}, Image::create(4, 4));
    auto animated = std::make_shared<ZWAnimateImageView>(Rect{100, 0, 100, 100});
    backdrop->addSubview(still);
    backdrop->addSubview(animated);

    // No action: a double click does nothing, the single click before it goes on.
    pt::doubleClick(*w, {50, 50});
    // Two presses were sent and one arrived: the second is swallowed even when no action is set.
    EXPECT_EQ(backdrop->downs, 1);

    std::vector<View*> told;
    still->setDoubleAction([&](ZWImageView& v) { told.push_back(&v); });
    animated->setDoubleAction([&](ZWAnimateImageView& v) { told.push_back(&v); });
    // A full second separates the clicks, so the next press starts a new double click instead of
    // continuing the last one.
    clock.advance(1);
    pt::doubleClick(*w, {50, 50});
    clock.advance(1);
    pt::doubleClick(*w, {150, 50});
    EXPECT_EQ(told, (std::vector<View*>{still.get(), animated.get()}));
    // One press from each of the three double clicks.
    EXPECT_EQ(backdrop->downs, 3); // each first click went on
}

TEST(ZWAnimateImageViewTest, EachFrameShowsOneIntervalThenTheBackground) {
    pt::ManualClock clock;
    Frames f;
    auto v = std::make_shared<ZWAnimateImageView>(Rect{0, 0, 20, 20});
    // The frame tests advance by kStep, so their timing holds only while it equals the default
    // interval.
    EXPECT_DOUBLE_EQ(v->timInv(), kStep);
    for (auto& img : f.images)
        v->addAnimateImg(img);
    v->addAnimateImg(nullptr); // not a frame
    ASSERT_EQ(v->animateImgs().size(), 3u);
    v->setBgImage(f.bg);
    v->startAnimate();
    // Fires fall on whole steps and the checks on half steps (1.5, 2.5, 3.5), so rounding in the
    // clock cannot decide whether a fire has happened.
    clock.advance(kStep / 2); // off the fire dates
    // Starting shows neither a frame nor the background; the first change comes with the first
    // fire.
    EXPECT_EQ(v->image(), nullptr);
    for (int i = 0; i < 3; ++i) {
        clock.advance(kStep);
        EXPECT_EQ(v->image(), f.images[size_t(i)]) << i; // the last frame is seen too
        EXPECT_FALSE(v->isStop());
    }
    // The fourth fire finds no frame left. It puts the background up and ends the run, which is
    // why the third frame also lasts a whole interval.
    clock.advance(kStep);
    EXPECT_EQ(v->image(), f.bg);
    EXPECT_TRUE(v->isStop());
    EXPECT_FALSE(v->isAnimating());
    clock.advance(1);
    EXPECT_EQ(v->image(), f.bg);
}

TEST(ZWAnimateImageViewTest, NoFramesShowsTheBackgroundAtTheFirstStep) {
    pt::ManualClock clock;
    Frames f;
    auto v = std::make_shared<ZWAnimateImageView>();
    v->setBgImage(f.bg);
    v->startAnimate();
    // One and a half steps hold exactly one fire, and with no frames that fire already ends the
    // run.
    clock.advance(kStep * 1.5);
    EXPECT_EQ(v->image(), f.bg);
    EXPECT_TRUE(v->isStop());
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), 0u);
}

TEST(ZWAnimateImageViewTest, RestartPlaysFromTheFirstFrameWithOneTimer) {
    pt::ManualClock clock;
    Frames f;
    auto v = std::make_shared<ZWAnimateImageView>();
    for (auto& img : f.images)
        v->addAnimateImg(img);
    // Counts are compared with this baseline, so timers that belong to others do not matter.
    size_t before = RunLoop::main().scheduledTimerCount();
    v->setTimInv(0.1);
    v->startAnimate();
    // Fires at 0.1 and 0.2 show the first and the second frame.
    clock.advance(0.25); // two frames shown
    EXPECT_EQ(v->image(), f.images[1]);
    // Restarts in mid-run at 0.25. The old timer must go: left alive, it would fire at 0.3 and 0.4
    // as well and push the frames ahead.
    v->startAnimate();
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), before + 1);
    // The clock reaches 0.40 and the new timer has fired once, at 0.35, so the first frame is
    // back.
    clock.advance(0.15);
    EXPECT_EQ(v->image(), f.images[0]);
    clock.advance(0.1);
    EXPECT_EQ(v->image(), f.images[1]);
    // Stopping by hand drops the timer and freezes the frame.
    v->setIsStop(true);
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), before);
    clock.advance(1);
    EXPECT_EQ(v->image(), f.images[1]);
}

TEST(ZWAnimateImageViewTest, AViewThatGoesStopsItsTimer) {
    pt::ManualClock clock;
    Frames f;
    size_t before = RunLoop::main().scheduledTimerCount();
    auto v = std::make_shared<ZWAnimateImageView>();
    for (auto& img : f.images)
        v->addAnimateImg(img);
    v->startAnimate();
    clock.advance(kStep * 1.5);
    // Drops the test's only reference. The count has to fall at once, so the timer must not keep
    // the view alive.
    v.reset();
    EXPECT_EQ(RunLoop::main().scheduledTimerCount(), before);
    clock.advance(1); // nothing fires into the gone view
}

TEST(ZWImageViewTest, GesturesReachTheViewUnderThePointerAndGoOnUnlessTaken) {
    pt::ManualClock clock;
    auto w = std::make_shared<Window>(Rect{0, 0, 300, 100});
    auto backdrop = std::make_shared<Backdrop>(Rect{0, 0, 300, 100});
    w->setContentView(backdrop);
    auto still = std::make_shared<ZWImageView>(Rect{0, 0, 100, 100}, Image::create(4, 4));
    auto animated = std::make_shared<ZWAnimateImageView>(Rect{100, 0, 100, 100});
    auto zooming = std::make_shared<ZoomingImageView>(Rect{200, 0, 100, 100}, Image::create(4, 4));
    for (auto v : std::vector<ViewPtr>{still, animated, zooming})
        backdrop->addSubview(v);
    using T = EventType;
    const std::vector<T> pinched{T::BeginGesture, T::Magnify, T::Magnify, T::EndGesture};

    // The image views leave gestures to the views below them, the animated one as well.
    for (Point at : {Point{50, 50}, Point{150, 50}}) {
        // Cleared for each point, so the expected lists describe one view at a time.
        backdrop->gestures = {};
        pt::pinch(*w, at, {0.5, -0.2});
        pt::twist(*w, at, {15});
        pt::swipe(*w, at, 1, 0);
        // A pinch sends one magnify per amount between a begin and an end, a twist does the same
        // with rotations, and a swipe comes alone: 4 + 3 + 1 = 8 events.
        EXPECT_EQ(backdrop->gestures.types,
                  (std::vector<T>{T::BeginGesture, T::Magnify, T::Magnify, T::EndGesture,
                                  T::BeginGesture, T::Rotate, T::EndGesture, T::Swipe}));
        EXPECT_EQ(backdrop->gestures.values, (std::vector<double>{0, 0.5, -0.2, 0, 0, 15, 0, 1}));
    }

    // A subclass takes what it handles; what it does not goes on.
    backdrop->gestures = {};
    pt::pinch(*w, {250, 50}, {0.5, -0.2});
    pt::twist(*w, {250, 50}, {15});
    EXPECT_EQ(zooming->gestures.types,
              (std::vector<T>{T::BeginGesture, T::Magnify, T::Magnify, T::EndGesture,
                              T::BeginGesture, T::EndGesture}));
    EXPECT_DOUBLE_EQ(zooming->scale, 1.5 * 0.8);
    // The begin and end of the twist stayed with the subclass, so the backdrop gets a rotation
    // without its brackets. A view below must not count on seeing a begin first.
    EXPECT_EQ(backdrop->gestures.types, (std::vector<T>{T::Rotate}));
}
