// Table views: row and column geometry at a fixed pitch, selection by clicks and keys as
// the delegate sees it, and what a headless render of a table in a scroll view shows.
#include "platform/TableView.h"
#include "../support/RenderHelpers.h"
#include "platform/Event.h"
#include "platform/FieldEditor.h"
#include "platform/ScrollView.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;
namespace t = platform::testing;

namespace {

// Feeds a table predictable cells, "name 4" for row 4 of column name, and drives it directly or
// through a window's events. makeTable gives each test the same three 80-point columns. Tests of
// geometry and reloading ask that table directly, while Clickable and the hand-built windows put
// it in a scroll view so that clicks, drags and keys travel through window routing. The results
// are read back from the selected rows, the Recorder delegate's list, the scroll position, the
// edits sent to the source, or the pixels of a headless render. Time is moved by hand, since the
// gap between events decides double clicks and typed prefixes.
struct Rows : TableViewDataSource {
    // Changing this alone tells the table nothing; the shrink test calls reloadData() afterwards
    // to have it noticed.
    int64_t count = 0;
    // Raised by the value method on each request. The render test sets it back to zero just before
    // drawing, so what it reads afterwards belongs to that render.
    int64_t asked = 0;
    explicit Rows(int64_t n) : count(n) {}
    int64_t numberOfRowsInTableView(TableView&) override { return count; }
    Value objectValueForTableColumn(TableView&, TableColumn& column, int64_t row) override {
        ++asked;
        // The row number ends the text, so a typed prefix such as "name 4" matches one row of the
        // ten, and an editor opened on column size, row 3 starts with "size 3".
        return column.identifier() + " " + std::to_string(row);
    }
};

// A window with a scroll view over all of it showing a table of 10 rows in three columns.
struct Clickable {
    // Ten rows of 19 points take 190 of the 400, which leaves room below them for clicks that hit
    // no row.
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 400}, 0);
    // Held here because the table does not keep its data source alive. It is initialised before
    // the constructor's body runs, which passes it to makeTable.
    std::shared_ptr<Rows> rows = std::make_shared<Rows>(10);
    std::shared_ptr<TableView> table;
    Clickable();
    // The middle of row r's first cell in window coordinates (r −1: below the rows).
    Point rowPoint(int64_t r) const {
        // In table coordinates y grows downwards: row 3 gives 19 × 3 + 9.5 = 66.5, the middle of
        // 57..76. For −1 the y is 395, well past the last row's end at 190. The x of 40 lies in
        // the first column, 0..83.
        return table->convertPointToView({40, r < 0 ? 395 : 19 * double(r) + 9.5}, nullptr);
    }
};

// Stores a copy of the selection at each notification, so the length of the list tells how often
// the table reported and the entries tell what it held at that moment. Rows put in refused are
// vetoed.
struct Recorder : TableViewDelegate {
    std::vector<std::set<int64_t>> changes;
    std::set<int64_t> refused;
    void tableViewSelectionDidChange(TableView& table) override {
        changes.push_back(table.selectedRowIndexes());
    }
    bool shouldSelectRow(TableView&, int64_t row) override { return !refused.count(row); }
};

// Builds the table the tests share. With the default empty frame it takes its size from its
// contents, 249 × 190 for ten rows. The caller has to hold on to rows for as long as the table
// should have any, because the table does not own it.
std::shared_ptr<TableView> makeTable(const std::shared_ptr<Rows>& rows, Rect frame = {0, 0, 0, 0}) {
    auto table = std::make_shared<TableView>(frame);
    for (const char* id : {"name", "size", "kind"}) {
        auto c = std::make_shared<TableColumn>(id);
        c->setWidth(80);
        table->addTableColumn(c);
    }
    table->setDataSource(rows);
    return table;
}

// Defined after makeTable because it calls it. The scroll view has no member of its own: it lives
// on in the window's view tree, and clicks reach the table through it.
Clickable::Clickable() {
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 400});
    table = makeTable(rows);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
}

} // namespace

