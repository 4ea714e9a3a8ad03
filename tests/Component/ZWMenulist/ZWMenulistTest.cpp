// The menu list: placement and heights, the rows it draws, scrolling, sub-menu placement,
// the focus rules on real (headless) windows, the keyboard, and the mended faults.
#include "Component/ZWMenulist/ZWMenulist.h"
#include "../../support/RenderHelpers.h"
#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Window;
namespace t = platform::testing;
namespace kc = platform::keycode;

namespace {

// Appends at the end, so the order of the calls is the order of the rows. A null parent gives a
// detached node. Type 0 marks a folder, type 1 a command.
ZWTreeNodePtr node(const ZWTreeNodePtr& parent, std::string title, int type) {
    auto n = ZWTreeNode::treeNodeWithData(ZWMenuData::dataWithTitle(std::move(title), type));
    if (parent) parent->insertChild(n, parent->numberOfChildren());
    return n;
}

// Titles count from 0, so the number in a title equals the item's index in the list. The scrolling
// tests rely on this.
ZWTreeNodePtr flatTree(int count, int type = 1) {
    auto root = ZWTreeNode::create();
    for (int i = 0; i < count; ++i)
        node(root, "Item " + std::to_string(i), type);
    return root;
}

// Keeps each report in order, so a choice reported twice shows up as a second entry instead of
// overwriting the first.
struct Recorder : ZWMenulistDelegate {
    void onMenulistSelected(ZWMenulist&, const ZWTreeNodePtr& n) override { chosen.push_back(n); }
    std::vector<ZWTreeNodePtr> chosen;
};

// A screen 900 high: lists are at most 800 high.
ZWMenulistPtr menulistOn900(ZWTreeNodePtr root) {
    auto m = std::make_shared<ZWMenulist>();
    m->menulistAtt()->scrRect = {0, 0, 1440, 900};
    m->setMenuNode(std::move(root));
    return m;
}

// Draws the whole view into a recording and returns the texts in drawing order. Arrow rows draw no
// text and therefore leave no entry: 40 rows with one arrow give 39 titles. The guard's block ends
// before the calls are read, so the recorder is current just for the drawing.
std::vector<std::string> drawnTitles(ZWMenulistView& view) {
    t::RecordingGraphics g;
    {
        platform::Graphics::CurrentGuard guard(&g);
        view.drawRect(view.bounds());
    }
    std::vector<std::string> titles;
    for (const auto& c : g.calls(t::DrawOp::DrawTextInRect))
        titles.push_back(c.text);
    return titles;
}

// Both ends are included: 0 to 38 gives 39 titles.
std::vector<std::string> itemTitles(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back("Item " + std::to_string(i));
    return out;
}

class MenulistFixture : public ::testing::Test {
protected:
    // The members of a derived fixture are already destroyed when this body runs, so it deals with
    // the windows that are still alive after that.
    ~MenulistFixture() override {
        // Nothing of one test may stay key for the next.
        for (Window* w : Window::orderedWindows())
            w->orderOut();
    }
    t::ManualClock clock;
};

using ZWMenulistPlacement = MenulistFixture;

// The window's bottom is the given y less the list height, but not below 100, which is where these
// expectations put the floor on a 900-high screen. The last case ends at 120.25 − 20 = 100.25,
// just above the floor, and must keep its fraction.
TEST_F(ZWMenulistPlacement, HangsDownFromThePointAboveTheFloor) {
    struct Case {
        int items;
        Point at;
        Rect frame;
    } cases[] = {
        {3, {500, 600}, {500, 540, 200, 60}},
        {3, {500, 130}, {500, 100, 200, 60}}, // would reach 70: raised to the floor
        {50, {20, 880}, {20, 100, 200, 800}}, // capped at 800, then raised
        {1, {0.5, 120.25}, {0.5, 100.25, 200, 20}},
    };
    for (const auto& c : cases) {
        auto m = menulistOn900(flatTree(c.items));
        m->showMenulist(c.at);
        ASSERT_TRUE(m->isShowMenu());
        EXPECT_EQ(m->parWindow()->frame(), c.frame) << c.items << " at " << c.at.y;
        EXPECT_TRUE(m->parWindow()->isKeyWindow());
        // The test of a released controller recognises leftover menu windows by this same level,
        // so the two numbers must change together.
        EXPECT_EQ(m->parWindow()->level(), 14);
        EXPECT_EQ(m->parWindow()->styleMask(), platform::kWindowStyleBorderless);
        m->hideMenulist();
        EXPECT_FALSE(m->isShowMenu());
    }
}

// Without items no window is even created. For the open menu the second point must be ignored: the
// origin stays at 500 − 60 = 440, where the new point would have given 300 − 60 = 240.
TEST_F(ZWMenulistPlacement, NoItemsNoMenuAndAnOpenMenuStaysPut) {
    auto empty = menulistOn900(flatTree(0));
    empty->showMenulist({10, 500});
    EXPECT_FALSE(empty->isShowMenu());
    EXPECT_EQ(empty->parWindow(), nullptr);

    auto m = menulistOn900(flatTree(3));
    m->showMenulist({100, 500});
    m->showMenulist({300, 300});
    EXPECT_EQ(m->parWindow()->frame().origin, (Point{100, 440}));
}

// Creating the list with a node makes its window at once, but hidden. New nodes set while the menu
// is open are held back until the next opening, when both the rows and the frame follow them: five
// rows are 100 high, so the bottom moves to 500 − 100 = 400.
TEST_F(ZWMenulistPlacement, MenulistWithNodeShowsAndNewItemsWaitForTheNextOpening) {
    auto m = ZWMenulist::menulistWithNode(flatTree(3));
    ASSERT_NE(m->parWindow(), nullptr);
    EXPECT_FALSE(m->parWindow()->isVisible());
    m->showMenulist({100, 500});
    ASSERT_TRUE(m->isShowMenu());

    m->setMenuNode(flatTree(5));
    // The same view pointer is read again after closing and reopening, so the window must keep its
    // view between openings.
    ZWMenulistView* list = m->parWindow()->listView();
    EXPECT_EQ(list->totalCount(), 3) << "an open menu keeps its items";
    EXPECT_EQ(m->parWindow()->frame().height(), 60);
    m->hideMenulist();
    m->showMenulist({100, 500});
    EXPECT_EQ(list->totalCount(), 5);
    EXPECT_EQ(m->parWindow()->frame(), (Rect{100, 400, 200, 100})) << "sized for the items shown";
    EXPECT_EQ(drawnTitles(*list), itemTitles(0, 4));
}

// Checks the geometry of one drawing with three kinds of row: a plain command, a folder with an
// arrow, and a row with a separator. Rows count from the top while y grows upward, so row 0 covers
// 40 to 60 and row 2 covers 0 to 20.
TEST(ZWMenulistView, ThreeItemRows) {
    auto root = flatTree(3);
    std::static_pointer_cast<ZWMenuData>(root->nodeChildren()[1]->nodeData())->setType(0);
    auto view = std::make_shared<ZWMenulistView>(Rect{0, 0, 200, 60});
    view->setMenulistAtt(std::make_shared<ZWMenulistAtt>());
    view->menulistAtt()->sepreColor = platform::Color::black();
    std::static_pointer_cast<ZWMenuData>(root->nodeChildren()[2]->nodeData())
        ->setIsNeedSepretor(true);
    view->setSubNodes(root->children());

    // The window is exactly as large as the view and borderless, so window coordinates can be read
    // as view coordinates in what follows.
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 60}, platform::kWindowStyleBorderless);
    window->setContentView(view);
    t::movePointer(*window, {50, 30}); // row 1
    EXPECT_EQ(view->currentpos(), 1);

    t::RecordingGraphics g;
    {
        platform::Graphics::CurrentGuard guard(&g);
        view->drawRect(view->bounds());
    }
    std::vector<Rect> titleRects;
    for (const auto& c : g.calls(t::DrawOp::DrawTextInRect)) {
        titleRects.push_back(c.rect);
        EXPECT_EQ(c.attributes.color,
                  c.text == "Item 1" ? platform::Color::white() : platform::Color::black());
    }
    // Each title is inset by one point above and below its row: row 0 starts at 40, so its text
    // starts at 41 and is 18 high. The width ends at 3 + 176 = 179, which leaves room for the
    // arrow that starts at 184.
    EXPECT_EQ(titleRects, (std::vector<Rect>{{3, 41, 176, 18}, {3, 21, 176, 18}, {3, 1, 176, 18}}));
    // The order matters: a background filled after the highlight would cover it.
    auto fills = g.calls(t::DrawOp::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 200, 60}));  // background
    EXPECT_EQ(fills[1].rect, (Rect{1, 21, 198, 18})); // the highlighted row
    // The sub-menu arrow of the folder row, and the separator under the last row.
    auto paths = g.calls(t::DrawOp::FillPath);
    ASSERT_EQ(paths.size(), 1u);
    // The arrow is 8 high from y 26 to 34, centred on 30, the middle of row 1.
    EXPECT_EQ(paths[0].path.bounds(), (Rect{184, 26, 7, 8}));
    auto strokes = g.calls(t::DrawOp::StrokePath);
    ASSERT_EQ(strokes.size(), 1u);
    // A bounds height of 0 means one level line, from x 1 to 199, a point above the bottom of the
    // last row.
    EXPECT_EQ(strokes[0].path.bounds(), (Rect{1, 1, 198, 0}));

    // A row owns its lower edge but not its upper one: y 40 is still row 0, y 39.5 is row 1, and y
    // 60 is outside. Sideways the rows begin at x 1, and 200.9 still counts although the view is
    // 200 wide.
    struct Hit {
        Point p;
        int row;
    } hits[] = {{{1, 59}, 0},  {{0.5, 59}, -1}, {{200.9, 40}, 0}, {{200.9, 39.5}, 1},
                {{100, 0}, 2}, {{100, 60}, -1}, {{100, -1}, -1}};
    for (const auto& h : hits)
        EXPECT_EQ(view->rowAtPoint(h.p), h.row) << h.p.x << "," << h.p.y;
}

