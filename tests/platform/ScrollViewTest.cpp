// The clip view, scroll view and scrollers: tiling, constrained and animated scrolling,
// bounds-change notifications, scrolling a point into place, knob geometry and drags, track
// paging, overlay showing and hiding, wheel lines, page keys and skinned drawing.
#include "platform/ScrollView.h"
#include "../support/RenderHelpers.h"

#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A document that paints one square; the rest of it is clear.
struct SquareDocument : View {
    using View::View;
    void drawRect(Rect) override {
        setColor(Color(1, 0, 0));
        rectFill({0, 0, 20, 20});
    }
};

TEST_F(ScrollViewTest, TheBackgroundShowsWhereTheDocumentPaintsNothingAndOnlyWhenAskedFor) {
    auto square = View::create<SquareDocument>(Rect{0, 0, 200, 100});
    scroll->setDocumentView(square);
    scroll->setBorderType(BorderType::LineBorder);
    auto img = scroll->renderToImage();
    ASSERT_NE(img, nullptr);
    EXPECT_LT(img->pixelAt(100, 50).value_or(Color{}).alpha, 0.1) << "off by default";

    scroll->setBackgroundColor(Color(0, 0, 1));
    img = scroll->renderToImage();
    EXPECT_LT(img->pixelAt(100, 50).value_or(Color{}).alpha, 0.1) << "the colour alone";
    scroll->setDrawsBackground(true);
    img = scroll->renderToImage();
    zwtest::expectColour(img->pixelAt(100, 50).value_or(Color{}), Color(0, 0, 1), "background");
    // Pixel rows count from the top: the document's square lies at the bottom-left corner.
    zwtest::expectColour(img->pixelAt(10, 90).value_or(Color{}), Color(1, 0, 0), "document");
    EXPECT_LT(img->pixelAt(0, 50)->blue, 0.9) << "the border is drawn over it";
}

// ---- Scrollers ----

TEST(Scroller, KnobGeometry) {
    const Rect track{0, 2, 16, 96};
    struct Case {
        double proportion, value;
        Rect knob; // empty: no knob
    } cases[] = {
        {0.5, 0, {0, 2, 16, 48}},
        {0.5, 1, {0, 50, 16, 48}},
        {0.5, 0.5, {0, 26, 16, 48}},
        {0.25, 2, {0, 74, 16, 24}}, // value clamped to the end
        {0.25, std::nan(""), {0, 2, 16, 24}},
        {1e-9, 0.5, {0, 40, 16, 20}}, // a huge document: the shortest knob
        {1, 0, {}},                   // everything visible
        {4, 0, {}},                   // a document smaller than the clip view
        {std::nan(""), 0, {}},
        {-1, 0, {0, 2, 16, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrollerKnobRect(track, ScrollerOrientation::Vertical, c.proportion, c.value, 20),
                  c.knob)
            << "proportion " << c.proportion << " value " << c.value;
    EXPECT_EQ(scrollerKnobRect({2, 0, 96, 16}, ScrollerOrientation::Horizontal, 0.5, 1, 20),
              (Rect{50, 0, 48, 16}));
    EXPECT_EQ(scrollerKnobRect({0, 0, 16, 10}, ScrollerOrientation::Vertical, 0.5, 0, 20), Rect{})
        << "a track shorter than the knob";
    // The inverse, for drags.
    EXPECT_EQ(scrollerValueForKnobStart(track, ScrollerOrientation::Vertical, 48, 26), 0.5);
    EXPECT_EQ(scrollerValueForKnobStart(track, ScrollerOrientation::Vertical, 48, -100), 0);
    EXPECT_EQ(scrollerValueForKnobStart(track, ScrollerOrientation::Vertical, 96, 10), 0);
}

// A document that can hold the first responder (as a focused control inside it would).
class FocusableDocument : public View {
public:
    FocusableDocument(Rect frame, bool flipped) : View(frame), m_flipped(flipped) {}
    bool isFlipped() const override { return m_flipped; }
    bool acceptsFirstResponder() const override { return true; }

private:
    bool m_flipped;
};

// A 200 × 100 scroll view (no border) in a window, with a 1000-point-tall document.
struct ScrollerFixture : ::testing::Test {
    platform::testing::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 300}, 0);
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{50, 50, 200, 100});
    std::shared_ptr<FocusableDocument> document =
        std::make_shared<FocusableDocument>(Rect{0, 0, 184, 1000}, true);

    void SetUp() override {
        setWheelScrollLines(3);
        window->contentView()->addSubview(scroll);
        scroll->setHasVerticalScroller(true);
        scroll->setDocumentView(document);
    }
    void TearDown() override {
        setWheelScrollLines(0);
        window.reset();
        clock.advance(5);
    }
    // How far down the document the clip view shows, whatever its flippedness.
    double offset() const {
        Rect d = document->frame(), c = scroll->contentView()->bounds();
        return document->isFlipped() ? c.y() - d.minY() : d.maxY() - c.maxY();
    }
    // A point of the vertical scroller (its own coordinates, y down) in the window.
    Point inScroller(Point p) const {
        return scroll->verticalScroller().convertPointToView(p, nullptr);
    }
};