// Needs no window: the answers follow from the column widths, the row pitch and the row count.
// Rows and columns are half-open, so a shared edge belongs to the later one.
TEST(TableView, RowAndColumnGeometryAtAFixedPitch) {
    auto rows = std::make_shared<Rows>(10);
    auto table = makeTable(rows);
    // Pitch 19 (17 + 2), column pitch 83 (80 + 3).
    EXPECT_EQ(table->frame().size, (Size{249, 190}));
    EXPECT_EQ(table->rectOfRow(2), (Rect{0, 38, 249, 19}));
    EXPECT_EQ(table->rectOfColumn(1), (Rect{83, 0, 83, 190}));
    // A cell is its row and column slot less half the spacing on each side: x = 83 + 3/2 = 84.5
    // and y = 2 × 19 + 2/2 = 39, leaving the bare 80 × 17.
    EXPECT_EQ(table->frameOfCellAtColumn(1, 2), (Rect{84.5, 39, 80, 17}));
    // Row 10 is one past the last of ten, and column 3 one past the last of three; both give an
    // empty rectangle.
    EXPECT_EQ(table->rectOfRow(10), Rect{});
    EXPECT_EQ(table->frameOfCellAtColumn(3, 0), Rect{});

    // Coordinates that are not finite have to give an empty range or −1, since converting them to
    // a row number has no defined result.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // A range is a first row and a length, cut to the rows that exist. For y 180 and height 500
    // the first row is 9, as 180 / 19 is about 9.47, and one row is left. An empty result still
    // has a location: 0 above the rows, 10 below them.
    struct Case {
        Rect rect;
        RowRange want;
    } cases[] = {
        {{0, 0, 10, 19}, {0, 1}},    // exactly one row
        {{0, 0, 10, 19.5}, {0, 2}},  // a sliver of the next
        {{0, 38, 10, 38}, {2, 2}},   // row 4 starts at the bottom edge: not in it
        {{0, 180, 10, 500}, {9, 1}}, // past the end
        {{0, -50, 10, 40}, {0, 0}},  // above the rows
        {{0, 400, 10, 40}, {10, 0}}, // below the rows
        {{0, nan, 10, 40}, {0, 0}},  {{0, 0, 10, inf}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Names the failing rectangle by y and height, the two values that differ between the
        // cases.
        SCOPED_TRACE(::testing::Message() << c.rect.y() << " " << c.rect.height());
        EXPECT_EQ(table->rowsInRect(c.rect).location, c.want.location);
        EXPECT_EQ(table->rowsInRect(c.rect).length, c.want.length);
    }
    EXPECT_EQ(table->columnsInRect({83, 0, 83, 5}), (RowRange{1, 1}));
    // From 82 to 84 the rectangle straddles the divider at 83, so it touches columns 0 and 1. The
    // check before it covers 83..166 exactly and gets column 1 alone.
    EXPECT_EQ(table->columnsInRect({82, 0, 2, 5}), (RowRange{0, 2}));

    // The two lookups treat a miss differently. A point below the rows still has a column, as {10,
    // 190} gives −1 and 0, but a point beside the columns has neither, as {249, 10} gives −1 for
    // both. The far edges, 249 and 190, are already outside.
    struct PointCase {
        Point p;
        int64_t row, column;
    } points[] = {
        {{0, 0}, 0, 0},     {{248.9, 189.9}, 9, 2}, {{83, 19}, 1, 1},
        {{10, 190}, -1, 0}, {{10, -0.1}, -1, 0},    {{249, 10}, -1, -1},
        {{-1, 10}, -1, -1}, {{nan, nan}, -1, -1},   {{10, inf}, -1, 0},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(table->rowAtPoint(c.p), c.row);
        EXPECT_EQ(table->columnAtPoint(c.p), c.column);
    }
}

TEST(TableView, ReloadDropsSelectedRowsPastTheEndAndAGoneSourceGivesNoRows) {
    auto rows = std::make_shared<Rows>(10);
    auto table = makeTable(rows);
    auto rec = std::make_shared<Recorder>();
    table->setDelegate(rec);
    // Row 40 does not exist and is dropped from the request; the other three are selected and
    // reported as one change.
    table->selectRowIndexes({2, 8, 9, 40}, false);
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{2, 8, 9}));
    rows->count = 5;
    // With five rows left, 8 and 9 are gone and 2 stays. Dropping them counts as a change of
    // selection, hence the second entry in the recorder's list.
    table->reloadData();
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{2}));
    EXPECT_EQ(rec->changes.size(), 2u);
    // This was the last owner, so the source is destroyed here. The reload that follows has to
    // notice that and count no rows.
    rows.reset();
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(), 0);
    EXPECT_TRUE(table->selectedRowIndexes().empty());
    // Gives the table an area to draw, so that rendering runs with no source behind it and must
    // still return an image.
    table->setFrameSize({249, 50});
    EXPECT_NE(table->renderToImage(false), nullptr);
}

