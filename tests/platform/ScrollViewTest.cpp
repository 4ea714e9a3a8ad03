// The clip view and scroll view: tiling, constrained and animated scrolling, bounds-change
// notifications and scrolling a point of a document view into place.
#include "platform/ScrollView.h"

#include "platform/NotificationCenter.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

struct ScrollViewTest : ::testing::Test {
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{10, 20, 200, 100});
    std::shared_ptr<View> document = View::create<View>(Rect{0, 0, 400, 300});
    int changes = 0;
    Subscription sub = NotificationCenter::defaultCenter().addObserver(
        kViewBoundsDidChangeNotification, scroll->contentView(),
        [this](const Notification&) { ++changes; });
};

TEST_F(ScrollViewTest, TilesInsideTheBorderBesideTheScrollers) {
    EXPECT_EQ(scroll->contentView()->frame(), Rect(0, 0, 200, 100));
    scroll->setBorderType(BorderType::BezelBorder);
    scroll->setHasVerticalScroller(true);
    EXPECT_EQ(scroll->contentView()->frame(), Rect(2, 2, 180, 96));
    scroll->setHasHorizontalScroller(true);
    EXPECT_EQ(scroll->contentView()->frame(), Rect(2, 18, 180, 80));
    EXPECT_EQ(scroll->contentSize(), Size(180, 80));
    scroll->setBorderType(BorderType::LineBorder);
    EXPECT_EQ(scroll->borderWidth(), 1);
    scroll->setFrameSize({10, 10}); // smaller than border and scrollers: an empty clip view
    EXPECT_EQ(scroll->contentView()->frame().size, Size(0, 0));
}

TEST_F(ScrollViewTest, ScrollingStaysInsideTheDocumentAndNotifies) {
    scroll->setDocumentView(document);
    ClipView* clip = scroll->contentView();
    EXPECT_EQ(document->superview(), clip);
    struct Case {
        Point to, expected;
    } cases[] = {{{50, 60}, {50, 60}}, {{1000, 1000}, {200, 200}}, {{-5, -5}, {0, 0}}};
    for (const auto& k : cases) {
        clip->scrollToPoint(k.to);
        EXPECT_EQ(clip->bounds().origin, k.expected);
    }
    EXPECT_EQ(changes, 3);
    clip->scrollToPoint({0, 0}); // no change, no notification
    EXPECT_EQ(changes, 3);
    clip->scrollToPoint({50, 60});
    EXPECT_EQ(clip->documentVisibleRect(), Rect(50, 60, 200, 100));

    // A document that shrinks is brought back into view when the scroll view reflects.
    document->setFrameSize({250, 120});
    scroll->reflectScrolledClipView(clip);
    EXPECT_EQ(clip->bounds().origin, Point(50, 20));
    EXPECT_EQ(scroll->reflectCount(), 1);
    document->setFrameSize({100, 50}); // smaller than the clip view: its origin
    scroll->reflectScrolledClipView(clip);
    EXPECT_EQ(clip->bounds().origin, Point(0, 0));
}

TEST_F(ScrollViewTest, AnimatedScrollEndsOnTheTargetInSteps) {
    platform::testing::ManualClock clock;
    scroll->setDocumentView(document);
    scroll->contentView()->animateScrollToPoint({150, 500});
    clock.advance(0.1);
    Point midway = scroll->contentView()->bounds().origin;
    EXPECT_GT(midway.x, 0);
    EXPECT_LT(midway.x, 150);
    scroll->reflectScrolledClipView(scroll->contentView()); // does not stop it
    clock.advance(1);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(150, 200));
    EXPECT_GE(changes, 2);
}

TEST_F(ScrollViewTest, ScrollPointOfADocumentPoint) {
    scroll->setDocumentView(document);
    auto inner = View::create<View>(Rect{100, 100, 50, 50});
    document->addSubview(inner);
    EXPECT_TRUE(scrollPoint(*inner, {10, 10}));
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(110, 110));
    EXPECT_EQ(enclosingClipView(*inner), scroll->contentView());
    auto loose = View::create<View>(Rect{0, 0, 5, 5});
    EXPECT_FALSE(scrollPoint(*loose, {1, 1}));
}

TEST_F(ScrollViewTest, WheelScrollsTheDocument) {
    scroll->setDocumentView(document);
    Event e;
    e.type = EventType::ScrollWheel;
    e.deltaY = 30; // up: content above comes into view
    e.deltaX = -20;
    scroll->scrollWheel(e);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(20, 30));
}

} // namespace
