// A menu presenter for tests: records every menu shown and answers with the item at a
// chosen path, so a test scripts a whole pop-up without a display.
#pragma once

#include "platform/Menu.h"
#include "platform/testing/ScopedFake.h"

#include <string>
#include <vector>

namespace platform::testing {

class RecordingMenuPresenter : public MenuPresenter {
public:
    MenuItemPtr present(const MenuPopUpRequest& request) override;

    // One record per showing.
    std::vector<MenuPopUpRequest> shown;
    // The item to choose, as indexes from the top menu down through sub-menus ({2, 0}: the
    // first item of the third item's sub-menu). Empty: the menu is dismissed. A path that
    // names no enabled command item chooses nothing, as a click on a disabled row would.
    std::vector<int64_t> choosePath;

    // The item at path in menu, or nullptr.
    static MenuItemPtr itemAtPath(const Menu& menu, const std::vector<int64_t>& path);
    // The menu as indented lines: "Title", "  Child", "-" for a separator, with
    // " [off]" for a disabled item, " [on]" for an item whose state is on, and " >" for a
    // sub-menu holder.
    static std::vector<std::string> outline(const Menu& menu);
};

using ScopedRecordingMenuPresenter = ScopedFake<RecordingMenuPresenter, MenuPresenter>;

} // namespace platform::testing
