// Views: coordinate conversion through flipped and scrolled views, the hierarchy, hidden
// views, rendering a view alone, and the animator on the manual clock.
#include "platform/View.h"
#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// window 400×300
//  content (unflipped)
//   a: flipped, frame (50, 40, 200, 150)
//    b: unflipped, frame (10, 20, 100, 80), bounds origin (5, -10)
//     c: flipped, frame (30, 10, 40, 30)
struct Tree {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<View> a = std::make_shared<FlippedView>(Rect{50, 40, 200, 150});
    std::shared_ptr<View> b = std::make_shared<View>(Rect{10, 20, 100, 80});
    std::shared_ptr<View> c = std::make_shared<FlippedView>(Rect{30, 10, 40, 30});
    Tree() {
        window->contentView()->addSubview(a);
        a->addSubview(b);
        b->setBoundsOrigin({5, -10});
        b->addSubview(c);
    }
};

TEST(View, PointConversionThroughFlippedAndScrolledViews) {
    Tree t;
    struct Row {
        const char* name;
        View* view;
        Point inView;
        Point inWindow;
    } rows[] = {
        {"content", t.window->contentView(), {7, 8}, {7, 8}},
        {"a origin (top-left)", t.a.get(), {0, 0}, {50, 190}},
        {"a inner", t.a.get(), {35, 50}, {85, 140}},
        {"b origin", t.b.get(), {0, 0}, {55, 100}},
        {"b bounds origin (bottom-left)", t.b.get(), {5, -10}, {60, 90}},
        {"c origin (top-left)", t.c.get(), {0, 0}, {85, 140}},
        {"c inner", t.c.get(), {10, 5}, {95, 135}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.view->convertPointToView(r.inView, nullptr), r.inWindow);
        EXPECT_EQ(r.view->convertPointFromView(r.inWindow, nullptr), r.inView);
        // Between any two views of the table, directly.
        for (const Row& other : rows) {
            Point expected = other.view->convertPointFromView(r.inWindow, nullptr);
            EXPECT_EQ(other.view->convertPointFromView(r.inView, r.view), expected) << other.name;
            EXPECT_EQ(r.view->convertPointToView(r.inView, other.view), expected) << other.name;
        }
    }
    // Rects come back normalised through the flips.
    EXPECT_EQ(t.c->convertRectToView(t.c->bounds(), nullptr), (Rect{85, 110, 40, 30}));
    EXPECT_EQ(t.a->convertRectFromView(Rect{85, 110, 40, 30}, nullptr), (Rect{35, 50, 40, 30}));
    // Window and screen.
    EXPECT_EQ(t.window->convertPointToScreen({85, 140}), (Point{185, 240}));
}

TEST(View, HitTestFindsTheDeepestVisibleView) {
    Tree t;
    View* content = t.window->contentView();
    EXPECT_EQ(content->hitTest({95, 135}), t.c.get());
    EXPECT_EQ(content->hitTest({150, 100}), t.b.get());
    EXPECT_EQ(content->hitTest({60, 180}), t.a.get());
    EXPECT_EQ(content->hitTest({5, 5}), content);
    EXPECT_EQ(content->hitTest({500, 5}), nullptr);
    t.c->setHidden(true);
    EXPECT_EQ(content->hitTest({95, 135}), t.b.get()) << "hidden views do not hit";
    // Later subviews are in front.
    auto front = std::make_shared<View>(Rect{0, 0, 400, 300});
    content->addSubview(front);
    EXPECT_EQ(content->hitTest({95, 135}), front.get());
}

TEST(View, VisibleRectIsClippedByAncestorsAndEmptyWhenHidden) {
    Tree t;
    // c lies wholly inside b's visible part.
    EXPECT_EQ(t.c->visibleRect(), t.c->bounds());
    // b sticks out of nothing, but moving it half out of a clips it.
    t.b->setFrameOrigin({150, 20}); // a is 200 wide: 50 of b's 100 remain
    EXPECT_EQ(t.b->visibleRect(), (Rect{5, -10, 50, 80}));
    t.a->setHidden(true);
    EXPECT_TRUE(t.b->visibleRect().isEmpty());
    EXPECT_TRUE(t.b->isHiddenOrHasHiddenAncestor());
    EXPECT_FALSE(t.b->isHidden());
}

