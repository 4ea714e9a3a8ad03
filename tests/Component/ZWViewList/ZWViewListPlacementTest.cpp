// The view list's memory of what its last layout left in place: only the very records at
// the same positions, and only while no frame and no record's view has changed since.
#include "Component/ZWViewList/ZWViewListPlacement.h"
#include "Component/ZWViewList/ZWViewListItemV.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Items = std::vector<ZWViewListNodeInfoPtr>;

TEST(ZWViewListPlacement, InPlaceOnlyWhileNothingChanged) {
    auto a = ZWViewListNodeInfo::create(), b = ZWViewListNodeInfo::create(),
         c = ZWViewListNodeInfo::create();
    auto view = platform::View::create<platform::View>(platform::Rect{0, 0, 10, 10});
    auto itemView = platform::View::create<ZWViewListItemV>(platform::Rect{0, 0, 10, 10});
    struct Case {
        const char* name;
        std::function<void()> change;
        Items now;
        size_t limit;
        size_t inPlace;
    } cases[] = {
        {"unchanged", [] {}, {a, b, c}, 3, 3},
        {"fewer asked for", [] {}, {a, b, c}, 2, 2},
        {"the last removed", [] {}, {a, b}, 3, 2},
        {"the middle removed", [] {}, {a, c}, 3, 1},
        {"reordered", [] {}, {b, a, c}, 3, 0},
        {"a frame moved",
         [&] {
             view->setFrameOrigin({5, 5});
         },
         {a, b, c},
         3,
         0},
        {"a record's view replaced", [&] { b->setNodeView(itemView); }, {a, b, c}, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZWViewListPlacement placement;
        EXPECT_EQ(placement.inPlace({a, b, c}, 3), 0u) << "nothing recorded yet";
        placement.record({a, b, c}, 3);
        k.change();
        EXPECT_EQ(placement.inPlace(k.now, k.limit), k.inPlace);
        placement.forget();
        EXPECT_EQ(placement.inPlace({a, b, c}, 3), 0u) << "forgotten";
    }
    ZWViewListPlacement placement;
    placement.record({a, b}, 5); // more than there are: the records there are
    EXPECT_EQ(placement.inPlace({a, b, c}, 3), 2u);
}

} // namespace
