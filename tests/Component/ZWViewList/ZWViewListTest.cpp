// The view list in a window: content and layout, selection, removal, reordering by drag,
// dragging out, file drops, drawing and paging, with the delegate's view of each.
#include "Component/ZWViewList/ZWViewList.h"

#include "../../support/RenderHelpers.h"
#include "platform/AnimationEffect.h"
#include "platform/Cursor.h"
#include "platform/FocusRing.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
namespace pt = platform::testing;
using Str = ZWValue<std::string>;

// Yields the text an item carries, or "-" when the pointer is null or the data is not a string:
// the dynamic_cast gives null in both cases. Log lines and order strings stay printable whatever
// the list hands over.
std::string name(const ZWObjectPtr& data) {
    auto* s = dynamic_cast<const Str*>(data.get());
    return s ? s->value : "-";
}

// The view made for each item. It counts the hooks the list triggers, so a test can tell one call
// from two, and it takes the focus whenever offered, which lets removal tests follow where the
// focus goes.
struct ItemView : ZWViewListItemV {
    using ZWViewListItemV::ZWViewListItemV;
    int focus = 0;
    int refills = 0;
    void drawRect(Rect) override {
        setColor(Color(1, 0, 0));
        rectFill(bounds());
    }
    bool becomeFirstResponder() override {
        ++focus;
        return true;
    }
    void reFillViewData() override { ++refills; }
};

// Gives the list its item views and turns each callback into one line of text, so a test can
// compare what was told, and in which order, with a single vector. Where a callback has two
// overloads, the one that also receives the list is logged with a "+": a selection reads "selected
// i2", "selected+ i2", which pins the short form before the long one.
struct Recorder : ZWViewListDelegate {
    std::vector<std::string> log;
    // Empty unless a test sets it. ReorderingByDrag fills it to check that the bytes given here
    // are found on the drag's pasteboard under the list's own type.
    std::optional<std::vector<uint8_t>> dragData;
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr& data, Rect rect) override {
        return View::create<ItemView>(rect);
    }
    void OnSelectedView(ZWViewListItemV* v, const ZWObjectPtr& d) override {
        log.push_back("selected " + name(d));
    }
    void OnSelectedView(ZWViewListItemV* v, const ZWObjectPtr& d, ZWViewList&) override {
        log.push_back("selected+ " + name(d));
    }
    void OnMoveView(const ZWObjectPtr& d, int i) override {
        log.push_back("moved " + name(d) + " " + std::to_string(i));
    }
    void OnMoveView(const ZWObjectPtr& d, int i, ZWViewList&) override {
        log.push_back("moved+ " + name(d) + " " + std::to_string(i));
    }
    void OnDelView(const ZWObjectPtr& d) override { log.push_back("deleted " + name(d)); }
    void OnDelView(const ZWObjectPtr& d, ZWViewList&) override {
        log.push_back("deleted+ " + name(d));
    }
    // All paths of one drop go into one line with the position last, for example "files /tmp/a.png
    // @1"; a position of -1 means the drop fell where no gap applies.
    void andViewsByPb(const std::vector<std::string>& paths, int i) override {
        std::string s = "files";
        for (const auto& p : paths)
            s += " " + p;
        log.push_back(s + " @" + std::to_string(i));
    }
    std::optional<std::vector<uint8_t>> GetDragData(const ZWObjectPtr& d, ZWViewList&) override {
        return dragData;
    }
};

// A 544 × 344 scroll view with a 2-point border in a window at (100, 100): the list's
// content is 540 × 340 and its items 96 × 100, as in the layout tables.
struct ZWViewListTest : ::testing::Test {
    // Declared first, so it is built before the window and the views and destroyed after them.
    // Tests advance it by hand to let animations and animated scrolling finish.
    pt::ManualClock clock;
    // On screen it spans x 100 to 700 and y 100 to 500, which is why the tests use the screen
    // point (900, 300) as a place outside it.
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 600, 400});
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{10, 20, 544, 344});
    std::shared_ptr<ZWViewList> list = View::create<ZWViewList>(Rect{0, 0, 300, 200});
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
    std::vector<ZWObjectPtr> data;

    // The border has to be set before the list is given the scroll view, because that call is
    // where the list takes over the border width and the content rect. The cursor and the recorded
    // animation effects are shared by the whole program, so both are reset here; otherwise a test
    // could see what an earlier one left behind.
    void SetUp() override {
        scroll->setBorderType(BorderType::BezelBorder);
        window->contentView()->addSubview(scroll);
        list->setImageScrollView(scroll);
        list->setIsAnimate(false);
        list->setViewListDelegate(delegate);
        window->makeKeyAndOrderFront();
        Cursor::arrow().set();
        clearShownAnimationEffects();
    }
    // Some tests end with the button still down and a drag under way, as ReorderingByDrag does.
    // The current session is reached through a static call and would outlive the fixture, so it is
    // cancelled while the window and the list still exist.
    void TearDown() override {
        if (auto* s = DragSession::current()) s->cancel();
        clock.advance(1);
    }
    // Names run on from the size of data, so a second fill continues the numbering, and a test
    // that wants i0 again clears data along with the list. The index passed is the size after the
    // push, one beyond the end of a list that matches data, and an index out of range appends.
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            data.push_back(Str::make("i" + std::to_string(data.size())));
            list->addView(data.back(), static_cast<int>(data.size()));
        }
    }
    // The items' names in list order, separated by spaces, such as "i0 i1 i2"; an empty list gives
    // an empty string. It reads the nodes and not the views, so it shows the order of the data
    // whatever the layout has done.
    std::string order() const {
        std::string s;
        for (const auto& node : list->subDataArrs())
            s += (s.empty() ? "" : " ") + name(node->nodeData());
        return s;
    }
    // List coordinates to window coordinates.
    Point win(Point p) const { return list->convertPointToView(p, nullptr); }
    // The centre in list coordinates, since item views are subviews of the list. Index must be in
    // range and its node must have a view. For item 2 of the first row, at x 222 and 96 wide, this
    // gives (270, 280).
    Point centreOf(int index) const {
        Rect f = list->subDataArrs()[index]->nodeView()->frame();
        return {f.midX(), f.midY()};
    }
    // Presses in item `from`, passes the threshold, moves to `to` (list coordinates).
    void startDrag(int from, Point to) {
        // The first move of 6 points passes the threshold of 5 and begins the drag. The next
        // brings the pointer to the target, and the last, one point further, makes sure the
        // destination also gets an update after the drag has entered it. The button stays down, so
        // a test can look at the drag before it releases.
        Point start = win(centreOf(from));
        pt::mouseDown(*window, start);
        pt::mouseDragged(*window, start + Point(6, 0));
        pt::mouseDragged(*window, win(to));
        pt::mouseDragged(*window, win(to) + Point(1, 0));
    }
    // Releases at the point of startDrag's last move, so the drop happens at the position the list
    // has already worked out, with no further movement in between.
    void dragItem(int from, Point to) {
        startDrag(from, to);
        pt::mouseUp(*window, win(to) + Point(1, 0));
    }
    // A drag of files from another application, moved to p (list coordinates).
    std::shared_ptr<DragSession> fileDrag(std::vector<std::string> paths, Point p) {
        // The session starts at screen (0, 0), outside the window, so the single moveTo brings the
        // drag into the list without a following update. Tests that need the update as well move
        // the session one more point. The caller ends the session by drop or cancel.
        auto pasteboard = Pasteboard::withUniqueName();
        pasteboard->setFileNames(paths);
        auto session = DragSession::beginFromOutside(pasteboard, {0, 0});
        session->moveTo(window->convertPointToScreen(win(p)));
        return session;
    }
};