// Fifty rows of 20 need 1000 points and 800 are allowed, so 40 rows are drawn and an arrow takes a
// row at each end that has more to show. At the start the down arrow costs one row and leaves
// items 0 to 38. In the middle both arrows leave 38 items, and at the end the up arrow alone
// leaves 39, items 11 to 49.
TEST(ZWMenulistView, FiftyItemsScrollDownAndBack) {
    auto view = std::make_shared<ZWMenulistView>(Rect{0, 0, 200, 800});
    view->setMenulistAtt(std::make_shared<ZWMenulistAtt>());
    view->menulistAtt()->scrRect = {0, 0, 1440, 900};
    view->setSubNodes(flatTree(50)->children());
    EXPECT_EQ(view->maxWindowHeigh(), 800);
    EXPECT_EQ(view->drawTotalCount(), 40);
    EXPECT_TRUE(view->isNeedScroll());
    EXPECT_EQ(drawnTitles(*view), itemTitles(0, 38));
    EXPECT_EQ(view->itemIndexForRow(39), -1) << "the down arrow row";

    view->downPro();
    EXPECT_TRUE(view->isShowUp());
    EXPECT_EQ(drawnTitles(*view), itemTitles(1, 38)) << "the up arrow came in; the last stays";
    // More calls than there are items left to reveal, so the first index has to stop at 11 instead
    // of running past the end.
    for (int i = 0; i < 20; ++i)
        view->downPro();
    EXPECT_FALSE(view->isShowDown());
    EXPECT_EQ(view->firstIndex(), 11);
    EXPECT_EQ(drawnTitles(*view), itemTitles(11, 49));
    // The down arrow is gone, so the last row holds an item again, while row 0 now belongs to the
    // up arrow and gives -1.
    EXPECT_EQ(view->itemIndexForRow(39), 49);
    EXPECT_EQ(view->itemIndexForRow(0), -1);

    view->upPro();
    EXPECT_TRUE(view->isShowDown());
    // One step up takes away two titles at the bottom: item 48 moves out and item 49 gives its
    // place to the down arrow that returns.
    EXPECT_EQ(drawnTitles(*view), itemTitles(10, 47));
    for (int i = 0; i < 20; ++i)
        view->upPro();
    EXPECT_FALSE(view->isShowUp());
    EXPECT_TRUE(view->isShowDown());
    EXPECT_EQ(drawnTitles(*view), itemTitles(0, 38));
}

