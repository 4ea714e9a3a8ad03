// Outline views: the shown rows as items expand and collapse (by call, click and key), the
// levels and indentation, the selection following its items, what a render shows, and
// trees a data source gets wrong (items below themselves, very deep chains).
#include "platform/OutlineView.h"
#include "../support/RenderHelpers.h"
#include "platform/Event.h"
#include "platform/FieldEditor.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
namespace t = platform::testing;

namespace {

struct Node {
    std::string name;
    std::vector<std::shared_ptr<Node>> kids;
};
using NodePtr = std::shared_ptr<Node>;

NodePtr node(std::string name, std::vector<NodePtr> kids = {}) {
    return std::make_shared<Node>(Node{std::move(name), std::move(kids)});
}

struct Tree : OutlineViewDataSource {
    std::vector<NodePtr> roots;
    std::vector<std::pair<std::string, std::string>> edits;
    static Node* of(const OutlineItem& item) { return static_cast<Node*>(item.get()); }
    int64_t numberOfChildrenOfItem(OutlineView&, const OutlineItem& item) override {
        return item ? int64_t(of(item)->kids.size()) : int64_t(roots.size());
    }
    OutlineItem child(OutlineView&, int64_t i, const OutlineItem& item) override {
        return item ? of(item)->kids.at(size_t(i)) : roots.at(size_t(i));
    }
    bool isItemExpandable(OutlineView&, const OutlineItem& item) override {
        return !of(item)->kids.empty();
    }
    Value objectValueForTableColumn(OutlineView&, TableColumn&, const OutlineItem& item) override {
        return of(item)->name;
    }
    void setObjectValue(OutlineView&, const Value& v, TableColumn&,
                        const OutlineItem& item) override {
        edits.emplace_back(of(item)->name, v.toString());
    }
};

// A (a1, a2 (a2x)), B, C (c1)
struct Fixture {
    std::shared_ptr<Tree> tree = std::make_shared<Tree>();
    NodePtr a2x = node("a2x"), a1 = node("a1"), a2 = node("a2", {a2x}), a = node("A", {a1, a2}),
            b = node("B"), c1 = node("c1"), c = node("C", {c1});
    std::shared_ptr<OutlineView> outline = std::make_shared<OutlineView>();
    Fixture() {
        tree->roots = {a, b, c};
        auto column = std::make_shared<TableColumn>("name");
        column->setWidth(200);
        outline->addTableColumn(column);
        outline->addTableColumn(std::make_shared<TableColumn>("other"));
        outline->setOutlineDataSource(tree);
    }
    // A window of the size with a scroll view over all of it showing the outline.
    std::shared_ptr<Window> inWindow(double width, double height) {
        auto window = std::make_shared<Window>(Rect{0, 0, width, height}, 0);
        auto scroll = std::make_shared<ScrollView>(Rect{0, 0, width, height});
        scroll->setDocumentView(outline);
        window->contentView()->addSubview(scroll);
        window->makeKeyAndOrderFront();
        return window;
    }
    std::string shown() const {
        std::string s;
        for (int64_t r = 0; r < outline->numberOfRows(); ++r)
            s += std::string(size_t(outline->levelForRow(r)), '.') +
                 Tree::of(outline->itemAtRow(r))->name + " ";
        return s;
    }
};

struct Recorder : OutlineViewDelegate {
    int selectionChanges = 0;
    std::vector<std::string> log;
    std::set<const void*> refuse;
    void tableViewSelectionDidChange(TableView&) override { ++selectionChanges; }
    bool shouldExpandItem(OutlineView&, const OutlineItem& item) override {
        return !refuse.count(item.get());
    }
    void itemDidExpand(OutlineView&, const OutlineItem& item) override {
        log.push_back("+" + Tree::of(item)->name);
    }
    void itemDidCollapse(OutlineView&, const OutlineItem& item) override {
        log.push_back("-" + Tree::of(item)->name);
    }
    void willDisplayCellForItem(OutlineView&, Cell& cell, TableColumn&,
                                const OutlineItem& item) override {
        log.push_back("show " + Tree::of(item)->name + " " + cell.stringValue());
    }
};

} // namespace

