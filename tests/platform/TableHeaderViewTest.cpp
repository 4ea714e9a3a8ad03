// Table header views: the press highlight, resizing a column by its divider, and the
// header in its own clip above a scrolled table.
#include "platform/TableHeaderView.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

using namespace platform;
namespace t = platform::testing;

TEST(TableHeaderView, PressHighlightsAColumnAndItsDividerResizesIt) {
    t::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 400, 100}, 0);
    auto table = std::make_shared<TableView>(Rect{0, 0, 400, 80});
    for (const char* id : {"a", "b", "c"}) {
        auto c = std::make_shared<TableColumn>(id);
        c->setWidth(80);
        c->setMinWidth(30);
        table->addTableColumn(c);
    }
    auto header = std::make_shared<TableHeaderView>(Rect{0, 80, 249, 20});
    header->setTableView(table);
    window->contentView()->addSubview(table);
    window->contentView()->addSubview(header);
    EXPECT_EQ(header->headerRectOfColumn(1), (Rect{83, 0, 83, 20}));
    EXPECT_EQ(header->columnAtPoint({100, 10}), 1);
    EXPECT_EQ(header->columnAtPoint({100, 25}), -1);
    EXPECT_EQ(header->dividerAtPoint({84, 10}), 0);
    EXPECT_EQ(header->dividerAtPoint({120, 10}), -1);

    // Window y 90 is the header's middle; column 1 spans x 83..166.
    Cell& b = table->tableColumns()[1]->headerCell();
    t::mouseDown(*window, {120, 90});
    EXPECT_EQ(header->pressedColumn(), 1);
    EXPECT_TRUE(b.isHighlighted());
    t::mouseDragged(*window, {300, 90}); // off the column: not highlighted
    EXPECT_FALSE(b.isHighlighted());
    t::mouseDragged(*window, {130, 90});
    EXPECT_TRUE(b.isHighlighted());
    t::mouseUp(*window, {130, 90});
    EXPECT_FALSE(b.isHighlighted());
    EXPECT_EQ(header->pressedColumn(), -1);

    clock.advance(1);
    // Column a's divider at x 83: dragged 20 right, then far left (kept at its minimum).
    t::mouseDown(*window, {83, 90});
    t::mouseDragged(*window, {103, 90});
    EXPECT_DOUBLE_EQ(table->tableColumns()[0]->width(), 100);
    EXPECT_DOUBLE_EQ(header->frame().width(), 269);
    t::mouseDragged(*window, {-200, 90});
    EXPECT_DOUBLE_EQ(table->tableColumns()[0]->width(), 30);
    t::mouseUp(*window, {-200, 90});
    EXPECT_FALSE(table->tableColumns()[0]->headerCell().isHighlighted());
}

TEST(TableHeaderView, InAScrollViewItsClipSitsAboveTheTableAndFollowsItSideways) {
    t::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 200}, 0);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 200});
    scroll->setHasVerticalScroller(true);
    scroll->setHasHorizontalScroller(true);
    auto table = std::make_shared<TableView>();
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        auto c = std::make_shared<TableColumn>(id);
        c->setWidth(117); // 5 × 120 = 600 wide
        table->addTableColumn(c);
    }
    struct Rows : TableViewDataSource {
        int64_t numberOfRowsInTableView(TableView&) override { return 50; }
    };
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    scroll->setDocumentView(table);
    const Rect whole = scroll->contentView()->frame();
    auto header = std::make_shared<TableHeaderView>(Rect{0, 0, 100, 20});
    scroll->setHeaderView(header);
    header->setTableView(table);
    window->contentView()->addSubview(scroll);

    // The clip view gives up the header's 20 points at its top (y up); the header's clip
    // takes them at the clip view's width, and the header spans the table.
    const Rect clip = scroll->contentView()->frame();
    EXPECT_EQ(clip, (Rect{whole.x(), whole.y(), whole.width(), whole.height() - 20}));
    EXPECT_EQ(scroll->headerClipView()->frame(), (Rect{clip.x(), clip.maxY(), clip.width(), 20}));
    EXPECT_EQ(scroll->headerView(), header.get());
    EXPECT_DOUBLE_EQ(header->frame().width(), 600);

    // Scrolled sideways by the clip view, the scroller or the wheel: the header follows.
    scroll->contentView()->scrollToPoint({150, 0});
    EXPECT_DOUBLE_EQ(scroll->headerClipView()->bounds().x(), 150);
    t::scroll(*window, {150, 100}, 0, -3); // a wheel step down moves no header
    EXPECT_DOUBLE_EQ(scroll->headerClipView()->bounds().x(), 150);
    EXPECT_GT(scroll->contentView()->bounds().y(), 0);
    EXPECT_DOUBLE_EQ(scroll->headerClipView()->bounds().y(), 0);
    scroll->contentView()->scrollToPoint({9999, 0}); // held at the table's end
    EXPECT_DOUBLE_EQ(scroll->headerClipView()->bounds().x(), scroll->contentView()->bounds().x());

    // A press in the header reaches it: column d's header cell is 360..480 in the table,
    // shown from x − the scroll.
    const double x = 420 - scroll->contentView()->bounds().x();
    t::mouseDown(*window, {x, clip.maxY() + 10});
    EXPECT_EQ(header->pressedColumn(), 3);
    t::mouseUp(*window, {x, clip.maxY() + 10});

    // A wider scroll view: the table and the header span the wider clip.
    scroll->contentView()->scrollToPoint({0, 0});
    scroll->setFrameSize({800, 300});
    const double wide = scroll->contentView()->bounds().width();
    EXPECT_GT(wide, 600);
    EXPECT_DOUBLE_EQ(table->frame().width(), wide);
    EXPECT_DOUBLE_EQ(header->frame().width(), wide);
    EXPECT_DOUBLE_EQ(scroll->headerClipView()->frame().width(), wide);
    EXPECT_GE(table->frame().height(), scroll->contentView()->bounds().height());

    // Without the header the clip view has all the room again.
    const Rect wholeWide = [&] {
        auto probe = std::make_shared<ScrollView>(Rect{0, 0, 800, 300});
        probe->setHasVerticalScroller(true);
        probe->setHasHorizontalScroller(true);
        return probe->contentView()->frame();
    }();
    scroll->setHeaderView(nullptr);
    EXPECT_EQ(scroll->headerClipView(), nullptr);
    EXPECT_EQ(scroll->contentView()->frame(), wholeWide);
}
