// What a view list's last layout left in place, so that a later layout of the same
// records can leave those items' frames alone.
#pragma once

#include "Component/ZWViewList/ZWViewListNodeInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZWViewListPlacement {
public:
    // The first count records of items were just left exactly at their layout targets
    // (nothing animated them, no hook moved anything): remembered in order, with the frame
    // and item-view change counts as they stand now.
    void record(const std::vector<ZWViewListNodeInfoPtr>& items, size_t count);
    // The last layout left something elsewhere: nothing is known to be in place.
    void forget() { m_valid = false; }
    // How many of the first limit records of items are still in place: the leading ones
    // that are the very records remembered, at the same positions, while no view's frame
    // and no record's view changed since record. 0 after forget.
    size_t inPlace(const std::vector<ZWViewListNodeInfoPtr>& items, size_t limit) const;

private:
    // Compared, never followed. A new record at a freed one's address never matches: it
    // gets a view, which changes the view count.
    std::vector<const ZWViewListNodeInfo*> m_nodes;
    uint64_t m_frameChanges = 0;
    uint64_t m_viewChanges = 0;
    bool m_valid = false;
};