TEST(TableView, ClicksSelectAsTheModifiersSay) {
    const uint64_t shift = kEventModifierShift, ctrl = kEventModifierControl,
                   super = kEventModifierCommand;
    // One click and the complete selection expected after it, not just the rows it adds. Row −1
    // clicks below the rows.
    struct Step {
        int64_t row;
        uint64_t modifiers;
        std::set<int64_t> want;
    };
    // The steps of a case build on each other. In "ctrl then shift from the toggled row" the ctrl
    // click on 4 makes it the anchor, so shift on 6 adds 4..6, while row 1 stays from before: {1,
    // 4, 5, 6}.
    struct Case {
        const char* name;
        bool multiple;
        std::vector<Step> steps;
    } cases[] = {
        {"plain clicks replace", true, {{3, 0, {3}}, {5, 0, {5}}}},
        {"shift extends from the anchor", true, {{3, 0, {3}}, {6, shift, {3, 4, 5, 6}}}},
        {"shift upwards", true, {{6, 0, {6}}, {4, shift, {4, 5, 6}}}},
        {"ctrl toggles", true, {{3, 0, {3}}, {7, ctrl, {3, 7}}, {3, ctrl, {7}}}},
        {"super toggles", true, {{3, 0, {3}}, {5, super, {3, 5}}}},
        {"ctrl then shift from the toggled row",
         true,
         {{1, 0, {1}}, {4, ctrl, {1, 4}}, {6, shift, {1, 4, 5, 6}}}},
        {"below the rows empties", true, {{3, 0, {3}}, {-1, 0, {}}}},
        {"single selection ignores modifiers",
         false,
         {{3, 0, {3}}, {6, shift, {6}}, {2, ctrl, {2}}}},
    };
    // Time stands still unless a test advances it, so the gap between two clicks does not depend
    // on how fast the machine is.
    t::ManualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and table for each case, so no selection or anchor carries over.
        Clickable f;
        f.table->setAllowsMultipleSelection(c.multiple);
        auto& table = f.table;
        for (const Step& s : c.steps) {
            t::click(*f.window, f.rowPoint(s.row), s.modifiers);
            clock.advance(1); // no double clicks
            EXPECT_EQ(table->selectedRowIndexes(), s.want) << "after row " << s.row;
        }
    }
}

TEST(TableView, DraggingFromAPressedRowSelectsTheRowsItCrosses) {
    const uint64_t shift = kEventModifierShift, ctrl = kEventModifierControl;
    // A drag selects from the anchor to the row under the pointer, worked out afresh at each move.
    // Pressing 2 and dragging to 5 and then 3 leaves {2, 3}, because the rows passed on the way
    // out are let go.
    struct Case {
        const char* name;
        bool multiple;
        std::set<int64_t> before; // selected by earlier clicks (the last one is the anchor)
        int64_t press;
        uint64_t modifiers;
        std::vector<int64_t> drags; // rows dragged over, −1 below the rows
        std::set<int64_t> want;
    } cases[] = {
        {"down from the pressed row", true, {}, 2, 0, {3, 5}, {2, 3, 4, 5}},
        {"and back up shrinks it", true, {}, 2, 0, {5, 3}, {2, 3}},
        {"above the pressed row", true, {}, 6, 0, {4}, {4, 5, 6}},
        {"below the rows: to the last", true, {}, 7, 0, {-1}, {7, 8, 9}},
        {"shift drags from the anchor", true, {1}, 3, shift, {4}, {1, 2, 3, 4}},
        {"ctrl keeps what was selected", true, {8}, 2, ctrl, {3}, {2, 3, 8}},
        {"one row follows the pointer", false, {}, 2, 0, {3, 5}, {5}},
        {"a press below the rows drags nothing", true, {}, -1, 0, {3}, {}},
    };
    t::ManualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clickable f;
        f.table->setAllowsMultipleSelection(c.multiple);
        for (int64_t r : c.before) {
            // A single earlier row is selected by a plain click. With several, ctrl makes each
            // click add to the ones before it instead of replacing them.
            t::click(*f.window, f.rowPoint(r), c.before.size() > 1 ? ctrl : 0);
            clock.advance(1);
        }
        // The press fixes the anchor: the pressed row itself, or with shift the earlier one. With
        // row 1 selected, shift-pressing 3 and dragging to 4 gives 1..4. Ctrl leaves the earlier
        // selection in place beside the dragged rows.
        t::mouseDown(*f.window, f.rowPoint(c.press), c.modifiers);
        for (int64_t r : c.drags)
            t::mouseDragged(*f.window, f.rowPoint(r), c.modifiers);
        // The button is released where the last drag ended, so letting go adds no movement of its
        // own.
        t::mouseUp(*f.window, f.rowPoint(c.drags.back()), c.modifiers);
        clock.advance(1);
        EXPECT_EQ(f.table->selectedRowIndexes(), c.want);
        // The drag ended with the button: moving on changes nothing.
        t::mouseDragged(*f.window, f.rowPoint(0));
        EXPECT_EQ(f.table->selectedRowIndexes(), c.want);
    }
}

