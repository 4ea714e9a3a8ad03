// The view list laid out again and again: after removals, additions, setting changes and
// hand-moved items every item sits where a fresh layout puts it, the drop zones are those of
// that layout, every item hears reSetOrigin once per layout, and item hooks that change the
// list in the middle of a layout are survived.
#include "Component/ZWViewList/ZWViewList.h"

#include "platform/Window.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace platform;
namespace pt = platform::testing;

struct Item : ZWViewListItemV {
    using ZWViewListItemV::ZWViewListItemV;
    int origins = 0;
    std::function<void(Item&)> onOrigin, onMove;
    void reSetOrigin() override {
        ++origins;
        if (onOrigin) onOrigin(*this);
    }
    void setFrameOrigin(Point p) override {
        ZWViewListItemV::setFrameOrigin(p);
        if (onMove) onMove(*this);
    }
};

struct Items : ZWViewListDelegate {
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr&, Rect r) override {
        return View::create<Item>(r);
    }
};

// Two rows of three a page, in a window, without animation.
struct ZWViewListRelayout : ::testing::Test {
    pt::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 400, 300});
    std::shared_ptr<ScrollView> scroll = View::create<ScrollView>(Rect{0, 0, 304, 204});
    std::shared_ptr<ZWViewList> list = View::create<ZWViewList>(Rect{0, 0, 300, 200});
    std::shared_ptr<Items> delegate = std::make_shared<Items>();
    std::vector<ZWObjectPtr> data;

    void SetUp() override {
        window->contentView()->addSubview(scroll);
        list->setImageScrollView(scroll);
        list->setRow(2, 3);
        list->setIsAnimate(false);
        list->setViewListDelegate(delegate);
    }
    void TearDown() override { clock.advance(1); }
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            data.push_back(ZWValue<int>::make(int(data.size())));
            list->addView(data.back(), int(data.size()));
        }
    }
    Item& item(size_t i) { return static_cast<Item&>(*list->subDataArrs()[i]->nodeView()); }
    void removeAt(size_t i) { list->removeByNode(list->subDataArrs()[i]); }
    // Where a layout from scratch puts the items, and whether the list agrees.
    void expectFreshLayout(bool zonesToo = true) {
        const auto& items = list->subDataArrs();
        auto fresh = ZWViewListLayout::layout(list->layoutSettings(), int64_t(items.size()));
        ASSERT_TRUE(fresh);
        EXPECT_EQ(list->frame(), fresh->listFrame);
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->nodeView()->frame(), fresh->itemFrames[i]) << "item " << i;
        if (zonesToo)
            EXPECT_EQ(list->viewDragRects(),
                      ZWViewListLayout::dropZones(fresh->itemFrames, list->x_padding()));
    }
};

// Both page styles: stacked (1) and side by side (0).
struct ZWViewListRelayoutStyles : ZWViewListRelayout, ::testing::WithParamInterface<int> {};

TEST_P(ZWViewListRelayoutStyles, EveryLayoutPlacesEachItemAsAFreshOneWould) {
    struct Step {
        const char* what;
        std::function<void(ZWViewListRelayout&)> run;
    };
    const Step steps[] = {
        {"remove the last", [](auto& t) { t.removeAt(t.list->subDataArrs().size() - 1); }},
        {"remove the first", [](auto& t) { t.removeAt(0); }},
        {"remove one in the middle", [](auto& t) { t.removeAt(4); }},
        {"remove down to a page less",
         [](auto& t) {
             while (t.list->subDataArrs().size() > 12)
                 t.removeAt(7);
         }},
        {"an item moved by hand, then a removal elsewhere",
         [](auto& t) {
             t.item(1).setFrameOrigin({3, 3});
             t.removeAt(9);
         }},
        {"an item given a new view, then a removal after it",
         [](auto& t) {
             auto fresh = View::create<Item>(Rect{0, 0, 5, 5});
             t.list->addSubview(fresh);
             fresh->setData(t.list->subDataArrs()[2]);
             t.removeAt(8);
         }},
        {"new gaps, then a removal",
         [](auto& t) {
             t.list->setFramePad(4, 6);
             t.removeAt(2);
         }},
        {"a refresh keeps the zones, a removal renews them",
         [](auto& t) {
             t.list->refreshSubview();
             t.removeAt(0);
         }},
        {"add in front, then remove the last",
         [](auto& t) {
             t.data.push_back(ZWValue<int>::make(99));
             t.list->addView(t.data.back(), 0);
             t.removeAt(t.list->subDataArrs().size() - 1);
         }},
        {"a bigger scroll view, then a removal",
         [](auto& t) {
             t.scroll->setFrameSize({364, 244});
             t.removeAt(3);
         }},
        {"pages side by side, then a removal",
         [](auto& t) {
             t.list->setStyle(0);
             t.list->refreshSubview();
             t.removeAt(1);
         }},
    };
    list->setStyle(GetParam());
    fill(16);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*this);
        expectFreshLayout();
    }
}
INSTANTIATE_TEST_SUITE_P(Styles, ZWViewListRelayoutStyles, ::testing::Values(1, 0));