// Runs without a window, on a list that has no scroll view at first, to pin the defaults that the
// fixture's figures rest on: 3 rows, 5 columns and gaps of 10.
TEST(ZWViewListDefaults, ConfigurationAndDragType) {
    auto list = View::create<ZWViewList>(Rect{0, 0, 300, 200});
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->counmCount(), 5);
    EXPECT_EQ(list->x_padding(), 10);
    EXPECT_EQ(list->y_padding(), 10);
    EXPECT_EQ(list->srcBorndWide(), 2);
    EXPECT_EQ(list->style(), 0);
    EXPECT_TRUE(list->isAnimate() && list->isEnable() && list->isCanDrag() &&
                list->isCanDragFile() && list->isCanRemove() && list->isCanMove());
    EXPECT_EQ(list->dragLineColor(), Color(0, 0, 1));
    // The drag type is built from the frame the list was created with, so two lists created with
    // equal frames share it. ListsWithEqualFramesDoNotTakeEachOthersItems depends on this.
    EXPECT_EQ(list->dragTypeStr(), "ZWViewList_DragType{{0, 0}, {300, 200}}");
    EXPECT_EQ(list->registeredDraggedTypes(),
              (std::vector<std::string>{list->dragTypeStr(), "text/uri-list"}));
    // Turning file drags off takes the file type out of the registration at once; the list's own
    // type stays, so items can still be reordered.
    list->setIsCanDragFile(false);
    EXPECT_EQ(list->registeredDraggedTypes(), std::vector<std::string>{list->dragTypeStr()});
    // Each gap is checked by itself: the negative one is ignored and keeps its 10, while the valid
    // 4 in the same call is applied.
    list->setFramePad(-1, 4);
    EXPECT_EQ(list->x_padding(), 10);
    EXPECT_EQ(list->y_padding(), 4);

    auto scroll = View::create<ScrollView>(Rect{5, 6, 200, 100}); // no border
    list->setImageScrollView(scroll);
    EXPECT_EQ(list->srcBorndWide(), 0);
    EXPECT_EQ(scroll->documentView(), list.get());
    EXPECT_EQ(list->frame(), Rect(5, 6, 200, 100)); // the content rect, origin included
}

