// The glide menu view: the accordion's places after a reload and after clicks on the group
// buttons, the grid's widths, positions and heights (and the sizes that would otherwise be
// infinite or negative), scrolling to the top and to a selected cell, selection across
// groups, the delegate (also one that reloads the menu), skin images and their cache, and
// the keyboard.
#include "Component/ZWSGlideMenuView/ZWGlideMenuView.h"
#include "../../support/RenderHelpers.h"
#include "../../support/TempDir.h"

#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Size;
namespace t = platform::testing;

namespace {

using Items = ZWGlideMenuView::ItemListPtr;

// count items named "<group> <i>" whose styleName is the group, each with a picture of
// the given point size (none for a zero size).
Items itemsOf(const std::string& group, int count, Size picture = {200, 100}) {
    // The list is returned as a shared pointer, and tests that keep it see and change the same
    // items the menu shows.
    auto list = std::make_shared<ZWGlideMenuView::ItemList>();
    for (int i = 0; i < count; ++i) {
        platform::ImagePtr image;
        if (picture.width > 0 && picture.height > 0) {
            // The image has just 4 × 4 pixels whatever its size in points. The layout works with
            // the point size, so large pictures cost nothing here.
            image = platform::Image::create(4, 4);
            image->setSize(picture);
        }
        auto item = std::make_shared<ZWGlideDataInfo>(group + " " + std::to_string(i), image);
        // Selecting by name compares the group stored in the item too, so it has to match the name
        // given to addItem.
        item->styleName = group;
        list->push_back(item);
    }
    return list;
}

struct Recorder : ZWGlideMenuViewDelegate {
    std::vector<ZWGlideDataInfoPtr> items;
    // Runs after the item is recorded, so the report is kept even if this function reloads the
    // menu or lets go of it.
    std::function<void()> then;
    void glideMenuDidChange(const ZWGlideDataInfoPtr& item) override {
        items.push_back(item);
        if (then) then();
    }
};

// An empty menu of 300 × 300 at the window's origin, so menu and window coordinates agree. The
// tests add groups and call reloadData themselves, because the groups show only after that.
struct GlideMenu : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 400, 400}, 0);
    std::shared_ptr<ZWGlideMenuView> menu =
        platform::View::create<ZWGlideMenuView>(Rect{0, 0, 300, 300});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    void SetUp() override {
        window->contentView()->addSubview(menu);
        menu->setMdelegate(recorder);
    }
    void TearDown() override {
        // The function may refer to the menu, so it goes before the menu does. A test may already
        // have released the menu; resetting the empty pointer again does no harm.
        recorder->then = nullptr;
        menu.reset();
        window.reset();
        clock.advance(0);
    }
    // Three groups; the last one shows names.
    void threeGroups(int items = 5) {
        menu->addItem("Nature", itemsOf("Nature", items), false);
        menu->addItem("City", itemsOf("City", items), false);
        menu->addItem("People", itemsOf("People", items), true);
    }
    // The lower edges of the buttons in the order their groups were added. The y axis points
    // upwards, so 270 is the topmost place for a button 30 high in this menu.
    std::vector<double> buttonYs() const {
        std::vector<double> ys;
        for (const auto& b : menu->btnArrs())
            ys.push_back(b->frame().y());
        return ys;
    }
    // The open group's cells in the order of its items. The result holds references, so a test
    // that wants to see a cell released must not keep it.
    std::vector<std::shared_ptr<ZWGlideImageView>> cells() const {
        std::vector<std::shared_ptr<ZWGlideImageView>> out;
        for (const auto& v : menu->scrollContentView()->subviews())
            out.push_back(std::dynamic_pointer_cast<ZWGlideImageView>(v));
        return out;
    }
    // The centre of a view in window coordinates.
    Point centreOf(const platform::View& v) const {
        // A null target view asks for window coordinates, which the click helper expects.
        const Rect r = v.convertRectToView(v.bounds(), nullptr);
        return {r.midX(), r.midY()};
    }
    // How far the document is scrolled up from its lower edge: 0 shows its bottom, and its height
    // less the area's height shows its top.
    double scrollY() const { return menu->imageScrollView()->contentView()->bounds().y(); }
};

