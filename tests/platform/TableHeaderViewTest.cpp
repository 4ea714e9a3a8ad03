// Table header views: the press highlight and resizing a column by its divider.
#include "platform/TableHeaderView.h"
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