TEST(OutlineView, ExpandingAndCollapsingChangesTheShownRowsAndLevels) {
    Fixture f;
    auto& o = f.outline;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* want;
    } steps[] = {
        {"top level only", [] {}, "A B C "},
        {"expand A", [&] { o->expandItem(f.a); }, "A .a1 .a2 B C "},
        {"expand a2", [&] { o->expandItem(f.a2); }, "A .a1 .a2 ..a2x B C "},
        {"collapse A", [&] { o->collapseItem(f.a); }, "A B C "},
        {"A comes back with a2 still expanded", [&] { o->expandItem(f.a); },
         "A .a1 .a2 ..a2x B C "},
        {"collapse A with its children", [&] { o->collapseItem(f.a, true); }, "A B C "},
        {"now a2 stays closed", [&] { o->expandItem(f.a); }, "A .a1 .a2 B C "},
        {"a leaf does not expand", [&] { o->expandItem(f.b); }, "A .a1 .a2 B C "},
        {"a hidden item is only marked",
         [&] {
             o->expandItem(f.c1);
             o->collapseItem(f.a);
         },
         "A B C "},
        {"the whole tree", [&] { o->expandItem(nullptr, true); }, "A .a1 .a2 ..a2x B C .c1 "},
        {"reload keeps what is expanded",
         [&] {
             f.a->kids.push_back(node("a3"));
             o->reloadData();
         },
         "A .a1 .a2 ..a2x .a3 B C .c1 "},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f.shown(), s.want) << s.what;
    }
    EXPECT_EQ(o->rowForItem(f.a2x), 3);
    EXPECT_EQ(o->levelForItem(f.a2x), 2);
    EXPECT_EQ(o->parentForItem(f.a2x), f.a2);
    EXPECT_EQ(o->parentForItem(f.b), nullptr);
    EXPECT_EQ(o->itemAtRow(7), f.c1);
    EXPECT_TRUE(o->isItemExpanded(f.a2));
    for (int64_t row : {-1, 8, 1000})
        EXPECT_TRUE(o->itemAtRow(row) == nullptr && o->levelForRow(row) == -1) << row;
    EXPECT_EQ(o->rowForItem(node("stranger")), -1);
    EXPECT_EQ(o->rowForItem(nullptr), -1);
}

TEST(OutlineView, TheSelectionFollowsItsItemsAndAHiddenRowPassesItToItsParent) {
    Fixture f;
    auto rec = std::make_shared<Recorder>();
    f.outline->setDelegate(rec);
    f.outline->setAllowsMultipleSelection(true);
    f.outline->selectRowIndexes({1, 2}, false); // B, C
    rec->selectionChanges = 0;
    f.outline->expandItem(f.a);
    // The same items, three rows further down; no change to report.
    EXPECT_EQ(f.outline->selectedRowIndexes(), (std::set<int64_t>{3, 4}));
    EXPECT_EQ(rec->selectionChanges, 0);

    f.outline->selectRowIndexes({2, 4}, false); // a2, C
    rec->selectionChanges = 0;
    f.outline->collapseItem(f.a);
    EXPECT_EQ(f.outline->selectedRowIndexes(), (std::set<int64_t>{0, 2})); // A takes a2's place
    EXPECT_EQ(rec->selectionChanges, 1);

    // Items that left the tree leave the selection at the reload.
    f.outline->selectRowIndexes({1}, false);
    f.tree->roots = {f.a, f.c};
    rec->selectionChanges = 0;
    f.outline->reloadData();
    EXPECT_TRUE(f.outline->selectedRowIndexes().empty());
    EXPECT_EQ(rec->selectionChanges, 1);
}

TEST(OutlineView, TheDelegateMayRefuseAnExpansionAndHearsEachOne) {
    Fixture f;
    auto rec = std::make_shared<Recorder>();
    rec->refuse = {f.c.get()};
    f.outline->setDelegate(rec);
    f.outline->expandItem(f.c);
    f.outline->expandItem(f.a);
    f.outline->collapseItem(f.a);
    f.outline->collapseItem(f.b); // not expanded: nothing to hear
    EXPECT_EQ(rec->log, (std::vector<std::string>{"+A", "-A"}));
    f.outline->expandItem(nullptr, true); // refused for C here too
    EXPECT_EQ(f.shown(), "A .a1 .a2 ..a2x B C ");

    // The cell is shown with the item's value and the item itself.
    Cell& cell = f.outline->preparedCellAtColumn(0, 1);
    EXPECT_EQ(cell.stringValue(), "a1");
    EXPECT_EQ(rec->log.back(), "show a1 a1");
}

