// The glide menu's picture cell and its node: what a cell draws for each selection state
// and for missing colours, what a click (on the margin, the picture or the name) or a key
// does to its item and reports, how the node shows an item and sizes the views, and that
// neither the node nor the delegate is kept alive by the cell.
#include "Component/ZWSGlideMenuView/ZWGlideImageNode.h"

#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;
using platform::Size;
namespace t = platform::testing;

namespace {

// Keeps every reported item in order, so the tests can check both how often the delegate was
// called and with which object.
struct Reports : ZWGlideImageViewDelegate {
    std::vector<ZWGlideDataInfoPtr> items;
    void glideDidChangeImageView(const ZWGlideDataInfoPtr& item) override { items.push_back(item); }
};

// The name may be left out, but the picture is always made. Tests that need an item without a
// picture build the ZWGlideDataInfo themselves.
ZWGlideDataInfoPtr makeItem(std::optional<std::string> name, int w = 40, int h = 20) {
    return std::make_shared<ZWGlideDataInfo>(std::move(name), platform::Image::create(w, h));
}

// Draws the whole cell into a recorder of its own and returns the calls, so each drawing is judged
// without what earlier ones left behind.
std::vector<t::DrawCall> drawingOf(ZWGlideImageView& cell) {
    t::RecordingGraphics g;
    {
        platform::Graphics::CurrentGuard guard(&g);
        cell.drawRect(cell.bounds());
    }
    return g.calls();
}

TEST(ZWGlideImageView, DrawsTheRoundedBoxInTheColoursOfItsItemsSelection) {
    // All six colours differ, so swapping start and end, or the plain and the selected set, fails
    // a comparison.
    auto att = std::make_shared<ZWGlideMenuAtt>();
    att->itemGroundColorA = Color(0.1, 0.2, 0.3);
    att->itemGroundColorB = Color(0.4, 0.5, 0.6);
    att->itemFameColor = Color(0, 0, 1);
    att->itemSelGroundColorA = Color(1, 0.8, 0);
    att->itemSelGroundColorB = Color(1, 0.9, 0.5);
    att->itemSelFameColor = Color(1, 0, 0);
    auto item = makeItem("a");
    ZWGlideImageView cell(item);
    cell.setMenuAtt(att);
    cell.setFrameSize({120, 90});
    // The expected outline fills the cell's bounds without an inset and has corner radii of 8.
    const platform::BezierPath box = platform::BezierPath::withRoundedRect({0, 0, 120, 90}, 8, 8);

    // The colours expected here are copied when the table is built, before any change runs. The
    // changes stay in force for later rows: the plain outline colour removed in the third row is
    // still missing in the fourth, which is selected and so uses the other outline colour.
    struct Case {
        const char* what;
        bool selected;
        std::function<void()> change;
        std::optional<Color> from, to, outline; // none: not drawn
    } cases[] = {
        {"unselected", false, [] {}, att->itemGroundColorA, att->itemGroundColorB,
         att->itemFameColor},
        {"selected", true, [] {}, att->itemSelGroundColorA, att->itemSelGroundColorB,
         att->itemSelFameColor},
        {"no outline colour", false, [&] { att->itemFameColor.reset(); }, att->itemGroundColorA,
         att->itemGroundColorB, std::nullopt},
        {"no selected start colour", true, [&] { att->itemSelGroundColorA.reset(); }, std::nullopt,
         std::nullopt, att->itemSelFameColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Only the item is changed, and the cell is not told; it has to read the flag at each
        // drawing.
        item->isSelected = c.selected;
        const auto calls = drawingOf(cell);
        std::vector<t::DrawCall> gradients, strokes;
        for (const auto& call : calls) {
            if (call.op == t::DrawOp::LinearGradient) gradients.push_back(call);
            if (call.op == t::DrawOp::StrokePath) strokes.push_back(call);
            EXPECT_NE(call.op, t::DrawOp::FillRect) << "nothing outside the rounded box";
        }
        // The gradient needs its start colour. In the last row the selected end colour is still
        // set, yet no gradient is drawn, while the outline still is.
        ASSERT_EQ(gradients.size(), c.from ? 1u : 0u);
        if (c.from) {
            ASSERT_EQ(gradients[0].gradientStops.size(), 2u);
            EXPECT_EQ(gradients[0].gradientStops[0].color, *c.from);
            EXPECT_EQ(gradients[0].gradientStops[1].color, *c.to);
            EXPECT_EQ(gradients[0].angle, 90) << "from the bottom edge to the top";
            // The paths are compared by their number of elements and their bounds, not point by
            // point.
            EXPECT_EQ(gradients[0].path.elements().size(), box.elements().size());
            EXPECT_EQ(gradients[0].path.bounds(), box.bounds());
        }
        ASSERT_EQ(strokes.size(), c.outline ? 1u : 0u);
        if (c.outline) {
            EXPECT_EQ(strokes[0].color, *c.outline);
            EXPECT_EQ(strokes[0].path.lineWidth(), 1);
        }
    }
    // Without attributes there is no colour for either the gradient or the outline, and drawing
    // must cope with the null pointer.
    cell.setMenuAtt(nullptr);
    EXPECT_TRUE(drawingOf(cell).empty()) << "no colours at all: nothing";
}

// A node with its cell placed in a window, so clicks and keys travel the real event path. The node
// and the delegate are held by the fixture, which lets a test release them while the window still
// shows the cell.
struct CellInWindow : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 300, 200}, 0);
    ZWGlideImageNodePtr node = std::make_shared<ZWGlideImageNode>();
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    ZWGlideDataInfoPtr item = makeItem("Sunset");

    void SetUp() override {
        // The item comes first because setting it builds the views; before that reSetSize has
        // nothing to work on.
        node->setAsset(item);
        node->setMenuAtt(std::make_shared<ZWGlideMenuAtt>());
        auto cell = node->rootView();
        cell->setFrameOrigin({20, 30});
        // With names shown, the picture gets 120 - 2 × 5 = 110 by 100 - 22 - 5 = 73 points, which
        // is where the window coordinates used for the clicks come from.
        node->reSetSize({120, 100}, true);
        node->setMdelegate(reports);
        window->contentView()->addSubview(cell);
        clock.advance(0);
    }
    void TearDown() override {
        window.reset();
        clock.advance(0);
    }
};