TEST_F(ZWViewListTest, AddingLaysOutAndPages) {
    // A page holds 3 rows of 5, so 16 items need two pages side by side, 2 × 540 = 1080 wide. An
    // item is (540 - 6 × 10) / 5 = 96 wide and (340 - 4 × 10) / 3 = 100 high. The y axis points
    // up, so the top row sits at 340 - 10 - 100 = 230, and item 15 opens the second page at 540 +
    // 10 = 550.
    fill(16);
    EXPECT_EQ(list->frame(), Rect(0, 0, 1080, 340));
    EXPECT_EQ(list->getViewByData(data[0].get())->frame(), Rect(10, 230, 96, 100));
    EXPECT_EQ(list->getViewByData(data[15].get())->frame(), Rect(550, 230, 96, 100));
    EXPECT_EQ(list->viewDragRects().size(), 16u);
    auto* view = dynamic_cast<ItemView*>(list->getViewByData(data[3].get()).get());
    ASSERT_NE(view, nullptr);
    // An item's view is told to fill itself once when added; the layouts caused by adding the
    // twelve items after it do not repeat the call.
    EXPECT_EQ(view->refills, 1);

    // Out-of-range indexes append; index 0 puts the item first.
    auto last = Str::make("last"), first = Str::make("first");
    list->addView(last, -1);
    list->addView(first, 0);
    EXPECT_EQ(name(list->subDataArrs().back()->nodeData()), "last");
    EXPECT_EQ(name(list->subDataArrs().front()->nodeData()), "first");

    // refreshSubview keeps the drop zones; adding rebuilds them.
    list->setFramePad(20, 20);
    list->refreshSubview();
    // The width of rect2 equals the horizontal gap the zones were built with: still 10 after the
    // refresh although the gap is 20 by now, and 20 once an item has been added.
    EXPECT_EQ(list->viewDragRects()[0].rect2.width(), 10);
    list->addView(Str::make("x"), 99);
    EXPECT_EQ(list->viewDragRects()[0].rect2.width(), 20);

    // One step is 538, two points less than the 540 visible. The furthest origin is 1080 - 540 =
    // 540, so the second step is cut to 2 points. Going back gives 540 - 538 = 2, and then 0,
    // since the origin does not go below it. The clock is advanced after each call because the
    // scrolling is animated.
    list->moveToNext();
    clock.advance(1);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(538, 0));
    list->moveToNext(); // clamped at the end
    clock.advance(1);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(540, 0));
    list->moveToPro(); // through the clip view's animator
    clock.advance(1);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(2, 0));
    list->moveToPro();
    clock.advance(1);
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(0, 0));
}

TEST_F(ZWViewListTest, NewItemSlidesFromTheItemItDisplaces) {
    fill(3);
    list->setIsAnimate(true);
    // Taken before the insertion, because the new item starts from the place the displaced item
    // had. Slot 0 is also where the new item belongs, so it is seen there both before and after
    // the animation, while i2 ends one slot further on, at 222 + 106 = 328.
    Rect oldFirst = list->subDataArrs()[0]->nodeView()->frame();
    auto added = Str::make("new");
    list->addView(added, 0);
    EXPECT_EQ(list->getViewByData(added.get())->frame(), oldFirst);
    clock.advance(1);
    EXPECT_EQ(list->getViewByData(added.get())->frame(), Rect(10, 230, 96, 100));
    EXPECT_EQ(list->getViewByData(data[2].get())->frame(), Rect(328, 230, 96, 100));
}

// Items added at the end displace nothing: with animation on they appear at their places
// at once, so a list filled in one go and drawn straight away shows them in order.
TEST_F(ZWViewListTest, AListFilledInOneGoIsInPlaceAtOnce) {
    // Both ways of filling are tried: a layout after every item, and a single one at the end.
    // Frames are noted before the clock moves and compared after it has, so an item that was still
    // sliding would show up as a difference.
    list->setIsAnimate(true);
    for (bool refreshEach : {true, false}) {
        SCOPED_TRACE(refreshEach ? "addView" : "addViewNoRefresh, then refreshSubview");
        list->removeAllData();
        data.clear();
        for (int i = 0; i < 5; ++i) {
            data.push_back(Str::make("i" + std::to_string(i)));
            if (refreshEach)
                list->addView(data.back(), -1);
            else
                list->addViewNoRefresh(data.back(), -1);
        }
        if (!refreshEach) list->refreshSubview();
        std::vector<Rect> now;
        for (const auto& node : list->subDataArrs())
            now.push_back(node->nodeView()->frame());
        clock.advance(1);
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], list->subDataArrs()[i]->nodeView()->frame()) << i;
        EXPECT_EQ(now[1], Rect(116, 230, 96, 100)) << "the second slot, not the first";
    }
}

TEST_F(ZWViewListTest, VerticalPagesShowTheTop) {
    // With style 1 the pages are stacked, two of 340 making 680. The y axis points up, so the
    // first page is the upper one: item 0 is at 680 - 10 - 100 = 570, and the scroll origin has to
    // be 340, not 0, for that page to show.
    list->setStyle(1);
    fill(16);
    EXPECT_EQ(list->frame(), Rect(0, 0, 540, 680));
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(0, 340));
    EXPECT_EQ(list->getViewByData(data[0].get())->frame(), Rect(10, 570, 96, 100));
    EXPECT_EQ(list->getViewByData(data[15].get())->frame(), Rect(10, 230, 96, 100));
}

TEST_F(ZWViewListTest, ClickSelectsAndMovesTheMenuView) {
    fill(5);
    auto menu = View::create<View>(Rect{0, 0, 30, 30});
    list->setMenuView(menu);
    // The click is expected to select, tell the delegate through both overloads and put the menu
    // view's origin at the item's top-left corner: item 2 is at (222, 230) and 100 high, which
    // gives (222, 330).
    pt::click(*window, win(centreOf(2)));
    EXPECT_EQ(list->currSelNode(), list->subDataArrs()[2]);
    EXPECT_TRUE(list->subDataArrs()[2]->nodeView()->isSelected());
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"selected i2", "selected+ i2"}));
    EXPECT_EQ(menu->frame().origin, Point(222, 330)); // the item's top-left corner

    // The point (5, 5) lies in the margin of 10 points around the items, so it hits none of them.
    pt::click(*window, win({5, 5})); // empty space keeps the selection
    EXPECT_EQ(list->currSelNode(), list->subDataArrs()[2]);
    pt::click(*window, win(centreOf(4)));
    EXPECT_FALSE(list->subDataArrs()[2]->nodeView()->isSelected());
    EXPECT_EQ(list->dragIndex(), -1);

    // Selecting data the list does not hold is not ignored: it clears the selection and unmarks
    // the item that had it.
    auto stranger = Str::make("stranger");
    list->selectedByData(stranger.get());
    EXPECT_EQ(list->currSelNode(), nullptr);
    EXPECT_FALSE(list->subDataArrs()[4]->nodeView()->isSelected());

    list->setIsEnable(false);
    pt::click(*window, win(centreOf(1)));
    EXPECT_EQ(list->currSelNode(), nullptr);
}