TEST(View, HierarchyOrderingAndRefusals) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto x = std::make_shared<View>(), y = std::make_shared<View>(), z = std::make_shared<View>();
    root->addSubview(x);
    root->addSubview(y);
    root->addSubview(z, WindowOrderingMode::Below, x.get());
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], z);
    root->addSubview(z, WindowOrderingMode::Above, x.get());
    EXPECT_EQ(root->subviews()[1], z);
    // Relative to no view: below all of them, or above all of them.
    root->addSubview(y, WindowOrderingMode::Below, nullptr);
    EXPECT_EQ(root->subviews()[0], y);
    root->addSubview(y, WindowOrderingMode::Above, nullptr);
    EXPECT_EQ(root->subviews()[2], y);
    EXPECT_FALSE(x->addSubview(root)) << "an ancestor cannot become a subview";
    EXPECT_FALSE(x->addSubview(x));
    // Moving a view to another superview takes it out of the first.
    x->addSubview(y);
    EXPECT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(y->superview(), x.get());
    EXPECT_TRUE(y->isDescendantOf(root.get()));

    // A view whose only owner is its superview survives its own removal call.
    std::weak_ptr<View> weak = z;
    z.reset();
    weak.lock()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
}

TEST(View, WindowLinkFollowsTheTree) {
    Tree t;
    EXPECT_EQ(t.c->window(), t.window.get());
    t.b->removeFromSuperview();
    EXPECT_EQ(t.c->window(), nullptr);
    t.a->addSubview(t.b);
    EXPECT_EQ(t.c->window(), t.window.get());
    // A window's content view added elsewhere leaves that window with a fresh one.
    auto other = std::make_shared<Window>(Rect{0, 0, 50, 50});
    auto oldContent = other->contentViewPtr();
    t.a->addSubview(oldContent);
    EXPECT_EQ(oldContent->window(), t.window.get());
    EXPECT_NE(other->contentView(), oldContent.get());
    EXPECT_EQ(other->contentView()->window(), other.get());
    // The window going first leaves no dangling link in views held elsewhere.
    auto c = t.c;
    t.window.reset();
    EXPECT_EQ(c->window(), nullptr);
}

TEST(View, SetFrameRoutesThroughTheVirtualSetters) {
    struct Counting : View {
        int sizes = 0, origins = 0;
        void setFrameSize(Size s) override {
            ++sizes;
            View::setFrameSize(s);
        }
        void setFrameOrigin(Point p) override {
            ++origins;
            View::setFrameOrigin(p);
        }
    };
    auto v = std::make_shared<Counting>();
    v->setFrame({1, 2, 3, 4});
    v->setFrame({1, 2, 3, 4});
    v->setFrame({5, 2, 3, 4});
    EXPECT_EQ(v->sizes, 1);
    EXPECT_EQ(v->origins, 2);
    EXPECT_EQ(v->frame(), (Rect{5, 2, 3, 4}));
    v->setBounds({-1, -2, 7, 8});
    EXPECT_EQ(v->bounds(), (Rect{-1, -2, 7, 8}));
    EXPECT_EQ(v->frame(), (Rect{5, 2, 7, 8}));
}

TEST(View, AutoresizingSharesTheSizeChangeBetweenFlexibleParts) {
    // The child sits at (20, 10, 20, 40) in a 100×100 parent that grows to 200×150.
    struct Row {
        uint32_t mask;
        Rect expected;
    } rows[] = {
        {kViewNotSizable, {20, 10, 20, 40}},
        {kViewWidthSizable, {20, 10, 120, 40}},
        {kViewMinXMargin, {120, 10, 20, 40}},
        {kViewMinXMargin | kViewMaxXMargin, {45, 10, 20, 40}},
        {kViewWidthSizable | kViewMaxXMargin, {20, 10, 45, 40}},
        {kViewMinXMargin | kViewWidthSizable | kViewMaxXMargin, {40, 10, 40, 40}},
        {kViewHeightSizable, {20, 10, 20, 90}},
        {kViewMinYMargin, {20, 60, 20, 40}},
        {kViewMinYMargin | kViewHeightSizable | kViewMaxYMargin, {20, 15, 20, 60}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mask);
        auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
        auto child = std::make_shared<View>(Rect{20, 10, 20, 40});
        child->setAutoresizingMask(r.mask);
        parent->addSubview(child);
        parent->setFrameSize({200, 150});
        EXPECT_EQ(child->frame(), r.expected);
    }
    // A window resize reaches the content view's subviews.
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto child = std::make_shared<View>(Rect{20, 10, 20, 40});
    child->setAutoresizingMask(kViewWidthSizable);
    window->contentView()->addSubview(child);
    window->setContentSize({200, 100});
    EXPECT_EQ(child->frame(), (Rect{20, 10, 120, 40}));
}