TEST_F(CellInWindow, AClickAnywhereOnTheCellSelectsASelectableItemAndReportsEveryItem) {
    // Window coordinates: the cell spans (20, 30)–(140, 130), its label the bottom 22 points
    // and its picture (25, 52)–(135, 125).
    struct Case {
        // Types 99 and 100 sit on either side of the limit: up to 99 a click selects the item,
        // from 100 on it only reports it. Both kinds are clicked on the margin and on the picture,
        // since the picture is a view of its own.
        const char* where;
        platform::Point at;
        int type;
        bool selects;
    } cases[] = {
        {"margin", {22, 128}, 0, true},
        {"picture", {80, 90}, 0, true},
        {"name", {60, 40}, 99, true},
        {"margin, report-only type", {22, 128}, 100, false},
        {"picture, report-only type", {80, 90}, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The selection stays in the item after a click, so it is cleared here; otherwise a
        // report-only row would find the flag of an earlier row.
        item->isSelected = false;
        item->type = c.type;
        reports->items.clear();
        t::click(*window, c.at);
        EXPECT_EQ(item->isSelected, c.selects);
        // Exactly one report, also when the click lands on the picture or the name inside the
        // cell: it must not be handled once by the inner view and again by the cell.
        ASSERT_EQ(reports->items.size(), 1u);
        EXPECT_EQ(reports->items[0], item);
    }
    // This point is right of the cell's edge at 140. The count is still the one report of the last
    // row, because the list is cleared only at the start of a row.
    t::click(*window, {200, 150});
    EXPECT_EQ(reports->items.size(), 1u) << "outside the cell";
}

TEST_F(CellInWindow, TheFocusedCellAnswersSpaceAndReturnAndPassesOtherKeysOn) {
    auto cell = node->rootView();
    // Typed keys go to the window's first responder, so the cell has to accept the focus before
    // any key reaches it.
    ASSERT_TRUE(window->makeFirstResponder(cell.get()));
    t::typeKey(*window, platform::keycode::kSpace, " ");
    EXPECT_TRUE(item->isSelected);
    t::typeKey(*window, platform::keycode::kReturn, "\r");
    t::typeKey(*window, platform::keycode::kLeftArrow, "");
    // Space and Return each give one report; the arrow key adds none.
    EXPECT_EQ(reports->items.size(), 2u);
    // The cell is the only stop for Tab; the picture and the label inside it are not stops
    // themselves.
    EXPECT_EQ(platform::automaticKeyViewLoop(*window->contentView()),
              std::vector<platform::View*>{cell.get()});
    // A cell can be taken out of the Tab order, which leaves this window without a stop. The
    // menu's grid shows just one stop for all its cells.
    cell->setIsKeyStop(false);
    EXPECT_TRUE(platform::automaticKeyViewLoop(*window->contentView()).empty());
}

TEST_F(CellInWindow, NeitherTheNodeNorTheDelegateIsKeptAliveByTheCell) {
    // This reference, like the window's, keeps the cell alive once its node is gone, so the cell
    // can still be asked for it.
    std::shared_ptr<ZWGlideImageView> cell = node->rootView();
    EXPECT_EQ(cell->Viewcontroller(), node);
    std::weak_ptr<ZWGlideImageNode> weakNode = node;
    node.reset();
    // The fixture held the last owning reference. Were the cell to own its node, the two would
    // keep each other alive and this would fail.
    EXPECT_TRUE(weakNode.expired());
    EXPECT_EQ(cell->Viewcontroller(), nullptr);

    // With the node gone, this drops the last reference to the delegate as well. The click must
    // find that out by itself and still set the selection.
    reports.reset();
    t::click(*window, {80, 90});
    EXPECT_TRUE(item->isSelected) << "a click without a delegate still selects";
}

TEST(ZWGlideImageNode, ShowsEachItemsOwnPictureAndNameAndNoneWhenItHasNone) {
    ZWGlideImageNode node;
    // The views are built when the first item is set, not in the constructor.
    EXPECT_FALSE(node.isLoaded());
    auto first = makeItem("First");
    node.setAsset(first);
    ASSERT_TRUE(node.isLoaded());
    EXPECT_EQ(node.imageView()->image(), first->previewImage);
    EXPECT_EQ(node.titleTextField()->stringValue(), "First");
    EXPECT_EQ(node.rootView()->asset(), first);
    EXPECT_DOUBLE_EQ(node.imageView()->alphaValue(), 0.8);
    EXPECT_EQ(node.imageView()->imageScaling(), platform::ImageScaling::ProportionallyDown);

    // Showing an item without a picture or name must clear what the item before it left, so
    // \"First\" and its picture may not stay in the reused views.
    auto bare = std::make_shared<ZWGlideDataInfo>(std::nullopt, nullptr);
    node.setAsset(bare);
    EXPECT_EQ(node.imageView()->image(), nullptr);
    EXPECT_EQ(node.titleTextField()->stringValue(), "");
    EXPECT_EQ(node.rootView()->asset(), bare);
}

TEST(ZWGlideImageNode, SizesThePictureAboveTheNameBandOrOverTheWholeCell) {
    // The picture is inset by 5 on each side: 126.5 - 10 = 116.5 wide. With names its height is
    // 85.25 - 22 - 5 = 58.25, without them 63.25 - 5 - 5 = 53.25. In a 6 × 8 cell both would be
    // negative and are held at 0.
    struct Case {
        const char* what;
        Size size;
        bool title;
        Rect picture, label;
    } cases[] = {
        {"with names", {126.5, 85.25}, true, {5, 22, 116.5, 58.25}, {0, 0, 116.5, 22}},
        // Five points shorter than the 5-point bottom margin of the cell's height.
        {"without names", {126.5, 63.25}, false, {5, 5, 116.5, 53.25}, {0, 0, 116.5, 22}},
        {"too small for the margins", {6, 8}, true, {5, 22, 0, 0}, {0, 0, 0, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZWGlideImageNode node;
        // Sizing before an item is set must neither fail nor build the views as a side effect.
        node.reSetSize(c.size, c.title);
        EXPECT_FALSE(node.isLoaded()) << "nothing to size before the views exist";
        node.setAsset(makeItem("x"));
        node.reSetSize(c.size, c.title);
        EXPECT_EQ(node.rootView()->frame().size, c.size);
        EXPECT_EQ(node.imageView()->frame(), c.picture);
        EXPECT_EQ(node.titleTextField()->frame(), c.label);
        // Without names the label keeps its frame and is only hidden, so the expected label is the
        // same in the first two rows.
        EXPECT_EQ(node.titleTextField()->isHidden(), !c.title);
        node.reSetSize({0, 0}, c.title);
        EXPECT_EQ(node.rootView()->frame().size, c.size) << "a zero size changes nothing";
    }
}

TEST(ZWGlideImageView, ThePictureSizeIsReadOnceAndFollowsANewItem) {
    auto item = makeItem("a", 40, 20);
    ZWGlideImageView cell(item);
    // A new cell has this frame until someone sizes it; the menu tests recognise a cell that was
    // not placed by it.
    EXPECT_EQ(cell.frame(), Rect(0, 0, 80, 90));
    EXPECT_EQ(cell.getImageSize(), Size(40, 20));
    // Exchanging the picture inside the same item goes unnoticed, because the size was stored at
    // the first request. Only setAsset makes the cell read it again.
    item->previewImage = platform::Image::create(10, 10);
    EXPECT_EQ(cell.getImageSize(), Size(40, 20)) << "kept";
    cell.setAsset(makeItem("b", 30, 60));
    EXPECT_EQ(cell.getImageSize(), Size(30, 60));
    // An item without a picture gives a zero size, not the 30 × 60 of the item before.
    cell.setAsset(std::make_shared<ZWGlideDataInfo>("none", nullptr));
    EXPECT_EQ(cell.getImageSize(), Size(0, 0));
}

} // namespace
