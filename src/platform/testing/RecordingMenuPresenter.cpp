// The recording menu presenter of the test kit.
#include "platform/testing/RecordingMenuPresenter.h"

namespace platform::testing {

// Logs the request before anything else, so even a dismissed pop-up is counted, and then answers
// from choosePath through itemAtPath(). An item that holds a sub-menu or is disabled comes back as
// nullptr, the same answer as an empty path.
MenuItemPtr RecordingMenuPresenter::present(const MenuPopUpRequest& request) {
    shown.push_back(request);
    if (!request.menu || choosePath.empty()) return nullptr;
    MenuItemPtr item = itemAtPath(*request.menu, choosePath);
    if (!item || item->hasSubmenu() || !item->isEnabled()) return nullptr;
    return item;
}

MenuItemPtr RecordingMenuPresenter::itemAtPath(const Menu& menu, const std::vector<int64_t>& path) {
    const Menu* current = &menu;
    MenuItemPtr item;
    for (int64_t index : path) {
        if (!current) return nullptr;
        item = current->itemAtIndex(index);
        if (!item) return nullptr;
        // Becomes null for an item without a sub-menu, so a path with indexes left over ends in
        // nullptr on the next round.
        current = item->submenu().get();
    }
    return item;
}

std::vector<std::string> RecordingMenuPresenter::outline(const Menu& menu) {
    std::vector<std::string> lines;
    std::vector<std::pair<const MenuItem*, size_t>> stack;
    // Items go on the stack last to first, so they are popped in menu order; a sub-menu's rows are
    // pushed the same way and come out directly below their holder, before its next sibling.
    for (auto it = menu.items().rbegin(); it != menu.items().rend(); ++it)
        stack.emplace_back(it->get(), 0);
    while (!stack.empty()) {
        auto [item, depth] = stack.back();
        stack.pop_back();
        std::string line(depth * 2, ' ');
        if (item->isSeparatorItem()) {
            lines.push_back(line + "-");
            continue;
        }
        line += item->title();
        if (!item->isEnabled()) line += " [off]";
        if (item->state() == CellStateValue::On) line += " [on]";
        if (item->hasSubmenu()) line += " >";
        lines.push_back(line);
        if (const MenuPtr& sub = item->submenu())
            for (auto it = sub->items().rbegin(); it != sub->items().rend(); ++it)
                stack.emplace_back(it->get(), depth + 1);
    }
    return lines;
}

} // namespace platform::testing