TEST(OutlineView, TheOutlineColumnIndentsByLevelAfterTheTriangle) {
    Fixture f;
    auto& o = f.outline;
    o->expandItem(nullptr, true); // A .a1 .a2 ..a2x B C .c1; pitch 19, spacing 3
    struct Case {
        int64_t row;
        Rect cell, triangle;
    } cases[] = {
        {0, {1.5 + 16, 1, 184, 17}, {1.5, 1, 16, 17}},        // A, expandable
        {1, {1.5 + 32, 20, 168, 17}, {}},                     // a1, a leaf
        {2, {1.5 + 32, 39, 168, 17}, {1.5 + 16, 39, 16, 17}}, // a2
        {3, {1.5 + 48, 58, 152, 17}, {}},                     // a2x
    };
    for (const Case& c : cases) {
        EXPECT_EQ(o->frameOfCellAtColumn(0, c.row), c.cell) << c.row;
        EXPECT_EQ(o->frameOfOutlineCellAtRow(c.row), c.triangle) << c.row;
    }
    // Other columns are not indented.
    EXPECT_EQ(o->frameOfCellAtColumn(1, 3), (Rect{204.5, 58, 100, 17}));
    // A column narrower than the indentation keeps an empty cell at its right edge,
    // never a negative width; the triangle is cut to what is left.
    o->tableColumns()[0]->setWidth(40);
    EXPECT_EQ(o->frameOfCellAtColumn(0, 3), (Rect{41.5, 58, 0, 17}));
    EXPECT_EQ(o->frameOfOutlineCellAtRow(2), (Rect{17.5, 39, 16, 17}));
    o->setIndentationPerLevel(30);
    EXPECT_EQ(o->frameOfOutlineCellAtRow(2), (Rect{31.5, 39, 10, 17}));
    // The outline column may be another one.
    o->setOutlineTableColumn(o->tableColumns()[1]);
    EXPECT_EQ(o->frameOfCellAtColumn(0, 3), (Rect{1.5, 58, 40, 17}));
    EXPECT_EQ(o->frameOfCellAtColumn(1, 3).x(), 44.5 + 60 + 16);
}

TEST(OutlineView, ClicksOnTrianglesAndArrowKeysExpandAndStepThroughTheTree) {
    t::ManualClock clock;
    Fixture f;
    auto window = f.inWindow(320, 200);
    auto at = [&](double x, int64_t row) {
        return f.outline->convertPointToView({x, 19 * double(row) + 9.5}, nullptr);
    };
    t::click(*window, at(8, 0)); // A's triangle
    clock.advance(1);
    EXPECT_EQ(f.shown(), "A .a1 .a2 B C ");
    EXPECT_TRUE(f.outline->selectedRowIndexes().empty()); // the triangle does not select
    t::click(*window, at(24, 2), kEventModifierOption);   // a2's triangle with Alt: all below
    clock.advance(1);
    EXPECT_EQ(f.shown(), "A .a1 .a2 ..a2x B C ");
    t::click(*window, at(8, 0)); // collapses
    clock.advance(1);
    EXPECT_EQ(f.shown(), "A B C ");
    t::click(*window, at(100, 0)); // the name selects
    clock.advance(1);
    EXPECT_EQ(f.outline->selectedRow(), 0);

    ASSERT_TRUE(window->makeFirstResponder(f.outline.get()));
    struct Key {
        uint16_t code;
        const char* shown;
        int64_t selected;
    } keys[] = {
        {keycode::kRightArrow, "A .a1 .a2 ..a2x B C ", 0}, // expands (a2 remembered)
        {keycode::kRightArrow, "A .a1 .a2 ..a2x B C ", 1}, // steps into a1
        {keycode::kRightArrow, "A .a1 .a2 ..a2x B C ", 1}, // a leaf: nothing
        {keycode::kDownArrow, "A .a1 .a2 ..a2x B C ", 2},
        {keycode::kLeftArrow, "A .a1 .a2 B C ", 2}, // collapses a2
        {keycode::kLeftArrow, "A .a1 .a2 B C ", 0}, // steps to the parent
        {keycode::kLeftArrow, "A B C ", 0},         // collapses A
        {keycode::kLeftArrow, "A B C ", 0},         // top level: stays
    };
    for (const Key& k : keys) {
        t::typeKey(*window, k.code, "");
        EXPECT_EQ(f.shown(), k.shown);
        EXPECT_EQ(f.outline->selectedRow(), k.selected);
    }
    // Typing selects among the shown items by their names.
    t::typeKey(*window, 0, "c");
    EXPECT_EQ(f.outline->itemAtRow(f.outline->selectedRow()), f.c);
}

