// The time line in a window: defaults from the pinned clock and zone, layout and sorting,
// adding inside and outside the range, selection by click and by key with delegates that
// select and that do not, removal and clearing with a selection, infos and views from
// elsewhere, the animated scroll, and what it draws (calls and pixels).
#include "Component/ZWTimeLineView/ZWTimeLineView.h"

#include "platform/Animation.h"
#include "platform/DateTime.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/PinnedDates.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace platform;
namespace pt = platform::testing;

constexpr double kHour = 3600, kDay = 86400;
constexpr double kNow = 1748779200; // 2025-06-01 12:00 UTC
constexpr double kT0 = 1735732800;  // 2025-01-01 12:00 UTC

struct ItemView : ZWTimeLineItemView {
    using ZWTimeLineItemView::ZWTimeLineItemView;
    int refills = 0;
    void reFillViewData() override { ++refills; }
    void drawRect(Rect) override {
        setColor(isSelected() ? Color(1, 1, 0) : Color(0, 0, 1));
        rectFill(bounds());
    }
};

struct Recorder : ZWTimeLineViewDelegate {
    std::weak_ptr<ZWTimeLineView> line;
    bool selects = true;
    std::vector<ZWTimeLineItemInfoPtr> clicked;
    std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr&, Rect r) override {
        return View::create<ItemView>(r);
    }
    void OnSelectedView(ZWTimeLineItemView* view, const ZWTimeLineItemInfoPtr& info) override {
        clicked.push_back(info);
        if (auto l = line.lock(); l && selects) l->setSelectedByData(info);
    }
};

// An 800 × 400 scroll view filling a window, the time line its document view.
struct ZWTimeLineViewTest : ::testing::Test {
    pt::PinnedDates pin{"UTC", "en_US_POSIX", kNow};
    pt::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 800, 400});
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{0, 0, 800, 400});
    std::shared_ptr<ZWTimeLineView> line = View::create<ZWTimeLineView>(Rect{0, 0, 800, 400});
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();

    void SetUp() override {
        window->contentView()->addSubview(scroll);
        scroll->setDocumentView(line);
        line->setSrcView(scroll);
        delegate->line = line;
        line->setDelegate(delegate);
        window->makeKeyAndOrderFront();
    }
    void TearDown() override { clock.advance(1); }

    ZWTimeLineItemInfoPtr add(double time, bool display = false) {
        auto info = ZWTimeLineItemInfo::create(time);
        line->addEventItem(info, display);
        return info;
    }
    // The item view's frame in the time line's coordinates.
    Rect itemFrame(const ZWTimeLineItemInfoPtr& info) const {
        auto view = info->itemView();
        return line->convertRectFromView(view->bounds(), view.get());
    }
    // Clicks the middle of the part of the item view that shows.
    void clickOn(const ZWTimeLineItemInfoPtr& info) {
        Rect shown = itemFrame(info).intersection(scroll->documentVisibleRect());
        ASSERT_FALSE(shown.isEmpty());
        pt::click(*window, line->convertPointToView({shown.midX(), shown.midY()}, nullptr));
    }
    Point clipOrigin() const { return scroll->contentView()->bounds().origin; }
    std::vector<bool> marked(const std::vector<ZWTimeLineItemInfoPtr>& infos) const {
        std::vector<bool> out;
        for (const auto& i : infos)
            out.push_back(i->isSelected());
        return out;
    }
    std::vector<bool> shownSelected(const std::vector<ZWTimeLineItemInfoPtr>& infos) const {
        std::vector<bool> out;
        for (const auto& i : infos)
            out.push_back(i->itemView()->isSelected());
        return out;
    }
};

