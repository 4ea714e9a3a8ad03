// The QMenu tree the Qt presenter builds from a platform::Menu (for the presenter, and for
// benchmarks that compare it with plain Qt code).
#pragma once

#include "platform/Menu.h"

#include <QMenu>

#include <memory>
#include <utility>
#include <vector>

namespace platform::qt {

// The QMenus of one showing, with the item of each action.
struct BuiltMenu {
    std::unique_ptr<QMenu> root;
    std::vector<std::pair<QAction*, MenuItemPtr>> items; // in building order

    // The item of an action, or nullptr.
    MenuItemPtr itemFor(const QAction* action) const;
};

// The whole tree, sub-menus included: checkable actions where the state column shows,
// disabled actions for disabled items, separators.
BuiltMenu buildQMenu(const Menu& menu);

} // namespace platform::qt