// A movement of exactly 0.01 either way is still ignored. Beyond that, a positive delta moves
// towards the start and a negative one towards the end.
TEST(ZWMenulistView, WheelNeedsMoreThanAHundredth) {
    struct Case {
        double dy;
        int firstIndex;
    } cases[] = {{0.005, 1}, {-0.005, 1}, {0.01, 1}, {-0.01, 1}, {0.02, 0}, {-0.02, 2}};
    for (const auto& c : cases) {
        auto view = std::make_shared<ZWMenulistView>(Rect{0, 0, 200, 800});
        view->setMenulistAtt(std::make_shared<ZWMenulistAtt>());
        view->menulistAtt()->scrRect = {0, 0, 1440, 900};
        view->setSubNodes(flatTree(50)->children());
        // Starts the list at index 1, so that a step in either direction has room to show.
        view->downPro();
        platform::Event e;
        e.type = platform::EventType::ScrollWheel;
        e.deltaY = c.dy;
        view->scrollWheel(e);
        EXPECT_EQ(view->firstIndex(), c.firstIndex) << c.dy;
    }
}

TEST(ZWMenulistView, ArrowRowHighlightAndClickScrollUp) {
    auto m = menulistOn900(flatTree(50));
    t::ManualClock clock;
    m->showMenulist({0, 900});
    ZWMenulistWindow& w = *m->parWindow();
    ZWMenulistView* list = w.listView();
    list->downPro();
    list->downPro();
    // The menu is 800 high, so row 0 covers 780 to 800. Two steps down have put the up arrow
    // there, and the click below takes the first index from 2 to 1.
    t::movePointer(w, {100, 790}); // row 0: the up arrow
    t::RecordingGraphics g;
    {
        platform::Graphics::CurrentGuard guard(&g);
        list->drawRect(list->bounds());
    }
    auto arrows = g.calls(t::DrawOp::FillPath);
    ASSERT_FALSE(arrows.empty());
    // The up arrow is the first path drawn. Its box of 10 by 10 is centred on the middle of the
    // row, x 100 and y 790.
    EXPECT_EQ(arrows[0].color, *m->menulistAtt()->selArrowColor);
    EXPECT_EQ(arrows[0].path.bounds(), (Rect{95, 785, 10, 10}));
    t::click(w, {100, 790});
    EXPECT_EQ(list->firstIndex(), 1);
    m->hideMenulist();
}