TEST_F(GlideMenu, TheAccordionKeepsTheButtonsUpToTheOpenGroupAtTheTop) {
    threeGroups();
    // Reloading opens the last group. Its three buttons of 30 are stacked from the top at 270, 240
    // and 210, and the picture area takes the remaining 300 - 90 = 210.
    menu->reloadData();
    EXPECT_EQ(menu->selectGroup(), 3);
    EXPECT_EQ(buttonYs(), (std::vector<double>{270, 240, 210}));
    EXPECT_EQ(menu->imageScrollView()->frame(), Rect(0, 0, 300, 210));
    EXPECT_EQ(menu->subviews().front(), menu->imageScrollView()) << "behind the buttons";

    // Buttons up to the open one stay at the top, the later ones move to the bottom, and the area
    // fills the gap. For group 1 that is one button at 270 and the others at 30 and 0, so the area
    // starts at 60. Group 1 comes twice to show that the places do not depend on which group was
    // open before.
    struct Case {
        int group;
        std::vector<double> ys;
        double areaY;
    } cases[] = {
        {1, {270, 30, 0}, 60},
        {2, {270, 240, 0}, 30},
        {3, {270, 240, 210}, 0},
        {1, {270, 30, 0}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The centre is worked out anew for each click, since the one before has moved the
        // buttons.
        t::click(*window, centreOf(*menu->btnArrs()[size_t(c.group) - 1]));
        EXPECT_EQ(menu->selectGroup(), c.group);
        EXPECT_EQ(buttonYs(), c.ys);
        EXPECT_EQ(menu->imageScrollView()->frame(), Rect(0, c.areaY, 300, 210));
        for (const auto& b : menu->btnArrs())
            EXPECT_EQ(b->isSelect(), b->tag() == c.group);
        // Five cells and not ten: those of the group that closes are taken out before the new ones
        // are shown.
        ASSERT_EQ(cells().size(), 5u);
        EXPECT_EQ(cells()[0]->asset()->styleName, menu->btnNameArrs()[size_t(c.group) - 1]);
    }
    // Groups are numbered from 1, so 0 and 4 lie just outside three groups.
    menu->setSelectGroup(0);
    menu->setSelectGroup(4);
    EXPECT_EQ(menu->selectGroup(), 1) << "numbers outside the groups open nothing";
}

TEST_F(GlideMenu, TheGridPlacesCellIInColumnIModNFromTheTop) {
    // One group in a menu 300 high: the picture area is 270 high and the document 2 points
    // narrower than the menu.
    struct Case {
        // The document is 298 wide, with gaps of 15 around and between the columns: two columns
        // are (298 - 3 × 15) / 2 = 126.5 wide and the second starts at 15 + 126.5 + 15 = 156.5. A
        // 200 × 100 picture in it is 116.5 wide and 58.25 high, and 5 more give a cell height of
        // 63.25; names add 22.
        const char* what;
        double menuWidth;
        int columns, count;
        bool names;
        Size picture;
        // Kept in single precision like the cell sizes; 140 / 3 has no exact value, and that is
        // where a rounded width could push the last column into the next row.
        float cw, ch;
        std::vector<double> xs; // by column
        int rows;
    } cases[] = {
        {"two columns, 200 × 100 pictures",
         300,
         2,
         5,
         false,
         {200, 100},
         126.5f,
         63.25f,
         {15, 156.5},
         3},
        {"the same with names, taller than the area",
         300,
         2,
         5,
         true,
         {200, 100},
         126.5f,
         85.25f,
         {15, 156.5},
         3},
        // Each row holds n cells also where cw rounds up in single precision.
        {"three columns in a 200-wide document",
         202,
         3,
         6,
         false,
         {100, 100},
         140.0f / 3,
         140.0f / 3 - 5,
         {15, 15 + 140.0 / 3 + 15, 15 + 2 * (140.0 / 3 + 15)},
         2},
        {"no picture: a square picture area",
         300,
         2,
         3,
         false,
         {0, 0},
         126.5f,
         121.5f,
         {15, 156.5},
         2},
        {"too narrow for two columns", 20, 2, 3, true, {200, 100}, 0, 27, {6, 21}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = platform::View::create<ZWGlideMenuView>(Rect{0, 0, c.menuWidth, 300});
        window->contentView()->addSubview(m);
        // The number of columns is set before the reload, which is what lays the cells out.
        m->setCounmCount(c.columns);
        m->addItem("g", itemsOf("g", c.count, c.picture), c.names);
        m->reloadData();
        const auto& subviews = m->scrollContentView()->subviews();
        ASSERT_EQ(subviews.size(), size_t(c.count));
        // Each row takes its height and a gap of 10, with 10 more at the end. Three rows of 63.25
        // need 229.75 and fit into 270; with names they need 3 × 95.25 + 10 = 295.75, so the
        // document grows and is scrolled up by 25.75.
        const double content = double(float(c.rows) * (c.ch + 10) + 10);
        const bool tall = content > 270;
        EXPECT_NEAR(m->scrollContentView()->frame().height(), tall ? content : 270, 1e-3);
        // Taller content shows its top; the top cells lie 10 below the document's top.
        EXPECT_NEAR(m->imageScrollView()->contentView()->bounds().y(), tall ? content - 270 : 0,
                    1e-3);
        // Short content is measured down from 268, although the document is 270 high: the first
        // row of 63.25-point cells starts at 268 - 10 - 63.25 = 194.75. Tall content is measured
        // from the document's full height.
        const double top = tall ? content : 268;
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            const Rect f = subviews[size_t(i)]->frame();
            EXPECT_FLOAT_EQ(float(f.width()), c.cw);
            EXPECT_FLOAT_EQ(float(f.height()), c.ch);
            // With two columns, cell 3 is in column 1 of row 1, both counted from 0.
            const int column = i % c.columns, row = i / c.columns;
            EXPECT_NEAR(f.x(), c.xs[size_t(column)], 1e-4);
            EXPECT_NEAR(f.y(), top - 10 - row * (double(c.ch) + 10) - c.ch, 1e-3);
        }
        // The window outlives the row, so each menu is taken out before the next one is added.
        m->removeFromSuperview();
    }
}

TEST(ZWGlideMenuViewSize, CellSizesFromTheWidthThePictureAndTheNames) {
    const double inf = std::numeric_limits<double>::infinity();
    // The picture area is the width less 10, its height follows the picture's aspect, and 5 are
    // added, plus 22 for names. Where the aspect is unusable (a zero or infinite side, or 1 /
    // 1e-300, which no float can hold) the area is square: 116.5 + 5 = 121.5. Negative and NaN
    // widths count as 0, which leaves just 5, or 27 with names.
    struct Case {
        const char* what;
        float width;
        Size picture;
        bool names;
        Size want;
    } cases[] = {
        {"aspect kept", 126.5f, {200, 100}, false, {126.5, 63.25}},
        {"names add 22", 126.5f, {200, 100}, true, {126.5, 85.25}},
        {"no picture: square", 126.5f, {0, 0}, false, {126.5, 121.5}},
        {"zero width: square", 126.5f, {0, 100}, true, {126.5, 143.5}},
        {"zero height: square", 126.5f, {100, 0}, false, {126.5, 121.5}},
        {"infinite height: square", 126.5f, {100, inf}, false, {126.5, 121.5}},
        {"an aspect too tall for a float: square", 126.5f, {1e-300, 1}, false, {126.5, 121.5}},
        {"narrower than the margins", 6, {200, 100}, false, {6, 5}},
        {"negative width", -40, {200, 100}, true, {0, 27}},
        {"NaN width", std::nanf(""), {200, 100}, false, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZWGlideMenuView::getSubViewSize(c.width, c.picture, c.names), c.want);
    }
}

TEST_F(GlideMenu, SizesThatWouldBeNegativeAreZero) {
    // Twelve buttons need 360 points and the menu has 300, so the area's height would come out as
    // -60.
    for (int g = 0; g < 12; ++g)
        menu->addItem("g" + std::to_string(g), itemsOf("g", 3), false);
    menu->setCounmCount(4);
    menu->reloadData();
    EXPECT_EQ(menu->imageScrollView()->frame().height(), 0) << "12 buttons of 30 in 300";
    EXPECT_EQ(menu->scrollContentView()->frame().width(), 298);
    for (const auto& cell : cells()) {
        EXPECT_GE(cell->frame().width(), 0);
        EXPECT_TRUE(std::isfinite(cell->frame().y()));
    }
    // With no columns there is nothing to divide the width by, so the layout has to leave the
    // cells alone.
    menu->setCounmCount(0);
    // Changing the number does not lay out the cells already shown; this one still has its place
    // from the reload with four columns.
    const Rect before = cells()[1]->frame();
    // Switching to another group and back builds new cells, this time with zero columns, and they
    // keep the frame they were made with.
    menu->setSelectGroup(2);
    menu->setSelectGroup(1);
    EXPECT_EQ(cells()[1]->frame(), Rect(0, 0, 80, 90)) << "no columns: cells stay unplaced";
    EXPECT_NE(before, Rect(0, 0, 80, 90));
}

TEST_F(GlideMenu, ATallGridShowsItsTopAndSelectItemBringsTheCellToTheLowerEdge) {
    // One column 268 wide: cells 134 high, 9 of them: a document of 9 × 144 + 10 = 1306 in an
    // area 270 high.
    menu->addItem("Many", itemsOf("Many", 9), false);
    // One column is the default. The cell's height is (268 - 10) / 2 + 5 = 134, and each row takes
    // 144 with its gap.
    menu->reloadData();
    ASSERT_EQ(menu->scrollContentView()->frame().height(), 1306);
    EXPECT_EQ(scrollY(), 1306 - 270) << "the top shows";

    // Many 4 lies at 1306 - 10 - 4 × 144 - 134 = 586, and the scroll position becomes exactly
    // that. Many 0 lies at 1162, but the document can scroll no further than 1306 - 270 = 1036, so
    // the position stops there.
    struct Case {
        const char* name;
        double scrolled; // the cell's y, or as far up as the document goes
    } cases[] = {{"Many 4", 1306 - 10 - 4 * 144 - 134}, {"Many 8", 10}, {"Many 0", 1306 - 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->selectItem(std::string("Many"), std::string(c.name));
        EXPECT_EQ(scrollY(), c.scrolled);
    }
}

TEST_F(GlideMenu, AClickSelectsOneItemInTheWholeMenuAndReportOnlyTypesSelectNothing) {
    threeGroups();
    menu->setCounmCount(2); // the first two cells side by side at the top
    menu->reloadData();
    // Nature is not the open group, so this item has no cell. Clearing its flag takes a pass over
    // all the items, not just over the visible cells.
    ZWGlideDataInfoPtr earlier = menu->dataDic().at("Nature")->at(2);
    earlier->isSelected = true;

    auto first = cells()[0], second = cells()[1];
    t::click(*window, centreOf(*first));
    EXPECT_TRUE(first->asset()->isSelected);
    EXPECT_FALSE(earlier->isSelected) << "cleared in a group that is not open";
    ASSERT_EQ(recorder->items.size(), 1u);
    EXPECT_EQ(recorder->items[0], first->asset());

    // 100 is the first report-only type. The type is changed in the item while its cell is
    // showing, and the click has to go by the new value.
    second->asset()->type = 100;
    t::click(*window, centreOf(*second));
    EXPECT_FALSE(second->asset()->isSelected);
    EXPECT_TRUE(first->asset()->isSelected) << "a report-only item changes no selection";
    ASSERT_EQ(recorder->items.size(), 2u);
    EXPECT_EQ(recorder->items[1], second->asset());

    // The selection lives in the items: it is there again when the group reopens.
    menu->setSelectGroup(1);
    menu->setSelectGroup(3);
    EXPECT_TRUE(cells()[0]->asset()->isSelected);
}

TEST_F(GlideMenu, SelectingByNameMatchesNameAndGroupAndTellsTheDelegate) {
    threeGroups();
    menu->reloadData();
    // These are the menu's own lists, so changes made here are what selectItem will search.
    auto nature = menu->dataDic().at("Nature"), city = menu->dataDic().at("City");
    (*city)[1]->name.reset();      // never matched
    (*city)[3]->name = "Nature 3"; // the name of a Nature item in another group

    // A match opens the item's group, selects the item and reports it once, as a click would.
    // Nature 3 now exists in two groups, so the name alone does not decide.
    menu->selectItem(std::string("Nature"), std::string("Nature 3"));
    EXPECT_EQ(menu->selectGroup(), 1);
    EXPECT_TRUE((*nature)[3]->isSelected);
    EXPECT_FALSE((*city)[3]->isSelected) << "the group must match too";
    ASSERT_EQ(recorder->items.size(), 1u);
    EXPECT_EQ(recorder->items[0], (*nature)[3]);

    // No item name: only the group opens.
    menu->selectItem(std::string("City"), std::nullopt);
    // The selection made before stays, and nothing is reported: opening a group is not choosing an
    // item.
    EXPECT_EQ(menu->selectGroup(), 2);
    EXPECT_TRUE((*nature)[3]->isSelected);

    // An unknown group: the open group stays, every item is deselected, nothing reported.
    menu->selectItem(std::string("Elsewhere"), std::string("Nature 3"));
    EXPECT_EQ(menu->selectGroup(), 2);
    EXPECT_FALSE((*nature)[3]->isSelected);
    EXPECT_EQ(recorder->items.size(), 1u);

    // No group: nothing matches (an item without a group is not "no group's" item).
    (*city)[1]->styleName.reset();
    // City 0 does exist, so a search by name alone would find it. The City item whose group was
    // just removed must not match the missing group either.
    menu->selectItem(std::nullopt, std::string("City 0"));
    EXPECT_EQ(recorder->items.size(), 1u);
}

TEST_F(GlideMenu, AGroupNameUsedTwiceGivesTwoButtonsThatOpenTheItemsGivenLast) {
    auto first = itemsOf("Same", 2), last = itemsOf("Same", 4);
    menu->addItem("Same", first, false);
    menu->addItem("Same", last, true);
    menu->reloadData();
    // The buttons are counted per addItem call, while the items are looked up by name. The second
    // list therefore replaces the first for both buttons.
    ASSERT_EQ(menu->btnArrs().size(), 2u);
    for (int g : {1, 2}) {
        menu->setSelectGroup(g);
        EXPECT_EQ(menu->btnArrs()[size_t(g) - 1]->glideTitle(), "Same");
        ASSERT_EQ(cells().size(), 4u);
        EXPECT_EQ(cells()[0]->asset(), last->front());
    }
}

TEST_F(GlideMenu, ReloadingTwiceKeepsTheLastGroupOpenInANewPictureArea) {
    threeGroups();
    auto& skinDir = ZW_SOURCE_DIR;
    // The skin is set before the reload because the buttons are given their images there.
    menu->setSkinPath(std::string(skinDir) + "/skins/default/");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Holding the old area keeps its address in use, so the comparison with the new one after
        // the reload cannot be fooled by reused memory.
        auto before = menu->imageScrollView();
        menu->reloadData();
        EXPECT_NE(menu->imageScrollView(), before);
        EXPECT_EQ(menu->selectGroup(), 3);
        const auto& last = menu->btnArrs().back();
        // Checked first, as otherwise two missing images would count as equal. State 2 is the
        // selected picture and 0 the normal one; asking again must return the very image the
        // button shows, not a second copy read from the file.
        ASSERT_NE(menu->getImagefromState(2), nullptr);
        EXPECT_EQ(last->image(), menu->getImagefromState(2));
        EXPECT_EQ(menu->btnArrs().front()->image(), menu->getImagefromState(0));
        EXPECT_EQ(menu->scrollContentView()->superview(), menu->imageScrollView()->contentView());
        EXPECT_EQ(cells().size(), 5u);
        // The picture area and three buttons. More would mean that a reload leaves the earlier
        // views in place.
        EXPECT_EQ(menu->subviews().size(), 4u);
    }
}

TEST_F(GlideMenu, ItemsTheHostAppendsShowWhenTheGroupOpensAgain) {
    threeGroups(2);
    menu->reloadData();
    // The menu shares this list with the host and is not told about the addition, so the visible
    // cells stay as they are until the group is opened anew.
    menu->dataDic().at("People")->push_back(itemsOf("People", 1)->front());
    EXPECT_EQ(cells().size(), 2u);
    menu->setSelectGroup(1);
    menu->setSelectGroup(3);
    EXPECT_EQ(cells().size(), 3u);
}

TEST_F(GlideMenu, ADelegateMayReloadTheMenuWhileTheCellIsBeingClicked) {
    threeGroups();
    menu->reloadData();
    // The reload throws away the cell and node whose click is still being handled, so both must
    // last until the handler returns.
    recorder->then = [this] { menu->reloadData(); };
    // The list from cells() ends with this statement, so the test itself does not keep the cell
    // alive.
    std::weak_ptr<ZWGlideImageView> clicked = cells()[0];
    // The area is scrolled to the top. The first cell is 134 + 22 = 156 high and reaches from 44
    // to 200, so this point is on it.
    t::click(*window, {150, 100});
    EXPECT_TRUE(clicked.expired()) << "the old cell is gone with its node";
    EXPECT_EQ(recorder->items.size(), 1u);
    // The flag is stored in the item, which outlives the cells, so the new first cell shows the
    // selection.
    EXPECT_TRUE(cells()[0]->asset()->isSelected);
    // Opens City, selects and reports; the delegate's reload then opens the last group again, so 3
    // is the final state and not 2.
    menu->selectItem(std::string("City"), std::string("City 4"));
    EXPECT_EQ(recorder->items.size(), 2u);
    EXPECT_EQ(menu->selectGroup(), 3) << "reloaded from the delegate";

    // The delegate may also drop the last reference to the menu.
    recorder->then = [this] {
        // Taking the view out drops the window's reference and the reset drops the fixture's. The
        // code that called the delegate must not touch a menu that is gone.
        menu->removeFromSuperview();
        menu.reset();
    };
    t::click(*window, {150, 100});
    EXPECT_EQ(menu, nullptr);
}

TEST_F(GlideMenu, SkinImagesComeFromTheSkinFolderAndANewSkinReplacesThem) {
    zwtest::TempDir red, blue;
    // Both skins use the same file names and differ only in colour, so an image kept from the old
    // skin can be told from a new one by a single pixel.
    for (auto* dir : {&red, &blue}) {
        const Color c = dir == &red ? Color(1, 0, 0) : Color(0, 0, 1);
        auto image = zwtest::solidImage(8, 8, c);
        for (const char* name : {ZWGlideMenuView::kNormalImageName, ZWGlideMenuView::kMoveImageName,
                                 ZWGlideMenuView::kSelectImageName})
            ASSERT_TRUE(
                image->save(*dir / (std::string(name) + ".png"), platform::ImageFormat::PNG));
    }
    threeGroups(1);
    EXPECT_EQ(menu->getImagefromState(0), nullptr) << "no skin path: nothing is read";
    menu->setSkinPath(red.path().string() + "/");
    menu->reloadData();
    auto shown = menu->btnArrs()[0]->image();
    ASSERT_NE(shown, nullptr);
    zwtest::expectColour(shown->pixelAt(0, 0).value_or(Color{}), Color(1, 0, 0), "red skin");
    // There are images for the states 0, 1 and 2; the numbers on either side give none and must
    // not reach past the ends.
    EXPECT_EQ(menu->getImagefromState(3), nullptr);
    EXPECT_EQ(menu->getImagefromState(-1), nullptr);

    menu->setSkinPath(blue.path().string() + "/");
    menu->reloadData();
    // All buttons are checked, since a single cached image from the red skin would be enough to
    // leave one of them wrong.
    for (const auto& button : menu->btnArrs())
        zwtest::expectColour(button->image()->pixelAt(0, 0).value_or(Color{}), Color(0, 0, 1),
                             "blue skin");

    // The same path again, as a new string, reads nothing.
    menu->menuAtt()->buttonLeftSpace = 77;
    menu->setSkinPath(blue.path().string() + "/");
    EXPECT_EQ(menu->menuAtt()->buttonLeftSpace, 77);
}

TEST_F(GlideMenu, SkinImagesThatAreNotRegularFilesAreNotRead) {
    zwtest::TempDir dir;
    const std::string fifo = dir / (std::string(ZWGlideMenuView::kNormalImageName) + ".png");
    // Nothing writes to this FIFO, so an ordinary attempt to open and read it would block the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir /
                                      (std::string(ZWGlideMenuView::kMoveImageName) + ".png"));
    // A regular file this time, so it may be opened, but its contents cannot be decoded as an
    // image.
    dir.write(std::string(ZWGlideMenuView::kSelectImageName) + ".png", "not a picture");
    // No trailing slash here, unlike in the other tests. The images must be found in the folder
    // all the same, as the last check shows.
    menu->setSkinPath(dir.path().string());
    EXPECT_EQ(menu->getImagefromState(0), nullptr) << "a FIFO neither blocks nor reads";
    EXPECT_EQ(menu->getImagefromState(1), nullptr);
    EXPECT_EQ(menu->getImagefromState(2), nullptr);
    // A missing image is looked for again at the next request.
    std::filesystem::remove(fifo);
    ASSERT_TRUE(zwtest::solidImage(2, 2, Color(0, 1, 0))->save(fifo, platform::ImageFormat::PNG));
    // A failed lookup is not remembered: the request for state 0 that gave nothing before succeeds
    // once a real file is there.
    EXPECT_NE(menu->getImagefromState(0), nullptr);
}