TEST(TableView, TheDelegateRefusesRowsAndHearsEachChangeOnce) {
    t::ManualClock clock;
    Clickable f;
    auto& table = f.table;
    table->setAllowsMultipleSelection(true);
    auto rec = std::make_shared<Recorder>();
    // Row 4 lies inside the range the shift click asks for, and is also clicked on its own at the
    // end, so the refusal is tried both ways.
    rec->refused = {4};
    table->setDelegate(rec);
    t::click(*f.window, f.rowPoint(2));
    clock.advance(1);
    t::click(*f.window, f.rowPoint(2)); // the same row again: no change to report
    clock.advance(1);
    // The range from the anchor 2 to 5 skips the refused row and gives {2, 3, 5}, reported once
    // and not row by row.
    t::click(*f.window, f.rowPoint(5), kEventModifierShift);
    clock.advance(1);
    // A plain click would normally replace the selection. As the row is refused, the old selection
    // stays and nothing is reported: four clicks, two changes.
    t::click(*f.window, f.rowPoint(4));
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{2, 3, 5}));
    ASSERT_EQ(rec->changes.size(), 2u);
    EXPECT_EQ(rec->changes[0], (std::set<int64_t>{2}));
    EXPECT_EQ(rec->changes[1], (std::set<int64_t>{2, 3, 5}));
}

TEST(TableView, ArrowKeysMoveTheSelectionAndScrollItIntoView) {
    t::ManualClock clock;
    // Only about five of the fifty rows fit into 100 points, so moving the selection soon has to
    // scroll.
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 100}, 0);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 300, 100});
    auto rows = std::make_shared<Rows>(50);
    auto table = makeTable(rows);
    table->setAllowsMultipleSelection(true);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
    window->makeKeyAndOrderFront();
    // Keys go to the first responder, so without this the presses below would not reach the table.
    ASSERT_TRUE(window->makeFirstResponder(table.get()));

    // With nothing selected, Down starts at the first row. The six presses after it therefore end
    // on row 6.
    t::typeKey(*window, keycode::kDownArrow, "");
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{0}));
    for (int i = 0; i < 6; ++i)
        t::typeKey(*window, keycode::kDownArrow, "");
    EXPECT_EQ(table->selectedRow(), 6);
    // Row 6 spans 114..133: the clip view scrolled the least that shows it.
    const Rect shown = scroll->contentView()->bounds();
    EXPECT_DOUBLE_EQ(shown.maxY(), 133);
    // Shift keeps row 6 and adds the next row; the plain End that follows replaces both.
    t::typeKey(*window, keycode::kDownArrow, "", kEventModifierShift);
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{6, 7}));
    t::typeKey(*window, keycode::kEnd, "");
    EXPECT_EQ(table->selectedRowIndexes(), (std::set<int64_t>{49}));
    // Fifty rows of 19 points end at 950, so the last row sits at the bottom edge of the clip
    // view.
    EXPECT_DOUBLE_EQ(scroll->contentView()->bounds().maxY(), 950);
    t::typeKey(*window, keycode::kDownArrow, ""); // stays on the last row
    EXPECT_EQ(table->selectedRow(), 49);
    t::typeKey(*window, keycode::kHome, "");
    EXPECT_EQ(table->selectedRow(), 0);
    EXPECT_DOUBLE_EQ(scroll->contentView()->bounds().y(), 0);
    // Up on the first row stays there and does not wrap round to the last.
    t::typeKey(*window, keycode::kUpArrow, "");
    EXPECT_EQ(table->selectedRow(), 0);
}