TEST(OutlineView, EditingAnIndentedCellGivesTheTextToTheItem) {
    t::ManualClock clock;
    Fixture f;
    auto window = f.inWindow(320, 200);
    f.outline->expandItem(f.a);
    ASSERT_TRUE(f.outline->editColumn(0, 2));
    FieldEditor* editor = window->fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(f.outline->frameOfCellAtColumn(0, 2).contains(editor->frame()));
    EXPECT_GE(editor->frame().x(), 1.5 + 32);
    t::typeText(*window, "second");
    t::typeKey(*window, keycode::kReturn, "\r");
    EXPECT_EQ(f.tree->edits, (std::vector<std::pair<std::string, std::string>>{{"a2", "second"}}));
}

TEST(OutlineView, RendersTrianglesOnlyBeforeExpandableRows) {
    t::ManualClock clock;
    Fixture f;
    auto window = f.inWindow(320, 120);
    f.outline->setDisclosureColor(Color{1, 0, 0});
    f.outline->expandItem(f.a);
    auto shot = window->renderToImage();
    ASSERT_NE(shot, nullptr);
    const double scale = shot->pixelWidth() / 320.0;
    // Red pixels inside a row's triangle box (view y grows down, as the image's).
    auto red = [&](Rect box) {
        int n = 0;
        for (int y = int(box.minY() * scale); y < int(box.maxY() * scale); ++y)
            for (int x = int(box.minX() * scale); x < int(box.maxX() * scale); ++x)
                if (auto c = shot->pixelAt(x, y); c && c->red > 0.8 && c->green < 0.3) ++n;
        return n;
    };
    const Rect boxA = f.outline->frameOfOutlineCellAtRow(0);
    EXPECT_GT(red(boxA), 10);                                  // A, expanded
    EXPECT_GT(red(f.outline->frameOfOutlineCellAtRow(2)), 10); // a2, collapsed
    EXPECT_EQ(red({17.5, 20, 16, 17}), 0);                     // a1 is a leaf
    // Expanded points down: its top half holds more ink than its bottom half.
    const Rect topA{boxA.x(), boxA.y(), boxA.width(), boxA.height() / 2};
    const Rect bottomA{boxA.x(), boxA.midY(), boxA.width(), boxA.height() / 2};
    EXPECT_GT(red(topA), red(bottomA));
}

TEST(OutlineView, ItemsGivenBelowThemselvesAndDeepChainsStayFinite) {
    // Every node's only child is the node itself.
    struct Loop : OutlineViewDataSource {
        NodePtr self = node("loop");
        int64_t numberOfChildrenOfItem(OutlineView&, const OutlineItem&) override { return 1; }
        OutlineItem child(OutlineView&, int64_t, const OutlineItem&) override { return self; }
        bool isItemExpandable(OutlineView&, const OutlineItem&) override { return true; }
    };
    auto loop = std::make_shared<Loop>();
    auto outline = std::make_shared<OutlineView>();
    outline->addTableColumn(std::make_shared<TableColumn>("c"));
    outline->setOutlineDataSource(loop);
    outline->expandItem(nullptr, true);
    EXPECT_EQ(outline->numberOfRows(), 2); // the item, then itself once below, unexpanded

    // A chain 50,000 deep, expanded whole: no recursion.
    auto tree = std::make_shared<Tree>();
    NodePtr top = node("0");
    Node* tail = top.get();
    for (int i = 1; i < 50000; ++i) {
        tail->kids.push_back(node(std::to_string(i)));
        tail = tail->kids.back().get();
    }
    tree->roots = {top};
    outline->setOutlineDataSource(tree);
    outline->expandItem(nullptr, true);
    EXPECT_EQ(outline->numberOfRows(), 50000);
    EXPECT_EQ(outline->levelForRow(49999), 49999);

    // The outline keeps the items it shows: the source dropping its tree leaves none
    // dangling until the next reload.
    tree->roots.clear();
    top.reset();
    EXPECT_EQ(Tree::of(outline->itemAtRow(49999))->name, "49999");
    outline->reloadData();
    EXPECT_EQ(outline->numberOfRows(), 0);
    outline->setOutlineDataSource({}); // and a gone source shows nothing
    EXPECT_EQ(outline->numberOfRows(), 0);
}