TEST(ZWTimeLineDefaults, FromThePinnedClockAndZone) {
    {
        pt::PinnedDates pin("UTC", "en_US_POSIX", kNow);
        auto line = View::create<ZWTimeLineView>(Rect{0, 0, 555, 100});
        EXPECT_EQ(line->endTime(), kNow);
        EXPECT_EQ(line->startTime(), kNow - 100 * kDay);
        EXPECT_EQ(line->piexPerHour(), 1);
        EXPECT_EQ(line->minPiexPerHour(), 1);
        EXPECT_EQ(line->maxPiexPerHour(), 120);
        EXPECT_EQ(line->currTime(), 0);
        EXPECT_EQ(line->leftPad(), 100);
        EXPECT_EQ(line->itemViewWidth(), 240);
        EXPECT_EQ(line->itemViewHeight(), 60);
        EXPECT_EQ(line->itemViewTopHeigth(), 20);
        EXPECT_EQ(line->itemViewBomHeigth(), 40);
        EXPECT_EQ(line->bgColor(), Color::calibratedRGB(0.219608, 0.156863, 0.129412));
        EXPECT_EQ(line->lineColor(), Color::calibratedRGB(0.379892, 0.295161, 0.252849));
        EXPECT_EQ(line->dateTextColor(), Color::calibratedRGB(0.556863, 0.52549, 0.513726));
        EXPECT_EQ(line->timeTextColor(), line->dateTextColor());
        EXPECT_TRUE(line->isFlipped());
        // Without a scroll view: the width stays and there is no minimum height.
        line->refreshTime();
        EXPECT_EQ(line->totalHour(), 2401);
        EXPECT_EQ(line->frame().size, (Size{555, 2491}));
        line->setItemViewHeight(61);
        EXPECT_EQ(line->itemViewTopHeigth(), 20);
        EXPECT_EQ(line->itemViewBomHeigth(), 41);
    }
    {
        // 100 calendar days back from June in Berlin cross the change to summer time: the
        // same wall-clock time in February is an hour later in UTC.
        pt::PinnedDates pin("Europe/Berlin", "de_DE", kNow);
        auto line = View::create<ZWTimeLineView>(Rect{0, 0, 555, 100});
        EXPECT_EQ(line->endTime() - line->startTime(), 100 * kDay - kHour);
        line->refreshTime();
        EXPECT_EQ(line->totalHour(), 2400);
    }
}

TEST_F(ZWTimeLineViewTest, LaysOutSortedWithCascades) {
    // Added out of order; the two at kT0 + 60 keep their order when sorted.
    auto d = add(kT0 + 120 + 72 * kHour);
    auto c = add(kT0 + 120);
    auto b1 = add(kT0 + 60);
    auto a = add(kT0);
    auto b2 = add(kT0 + 60);
    line->displaySubView();
    EXPECT_EQ(line->itemArrs(), (std::vector<ZWTimeLineItemInfoPtr>{a, b1, b2, c, d}));
    EXPECT_EQ(line->itemViewArrs().front(), d->itemView());
    EXPECT_EQ(line->startTime(), kT0 - 5 * kDay);
    EXPECT_EQ(line->endTime(), d->selTime() + 5 * kDay);
    EXPECT_EQ(line->totalHour(), 24 * 10 + 72 + 1); // the two minutes add no whole hour
    EXPECT_EQ(line->frame().size, (Size{800, 313 + 90}));
    EXPECT_EQ(a->ptY(), 30 + 120);
    std::vector<double> xs;
    for (const auto& info : line->itemArrs())
        xs.push_back(itemFrame(info).x());
    EXPECT_EQ(xs, (std::vector<double>{190, 205, 220, 235, 190}));
    EXPECT_EQ(itemFrame(a), (Rect{190, 130, 240, 60}));
    EXPECT_EQ(line->parViewOf(*a)->frame(), (Rect{90, 130, 340, 60}));
    EXPECT_EQ(std::static_pointer_cast<ItemView>(a->itemView())->refills, 1);
    // The item view holds its info, the info and the item view hold the others weakly.
    EXPECT_EQ(a->itemView()->viewData(), a);
    EXPECT_EQ(a->itemView()->parView(), line->parViewOf(*a));
}

TEST_F(ZWTimeLineViewTest, AddingInsideTheRangeLaysOutThatEventAlone) {
    auto a = add(kT0);
    auto b = add(kT0 + 10 * kDay);
    line->displaySubView();
    Rect before = itemFrame(b);
    // Inside the range: placed against the last event in the list (b), not its time
    // neighbour, and nothing else moves.
    auto inside = add(kT0 + 10 * kDay - 30 * kHour, true);
    EXPECT_EQ(line->itemArrs().back(), inside);
    EXPECT_EQ(itemFrame(inside).x(), 205);
    EXPECT_EQ(itemFrame(b), before);
    EXPECT_EQ(line->startTime(), kT0 - 5 * kDay);
    // Later than the end: the range grows and everything is laid out in order again.
    auto late = add(kT0 + 40 * kDay, true);
    EXPECT_EQ(line->endTime(), late->selTime() + 5 * kDay);
    EXPECT_EQ(line->itemArrs(), (std::vector<ZWTimeLineItemInfoPtr>{a, inside, b, late}));
    EXPECT_EQ(itemFrame(inside).x(), 190);
    EXPECT_EQ(itemFrame(b).x(), 205);
    EXPECT_EQ(line->frame().height(), (50 * 24 + 1) + 90);
}