TEST(TableView, TypedCharactersSelectTheNextRowStartingWithThem) {
    t::ManualClock clock;
    Clickable f; // first column "name 0" … "name 9"
    f.window->makeKeyAndOrderFront();
    ASSERT_TRUE(f.window->makeFirstResponder(f.table.get()));
    // Sends one key press per character, 0.3 seconds apart, which is close enough for the table to
    // join them into one prefix. The pauses of two seconds between steps are long enough to start
    // a new one.
    auto type = [&](const std::string& text) {
        for (const std::string& ch : utf8::characters(text)) {
            // The key code is 0 for each press, so the search has to go by the characters.
            t::typeKey(*f.window, 0, ch);
            clock.advance(0.3);
        }
    };
    // The steps share one table, and each search starts from the row the step before left
    // selected: a lone "n" after row 7 finds 8, then 9, then wraps round to 0. A prefix nothing
    // matches leaves the selection alone.
    struct Step {
        const char* what;
        const char* typed;
        double pause; // seconds before typing
        int64_t want;
    } steps[] = {
        {"a prefix, key by key", "name 4", 2, 4},
        {"case folded", "NAME 7", 2, 7},
        {"a new search moves past the selected row", "n", 2, 8},
        {"and again", "n", 2, 9},
        {"round to the top", "n", 2, 0},
        {"nothing starts so: no change", "x", 2, 0},
        {"keys a second apart start anew", "name 3", 2, 3},
    };
    for (const Step& s : steps) {
        clock.advance(s.pause);
        type(s.typed);
        EXPECT_EQ(f.table->selectedRow(), s.want) << s.what;
        EXPECT_EQ(f.table->numberOfSelectedRows(), 1) << s.what;
    }
    // "name 3", then a pause, then "5": a fresh search for "5" finds nothing.
    clock.advance(2);
    type("5");
    EXPECT_EQ(f.table->selectedRow(), 3);
    // A space alone goes on up the chain and selects nothing.
    clock.advance(2);
    t::typeKey(*f.window, 0, " ");
    EXPECT_EQ(f.table->selectedRow(), 3);
}

TEST(TableView, RendersTheVisibleRowsWithTheSelectionFillAndClippedCells) {
    t::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 249, 95}, 0);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 249, 95});
    auto rows = std::make_shared<Rows>(10000);
    auto table = makeTable(rows);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
    // The middle column's text is far wider than its 80 points.
    struct Wide : Rows {
        using Rows::Rows;
        // Column size returns sixty W's to overflow its cell, while the other columns keep the
        // short text of the base class.
        Value objectValueForTableColumn(TableView& t, TableColumn& c, int64_t row) override {
            ++asked;
            return c.identifier() == "size" ? Value(std::string(60, 'W'))
                                            : Rows::objectValueForTableColumn(t, c, row);
        }
    };
    auto wide = std::make_shared<Wide>(10000);
    table->setDataSource(wide);
    // Row 1 is far above what is shown after the scroll, so the first render has no selected row
    // in view.
    table->selectRowIndexes({1}, false);
    // Row 5000 starts at 19 × 5000 = 95000 and becomes the top row shown.
    scroll->contentView()->scrollToPoint({0, 19 * 5000});

    wide->asked = 0;
    auto shot = window->renderToImage();
    ASSERT_NE(shot, nullptr);
    // 95 points show five rows: about a screenful of cells is asked for, not 30,000.
    EXPECT_LE(wide->asked, 3 * 10);
    // The lower bound makes sure the five visible rows were really asked for; a render that drew
    // no cells would meet the upper bound too.
    EXPECT_GE(wide->asked, 3 * 5);

    table->selectRowIndexes({5001}, false);
    // Row 5001 is the second row shown: the fill covers it, white stays around it.
    const Color fill = defaultSelectionHighlightColor();
    // Window y grows upwards, so 95 − 19 − 1 is 20 points below the top, one point into the second
    // row. The next two probes lie 5 and 40 points below the top, in the first and third rows.
    zwtest::expectColour(zwtest::renderedColour(*window, {2, 95 - 19 - 1}), fill, "selected row");
    zwtest::expectColour(zwtest::renderedColour(*window, {2, 95 - 5}), Color::white(), "row above");
    zwtest::expectColour(zwtest::renderedColour(*window, {2, 95 - 40}), Color::white(),
                         "row below");
    // Taken again because the selection changed after the first image.
    shot = window->renderToImage();
    // The wide text stops at its cell: the spacing strip before the third column keeps
    // the background in every row shown.
    const double scale = shot->pixelWidth() / 249.0;
    // The middle cell ends at 84.5 + 80 = 164.5 and the next begins at 167.5, so the samples from
    // 164.6 to 166.4 lie in the gap. A pixel counts as ink when both red and blue are dark, which
    // the selection fill crossing the gap must not be.
    int ink = 0;
    for (int y = 0; y < shot->pixelHeight(); ++y)
        for (int x = int(164.6 * scale); x < int(166.4 * scale); ++x)
            if (auto c = shot->pixelAt(x, y); c && c->red < 0.7 && c->blue < 0.7) ++ink;
    EXPECT_EQ(ink, 0);
    // The W's darken the middle column.
    int wInk = 0;
    for (int y = 0; y < int(19 * scale); ++y)
        for (int x = int(90 * scale); x < int(160 * scale); ++x)
            if (auto c = shot->pixelAt(x, y); c && c->red < 0.5) ++wInk;
    // Without dark pixels here the empty gap would prove nothing, as it would also be empty if no
    // text had been drawn.
    EXPECT_GT(wInk, 20);
}