TEST_F(ZWViewListTest, SelectionScrollsIntoView) {
    fill(16);
    list->selectedByData(data[15].get());
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(278, 0)); // 550 - 544 / 2
    list->selectedByData(data[8].get()); // x 328 to 424: fully visible, no scroll
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(278, 0));
    list->setSeleteView(nullptr); // back to the origin
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(0, 0));
}

TEST_F(ZWViewListTest, ArrowsMoveTheSelectionAsAClickWould) {
    fill(16);
    auto menu = View::create<View>(Rect{0, 0, 30, 30});
    list->setMenuView(menu);
    // Clears the log before the key, so afterwards it holds only what this key caused, and returns
    // the name of the selected item, or "-" when there is none.
    auto arrow = [&](uint16_t key) {
        delegate->log.clear();
        pt::typeKey(*window, key, "");
        return list->currSelNode() ? name(list->currSelNode()->nodeData()) : "-";
    };
    // The click gives the focus to the item's view. The first arrow key then reaches the list,
    // which moves the selection and takes the focus itself, so later keys no longer depend on
    // which item view is alive.
    pt::click(*window, win(centreOf(13)));
    ASSERT_EQ(window->firstResponder(), list->subDataArrs()[13]->nodeView().get());
    EXPECT_EQ(arrow(keycode::kRightArrow), "i14");
    EXPECT_EQ(window->firstResponder(), list.get()) << "the list has the keys from now on";
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"selected i14", "selected+ i14"}));
    EXPECT_EQ(menu->frame().origin, Point(434, 110)) << "the menu view follows";
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(0, 0));

    // Onto the next page: the selection's scroll brings it into view.
    EXPECT_EQ(arrow(keycode::kRightArrow), "i15");
    EXPECT_EQ(scroll->contentView()->bounds().origin, Point(278, 0));
    // Item 15 is alone in the top row of the second page, so there is nothing below it and the
    // selection stays. Further on, up from item 14, the last of the third row, goes one row of
    // five back to item 9.
    EXPECT_EQ(arrow(keycode::kDownArrow), "i15");
    EXPECT_TRUE(delegate->log.empty()) << "no move, nothing told";
    EXPECT_EQ(arrow(keycode::kLeftArrow), "i14");
    EXPECT_EQ(arrow(keycode::kUpArrow), "i9");

    // Keys it does not take travel on; a disabled list takes none and no focus.
    EXPECT_EQ(arrow(keycode::kHome), "i9");
    // Right follows the order of the items and not the row: item 9 ends the second row and item 10
    // begins the third. The next key shows that an arrow pressed with Control leaves the selection
    // alone.
    EXPECT_EQ(arrow(keycode::kRightArrow), "i10");
    pt::typeKey(*window, keycode::kLeftArrow, "", kEventModifierControl);
    EXPECT_EQ(name(list->currSelNode()->nodeData()), "i10");
    list->setIsEnable(false);
    EXPECT_EQ(arrow(keycode::kLeftArrow), "i10");
    EXPECT_FALSE(list->acceptsFirstResponder());
    // Nor does Tab stop at its items then: they take the focus only when given it.
    window->makeFirstResponder(nullptr);
    pt::typeKey(*window, keycode::kTab, "\t");
    EXPECT_EQ(window->firstResponder(), window.get());
}

TEST_F(ZWViewListTest, FocusRingShowsInsideTheVisibleList) {
    fill(3);
    window->setBackgroundColor(Color(1, 1, 1));
    ASSERT_TRUE(window->makeFirstResponder(list.get()));
    // Half a point inside the visible list, since the clip begins at x 10 + 2 = 12. A ring drawn
    // outside the clip, or along the edge of the whole document, would not colour this spot.
    const Point clipLeftEdge{12.5, 192.5}; // the scroll view at (10, 20) with a 2-point border
    // Compares red and blue with a tolerance of 0.02, as the colour is read back from a rendered
    // picture and need not match to the last digit.
    auto ring = [&] {
        Color c = zwtest::renderedColour(*window, clipLeftEdge);
        Color want = focusRingStyle().color;
        return std::abs(c.red - want.red) < 0.02 && std::abs(c.blue - want.blue) < 0.02;
    };
    EXPECT_FALSE(ring()) << "not before the keys are used";
    pt::typeKey(*window, keycode::kRightArrow, "");
    EXPECT_TRUE(ring());
}

TEST_F(ZWViewListTest, RemovalClearsSelectionAndHandsOnTheFocus) {
    fill(3);
    list->selectedByData(data[1].get());
    // Holding the view keeps it alive after its item is removed below, so its focus count can
    // still be read.
    auto third = std::dynamic_pointer_cast<ItemView>(list->getViewByData(data[2].get()));
    // With i1 gone, i2 moves up to index 1 and its view is given the focus. It must be the item
    // now at the freed index, at 10 + 106 = 116, and not just any that is left.
    list->removeByNode(list->subDataArrs()[1]);
    EXPECT_EQ(order(), "i0 i2");
    EXPECT_EQ(list->currSelNode(), nullptr);
    EXPECT_EQ(third->focus, 1);
    EXPECT_EQ(window->firstResponder(), third.get());
    EXPECT_EQ(delegate->log.back(), "deleted+ i1");
    EXPECT_EQ(list->getViewByData(data[2].get())->frame(), Rect(116, 230, 96, 100));

    list->delViewByData(data[2].get()); // the last one: nobody takes the focus
    EXPECT_EQ(third->focus, 1);
    list->delViewByData(Str::make("not there").get());
    EXPECT_EQ(order(), "i0");

    // removeAllData empties the list of all its subviews, including one that belongs to no item. A
    // host that adds views of its own has to add them again afterwards.
    auto hostView = View::create<View>(Rect{0, 0, 5, 5});
    list->addSubview(hostView);
    list->removeAllData();
    EXPECT_TRUE(list->subviews().empty());
    EXPECT_TRUE(list->subDataArrs().empty());
    EXPECT_TRUE(list->viewDragRects().empty());
}

