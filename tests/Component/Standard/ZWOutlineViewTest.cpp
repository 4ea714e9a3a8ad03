// The skinned outline: its selection colour (blue when made with a frame, the toolkit's
// when unset) and a ZWTreeNode tree shown through the tree-node data source.
#include "Component/Standard/ZWOutlineView.h"
#include "../../support/RenderHelpers.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shows trees of nodes in the skinned outline and checks both the pixels and the lookups between
// rows, items and nodes. Each test hangs named payloads under a root that gets no row of its own,
// wraps the root in a tree-node source and gives that source to an outline that already has a
// column. The colour test then selects a row and samples the rendered window, while the tree test
// expands a node and swaps sources to see what the lookups return.
struct Named : ZWObject {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Passing the parent to create also links the new node into the tree, so a caller may ignore the
// result and the node still gets its row.
ZWTreeNodePtr named(const std::string& name, const ZWTreeNodePtr& parent) {
    return ZWTreeNode::create(std::make_shared<Named>(name), parent);
}

} // namespace

TEST(ZWOutlineView, SelectedRowsArePaintedInTheSelectedBgColor) {
    struct Case {
        const char* what;
        // A factory, so that each outline is made inside the loop and its construction falls under
        // the trace naming the case.
        std::function<std::shared_ptr<ZWOutlineView>()> make;
        Color want;
    } cases[] = {
        {"made with a frame: blue",
         [] {
             return std::make_shared<ZWOutlineView>(Rect{0, 0, 200, 100});
         },
         Color{0, 0, 1}},
        {"made without: the toolkit's", [] { return std::make_shared<ZWOutlineView>(); },
         defaultSelectionHighlightColor()},
        {"set by the host",
         [] {
             auto o = std::make_shared<ZWOutlineView>(Rect{0, 0, 200, 100});
             o->setSelectedBgColor(Color{0.2, 0.8, 0.3});
             return o;
         },
         Color{0.2, 0.8, 0.3}},
        {"unset again",
         [] {
             auto o = std::make_shared<ZWOutlineView>(Rect{0, 0, 200, 100});
             // This outline was made with a frame and so starts out blue. Unsetting must lead to
             // the toolkit's colour, not back to that blue.
             o->setSelectedBgColor(std::nullopt);
             return o;
         },
         defaultSelectionHighlightColor()},
    };
    auto root = ZWTreeNode::create();
    for (const char* n : {"one", "two", "three"})
        named(n, root);
    // One source serves all four outlines, so the cases differ only in how the outline was made.
    auto source = std::make_shared<ZWTreeNodeOutlineSource>(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outline = c.make();
        outline->addTableColumn(std::make_shared<TableColumn>("name"));
        outline->setOutlineDataSource(source);
        auto window = std::make_shared<Window>(Rect{0, 0, 200, 100}, 0);
        auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 200, 100});
        scroll->setDocumentView(outline);
        window->contentView()->addSubview(scroll);
        outline->selectRowIndexes({1}, false);
        // Row 1 spans 19..38 from the top; rows 0 and 2 stay white.
        zwtest::expectColour(zwtest::renderedColour(*window, {150, 100 - 28}), c.want, "row 1");
        // Samples the middle of a row, turned to y up: row 0 spans 0..19 from the top, so its
        // middle 9 becomes 91, and row 2 with middle 47 becomes 53.
        zwtest::expectColour(zwtest::renderedColour(*window, {150, 100 - 9}), Color::white(),
                             "row 0");
        zwtest::expectColour(zwtest::renderedColour(*window, {150, 100 - 47}), Color::white(),
                             "row 2");
    }
}

TEST(ZWOutlineView, ATreeNodeTreeShowsWithItsNodesAsItems) {
    auto root = ZWTreeNode::create();
    auto pictures = named("Pictures", root);
    auto holiday = named("holiday.png", pictures);
    auto music = named("Music", root);
    auto source =
        std::make_shared<ZWTreeNodeOutlineSource>(root, [](TableColumn&, const ZWTreeNode& n) {
            // The cast is unchecked, so every node shown through this source must carry a Named.
            // The root carries none, but it has no row.
            return Value(std::static_pointer_cast<Named>(n.nodeData())->name);
        });
    auto outline = std::make_shared<ZWOutlineView>(Rect{0, 0, 200, 100});
    outline->addTableColumn(std::make_shared<TableColumn>("name"));
    outline->setOutlineDataSource(source);
    // Only the root's two children count; holiday.png is hidden while Pictures is collapsed.
    EXPECT_EQ(outline->numberOfRows(), 2);
    EXPECT_FALSE(outline->frameOfOutlineCellAtRow(0).isEmpty()); // Pictures has children
    EXPECT_TRUE(outline->frameOfOutlineCellAtRow(1).isEmpty());  // Music has none
    // Nodes pass wherever an item is asked for.
    EXPECT_EQ(outline->rowForItem(holiday), -1);
    outline->expandItem(pictures);
    // Expanding puts the child right below its parent and pushes Music from row 1 to row 2.
    EXPECT_EQ(outline->rowForItem(holiday), 1);
    // The root is not counted: Pictures is at level 0 and its child at level 1.
    EXPECT_EQ(outline->levelForItem(holiday), 1);
    EXPECT_EQ(outline->nodeAtRow(2), music);
    EXPECT_EQ(outline->preparedCellAtColumn(0, 1).stringValue(), "holiday.png");
    // The last row is 2, and a row past the end gives null instead of failing.
    EXPECT_EQ(outline->nodeAtRow(5), nullptr);
    // Only shown items of a tree-node source are nodes.
    EXPECT_EQ(outline->nodeForItem(std::make_shared<int>(3)), nullptr);
    auto other = std::make_shared<platform::OutlineViewDataSource>();
    outline->setOutlineDataSource(other);
    // With a source that is not a tree-node source, a row has no node to offer.
    EXPECT_EQ(outline->nodeAtRow(0), nullptr);
    // A source without a root shows nothing.
    outline->setOutlineDataSource(std::make_shared<ZWTreeNodeOutlineSource>());
    EXPECT_EQ(outline->numberOfRows(), 0);
}