// A view that fills its bounds, with a subview that fills its own.
class Filled : public View {
public:
    Filled(Rect frame, Color c) : View(frame), m_color(c) {}
    void drawRect(Rect) override {
        setColor(m_color);
        rectFill(bounds());
    }

private:
    Color m_color;
};

TEST(View, RendersAloneOrWithItsSubviews) {
    auto parent = std::make_shared<Filled>(Rect{0, 0, 20, 10}, Color(1, 0, 0));
    parent->addSubview(std::make_shared<Filled>(Rect{0, 0, 10, 10}, Color(0, 0, 1)));
    auto alone = parent->renderToImage(false);
    auto all = parent->renderToImage(true);
    ASSERT_TRUE(alone && all);
    EXPECT_EQ(alone->pixelWidth(), 20);
    EXPECT_EQ(alone->pixelAt(2, 5)->toARGB32(), 0xFFFF0000u);
    EXPECT_EQ(all->pixelAt(2, 5)->toARGB32(), 0xFF0000FFu);
    EXPECT_EQ(all->pixelAt(15, 5)->toARGB32(), 0xFFFF0000u);
    EXPECT_EQ((std::make_shared<View>(Rect{0, 0, 0, 5})->renderToImage()), nullptr);
}

TEST(ViewAnimator, FrameChangeEndsExactlyOnTargetAndRetargets) {
    platform::testing::ManualClock clock;
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(1.0);
        ctx.setTimingFunction(TimingFunction::Linear);
        v->animator().setFrame({100, 50, 30, 20});
    });
    EXPECT_EQ(v->frame(), (Rect{0, 0, 10, 10})) << "nothing moves before the clock does";
    clock.advance(0.5);
    EXPECT_GT(v->frame().x(), 30);
    EXPECT_LT(v->frame().x(), 70);
    EXPECT_GT(v->frame().width(), 10);
    clock.advance(0.6);
    EXPECT_EQ(v->frame(), (Rect{100, 50, 30, 20}));

    // Retargeting mid-way: the second animation starts where the first got to and ends on
    // its own target, 1 s after it began.
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(1.0);
        v->animator().setFrameOrigin({0, 0});
    });
    clock.advance(0.5);
    double midX = v->frame().x();
    EXPECT_GT(midX, 0);
    EXPECT_LT(midX, 100);
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(1.0);
        v->animator().setFrameOrigin({200, 0});
    });
    clock.advance(0.1);
    EXPECT_LT(std::abs(v->frame().x() - midX), 50) << "starts from where the first one was";
    clock.advance(1.0);
    EXPECT_EQ(v->frame().origin, (Point{200, 0}));
    EXPECT_EQ(v->frame().size, (Size{30, 20}));

    // A direct set cancels the running animation: the view stays where it was put.
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(1.0);
        v->animator().setFrameOrigin({0, 0});
    });
    clock.advance(0.3);
    v->setFrameOrigin({7, 7});
    clock.advance(1.0);
    EXPECT_EQ(v->frame().origin, (Point{7, 7}));
}

TEST(ViewAnimator, HidingFadesThenHidesAndRestoresAlpha) {
    platform::testing::ManualClock clock;
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(0.5);
        v->animator().setHidden(true);
    });
    clock.advance(0.25);
    EXPECT_FALSE(v->isHidden());
    EXPECT_LT(v->alphaValue(), 1);
    clock.advance(0.5);
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(v->alphaValue(), 1);

    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(0.5);
        v->animator().setHidden(false);
    });
    EXPECT_FALSE(v->isHidden());
    EXPECT_EQ(v->alphaValue(), 0);
    clock.advance(1);
    EXPECT_EQ(v->alphaValue(), 1);
}

} // namespace