TEST_F(ZWViewListTest, DragThreshold) {
    fill(3);
    Point start = win(centreOf(0));
    pt::mouseDown(*window, start);
    // The threshold is measured along each axis and not as a distance: (4.9, 4.9) is almost 7
    // points away and still starts nothing, while 5 points straight down are enough.
    pt::mouseDragged(*window, start + Point(4.9, 4.9));
    EXPECT_EQ(DragSession::current(), nullptr);
    pt::mouseDragged(*window, start + Point(0, -5));
    ASSERT_NE(DragSession::current(), nullptr);
    EXPECT_EQ(list->currDragView(), list->subDataArrs()[0]->nodeView());
    // The press point within the item, here the centre of a 96 × 100 view. The drag image is held
    // at this point.
    EXPECT_EQ(list->dragImagePoint(), Point(48, 50));
    // The list's type is on the pasteboard even though the delegate supplied no data, so a
    // destination can recognise the drag in any case.
    EXPECT_EQ(DragSession::current()->draggingPasteboard()->types(),
              std::vector<std::string>{list->dragTypeStr()});
    pt::mouseUp(*window, start);

    // Pressing on empty space starts nothing.
    pt::mouseDown(*window, win({5, 5}));
    pt::mouseDragged(*window, win({50, 5}));
    EXPECT_EQ(DragSession::current(), nullptr);
    pt::mouseUp(*window, win({50, 5}));
}

TEST_F(ZWViewListTest, ReorderingByDrag) {
    fill(5);
    delegate->dragData = std::vector<uint8_t>{1, 2, 3};
    // Item 4 spans x 434 to 530, so 440 is in its left half and means "before item 4", index 4.
    // That index still counts the dragged item. Once i2 is taken out of index 2 the target becomes
    // 3, and 3 is what the delegate is told.
    startDrag(2, {440, 250}); // the left half of item 4
    EXPECT_TRUE(list->isDraging());
    EXPECT_EQ(list->dragIndex(), 4);
    EXPECT_EQ(DragSession::current()->draggingPasteboard()->data(list->dragTypeStr()),
              delegate->dragData);
    pt::mouseUp(*window, win({441, 250}));
    EXPECT_EQ(order(), "i0 i1 i3 i2 i4");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"moved i2 3", "moved+ i2 3"}));
    EXPECT_FALSE(list->isDraging());
    EXPECT_EQ(list->currDragView(), nullptr);

    delegate->log.clear();
    // The right half of the last item gives index 5, one past the end, which becomes 4 after i0
    // has been taken out of the front.
    dragItem(0, {520, 250}); // right half of the last item: after it
    EXPECT_EQ(order(), "i1 i3 i2 i4 i0");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"moved i0 4", "moved+ i0 4"}));

    // Over its own zones the item would not move: no marker, no move.
    delegate->log.clear();
    // The order is now i1 i3 i2 i4 i0. Index 2 is the dragged item's own place, and index 3, the
    // gap before its neighbour, would put it back there too, so both count as no position and
    // dragIndex is -1.
    startDrag(2, {230, 250}); // its own left half
    EXPECT_EQ(list->dragIndex(), -1);
    pt::mouseDragged(*window, win({340, 250})); // the zone of the next item
    EXPECT_EQ(list->dragIndex(), -1);
    pt::mouseUp(*window, win({340, 250}));
    EXPECT_EQ(order(), "i1 i3 i2 i4 i0");
    EXPECT_TRUE(delegate->log.empty());
    startDrag(4, {520, 250}); // the last item after itself
    EXPECT_EQ(list->dragIndex(), -1);
}

TEST_F(ZWViewListTest, ItemsAddedWithoutLayoutGetDropZonesAtTheRefresh) {
    for (int i = 0; i < 5; ++i) {
        data.push_back(Str::make("i" + std::to_string(i)));
        list->addViewNoRefresh(data.back(), i);
    }
    // addViewNoRefresh leaves the drop zones unbuilt, so this refresh has to build them although a
    // refresh otherwise keeps those it finds. Without zones, the drag below would find no position
    // and move nothing.
    list->refreshSubview();
    EXPECT_EQ(list->viewDragRects().size(), 5u);
    dragItem(0, {440, 250});
    EXPECT_EQ(order(), "i1 i2 i3 i0 i4");
}