TEST(ZWMenulistView, FaultsAtTheEdges) {
    // Row height 0 counts as 1; a screen too low for three rows still gives three.
    ZWMenulistAtt att;
    // With a row height of 0 or −3 counted as 1, the 800 points allowed hold 800 rows, so ten
    // items fit without scrolling. A screen of 80 or −50 falls back to three rows, and ten items
    // then need to scroll.
    struct Case {
        double screenHeight;
        int rowHeight;
        int drawTotal;
        bool scrolls;
    } cases[] = {
        {900, 0, 800, false}, {80, 20, 3, true}, {-50, 20, 3, true}, {900, -3, 800, false}};
    for (const auto& c : cases) {
        auto view = std::make_shared<ZWMenulistView>(Rect{0, 0, 200, 100});
        view->setMenulistAtt(std::make_shared<ZWMenulistAtt>());
        view->menulistAtt()->scrRect = {0, 0, 1440, c.screenHeight};
        view->menulistAtt()->menuItemHeight = c.rowHeight;
        view->setSubNodes(flatTree(10)->children());
        EXPECT_EQ(view->drawTotalCount(), c.drawTotal) << c.screenHeight;
        EXPECT_EQ(view->isNeedScroll(), c.scrolls) << c.screenHeight;
        // Row 1 holds an item in all the cases: even with three rows it lies above the down arrow
        // in row 2.
        EXPECT_EQ(view->itemIndexForRow(1), 1);
    }

    // 810 points do not make whole rows: the 10-point strip under row 39 holds no item,
    // before and after scrolling.
    auto view = std::make_shared<ZWMenulistView>(Rect{0, 0, 200, 810});
    view->setMenulistAtt(std::make_shared<ZWMenulistAtt>());
    view->menulistAtt()->scrRect = {0, 0, 1440, 910};
    view->setSubNodes(flatTree(50)->children());
    // A limit of 810 gives 40 whole rows and 10 points over, so row 39 covers 10 to 30. While the
    // down arrow is shown, it is drawn into the strip below, and a point there still belongs to
    // row 39.
    EXPECT_EQ(view->rowAtPoint({100, 5}), 39) << "the lower part of the drawn down arrow";
    for (int i = 0; i < 30; ++i)
        view->downPro();
    // At the end of the list the arrow is gone, so the strip belongs to no row. Counting it as row
    // 40 would lead to an item index past the last one, 49.
    EXPECT_EQ(view->rowAtPoint({100, 5}), -1);
    EXPECT_EQ(view->rowAtPoint({100, 15}), 39);
    EXPECT_EQ(view->itemIndexForRow(40), -1);
    EXPECT_EQ(view->itemIndexForRow(39), 49);
}