TEST_F(ScrollerFixture, KnobFollowsTheScrollPositionInFlippedAndUnflippedDocuments) {
    Scroller& v = scroll->verticalScroller();
    EXPECT_FALSE(v.isHidden());
    EXPECT_EQ(v.frame(), (Rect{184, 0, 16, 100}));
    struct Case {
        bool flipped;
        double docHeight, offset;
        double value, proportion;
    } cases[] = {
        {true, 1000, 0, 0, 0.1},  {true, 1000, 450, 0.5, 0.1}, {true, 1000, 900, 1, 0.1},
        {false, 1000, 0, 0, 0.1}, {false, 1000, 900, 1, 0.1},  {false, 200, 50, 0.5, 0.5},
        {true, 100, 0, 0, 1},     {true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipped " << c.flipped << " height " << c.docHeight
                                          << " offset " << c.offset);
        document = std::make_shared<FocusableDocument>(Rect{0, 0, 184, c.docHeight}, c.flipped);
        scroll->setDocumentView(document);
        Rect d = document->frame();
        double y = c.flipped ? c.offset : d.maxY() - 100 - c.offset;
        scroll->contentView()->scrollToPoint({0, y});
        EXPECT_DOUBLE_EQ(offset(), c.offset);
        EXPECT_DOUBLE_EQ(v.value(), c.value);
        EXPECT_DOUBLE_EQ(v.knobProportion(), c.proportion);
        EXPECT_EQ(v.isKnobShown(), c.proportion < 1) << "a document that fits hides the knob";
    }
}

TEST_F(ScrollerFixture, DraggingTheKnobScrollsTheDocument) {
    Scroller& v = scroll->verticalScroller();
    Rect knob = v.knobRect();
    ASSERT_EQ(knob, (Rect{0, 2, 16, 20})); // 10 % of the 96-point track, at least 20
    // Grab the knob in its middle and move it down by a third of the room it has (76).
    Point grab{8, knob.midY()};
    namespace t = platform::testing;
    t::mouseDown(*window, inScroller(grab));
    EXPECT_TRUE(v.isTrackingKnob());
    t::mouseDragged(*window, inScroller({8, grab.y + 19}));
    EXPECT_DOUBLE_EQ(offset(), 225); // a quarter of the 900 points beyond the clip view
    // Far past the end and out of the scroller: the document stops at its end.
    t::mouseDragged(*window, inScroller({60, grab.y + 500}));
    EXPECT_DOUBLE_EQ(offset(), 900);
    t::mouseUp(*window, inScroller({60, grab.y + 500}));
    EXPECT_FALSE(v.isTrackingKnob());
    EXPECT_EQ(v.knobRect().maxY(), 98);
}