TEST_F(ZWViewListTest, DraggingOutRemovesOnlyWhenNothingTookIt) {
    fill(3);
    // Screen (900, 300) is (800, 200) in the window and about (788, 178) in the list. startDrag
    // expects list coordinates and converts them back, hence the round trip.
    Point outside = window->convertPointFromScreen({900, 300}); // right of the window
    Point outsideInList = list->convertPointFromView(outside, nullptr);
    startDrag(1, outsideInList);
    EXPECT_EQ(Cursor::current(), Cursor::disappearingItem());
    pt::mouseUp(*window, outside);
    EXPECT_EQ(order(), "i0 i2");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"deleted i1", "deleted+ i1"}));
    ASSERT_EQ(shownAnimationEffects().size(), 1u);
    EXPECT_EQ(shownAnimationEffects()[0].effect, AnimationEffect::Poof);
    // At the image's press point: the image kept its place from where the drag began, 6
    // points behind the pointer.
    EXPECT_EQ(shownAnimationEffects()[0].centre, Point(894, 300));
    EXPECT_EQ(Cursor::current(), Cursor::arrow());

    // Cancelled with Escape: it stays.
    delegate->log.clear();
    startDrag(0, outsideInList);
    // Escape ends the drag while the pointer is still outside, where a plain release would remove
    // the item. The release that follows finds no drag to finish.
    pt::keyDown(*window, keycode::kEscape, "\x1b");
    pt::mouseUp(*window, outside);
    EXPECT_EQ(order(), "i0 i2");

    // Taken by another destination outside the window: it stays.
    struct Taker : View {
        using View::View;
        uint64_t draggingEntered(DraggingInfo&) override { return kDragOperationCopy; }
        bool performDragOperation(DraggingInfo&) override { return true; }
    };
    // This window covers screen x 800 to 1100, so the release lands on it, and the taker is
    // registered for the list's own type and accepts the drop. It is ordered out again afterwards,
    // or it would take the next drag as well.
    auto other = std::make_shared<Window>(Rect{800, 100, 300, 300});
    auto taker = View::create<Taker>(Rect{0, 0, 300, 300});
    taker->registerForDraggedTypes({list->dragTypeStr()});
    other->contentView()->addSubview(taker);
    other->orderFront();
    dragItem(0, outsideInList);
    EXPECT_EQ(order(), "i0 i2");
    other->orderOut();

    // Not removable: it stays and the cursor is left alone.
    list->setIsCanRemove(false);
    startDrag(0, outsideInList);
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    pt::mouseUp(*window, outside);
    EXPECT_EQ(order(), "i0 i2");
    EXPECT_TRUE(delegate->log.empty());
    // Still the one effect from the first removal: none of the three drags that kept their item
    // added another.
    EXPECT_EQ(shownAnimationEffects().size(), 1u);
}

// An item drag the system has taken over (it left the window): how the system's drag ends
// decides whether the item goes, and one that comes back over the list still reorders it.
TEST_F(ZWViewListTest, ItemDragsHandedToTheSystem) {
    Point outsideScreen{900, 300}; // right of the window
    struct Case {
        const char* name;
        DragEndReason reason;
        uint64_t operation;
        const char* order;
        size_t poofs;
    } cases[] = {
        {"another program took it", DragEndReason::Dropped, kDragOperationCopy, "i0 i1 i2", 0},
        {"cancelled", DragEndReason::Cancelled, kDragOperationNone, "i0 i1 i2", 0},
        {"nothing took it", DragEndReason::Refused, kDragOperationNone, "i0 i2", 1},
    };
    // The list, the data and the recorded effects start afresh for every case, so names begin at
    // i0 again and the effect count belongs to this case alone. Only a refused drag removes the
    // item; a cancelled one ends with the same operation, none, so the reason has to be looked at
    // and not the operation alone.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        list->removeAllData();
        data.clear();
        fill(3);
        clearShownAnimationEffects();
        startDrag(
            1, list->convertPointFromView(window->convertPointFromScreen(outsideScreen), nullptr));
        auto* session = DragSession::current();
        ASSERT_NE(session, nullptr);
        session->handOverToSystem();
        session->endSystemDrag(k.reason, k.operation, outsideScreen);
        EXPECT_EQ(DragSession::current(), nullptr);
        EXPECT_EQ(order(), k.order);
        EXPECT_EQ(shownAnimationEffects().size(), k.poofs);
        pt::mouseUp(*window, window->convertPointFromScreen(outsideScreen)); // goes nowhere
        EXPECT_EQ(list->currSelNode(), nullptr);
    }

    // Out, then back over the list through the system's drag events, dropped behind item 3.
    list->removeAllData();
    data.clear();
    fill(5);
    startDrag(0,
              list->convertPointFromView(window->convertPointFromScreen(outsideScreen), nullptr));
    // A shared pointer is needed here, because the session is still asked for its end reason after
    // the drop has finished it.
    auto session = DragSession::current()->shared_from_this();
    session->handOverToSystem();
    // Handing over counts as leaving the list, so the marker goes; the next moveTo over the list
    // brings it back. The drop at index 4 becomes 3 once i0 has left the front.
    EXPECT_FALSE(list->isDraging());
    Point behind3 = window->convertPointToScreen(win({440, 250}));
    session->moveTo(behind3);
    EXPECT_TRUE(list->isDraging());
    session->drop(behind3);
    EXPECT_EQ(order(), "i1 i2 i3 i0 i4");
    EXPECT_EQ(session->endReason(), DragEndReason::Dropped);
    session->endSystemDrag(DragEndReason::Refused, kDragOperationNone, outsideScreen);
    EXPECT_EQ(order(), "i1 i2 i3 i0 i4") << "the end is told once";
}