// Moves the highlight step by step, letting the window redraw what it considers out of date, and
// compares the result with a full drawing each time. A redraw area that is too small would leave
// pixels of the old highlight behind and give a count above 0.
TEST_F(MenulistFixture, HighlightRedrawsLeaveTheSamePixelsAsAFullRender) {
    // 810 points: not a whole number of rows, so the down arrow lies below row 39.
    auto m = std::make_shared<ZWMenulist>();
    m->menulistAtt()->scrRect = {0, 0, 1440, 910};
    m->menulistAtt()->sepreColor = platform::Color{0.5, 0.5, 0.5};
    m->setMenuNode(flatTree(50));
    m->showMenulist({0, 900});
    ZWMenulistWindow& w = *m->parWindow();
    // Draws the complete menu first, so that the passes in the loop start from a finished picture
    // and test the partial redraws alone.
    w.displayIfNeeded();
    // The stops jump between the top row, the middle, the last row at 10 to 30, and the strip
    // below it at y 5, where the down arrow reaches past its row.
    for (double y : {805.0, 790.0, 400.0, 25.0, 5.0, 15.0, 790.0, 600.0}) {
        t::movePointer(w, {100, y});
        // The last stop also moves the highlight by key, so a change that does not come from the
        // pointer is compared too.
        if (y == 600.0) t::typeKey(w, kc::kDownArrow, "");
        w.displayIfNeeded();
        EXPECT_EQ(zwtest::pixelsUnlikeAFullRender(w), 0) << "after the pointer at y " << y;
    }
    m->hideMenulist();
}

// ---- Cascades and focus ---------------------------------------------------------------

// A top menu: "Open" (command), "More" (folder: "A" command, "Deeper" folder: "Z"
// command, "Empty" folder without children), "Quit" command.
struct Cascade {
    // Members are initialised in the order they are declared, and each call appends a row. So
    // "Open", "More" and "Quit" are rows 0, 1 and 2, and "A", "Deeper" and "Empty" are rows 0, 1
    // and 2 of the sub-menu. Reordering these lines changes the rows the tests point at.
    ZWTreeNodePtr root = ZWTreeNode::create();
    ZWTreeNodePtr open = node(root, "Open", 1);
    ZWTreeNodePtr more = node(root, "More", 0);
    ZWTreeNodePtr quit = node(root, "Quit", 1);
    ZWTreeNodePtr a = node(more, "A", 1);
    ZWTreeNodePtr deeper = node(more, "Deeper", 0);
    ZWTreeNodePtr z = node(deeper, "Z", 1);
    ZWTreeNodePtr empty = node(more, "Empty", 0);
};

