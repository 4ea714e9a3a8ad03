// ZWViewListPlacement: remembering the records a layout left in place.
#include "Component/ZWViewList/ZWViewListPlacement.h"

#include "platform/View.h"

#include <algorithm>

// Keeps raw record pointers beside two global change counts, and later reports how long the
// leading run of records is still untouched. If either count has moved on, the whole memory is
// void, since neither says which view changed.
void ZWViewListPlacement::record(const std::vector<ZWViewListNodeInfoPtr>& items, size_t count) {
    count = std::min(count, items.size());
    m_nodes.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_nodes[i] = items[i].get();
    m_frameChanges = platform::View::frameChangeCount();
    m_viewChanges = ZWViewListNodeInfo::viewChangeCount();
    m_valid = true;
}

size_t ZWViewListPlacement::inPlace(const std::vector<ZWViewListNodeInfoPtr>& items,
                                    size_t limit) const {
    if (!m_valid || m_frameChanges != platform::View::frameChangeCount() ||
        m_viewChanges != ZWViewListNodeInfo::viewChangeCount())
        return 0;
    // With 5 remembered records, 8 items and a limit of 3, at most 3 are compared; a mismatch at
    // index 1 returns 1 even if index 2 matches.
    const size_t n = std::min({items.size(), limit, m_nodes.size()});
    size_t first = 0;
    while (first < n && items[first].get() == m_nodes[first])
        ++first;
    return first;
}
