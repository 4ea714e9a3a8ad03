// Skinnable windows: the drag strip, the clamp below the visible area's top, what reaches
// the delegate and the base, and the borderless variant.
#include "Component/Standard/ZWWindow.h"

#include "platform/Screen.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/ScopedScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// Stands behind the window in the responder chain: sees what the window passes on.
struct PassedOn : Responder {
    int downs = 0;
    int ups = 0;
    void mouseDown(const Event&) override { ++downs; }
    void mouseUp(const Event&) override { ++ups; }
};

struct RecordingDelegate : ZWWindowDelegate {
    std::vector<int> types;
    ZWWindow* from = nullptr;
    void onMouseEvent(ZWWindow& w, const Event&, int type) override {
        from = &w;
        types.push_back(type);
    }
};

} // namespace

TEST(ZWWindowTest, StripLowerEdgeIsContentHeightMinusStripTruncated) {
    struct Case {
        double height;
        int h;
        int expected;
    } cases[] = {
        {300, 30, 270},   // the usual strip
        {300.5, 30, 270}, // a fractional height truncates
        {300.9, 0, 300},  // no strip: nothing starts a drag but the very top
        {300, 400, -100}, // a strip taller than the window: every press starts a drag
    };
    for (const Case& c : cases) {
        ZWWindow w({0, 0, 200, c.height});
        w.setDragHeight(c.h);
        EXPECT_EQ(w.dragHeight(), c.expected) << c.height << " " << c.h;
    }
    // Measured at the call: a later resize leaves the edge where it was.
    ZWWindow w({0, 0, 200, 300});
    w.setDragHeight(30);
    w.setContentSize({200, 500});
    EXPECT_EQ(w.dragHeight(), 270);
}

TEST(ZWWindowTest, PressesInAndBelowTheStrip) {
    pt::ManualClock clock;
    struct Case {
        bool canDrag;
        int strip; // -1: dragHeight left at 0
        double y;
        bool startsDrag;
        bool passedOn;
    } cases[] = {
        {true, -1, 5, true, false},    // no strip set: anywhere in the content
        {true, 30, 280, true, false},  // in the strip
        {true, 30, 270, true, false},  // on its lower edge
        {true, 30, 200, false, false}, // below it: no drag, and not passed on either
        {false, 30, 280, false, true}, // not draggable: the base gets it
    };
    for (const Case& c : cases) {
        auto w = std::make_shared<ZWWindow>(Rect{100, 100, 300, 300});
        PassedOn behind;
        w->setNextResponder(&behind);
        w->setIsCanDrag(c.canDrag);
        if (c.strip >= 0) w->setDragHeight(c.strip);
        pt::mouseDown(*w, {50, c.y});
        EXPECT_EQ(w->isStartDrag(), c.startsDrag) << c.y;
        EXPECT_EQ(behind.downs, c.passedOn ? 1 : 0) << c.y;
        if (c.canDrag) EXPECT_EQ(w->downLocation(), (Point{50, c.y}));
        pt::mouseUp(*w, {50, c.y});
        EXPECT_FALSE(w->isStartDrag());
        EXPECT_EQ(behind.ups, 1); // the release always goes on
        clock.advance(1);         // no double click between cases
    }
}

TEST(ZWWindowTest, DelegateHearsPressAndReleaseOthersNothing) {
    pt::ManualClock clock;
    auto w = std::make_shared<ZWWindow>(Rect{0, 0, 200, 200});
    auto d = std::make_shared<RecordingDelegate>();
    w->setDelegate(d);
    pt::drag(*w, {10, 10}, {40, 40});
    EXPECT_EQ(d->types, (std::vector<int>{kZWWindowMouseDown, kZWWindowMouseUp}));
    EXPECT_EQ(d->from, w.get());

    // A plain window delegate has no such message: the window works the same.
    auto plain = std::make_shared<WindowDelegate>();
    w->setDelegate(plain);
    w->setIsCanDrag(true);
    clock.advance(1);
    pt::dragAtScreen(*w, {10, 10}, {30, 50});
    EXPECT_EQ(w->frame().origin, (Point{20, 40}));
}

TEST(ZWWindowTest, DragStopsAtTheVisibleTopAndIsFreeElsewhere) {
    pt::ManualClock clock;
    // A panel takes the top 30 points of the screen.
    pt::ScopedScreens screens({Screen({0, 0, 1280, 800}, {0, 0, 1280, 770})});
    auto w = std::make_shared<ZWNoTitleWindow>(Rect{100, 400, 300, 300});
    w->setIsCanDrag(true);
    w->setDragHeight(30);

    Point press{150, 690}; // window (50, 290): in the strip
    pt::mouseDownAtScreen(*w, press);
    Point down = w->downLocation();
    // Up and right in small steps: x follows the pointer, the top stops at 770.
    for (int i = 1; i <= 20; ++i) {
        Point p{press.x + i * 3.5, press.y + i * 5};
        pt::mouseDraggedAtScreen(*w, p);
        EXPECT_DOUBLE_EQ(w->frame().x(), p.x - down.x) << i;
        EXPECT_DOUBLE_EQ(w->frame().y(), std::min(p.y - down.y, 770.0 - 300)) << i;
    }
    EXPECT_DOUBLE_EQ(w->frame().maxY(), 770);
    // Left past the screen's edge and down below it: not limited.
    Point far{-400, -300};
    pt::mouseDraggedAtScreen(*w, far);
    EXPECT_EQ(w->frame().origin, (Point{far.x - down.x, far.y - down.y}));
    pt::mouseUpAtScreen(*w, far);

    // A press below the strip moves nothing.
    clock.advance(1);
    Rect before = w->frame();
    pt::dragAtScreen(*w, w->convertPointToScreen({50, 100}), w->convertPointToScreen({150, 200}));
    EXPECT_EQ(w->frame(), before);
}

TEST(ZWWindowTest, ClampKeepsTheTitleBarBelowTheVisibleTop) {
    Rect visible{0, 0, 1280, 770};
    Rect frame{100, 400, 300, 300};
    // Pointer moved 200 up from where it was pressed.
    Point o = ZWWindow::draggedOrigin(frame, {50, 490}, {50, 290}, visible, 24);
    EXPECT_EQ(o, (Point{100, 770 - 24 - 300}));
    // Below the limit nothing changes.
    o = ZWWindow::draggedOrigin(frame, {60, 280}, {50, 290}, visible, 24);
    EXPECT_EQ(o, (Point{110, 390}));
}

TEST(ZWWindowTest, SkinnableWindowsAreSeeThroughAndCanBecomeKey) {
    ZWNoTitleWindow borderless({0, 0, 100, 100}, kWindowStyleTitled | kWindowStyleClosable);
    EXPECT_EQ(borderless.styleMask(), kWindowStyleBorderless);
    ZWWindow titled({0, 0, 100, 100});
    for (ZWWindow* w : {static_cast<ZWWindow*>(&borderless), &titled}) {
        EXPECT_TRUE(w->canBecomeKeyWindow());
        EXPECT_TRUE(w->canBecomeMainWindow());
        EXPECT_FALSE(w->isOpaque());
        EXPECT_EQ(w->alphaValue(), 1.0);
        EXPECT_FALSE(w->isCanDrag());
        EXPECT_EQ(w->dragHeight(), 0);
    }
}