// The centre of row r of a menu window, in its window coordinates.
Point rowPoint(const Window& w, int row) {
    // Assumes the default row height of 20: in a window 60 high, row 1 gives 60 − 20 − 10 = 30.
    return {100, w.frame().height() - 20.0 * row - 10};
}

// Null as long as the list has no sub-menu window. The pointer is borrowed from the view, so it
// must not be used once the menu list is gone.
ZWMenulistWindow* subOf(ZWMenulistWindow& w) {
    return w.listView()->subMenuWin().get();
}

class ZWMenulistCascade : public MenulistFixture {
protected:
    // The host becomes key before the menu opens, so there is a window to return the keyboard to
    // when the menus close. The top menu hangs from y 700 and is 60 high, so its frame starts at
    // 640.
    void SetUp() override {
        m = menulistOn900(c.root);
        recorder = std::make_shared<Recorder>();
        m->setDelegate(recorder);
        host = std::make_shared<Window>(Rect{0, 0, 800, 600});
        host->makeKeyAndOrderFront();
        m->showMenulist({300, 700});
        top = m->parWindow().get();
    }
    Cascade c;
    ZWMenulistPtr m;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<Window> host;
    // Borrowed from the menu list. Tests go on using it after hiding and showing the menu again,
    // which relies on the list keeping its window.
    ZWMenulistWindow* top = nullptr;
};

TEST_F(ZWMenulistCascade, SubMenusOpenBesideTheirRowTwoLevelsDeep) {
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    // The anchor is row 1's bottom (+1): 640 + 21; three children are 60 high, so the
    // sub-menu's top is 681, the top of row 1 plus 1.
    EXPECT_EQ(sub->frame(), (Rect{500, 661 - 60 + 20, 200, 60}));
    EXPECT_TRUE(sub->isKeyWindow());
    EXPECT_TRUE(top->isVisible()) << "a sub-menu keeps its parent";

    t::movePointer(*sub, rowPoint(*sub, 1));
    ZWMenulistWindow* deep = subOf(*sub);
    ASSERT_NE(deep, nullptr);
    // The same rule one level down: the sub-menu starts at 621, its row 1 at 641, so the anchor is
    // 642. The single child is 20 high, which cancels the added row height.
    EXPECT_EQ(deep->frame(), (Rect{700, 642 - 20 + 20, 200, 20}));
    EXPECT_TRUE(deep->isKeyWindow());

    t::movePointer(*sub, rowPoint(*sub, 2)); // "Empty": an arrow but nothing opens
    EXPECT_FALSE(deep->isVisible());
    EXPECT_TRUE(sub->isKeyWindow()) << "the key came back to the parent";
}

TEST_F(ZWMenulistCascade, NearTheBottomSubMenusKeepTheFloor) {
    // An open menu ignores a new point, so it has to be hidden before it can be moved.
    m->hideMenulist();
    m->showMenulist({300, 150}); // the top menu is 60 high: raised to 100
    EXPECT_EQ(top->frame(), (Rect{300, 100, 200, 60}));
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    ASSERT_NE(sub, nullptr);
    // Row 1 starts at 120, so the usual rule gives 121 − 60 + 20 = 81. That is below the floor,
    // and the sub-menu is raised to 100.
    EXPECT_EQ(sub->frame(), (Rect{500, 100, 200, 60}));
}

