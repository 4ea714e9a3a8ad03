// The pop-up button: shows the selected item of a menu and, when pressed (or on Space,
// Return or an arrow key while it has the focus), pops the menu up with that item over
// the button; the item chosen becomes the selection and the button sends its action.
#pragma once

#include "platform/Button.h"
#include "platform/Menu.h"

#include <string>
#include <vector>

namespace platform {

class PopUpButton : public Button {
public:
    // frame: superview coordinates. Starts with an empty menu and no selection.
    explicit PopUpButton(Rect frame = {});

    // ---- Menu (owned; never null) --------------------------------------------------------
    const MenuPtr& menu() const { return m_menu; }
    // A null menu is replaced by an empty one. The first enabled item is selected.
    void setMenu(MenuPtr menu);
    // Appends an item that does nothing but become the selection when chosen.
    MenuItemPtr addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    void removeAllItems();
    int64_t numberOfItems() const { return m_menu->numberOfItems(); }

    // ---- Selection -----------------------------------------------------------------------
    // −1 for none.
    int64_t indexOfSelectedItem() const;
    MenuItemPtr selectedItem() const { return m_selected.lock(); }
    // An index outside the items (or a separator) clears the selection. Redisplays.
    void selectItemAtIndex(int64_t index);
    void selectItemWithTitle(const std::string& title);
    // The selected item's title, "" for none.
    std::string titleOfSelectedItem() const;

    // Pops the menu up now (the press, by mouse or keyboard, ends here). True when an item
    // was chosen; it is then selected and the action sent.
    bool popUp();
    // While the menu is up.
    bool isMenuShown() const { return m_menuShown; }

    // ---- Events and drawing -------------------------------------------------------------
    void mouseDown(const Event& e) override;
    void keyDown(const Event& e) override;
    void keyUp(const Event& e) override {}
    // A bezel with the selected title and the pop-up arrows at the right.
    void drawRect(Rect dirty) override;

private:
    MenuPtr m_menu;
    std::weak_ptr<MenuItem> m_selected;
    bool m_menuShown = false;
};

} // namespace platform