TEST_F(ZWViewListTest, FileDrops) {
    fill(3);
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> paths;
        bool accepted;
    } cases[] = {
        {{}, {"/tmp/a.png"}, false},
        {{"PNG"}, {"/tmp/a.png"}, true},
        {{"png"}, {"/tmp/A.PNG"}, true},
        {{"PNG"}, {"/tmp/a.jpg"}, false},
        {{"PNG"}, {"/tmp/a.png", "/tmp/b.gif"}, false},
        {{"PNG", "gif"}, {"/tmp/a.png", "/tmp/b.gif"}, true},
        {{"PNG"}, {"/tmp/png"}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.paths.back());
        delegate->log.clear();
        // No types set means no file is accepted. Otherwise every file of the drag must have one
        // of the extensions, whatever the case of the letters; a file merely called "png" has no
        // extension and is refused.
        list->setSuperFileTypes(k.types);
        auto session = fileDrag(k.paths, {120, 250}); // the left half of item 1
        EXPECT_EQ(session->currentOperation(),
                  k.accepted ? kDragOperationCopy : kDragOperationNone);
        session->moveTo(session->pointerLocation() + Point(1, 0));
        EXPECT_EQ(list->isDraging(), k.accepted);
        session->drop(session->pointerLocation());
        std::string expected = "files";
        for (const auto& p : k.paths)
            expected += " " + p;
        EXPECT_EQ(delegate->log, k.accepted ? std::vector<std::string>{expected + " @1"}
                                            : std::vector<std::string>{});
        EXPECT_FALSE(list->isDraging());
    }

    // Files dropped where no position applies still reach the delegate, at -1.
    delegate->log.clear();
    // With three items only the top row is filled, so (300, 20) is far below them and in no drop
    // zone. The types of the last case are still set, so the file itself is accepted.
    auto session = fileDrag({"/tmp/a.png"}, {300, 20});
    session->moveTo(session->pointerLocation() + Point(1, 0));
    session->drop(session->pointerLocation());
    EXPECT_EQ(delegate->log, std::vector<std::string>{"files /tmp/a.png @-1"});

    // Turned off, file drags are not delivered at all; item drags still work.
    list->setIsCanDragFile(false);
    session = fileDrag({"/tmp/a.png"}, {120, 250});
    EXPECT_EQ(session->destinationView(), nullptr);
    session->cancel();
    // The last item ends at x 318, so 520 is well past it on the same row and still counts as
    // behind the last one.
    dragItem(0, {520, 250});
    EXPECT_EQ(order(), "i1 i2 i0");
}

TEST_F(ZWViewListTest, AFinishedDragDoesNotSuppressALaterFileDrop) {
    fill(5);
    // Item 2 begins at x 222, so this drop on its own left half moves nothing. The file drop below
    // uses the same spot: were the item still remembered as the dragged one, its own zones would
    // stay excluded and the position would be -1 instead of 2.
    dragItem(2, {230, 250}); // dropped on its own place: no move
    EXPECT_EQ(list->currDragView(), nullptr);
    list->setSuperFileTypes({"png"});
    auto session = fileDrag({"/tmp/a.png"}, {230, 250});
    session->moveTo(session->pointerLocation() + Point(1, 0));
    session->drop(session->pointerLocation());
    EXPECT_EQ(delegate->log, std::vector<std::string>{"files /tmp/a.png @2"});
}

// Points are taken from the window, not from its content view: a flipped content view
// changes nothing for clicks, item drags or file drops.
TEST_F(ZWViewListTest, InAFlippedContentViewPointsFindTheirItems) {
    struct Flipped : View {
        using View::View;
        bool isFlipped() const override { return true; }
    };
    window->setContentView(View::create<Flipped>());
    window->contentView()->addSubview(scroll);
    fill(5);
    pt::click(*window, win(centreOf(2)));
    EXPECT_EQ(list->currSelNode(), list->subDataArrs()[2]);

    clock.advance(1);
    dragItem(2, {440, 250}); // the left half of item 4
    EXPECT_EQ(order(), "i0 i1 i3 i2 i4");

    list->setSuperFileTypes({"png"});
    delegate->log.clear();
    auto session = fileDrag({"/tmp/a.png"}, {120, 250}); // the left half of item 1
    EXPECT_EQ(list->dragIndex(), 1);
    session->drop(session->pointerLocation());
    EXPECT_EQ(delegate->log, std::vector<std::string>{"files /tmp/a.png @1"});
}

// The drop position follows the scrolled page: the pointer's screen point, worked out here
// from the window, scroll view and border by hand, not through the views' conversions.
TEST_F(ZWViewListTest, FileDropsOnAScrolledPage) {
    // 17 items put two on the second page, so item 15 has a neighbour and index 15 differs from
    // the position behind the last item, which is 17.
    fill(17);
    list->setSuperFileTypes({"png"});
    scroll->contentView()->scrollToPoint({540, 0});
    ASSERT_EQ(list->getViewByData(data[15].get())->frame(), Rect(550, 230, 96, 100));
    // Item 15's left half at list (560, 280): window (12 + 560 - 540, 22 + 280).
    Point screen{100 + 12 + 20, 100 + 22 + 280};
    auto pasteboard = Pasteboard::withUniqueName();
    pasteboard->setFileNames({"/tmp/a.png"});
    auto session = DragSession::beginFromOutside(pasteboard, screen);
    session->moveTo(screen);
    EXPECT_EQ(list->dragIndex(), 15);
    session->drop(screen);
    EXPECT_EQ(delegate->log, std::vector<std::string>{"files /tmp/a.png @15"});
}