TEST_F(ZWMenulistCascade, HoveringAPlainRowReturnsTheKeyAndKeepsTheSession) {
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    // Lets the clock run what is due now without moving time, before the modal state is read.
    clock.advance(0);
    auto first = top->modealSession();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::RunLoop::main().modalWindow(), sub);

    t::movePointer(*top, rowPoint(*top, 0));
    clock.advance(0);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(top->isKeyWindow());
    EXPECT_EQ(top->modealSession(), first) << "a parent key again keeps its one session";
    EXPECT_EQ(sub->modealSession(), nullptr);
    EXPECT_EQ(platform::RunLoop::main().modalWindow(), top);

    // The clock is not advanced after this call: hiding has to end the modal session at once.
    m->hideMenulist();
    EXPECT_EQ(platform::RunLoop::main().modalWindow(), nullptr);
    EXPECT_EQ(top->modealSession(), nullptr);
}

TEST_F(ZWMenulistCascade, AClickElsewhereOrDeactivationClosesAll) {
    for (int way = 0; way < 2; ++way) {
        // On the first pass the menu is still open from the set-up and this changes nothing. On
        // the second it opens the menu again after the click has closed it.
        m->showMenulist({300, 700});
        t::movePointer(*top, rowPoint(*top, 1));
        ZWMenulistWindow* sub = subOf(*top);
        ASSERT_TRUE(sub->isKeyWindow());
        if (way == 0) {
            t::click(*host, {10, 10});
            EXPECT_TRUE(host->isKeyWindow());
        } else {
            // Active again before the checks, which leaves the application as it was for later
            // tests and also shows that coming back does not reopen the menus.
            platform::Application::setActiveState(false);
            platform::Application::setActiveState(true);
        }
        EXPECT_FALSE(top->isVisible()) << way;
        EXPECT_FALSE(sub->isVisible()) << way;
        EXPECT_EQ(platform::RunLoop::main().modalWindow(), nullptr) << way;
    }
}

TEST_F(ZWMenulistCascade, ASecondControllersMenuClosesTheFirst) {
    auto other = menulistOn900(flatTree(2));
    other->showMenulist({800, 700});
    EXPECT_TRUE(other->isShowMenu());
    EXPECT_FALSE(m->isShowMenu());
}

TEST_F(ZWMenulistCascade, ACommandThreeLevelsDeepIsReportedOnceAndHidesAll) {
    // A sub-menu window exists only after the pointer has reached its folder row, so the levels
    // have to be opened one after the other.
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    t::movePointer(*sub, rowPoint(*sub, 1));
    ZWMenulistWindow* deep = subOf(*sub);
    t::movePointer(*deep, rowPoint(*deep, 0));
    t::click(*deep, rowPoint(*deep, 0));
    ASSERT_EQ(recorder->chosen.size(), 1u);
    EXPECT_EQ(recorder->chosen[0], c.z);
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(deep->isVisible());
    EXPECT_TRUE(host->isKeyWindow()) << "the key went back to the host window";
}

TEST_F(ZWMenulistCascade, AClickInAParentActsWhileItsSubMenuIsKey) {
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    ASSERT_TRUE(sub->isKeyWindow());
    // The sub-menu loses the keyboard through this very click. The parent must neither close
    // before handling it nor use it up just to become key, or "Quit" would not be reported.
    t::click(*top, rowPoint(*top, 2));
    ASSERT_EQ(recorder->chosen.size(), 1u);
    EXPECT_EQ(recorder->chosen[0], c.quit);
    EXPECT_FALSE(top->isVisible());
}

TEST_F(ZWMenulistCascade, AClickInAMiddleMenuKeepsItAndItsParent) {
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    t::movePointer(*sub, rowPoint(*sub, 1));
    ZWMenulistWindow* deep = subOf(*sub);
    ASSERT_TRUE(deep->isKeyWindow());
    // Pressing and releasing are sent separately so that the windows can be checked between the
    // two, when the middle menu has just taken the keyboard back from the deeper one.
    t::mouseDown(*sub, rowPoint(*sub, 2)); // "Empty": nothing to open, nothing chosen
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(sub->isKeyWindow());
    EXPECT_FALSE(deep->isVisible());
    EXPECT_FALSE(sub->willBecomeTag());
    t::mouseUp(*sub, rowPoint(*sub, 2));
}