TEST_F(ZWViewListRelayout, ItemsHearReSetOriginOncePerLayout) {
    fill(10);
    std::vector<int> before;
    for (size_t i = 0; i < 10; ++i)
        before.push_back(item(i).origins);
    removeAt(3); // one layout
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(item(i).origins, before[i < 3 ? i : i + 1] + 1) << "item " << i;
}

// The items a removal moves are placed before any of them hears reSetOrigin, every item
// hears it in display order, and the window is asked to redraw every moved item's old and
// new place (and the removed item's) as far as the scroll view shows them.
TEST_F(ZWViewListRelayout, ARemovalRedrawsTheMovedPlacesAndTellsItemsInOrder) {
    fill(5);
    window->display();
    ASSERT_FALSE(window->viewsNeedDisplay());
    std::vector<Rect> places;
    for (size_t i = 2; i < 5; ++i)
        places.push_back(item(i).frame());
    struct Heard {
        Item* item;
        Rect frame;
    };
    std::vector<Heard> heard;
    for (size_t i = 0; i < 5; ++i)
        item(i).onOrigin = [&heard](Item& self) { heard.push_back({&self, self.frame()}); };

    removeAt(2);
    ASSERT_EQ(list->subDataArrs().size(), 4u);
    for (size_t i = 2; i < 4; ++i)
        places.push_back(item(i).frame());
    ASSERT_EQ(heard.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(heard[i].item, &item(i)) << i;
        EXPECT_EQ(heard[i].frame, item(i).frame()) << i;
    }
    const Rect shown = list->convertRectToView(list->visibleRect(), nullptr);
    const Rect dirty = window->dirtyRegionBounds();
    for (const Rect& place : places) {
        Rect seen = list->convertRectToView(place, nullptr).intersection(shown);
        if (!seen.isEmpty()) EXPECT_TRUE(dirty.contains(seen)) << "place " << place.x();
    }
}

TEST_F(ZWViewListRelayout, HooksThatChangeTheListDuringALayoutAreSurvived) {
    fill(14);
    // An item that takes itself out of the list when told of its place (its last owner is
    // the list), and one that removes the next item whenever it is moved.
    item(2).onOrigin = [](Item& self) {
        self.onOrigin = nullptr;
        self.removeFromSuperview();
        ++self.origins; // still alive here: the layout keeps it to its end
    };
    item(8).onMove = [this](Item& self) {
        self.onMove = nullptr;
        const auto& items = list->subDataArrs();
        for (size_t i = 0; i + 1 < items.size(); ++i)
            if (items[i]->nodeView().get() == &self) {
                list->removeByNode(items[i + 1]);
                break;
            }
    };
    removeAt(0); // item 8 moves up a slot and its hook removes item 9; item 2 leaves
    EXPECT_EQ(list->subDataArrs().size(), 12u);
    // The item whose view left is skipped from now on; the rest are where they belong.
    list->refreshSubview();
    for (size_t i = 0; i < list->subDataArrs().size(); ++i) {
        auto view = list->subDataArrs()[i]->nodeView();
        if (!view) continue;
        auto fresh = ZWViewListLayout::layout(list->layoutSettings(), 12);
        EXPECT_EQ(view->frame(), fresh->itemFrames[i]) << "item " << i;
    }
}

} // namespace