TEST_F(ZWTimeLineViewTest, RefusesTheSameInfoTwiceAndTimesThatAreNotFinite) {
    auto a = add(kT0);
    line->addEventItem(a, true);
    line->addEventItem(nullptr, true);
    add(std::numeric_limits<double>::quiet_NaN(), true);
    add(std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(line->itemArrs().size(), 1u);
    EXPECT_EQ(line->itemViewArrs().size(), 1u);
    EXPECT_EQ(line->subviews().size(), 1u);
    // A time made NaN after adding sorts last and leaves the range to the others.
    auto b = add(kT0 + kDay);
    a->setSelTime(std::numeric_limits<double>::quiet_NaN());
    line->displaySubView();
    EXPECT_EQ(line->itemArrs().back(), a);
    EXPECT_EQ(line->startTime(), kT0 + kDay - 5 * kDay);
    EXPECT_EQ(line->endTime(), kT0 + kDay + 5 * kDay);
    EXPECT_TRUE(std::isfinite(a->ptY()));
}

// Three events ten days apart: at y 150, 390 and 630 of a view 811 tall, shown 400 at a time.
struct Selection : ZWTimeLineViewTest {
    ZWTimeLineItemInfoPtr a, b, c;
    void SetUp() override {
        ZWTimeLineViewTest::SetUp();
        a = add(kT0);
        b = add(kT0 + 10 * kDay);
        c = add(kT0 + 20 * kDay);
        line->displaySubView();
        ASSERT_EQ(line->frame().height(), 811);
        ASSERT_EQ(c->ptY(), 630);
    }
};

TEST_F(Selection, AClickTheDelegateSelectsScrollsAnimated) {
    line->setSelectedByData(a);
    clock.advance(1);
    EXPECT_EQ(clipOrigin(), (Point{0, 0})); // a is visible: no scroll
    clickOn(b);
    EXPECT_EQ(delegate->clicked, (std::vector<ZWTimeLineItemInfoPtr>{b}));
    EXPECT_EQ(line->selTimData(), b);
    EXPECT_EQ(line->currTime(), b->selTime());
    EXPECT_EQ(marked({a, b, c}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shownSelected({a, b, c}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(line->subviews().back(), line->parViewOf(*b)); // drawn on top
    EXPECT_EQ(window->firstResponder(), line.get());
    // b (y 390) is too near the bottom: it comes to the middle, over 0.3 s.
    EXPECT_EQ(clipOrigin(), (Point{0, 0}));
    clock.advance(0.15);
    EXPECT_GT(clipOrigin().y, 0);
    EXPECT_LT(clipOrigin().y, 190);
    clock.advance(0.15);
    EXPECT_EQ(clipOrigin(), (Point{0, 190}));
    // Clicking the selected event again does nothing.
    clickOn(b);
    EXPECT_EQ(delegate->clicked.size(), 1u);
    // The last one: the middle would be past the end; the view stops at its end.
    line->setSelectedByData(c);
    clock.advance(0.3);
    EXPECT_EQ(clipOrigin(), (Point{0, 811 - 400}));
}

TEST_F(Selection, AClickTheDelegateDoesNotSelectLeavesNoMark) {
    delegate->selects = false;
    line->setSelectedByData(a);
    clickOn(b);
    EXPECT_EQ(line->selTimData(), a);
    EXPECT_EQ(marked({a, b, c}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownSelected({a, b, c}), (std::vector<bool>{true, false, false}));
    // So the next click on it is a click again.
    clickOn(b);
    EXPECT_EQ(delegate->clicked, (std::vector<ZWTimeLineItemInfoPtr>{b, b}));
    // A delegate that selects another event than the one clicked.
    struct Redirect : Recorder {
        ZWTimeLineItemInfoPtr target;
        void OnSelectedView(ZWTimeLineItemView*, const ZWTimeLineItemInfoPtr&) override {
            line.lock()->setSelectedByData(target);
        }
    };
    auto redirect = std::make_shared<Redirect>();
    redirect->line = line;
    redirect->target = c;
    line->setDelegate(redirect);
    clickOn(b);
    EXPECT_EQ(line->selTimData(), c);
    EXPECT_EQ(marked({a, b, c}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shownSelected({a, b, c}), (std::vector<bool>{false, false, true}));
}

TEST_F(Selection, ADelegateMayRemoveWhatWasClicked) {
    // The clicked item view and its connector leave the window while the click is told.
    struct Remover : Recorder {
        bool clear = false;
        void OnSelectedView(ZWTimeLineItemView*, const ZWTimeLineItemInfoPtr& info) override {
            clicked.push_back(info);
            auto l = line.lock();
            clear ? l->clearItem() : l->removeItemByData(info);
        }
    };
    auto remover = std::make_shared<Remover>();
    remover->line = line;
    line->setDelegate(remover);
    clickOn(b);
    EXPECT_FALSE(line->holdsItem(*b));
    EXPECT_FALSE(b->isSelected());
    remover->clear = true;
    clickOn(a);
    EXPECT_TRUE(line->itemArrs().empty());
    EXPECT_EQ(remover->clicked.size(), 2u);
}

TEST_F(Selection, RemovingOrClearingTheSelectionLeavesNone) {
    line->setSelectedByData(c);
    clock.advance(0.3);
    ASSERT_EQ(clipOrigin(), (Point{0, 411}));
    std::weak_ptr<ZWTimeLineItemParView> par = line->parViewOf(*c);
    line->removeItemByData(c);
    EXPECT_EQ(line->selTimData(), nullptr);
    EXPECT_EQ(line->currTime(), 0);
    EXPECT_FALSE(c->isSelected());
    EXPECT_FALSE(line->holdsItem(*c));
    EXPECT_EQ(line->itemViewArrs().size(), 2u);
    EXPECT_TRUE(par.expired());
    // The next layout scrolls to nothing removed.
    scroll->contentView()->scrollToPoint({0, 0});
    line->displaySubView();
    EXPECT_EQ(clipOrigin(), (Point{0, 0}));
    // Removing again, or something never added, changes nothing.
    line->removeItemByData(c);
    line->removeItemByData(ZWTimeLineItemInfo::create(kT0));
    EXPECT_EQ(line->itemArrs().size(), 2u);

    line->setSelectedByData(b);
    line->clearItem();
    EXPECT_EQ(line->selTimData(), nullptr);
    EXPECT_EQ(line->currTime(), 0);
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(line->subviews().empty()); // no connector lines left on screen
    EXPECT_TRUE(line->itemArrs().empty());
    EXPECT_TRUE(line->itemViewArrs().empty());
    line->displaySubView(); // nothing to lay out
    // A cleared info can come back.
    line->addEventItem(b, true);
    EXPECT_EQ(line->itemArrs().size(), 1u);
}

TEST_F(Selection, InfosAndViewsFromElsewhereAreIgnored) {
    line->setSelectedByData(a);
    auto stranger = ZWTimeLineItemInfo::create(kT0 + kDay);
    size_t subviews = line->subviews().size();
    line->setSelectedByData(stranger);
    line->removeItemByData(b);
    line->setSelectedByData(b); // no longer here: its connector does not come back
    EXPECT_EQ(line->selTimData(), a);
    EXPECT_EQ(line->subviews().size(), subviews - 1);
    EXPECT_FALSE(b->isSelected());

    line->displayItemWithData(stranger);
    line->getViewRectWithData(stranger);
    EXPECT_EQ(stranger->ptY(), 0);
    EXPECT_EQ(stranger->itemParRect(), Rect{});
    line->setShowByData(stranger, false);
    EXPECT_EQ(clipOrigin(), (Point{0, 0}));

    // An item view outside any time line, or showing an info its time line does not hold.
    auto loose = View::create<ZWTimeLineItemView>(Rect{0, 0, 10, 10});
    loose->setViewData(stranger);
    loose->sendSelectedPro();
    EXPECT_FALSE(stranger->isSelected());
    auto cView = c->itemView();
    cView->setViewData(stranger);
    cView->sendSelectedPro();
    line->setSelectedWithView(cView.get());
    EXPECT_FALSE(stranger->isSelected());
    EXPECT_TRUE(delegate->clicked.empty());
}

TEST_F(Selection, TheConnectorBroughtToTheFrontStaysAlive) {
    std::weak_ptr<ZWTimeLineItemParView> par = line->parViewOf(*a);
    auto view = a->itemView();
    line->setSelectedByData(a);
    ASSERT_FALSE(par.expired());
    EXPECT_EQ(line->subviews().back(), par.lock());
    EXPECT_EQ(view->superview(), par.lock().get());
    EXPECT_EQ(view->timeLine(), line.get());
    EXPECT_EQ(line->subviews().size(), 3u);
}

TEST_F(Selection, TheItemViewMirrorsEverySetOfItsInfo) {
    auto view = b->itemView();
    b->setIsSelected(true);
    EXPECT_TRUE(view->isSelected());
    EXPECT_TRUE(view->needsDisplay());
    b->setIsSelected(false);
    EXPECT_FALSE(view->isSelected());
    // A new info: the old one is no longer watched.
    auto other = ZWTimeLineItemInfo::create(kT0);
    view->setViewData(other);
    b->setIsSelected(true);
    EXPECT_FALSE(view->isSelected());
    other->setIsSelected(true);
    EXPECT_TRUE(view->isSelected());
}

TEST_F(Selection, ArrowKeysWalkTheEventsInTimeOrder) {
    auto b2 = add(kT0 + 10 * kDay, true); // the same time as b, after it in the list
    ASSERT_TRUE(window->makeFirstResponder(line.get()));
    auto key = [&](uint16_t code) { pt::typeKey(*window, code, ""); };
    key(keycode::kDownArrow);
    EXPECT_EQ(line->selTimData(), a); // nothing selected: the first
    key(keycode::kDownArrow);
    EXPECT_EQ(line->selTimData(), b);
    key(keycode::kDownArrow);
    EXPECT_EQ(line->selTimData(), b2);
    key(keycode::kDownArrow);
    EXPECT_EQ(line->selTimData(), c);
    key(keycode::kDownArrow);
    EXPECT_EQ(line->selTimData(), c); // the last stays
    key(keycode::kUpArrow);
    EXPECT_EQ(line->selTimData(), b2);
    key(keycode::kHome);
    EXPECT_EQ(line->selTimData(), a);
    key(keycode::kEnd);
    EXPECT_EQ(line->selTimData(), c);
    EXPECT_EQ(delegate->clicked, (std::vector<ZWTimeLineItemInfoPtr>{a, b, b2, c, b2, a, c}));
    // A delegate that does not select: the keys still walk from the last event told.
    delegate->selects = false;
    delegate->clicked.clear();
    key(keycode::kUpArrow);
    EXPECT_EQ(line->selTimData(), c);
    clock.advance(1);
    key(keycode::kPageUp);
    EXPECT_EQ(clipOrigin(), (Point{0, 11}));
    key(keycode::kPageUp);
    EXPECT_EQ(clipOrigin(), (Point{0, 0}));
    key(keycode::kPageDown);
    EXPECT_EQ(clipOrigin(), (Point{0, 400}));
}

TEST_F(Selection, TakesTheFocusUnlessTheApplicationSaysNo) {
    delegate->selects = false;
    clickOn(a);
    EXPECT_EQ(window->firstResponder(), line.get());
    // The ring lies just inside the part that shows, wherever the view is scrolled.
    EXPECT_EQ(line->focusRingRect(), (Rect{3, 3, 794, 394}));
    scroll->contentView()->scrollToPoint({0, 100});
    EXPECT_EQ(line->focusRingRect(), (Rect{3, 103, 794, 394}));

    setControlsTakeKeyboardFocus(false);
    window->makeFirstResponder(nullptr);
    clickOn(b);
    EXPECT_EQ(window->firstResponder(), window.get());
    EXPECT_EQ(delegate->clicked.size(), 2u); // the click itself still counts
    setControlsTakeKeyboardFocus(true);
}

TEST_F(ZWTimeLineViewTest, WithoutAScrollViewNothingScrolls) {
    auto plain = View::create<ZWTimeLineView>(Rect{0, 0, 500, 50});
    auto info = ZWTimeLineItemInfo::create(kT0);
    plain->addEventItem(info, true);
    EXPECT_EQ(plain->frame().size, (Size{500, 10 * 24 + 1 + 90}));
    plain->setSelectedByData(info);
    plain->setShowByData(info, true);
    EXPECT_EQ(plain->selTimData(), info);
    EXPECT_EQ(Animator::shared().runningCount(), 0u);
}

TEST_F(ZWTimeLineViewTest, DatesAroundNewYearUseTheCalendarYear) {
    struct Case {
        const char* locale;
        double time;
        const char* want;
    } cases[] = {
        {"en_US_POSIX", 1735560000, "2024-12-30"},
        {"de_DE", 1735560000, "2024-12-30"},
        {"en_US_POSIX", 1798804800, "2027-01-01"},
        {"de_DE", 1798804800, "2027-01-01"},
    };
    for (const auto& c : cases) {
        DateTime::setLocale(c.locale);
        EXPECT_EQ(ZWTimeLineView::getDateStr(c.time), c.want) << c.locale;
    }
}

TEST_F(ZWTimeLineViewTest, DrawsOnlyTheMarksOfTheDirtyBand) {
    // A year at 1 point per hour: about 8,900 points, a mark every 30 days.
    add(kT0);
    add(kT0 + 365 * kDay);
    line->displaySubView();
    auto texts = [&](Rect dirty) {
        pt::RecordingGraphics g;
        Graphics::CurrentGuard current(&g);
        g.clipToRect(dirty);
        line->drawRect(dirty);
        std::vector<std::string> out;
        for (const auto& call : g.calls(pt::DrawOp::DrawText)) {
            EXPECT_GE(call.point.y, dirty.minY() - 20);
            EXPECT_LE(call.point.y, dirty.maxY() + 20);
            out.push_back(call.text);
        }
        return out;
    };
    // The start (27 December, noon): its date and year; a December start counts a year at
    // its first hour.
    EXPECT_EQ(texts({0, 0, 800, 60}), (std::vector<std::string>{"2024-12-27", "2024", "2024"}));
    // The day counter wraps when it reaches the 30th, 60 hours on (y = 89): "Jan".
    EXPECT_EQ(texts({0, 80, 800, 20}), (std::vector<std::string>{"Jan"}));
    EXPECT_TRUE(texts({0, 200, 800, 300}).empty());
}

TEST_F(ZWTimeLineViewTest, RendersAxisDiscsMarksAndConnectors) {
    line->setBgColor(Color(0, 0, 0));
    line->setLineColor(Color(1, 0, 0));
    line->setDateTextColor(Color(0, 1, 0));
    auto info = add(kT0);
    add(kT0 + 5 * kDay);
    line->displaySubView();
    ASSERT_EQ(info->ptY(), 150);
    auto image = line->renderToImage(true);
    ASSERT_TRUE(image);
    auto px = [&](int x, int y) { return image->pixelAt(x, y)->toARGB32(); };
    const uint32_t red = 0xffff0000, blue = 0xff0000ff, black = 0xff000000;
    EXPECT_EQ(px(90, 300), red); // the axis
    EXPECT_EQ(px(90, 11), red);  // its top disc
    EXPECT_EQ(px(86, 11), red);  // wider than the axis
    EXPECT_EQ(px(86, int(image->pixelHeight()) - 11), red);
    EXPECT_EQ(px(86, 300), black);               // the axis itself is 2 points wide
    EXPECT_GT(image->pixelAt(10, 30)->red, 0.5); // the start's year mark, 1 point wide
    EXPECT_EQ(px(10, 40), black);
    EXPECT_EQ(px(140, 150), red); // the connector, at the event's y
    EXPECT_EQ(px(140, 145), black);
    EXPECT_EQ(px(300, 150), blue); // the item view over its connector
    EXPECT_EQ(px(300, 131), blue);
    EXPECT_EQ(px(300, 128), black);
    // Some text in the date colour near the top.
    bool green = false;
    for (int x = 0; x < 80 && !green; ++x)
        for (int y = 0; y < 14 && !green; ++y)
            green = px(x, y) == 0xff00ff00;
    EXPECT_TRUE(green);
}

} // namespace