TEST_F(ZWMenulistCascade, WillBecomeTagOnlyBetweenTheQuestionAndTheActivation) {
    EXPECT_TRUE(top->canBecomeKeyWindow());
    EXPECT_FALSE(top->willBecomeTag()) << "asking changes nothing";
    t::movePointer(*top, rowPoint(*top, 1));
    ZWMenulistWindow* sub = subOf(*top);
    // Something outside takes the keyboard: every menu closes, not only the sub-menus.
    host->makeKeyWindow();
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(sub->isVisible());
}

TEST_F(ZWMenulistCascade, AControllerReleasedWhileOpenHidesItsMenu) {
    t::movePointer(*top, rowPoint(*top, 1));
    // A weak pointer, because a strong one would keep the window alive and hide a leak. After the
    // reset the plain top pointer dangles, so the checks go through this pointer and the list of
    // windows.
    std::weak_ptr<Window> weakTop = m->parWindow();
    m.reset();
    EXPECT_TRUE(weakTop.expired());
    EXPECT_EQ(platform::RunLoop::main().modalWindow(), nullptr);
    for (Window* w : Window::orderedWindows())
        EXPECT_NE(w->level(), 14) << "no menu window left on screen";
}

TEST_F(ZWMenulistCascade, Keyboard) {
    // Sends the key to a named window, so each call also states which menu should have the
    // keyboard at that point.
    auto key = [](Window& w, uint16_t code) { t::typeKey(w, code, ""); };
    ZWMenulistView* list = top->listView();
    key(*top, kc::kDownArrow);
    EXPECT_EQ(list->currentpos(), 0);
    key(*top, kc::kDownArrow);
    key(*top, kc::kRightArrow);
    ZWMenulistWindow* sub = subOf(*top);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isKeyWindow());
    EXPECT_EQ(sub->listView()->currentpos(), 0) << "the first item is highlighted";
    key(*sub, kc::kEscape);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(top->isKeyWindow());
    // Works because Escape closed just the sub-menu and left the highlight of the parent on row 1,
    // "More".
    key(*top, kc::kReturn); // "More" again, by Return
    ASSERT_TRUE(sub->isKeyWindow());
    key(*sub, kc::kUpArrow);
    EXPECT_EQ(sub->listView()->currentpos(), 0) << "the top stays the top";
    key(*sub, kc::kReturn);
    ASSERT_EQ(recorder->chosen.size(), 1u);
    EXPECT_EQ(recorder->chosen[0], c.a);
    EXPECT_FALSE(top->isVisible());

    m->showMenulist({300, 700});
    // The highlight was on row 1 when the menu closed. Had it survived the reopening, Up would
    // lead to row 0 and not to the last row.
    key(*top, kc::kUpArrow);
    EXPECT_EQ(list->currentpos(), 2) << "Up from nothing starts at the bottom";
    key(*top, kc::kEscape);
    EXPECT_FALSE(top->isVisible());
}

TEST_F(MenulistFixture, KeyboardScrollsALongList) {
    auto m = menulistOn900(flatTree(50));
    m->showMenulist({0, 900});
    ZWMenulistWindow& w = *m->parWindow();
    ZWMenulistView* list = w.listView();
    for (int i = 0; i < 45; ++i)
        t::typeKey(w, kc::kDownArrow, "");
    // The current position is a row on screen, not an item, so it must be translated once the list
    // has scrolled. The first Down lands on item 0, hence 45 presses reach item 44.
    EXPECT_EQ(list->itemIndexForRow(list->currentpos()), 44);
    for (int i = 0; i < 10; ++i)
        t::typeKey(w, kc::kDownArrow, "");
    EXPECT_EQ(list->itemIndexForRow(list->currentpos()), 49);
    EXPECT_FALSE(list->isShowDown());
    // 49 presses would be enough from the last item. The rest check that the highlight stays on
    // item 0.
    for (int i = 0; i < 60; ++i)
        t::typeKey(w, kc::kUpArrow, "");
    EXPECT_EQ(list->itemIndexForRow(list->currentpos()), 0);
    EXPECT_EQ(list->firstIndex(), 0);
}

} // namespace