TEST_F(ScrollerFixture, PressInTheTrackPagesAndRepeatsUntilTheKnobReachesThePointer) {
    Scroller& v = scroll->verticalScroller();
    namespace t = platform::testing;
    t::mouseDown(*window, inScroller({8, 60}));
    EXPECT_EQ(v.hitPart(), ScrollerPart::IncrementPage);
    EXPECT_DOUBLE_EQ(offset(), 90); // a page: the clip view's height less 10 points
    clock.advance(Scroller::kPageRepeatDelay - 0.01);
    EXPECT_DOUBLE_EQ(offset(), 90);
    clock.advance(1);
    // The knob (20 points, moving 76) covers y 60 for offsets from 450 on: the first page
    // that puts it under the pointer is the last.
    const double stopped = offset();
    EXPECT_EQ(stopped, 540);
    EXPECT_TRUE(v.knobRect().contains({8, 60}));
    clock.advance(1);
    EXPECT_EQ(offset(), stopped);
    t::mouseUp(*window, inScroller({8, 60}));
    // Above the knob pages back up; the release stops the repeat.
    t::click(*window, inScroller({8, 5}));
    EXPECT_DOUBLE_EQ(offset(), stopped - 90);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(offset(), stopped - 90);
}

TEST_F(ScrollerFixture, WheelScrollsByLinesAndTouchpadsByPoints) {
    namespace t = platform::testing;
    Point over{100, 100};
    t::scroll(*window, over, 0, -1); // one notch down: 3 lines of 10 points
    EXPECT_DOUBLE_EQ(offset(), 30);
    scroll->setVerticalLineScroll(4);
    setWheelScrollLines(5);
    t::scroll(*window, over, 0, -2);
    EXPECT_DOUBLE_EQ(offset(), 70);
    t::scroll(*window, over, 0, 1);
    EXPECT_DOUBLE_EQ(offset(), 50);

    Event precise;
    precise.type = EventType::ScrollWheel;
    precise.locationInWindow = over;
    precise.deltaY = -7;
    precise.hasPreciseScrollingDeltas = true;
    window->sendEvent(precise);
    EXPECT_DOUBLE_EQ(offset(), 57);
    EXPECT_DOUBLE_EQ(scroll->verticalScroller().value(), 57.0 / 900);
}

TEST_F(ScrollerFixture, NestedScrollViewsPassOnWhatTheInnerOneCannotScroll) {
    // The document holds a second scroll view whose own document fits.
    auto inner = View::create<ScrollView>(Rect{10, 10, 100, 50});
    inner->setDocumentView(View::create<View>(Rect{0, 0, 100, 40}));
    document->addSubview(inner);
    namespace t = platform::testing;
    Point overInner = inner->convertPointToView({50, 25}, nullptr);
    t::scroll(*window, overInner, 0, -1);
    EXPECT_DOUBLE_EQ(offset(), 30) << "the outer view takes the wheel";
}

TEST_F(ScrollerFixture, PageKeysScrollTheViewWhoseDocumentHoldsTheFirstResponder) {
    namespace t = platform::testing;
    auto field = std::make_shared<FocusableDocument>(Rect{10, 10, 50, 20}, true);
    document->addSubview(field);
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    struct Step {
        uint16_t key;
        double offset;
    } steps[] = {{keycode::kPageDown, 90},  {keycode::kPageDown, 180}, {keycode::kEnd, 900},
                 {keycode::kPageDown, 900}, {keycode::kPageUp, 810},   {keycode::kHome, 0}};
    for (const Step& s : steps) {
        t::typeKey(*window, s.key, "");
        EXPECT_DOUBLE_EQ(offset(), s.offset) << "key " << s.key;
    }
    // With Control held the key is not a scroll key.
    t::typeKey(*window, keycode::kPageDown, "", kEventModifierControl);
    EXPECT_DOUBLE_EQ(offset(), 0);
}