TEST(TableView, ADoubleClickEditsACopyOfTheCellAndTheTextGoesToTheDataSource) {
    struct Editable : Rows {
        using Rows::Rows;
        // Each entry is the row and "column=text", so one comparison checks the row, the column
        // and the value.
        std::vector<std::pair<int64_t, std::string>> edits;
        void setObjectValue(TableView&, const Value& v, TableColumn& c, int64_t row) override {
            edits.emplace_back(row, c.identifier() + "=" + v.toString());
        }
    };
    t::ManualClock clock;
    Clickable f;
    auto rows = std::make_shared<Editable>(10);
    // Takes the place of the fixture's own source. The local pointer keeps the new one alive until
    // the test ends.
    f.table->setDataSource(rows);
    f.table->tableColumns()[2]->setEditable(false);
    f.window->makeKeyAndOrderFront();

    // An x of 120 is in column 1, which spans 83..166, and y 66.5 is the middle of row 3.
    const Point cell = f.table->convertPointToView({120, 19 * 3 + 9.5}, nullptr); // size, row 3
    t::doubleClick(*f.window, cell);
    FieldEditor* editor = f.window->fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isEditing());
    EXPECT_EQ(editor->owner(), f.table.get());
    EXPECT_EQ(f.table->editedRow(), 3);
    EXPECT_EQ(f.table->editedColumn(), 1);
    EXPECT_EQ(editor->string(), "size 3");
    // The editor sits in the cell's frame (the text cell's own inset inside it).
    const Rect frame = f.table->frameOfCellAtColumn(1, 3);
    EXPECT_TRUE(frame.contains(editor->frame()));
    // The typed text replaces "size 3" entirely, so the editor has to open with its whole text
    // selected; otherwise the edit would not be just "big".
    t::typeText(*f.window, "big");
    t::typeKey(*f.window, keycode::kReturn, "\r");
    EXPECT_FALSE(editor->isEditing());
    ASSERT_EQ(rows->edits.size(), 1u);
    EXPECT_EQ(rows->edits[0], (std::pair<int64_t, std::string>{3, "size=big"}));
    // Return closes the session, and −1 then stands for no edited row.
    EXPECT_EQ(f.table->editedRow(), -1);

    // A column that is not editable does not start an editor.
    clock.advance(1);
    // An x of 200 is in column 2, the one made uneditable above. No editing starts, and the source
    // still has its single edit.
    t::doubleClick(*f.window, f.table->convertPointToView({200, 19 * 2 + 9.5}, nullptr));
    EXPECT_FALSE(editor->isEditing());
    EXPECT_EQ(rows->edits.size(), 1u);
}