TEST_F(GlideMenu, TheBackgroundIsTheSkinsColourAndNoneLeavesItClear) {
    threeGroups(1);
    // The attributes can be changed in place; the reload hands the colour to the picture area it
    // creates.
    menu->menuAtt()->backGroundColor = Color(0, 0.5, 0);
    menu->reloadData();
    EXPECT_TRUE(menu->imageScrollView()->drawsBackground());
    EXPECT_EQ(menu->imageScrollView()->backgroundColor(), Color(0, 0.5, 0));
    t::RecordingGraphics g;
    {
        platform::Graphics::CurrentGuard guard(&g);
        // The menu paints its own background too, here for a part of its bounds, with a single
        // fill in the same colour.
        menu->drawRect({0, 0, 50, 50});
    }
    ASSERT_EQ(g.calls(t::DrawOp::FillRect).size(), 1u);
    EXPECT_EQ(g.calls(t::DrawOp::FillRect)[0].color, Color(0, 0.5, 0));

    // Without a colour neither the area nor the menu paints, so whatever lies behind them stays
    // visible.
    menu->menuAtt()->backGroundColor.reset();
    menu->reloadData();
    EXPECT_FALSE(menu->imageScrollView()->drawsBackground());
    t::RecordingGraphics none;
    {
        platform::Graphics::CurrentGuard guard(&none);
        menu->drawRect({0, 0, 50, 50});
    }
    EXPECT_TRUE(none.calls().empty());
}