TEST_F(ScrollerFixture, OverlayScrollersTakeNoRoomAndShowWhileScrollingOrHovered) {
    scroll->setScrollerStyle(ScrollerStyle::Overlay);
    document->setFrameSize({200, 1000});
    Scroller& v = scroll->verticalScroller();
    EXPECT_EQ(scroll->contentView()->frame(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(v.frame(), (Rect{200 - Scroller::kOverlayWidth, 0, Scroller::kOverlayWidth, 100}));
    EXPECT_FALSE(v.isRevealed());
    EXPECT_EQ(v.alphaValue(), 0);
    namespace t = platform::testing;
    // Hidden, it lets a press through to the document.
    EXPECT_EQ(window->contentView()->hitTest(inScroller({6, 50})), document.get());

    t::scroll(*window, {100, 100}, 0, -1);
    EXPECT_TRUE(v.isRevealed());
    EXPECT_EQ(v.alphaValue(), 1);
    EXPECT_EQ(window->contentView()->hitTest(inScroller({6, 50})), &v);
    clock.advance(Scroller::kOverlayHideDelay - 0.05);
    EXPECT_TRUE(v.isRevealed());
    t::scroll(*window, {100, 100}, 0, -1); // scrolling again restarts the delay
    clock.advance(Scroller::kOverlayHideDelay - 0.05);
    EXPECT_TRUE(v.isRevealed());
    clock.advance(1);
    EXPECT_FALSE(v.isRevealed());
    EXPECT_EQ(v.alphaValue(), 0) << "faded out";

    // The pointer over it shows it, and it stays while the pointer does.
    t::movePointer(*window, inScroller({6, 50}));
    clock.advance(0);
    EXPECT_TRUE(v.isHovered());
    EXPECT_TRUE(v.isRevealed());
    clock.advance(5);
    EXPECT_TRUE(v.isRevealed());
    t::movePointer(*window, {100, 100});
    clock.advance(Scroller::kOverlayHideDelay + 1);
    EXPECT_FALSE(v.isRevealed());

    // A document that fits never shows it.
    document->setFrameSize({184, 80});
    scroll->reflectScrolledClipView(scroll->contentView());
    v.flash();
    EXPECT_FALSE(v.isRevealed());
}

TEST_F(ScrollerFixture, LegacyScrollersThatAutohideGiveTheirRoomBack) {
    scroll->setAutohidesScrollers(true);
    EXPECT_EQ(scroll->contentSize(), (Size{184, 100}));
    document->setFrameSize({184, 90});
    scroll->reflectScrolledClipView(scroll->contentView());
    EXPECT_TRUE(scroll->verticalScroller().isHidden());
    EXPECT_EQ(scroll->contentSize(), (Size{200, 100}));
    document->setFrameSize({184, 500});
    scroll->reflectScrolledClipView(scroll->contentView());
    EXPECT_FALSE(scroll->verticalScroller().isHidden());
    EXPECT_EQ(scroll->contentSize(), (Size{184, 100}));
}

TEST_F(ScrollerFixture, DrawnByTheToolkitOrFromTheSkin) {
    Scroller& v = scroll->verticalScroller();
    auto colourAt = [&](Point p) { // scroller coordinates, y down
        auto img = v.renderToImage(false);
        return img->pixelAt(int(p.x), int(p.y)).value_or(Color{});
    };
    Color track = colourAt({8, 80}), knob = colourAt({8, 10});
    EXPECT_GT(track.red, 0.9);
    EXPECT_LT(knob.red, 0.75) << "the toolkit's knob is darker than its track";
    EXPECT_EQ(colourAt({1, 10}).red, track.red) << "the knob is inset across the track";

    auto solid = [](Color c) {
        auto img = Image::create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                img->setPixel(x, y, c);
        return img;
    };
    v.setTrackImage(solid(Color(0, 0, 1)));
    v.setKnobImage(solid(Color(1, 0, 0)));
    EXPECT_EQ(colourAt({8, 80}), Color(0, 0, 1));
    EXPECT_EQ(colourAt({1, 10}), Color(1, 0, 0)) << "a skin's knob fills the knob's rect";
    EXPECT_EQ(colourAt({8, 10}), Color(1, 0, 0));
}

} // namespace
