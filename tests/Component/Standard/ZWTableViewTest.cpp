// The skinned table: its own selection fill, the rows it reports visible, and the order in
// which presses and wheel events reach its delegate and the table.
#include "Component/Standard/ZWTableView.h"
#include "../../support/RenderHelpers.h"
#include "platform/Event.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
namespace t = platform::testing;

namespace {

// Checks ZWTableView from outside: by rendered pixels, by the row numbers it reports, and by a log
// its delegate writes. The tables all come from makeTable, so the expected coordinates follow from
// one pitch: row n covers y from 17n to 17n + 17. Each log entry holds the table's state at the
// moment of the callback, which is how order is proved: an old selection or scroll offset means
// the delegate ran before the table acted.
struct Rows : TableViewDataSource {
    int64_t count;
    explicit Rows(int64_t n) : count(n) {}
    int64_t numberOfRowsInTableView(TableView&) override { return count; }
};

// A table 300 wide at a 17-point pitch (rows 15 high, spacing 2).
std::shared_ptr<ZWTableView> makeTable(const std::shared_ptr<Rows>& rows) {
    auto table = std::make_shared<ZWTableView>();
    auto column = std::make_shared<TableColumn>("only");
    // The rows come out 300 wide in rectOfRow; the other 3 are added on top of the column's own
    // width.
    column->setWidth(297);
    table->addTableColumn(column);
    table->setRowHeight(15);
    table->setDataSource(rows);
    return table;
}

// Coordinates are cut down to the pixel that holds them, so 298.5 reads pixel 298. A point outside
// the image gives a default Color.
Color pixel(const Image& img, double x, double y) {
    return img.pixelAt(int(x), int(y)).value_or(Color{});
}

struct Reports : ZWTableViewDelegate {
    std::vector<std::string> log;
    void onMouseEvent(ZWTableView& t, const Event&, int type) override {
        log.push_back("press " + std::to_string(type) + " sees row " +
                      std::to_string(t.selectedRow()));
    }
    void scrollWheelEvent(ZWTableView& t, const Event&) override {
        // The superview's bounds origin is the scroll offset, so the table has to be a document
        // view before wheel events are sent.
        log.push_back("wheel sees y " + std::to_string(int(t.superview()->bounds().y())));
    }
    void tableViewSelectionDidChange(TableView& t) override {
        log.push_back("selected " + std::to_string(t.selectedRow()));
    }
};

} // namespace

TEST(ZWTableView, SelectedRowsAreFilledInsetInTheirColourOrWithTheToolkitsHighlight) {
    auto rows = std::make_shared<Rows>(6);
    auto table = makeTable(rows);
    table->selectRowIndexes({2}, false);
    ASSERT_EQ(table->rectOfRow(2), (Rect{0, 34, 300, 17}));

    auto img = table->renderToImage(false);
    ASSERT_NE(img, nullptr);
    // The corner pixel of the row tells the two fills apart: the toolkit's reaches it, the table's
    // own inset fill does not.
    zwtest::expectColour(pixel(*img, 0.5, 34.5), defaultSelectionHighlightColor(), "toolkit fill");

    const Color red{1, 0, 0};
    table->setSelectedRowColor(red);
    img = table->renderToImage(false);
    // The fill is (1, 38, 298, 9).
    struct Probe {
        double x, y;
        bool filled;
    } probes[] = {{1.5, 38.5, true},  {298.5, 46.5, true}, {150, 42, true},    {0.5, 42, false},
                  {299.5, 42, false}, {150, 37.5, false},  {150, 47.5, false}, {150, 34.5, false}};
    // Row 2 is (0, 34, 300, 17). Taking 1 off each side and 4 off top and bottom leaves x from 1
    // to 299 and y from 38 to 47, so a probe at 46.5 is filled and one at 47.5 is white.
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        zwtest::expectColour(pixel(*img, p.x, p.y), p.filled ? red : Color::white(), "fill");
    }
    table->setSelectedRowColor(std::nullopt);
    img = table->renderToImage(false);
    zwtest::expectColour(pixel(*img, 0.5, 34.5), defaultSelectionHighlightColor(), "unset again");
}

TEST(ZWTableView, FirstAndLastVisibleRows) {
    auto rows = std::make_shared<Rows>(100);
    auto table = makeTable(rows);
    // Without a superview both come from a zero rect: row 0 at the origin, none above it.
    EXPECT_EQ(table->firstVisibleRow(), 0);
    EXPECT_EQ(table->lastVisibleRow(), -1);

    // 85 points hold exactly five rows of 17, so an unaligned offset shows parts of six.
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 85});
    scroll->setDocumentView(table);
    struct Case {
        double y;
        int64_t first, last;
    } cases[] = {
        {0, 0, 4},                  // row 5 starts exactly at the bottom edge (85): not counted
        {10, 0, 5},                 // 10..95
        {17, 1, 5},                 // 17..102, row 6 starts at 102
        {18, 1, 6}, {1615, 95, 99}, // the end
    };
    // A row counts as soon as a part of it shows: at offset 18 the view reaches 103 and row 6,
    // starting at 102, is the last. The largest offset is 100 * 17 - 85 = 1615, and 1615 / 17 = 95
    // is the first row there.
    for (const Case& c : cases) {
        scroll->contentView()->scrollToPoint({0, c.y});
        SCOPED_TRACE(c.y);
        EXPECT_EQ(table->firstVisibleRow(), c.first);
        EXPECT_EQ(table->lastVisibleRow(), c.last);
    }
}

TEST(ZWTableView, PressesAndListenedWheelsReachTheDelegateFirstAndTheTableAlwaysScrolls) {
    t::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 85}, 0);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 85});
    auto rows = std::make_shared<Rows>(100);
    auto table = makeTable(rows);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
    auto reports = std::make_shared<Reports>();
    table->setDelegate(reports);

    // Window y grows upwards: 85 - 17 - 8 = 60 is 25 below the top, inside row 1 (17 to 34).
    t::click(*window, {20, 85 - 17 - 8}); // row 1
    EXPECT_EQ(reports->log, (std::vector<std::string>{"press 4 sees row -1", "selected 1"}));

    reports->log.clear();
    t::scroll(*window, {20, 40}, 0, -1); // not listening: only the table hears it
    EXPECT_TRUE(reports->log.empty());
    const double afterFirst = scroll->contentView()->bounds().y();
    EXPECT_GT(afterFirst, 0);

    table->setIsListenScroll(true);
    t::scroll(*window, {20, 40}, 0, -1);
    ASSERT_EQ(reports->log.size(), 1u);
    // The logged offset is still the one from before this wheel event, though the table has moved
    // on by the next line.
    EXPECT_EQ(reports->log[0], "wheel sees y " + std::to_string(int(afterFirst)));
    EXPECT_GT(scroll->contentView()->bounds().y(), afterFirst);

    // A plain table delegate hears the selection, and nothing breaks for want of reports.
    struct Plain : TableViewDelegate {
        int changes = 0;
        void tableViewSelectionDidChange(TableView&) override { ++changes; }
    };
    auto plain = std::make_shared<Plain>();
    table->setDelegate(plain);
    // Keeps this click from pairing with the earlier one as a double click.
    clock.advance(1);
    // 45 below the top plus the scrolled distance lies past row 1, so the selection does change.
    t::click(*window, {20, 40});
    t::scroll(*window, {20, 40}, 0, -1);
    EXPECT_EQ(plain->changes, 1);
}