// dragIndex keeps its value from one drag to the next: a drag that comes in where the last
// one ended must still bring the marker back, and one that comes in elsewhere must not show
// the old position before its first update.
TEST_F(ZWViewListTest, EachDragShowsItsOwnMarker) {
    fill(3);
    list->setSuperFileTypes({"png"});
    // How the first drag ends: files dropped, files carried out of the list and then cancelled, or
    // an item moved within it. Each has to leave the list ready for the next drag.
    enum class First { FileDropped, FileLeft, ItemMoved };
    struct Case {
        const char* name;
        First first;
        Point firstAt, secondAt;
        int index;
    } cases[] = {
        {"same gap after a drop", First::FileDropped, {120, 250}, {120, 250}, 1},
        {"same gap after leaving", First::FileLeft, {120, 250}, {121, 250}, 1},
        {"another gap", First::FileDropped, {120, 250}, {20, 250}, 0},
        {"behind the last after a move", First::ItemMoved, {520, 250}, {521, 250}, 3},
    };
    // The cases share one list. The item move changes the order but not the number of items, so
    // the expected indexes hold for each case.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.first == First::ItemMoved) {
            dragItem(0, k.firstAt);
        } else {
            auto first = fileDrag({"/tmp/a.png"}, k.firstAt);
            first->moveTo(first->pointerLocation() + Point(1, 0));
            if (k.first == First::FileDropped) {
                first->drop(first->pointerLocation());
            } else {
                first->moveTo(window->convertPointToScreen(win({-200, -200})));
                first->cancel();
            }
        }
        ASSERT_FALSE(list->isDraging());
        // Draws whatever the first drag left to redraw, so a need for display seen further down
        // can only come from the second drag.
        window->displayIfNeeded();
        ASSERT_FALSE(list->needsDisplay());

        auto second = fileDrag({"/tmp/b.png"}, k.secondAt); // entered, not updated yet
        EXPECT_TRUE(list->isDraging());
        EXPECT_EQ(list->dragIndex(), k.index);
        EXPECT_TRUE(list->needsDisplay());
        pt::RecordingGraphics g;
        {
            Graphics::CurrentGuard guard(&g);
            list->drawRect(list->bounds());
        }
        // The marker is the only path the list fills, so one call means it is shown, and it must
        // be there on entering, before any update.
        EXPECT_EQ(g.calls(pt::DrawOp::FillPath).size(), 1u);
        second->cancel();
    }
}

TEST_F(ZWViewListTest, ListsWithEqualFramesDoNotTakeEachOthersItems) {
    fill(3);
    auto scroll2 = View::create<ScrollView>(Rect{10, 370, 544, 30});
    auto list2 = View::create<ZWViewList>(Rect{0, 0, 300, 200});
    auto delegate2 = std::make_shared<Recorder>();
    window->contentView()->addSubview(scroll2);
    list2->setImageScrollView(scroll2);
    list2->setViewListDelegate(delegate2);
    list2->setIsAnimate(false);
    list2->addView(Str::make("b0"), 0);
    ASSERT_EQ(list2->dragTypeStr(), list->dragTypeStr());

    // The point is (5, 10) in the second list, taken through the window into the first list's
    // coordinates, because startDrag reads its target in those.
    Point over2 = list->convertPointFromView(list2->convertPointToView({5, 10}, nullptr), nullptr);
    startDrag(1, over2);
    EXPECT_EQ(DragSession::current()->destinationView(), list2.get());
    // The second list is found as the destination, since the types match, but it offers no
    // operation: a matching type alone does not make the item one of its own. The release
    // therefore changes neither list and tells neither delegate.
    EXPECT_EQ(DragSession::current()->currentOperation(), kDragOperationNone);
    EXPECT_FALSE(list2->isDraging());
    pt::mouseUp(*window, win(over2));
    EXPECT_EQ(order(), "i0 i1 i2");
    EXPECT_EQ(list2->subDataArrs().size(), 1u);
    EXPECT_TRUE(delegate->log.empty());
    EXPECT_TRUE(delegate2->log.empty());
}

TEST_F(ZWViewListTest, Drawing) {
    list->setBgColor(Color(0, 1, 0));
    auto image = Image::create(100, 50);
    list->setBgImage(image);
    pt::RecordingGraphics g;
    {
        // Drawing goes to the recorder while the guard is in scope. drawRect is called on the list
        // directly, so only its own drawing is recorded and not that of the item views.
        Graphics::CurrentGuard guard(&g);
        list->drawRect({0, 0, 540, 340});
    }
    ASSERT_EQ(g.calls(pt::DrawOp::FillRect).size(), 1u);
    EXPECT_EQ(g.calls(pt::DrawOp::FillRect)[0].rect, Rect(0, 0, 540, 340));
    ASSERT_EQ(g.calls(pt::DrawOp::DrawImage).size(), 1u);
    // Centred at its own size: (540 - 100) / 2 = 220 and (340 - 50) / 2 = 145.
    EXPECT_EQ(g.calls(pt::DrawOp::DrawImage)[0].rect, Rect(220, 145, 100, 50));

    fill(3);
    list->setSuperFileTypes({"png"});
    auto session = fileDrag({"/tmp/a.png"}, {120, 250});
    session->moveTo(session->pointerLocation() + Point(1, 0));
    ASSERT_EQ(list->dragIndex(), 1);
    g.clear();
    {
        Graphics::CurrentGuard guard(&g);
        list->drawRect({0, 0, 540, 340});
    }
    EXPECT_TRUE(g.calls(pt::DrawOp::DrawImage).empty()); // only while the list is empty
    auto fills = g.calls(pt::DrawOp::FillPath);
    ASSERT_EQ(fills.size(), 1u);
    // The marker fills the gap in front of item 1: item 0 ends at 10 + 96 = 106 and item 1 begins
    // at 116, so it is 10 wide and as high as the row.
    EXPECT_EQ(fills[0].path.bounds(), Rect(106, 230, 10, 100));
    EXPECT_EQ(fills[0].color, Color(0, 0, 1));
    session->cancel();
}

} // namespace