TEST_F(GlideMenu, TheKeyboardReachesTheGroupsAndTheCells) {
    threeGroups(5);
    menu->setCounmCount(2);
    menu->reloadData();
    // Tab: the three buttons and one stop for the grid, its first cell.
    const auto loop = platform::automaticKeyViewLoop(*window->contentView());
    // Five cells but only one stop: Tab passes over the grid in one step, and the arrows move
    // within it. With the last group open the grid lies below all the buttons and comes last.
    ASSERT_EQ(loop.size(), 4u);
    EXPECT_EQ(loop[3], cells()[0].get());

    // Space on a group button opens it.
    ASSERT_TRUE(window->makeFirstResponder(menu->btnArrs()[0].get()));
    t::typeKey(*window, platform::keycode::kSpace, " ");
    EXPECT_EQ(menu->selectGroup(), 1);

    // The arrows walk the grid, a column and a row at a time, and stop at its edges.
    ASSERT_TRUE(window->makeFirstResponder(cells()[0].get()));
    // The cells stand as 0 1 / 2 3 / 4. Right from 0 gives 1, and down gives 3. Down from 3 would
    // be cell 5, which does not exist, so the focus stays. Left gives 2, down 4, and up 2 again.
    struct Step {
        uint16_t key;
        int focused;
    } steps[] = {{platform::keycode::kRightArrow, 1}, {platform::keycode::kDownArrow, 3},
                 {platform::keycode::kDownArrow, 3},  {platform::keycode::kLeftArrow, 2},
                 {platform::keycode::kDownArrow, 4},  {platform::keycode::kUpArrow, 2}};
    for (const Step& s : steps) {
        t::typeKey(*window, s.key, "");
        EXPECT_EQ(window->firstResponder(), cells()[size_t(s.focused)].get()) << s.focused;
    }
    t::typeKey(*window, platform::keycode::kSpace, " ");
    EXPECT_TRUE(cells()[2]->asset()->isSelected);
    ASSERT_EQ(recorder->items.size(), 1u);
    EXPECT_EQ(recorder->items[0], cells()[2]->asset());
    // The selected cell is now the grid's stop, between the open group's button and the
    // buttons below the grid.
    const auto now = platform::automaticKeyViewLoop(*window->contentView());
    ASSERT_EQ(now.size(), 4u);
    // Group 1 is open, so its button is first and the grid second. The stop has moved from cell 0
    // to the selected cell 2, where Tab will return to.
    EXPECT_EQ(now[1], cells()[2].get());
}

TEST_F(GlideMenu, FocusingACellScrollsItIntoView) {
    menu->addItem("Many", itemsOf("Many", 9), false);
    menu->reloadData();
    // The starting position is the top, 1306 - 270 = 1036; the first cell lies between 1162 and
    // 1296 and is in full view.
    const double top = scrollY();
    ASSERT_TRUE(window->makeFirstResponder(cells()[0].get()));
    EXPECT_DOUBLE_EQ(scrollY(), top) << "shown already";
    for (int i = 0; i < 8; ++i)
        t::typeKey(*window, platform::keycode::kDownArrow, "");
    EXPECT_EQ(window->firstResponder(), cells()[8].get());
    // The last cell starts at 10. The view scrolls only as far as needed to show it, so the
    // 10-point margin beneath it stays hidden and the position does not reach 0.
    EXPECT_EQ(scrollY(), 10) << "the last cell's lower edge at the area's";
}

} // namespace
