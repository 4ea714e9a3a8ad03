// The native menu model and the shared presenter slot.
#include "platform/Menu.h"

#include "platform/ServiceSlot.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <algorithm>

namespace platform {

namespace {
// Holds a tree of menus and items and runs the action of the item chosen from it. Ownership runs
// downwards through shared pointers, while m_menu and m_supermenuItem are raw pointers back up,
// which have to be cleared or relinked whenever a link below changes. Showing a menu converts the
// point to screen coordinates, hands a request to the presenter in this slot, then runs the item
// it returns. A menu must be owned by a shared_ptr before it is popped up.
ServiceSlot<MenuPresenter>& presenterSlot() {
    return sharedSlot<MenuPresenter, makeDefaultMenuPresenter>();
}
} // namespace

// ---- MenuItem -------------------------------------------------------------------------

MenuItem::MenuItem(std::string title, Action action) : m_title(std::move(title)) {
    setAction(std::move(action));
}

const MenuItem::Action& MenuItem::action() const {
    // The result is a reference, so an item without an action needs a lasting empty function to
    // refer to.
    static const Action kNone;
    return m_action ? *m_action : kNone;
}

void MenuItem::setAction(Action action) {
    // An empty function is stored as null, so isEnabled() need only test the pointer.
    m_action = action ? std::make_shared<const Action>(std::move(action)) : nullptr;
}

MenuItem::~MenuItem() {
    // The sub-menu may be held elsewhere and outlive this item; its back pointer must not dangle.
    if (m_submenu && m_submenu->m_supermenuItem == this) m_submenu->m_supermenuItem = nullptr;
}

MenuItemPtr MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    item->m_separator = true;
    return item;
}

void MenuItem::setTarget(std::weak_ptr<const void> target) {
    m_target = std::move(target);
    // An expired weak pointer looks the same as one never set, so the flag tells a dead target
    // (disabled) from no target.
    m_hasTarget = true;
}

void MenuItem::clearTarget() {
    m_target.reset();
    m_hasTarget = false;
}

void MenuItem::setSubmenu(MenuPtr submenu) {
    if (submenu == m_submenu) return;
    // Only an item already in a menu can close a loop here; for a loose item insertItem() makes
    // this check later.
    if (m_menu && submenu && m_menu->wouldContain(submenu.get())) return;
    // A menu hangs under one item at a time, so its former holder lets go first. The by-value
    // parameter keeps the menu alive meanwhile.
    if (submenu && submenu->m_supermenuItem) submenu->m_supermenuItem->m_submenu.reset();
    if (m_submenu) m_submenu->m_supermenuItem = nullptr;
    m_submenu = std::move(submenu);
    if (m_submenu) m_submenu->m_supermenuItem = this;
}

bool MenuItem::isEnabled() const {
    if (m_separator) return false;
    if (m_submenu) return true;
    return m_action && (!m_hasTarget || !m_target.expired());
}

bool MenuItem::performAction() {
    if (m_submenu || !isEnabled()) return false;
    // The action may remove this item from its menu and drop the last other reference to it.
    auto keep = shared_from_this();
    auto run = m_action; // the action may replace itself
    (*run)(*this);
    return true;
}

// ---- Menu -----------------------------------------------------------------------------

Menu::Menu(std::string title) : m_title(std::move(title)) {}

Menu::~Menu() {
    // Sub-menus nobody else holds are taken apart here, one at a time, so that destroying
    // a deep tree never recurses.
    std::vector<MenuPtr> pending;
    auto release = [&pending](std::vector<MenuItemPtr>& items) {
        for (auto& item : items) {
            item->m_menu = nullptr;
            // A count of one on both means the item and its sub-menu would die with this list;
            // anything held elsewhere stays intact.
            if (item.use_count() == 1 && item->m_submenu && item->m_submenu.use_count() == 1) {
                // Cleared here because, once the pointer is moved out, the item's destructor no
                // longer finds the sub-menu.
                item->m_submenu->m_supermenuItem = nullptr;
                pending.push_back(std::move(item->m_submenu));
            }
        }
    };
    release(m_items);
    while (!pending.empty()) {
        MenuPtr menu = std::move(pending.back());
        pending.pop_back();
        // The sub-menus move to pending before this menu dies at the end of the pass, so its own
        // destructor finds none left to descend into.
        release(menu->m_items);
    }
}

bool Menu::wouldContain(const Menu* submenu) const {
    // A menu cannot open inside itself: submenu must not be this menu or one above it. An
    // empty menu holds nothing, so it can only be this one (the common case while a tree
    // is built top-down costs no walk).
    if (submenu == this) return true;
    if (submenu->m_items.empty()) return false;
    for (const Menu* m = this; m; m = m->m_supermenuItem ? m->m_supermenuItem->m_menu : nullptr)
        if (m == submenu) return true;
    return false;
}

MenuItemPtr Menu::itemAtIndex(int64_t index) const {
    if (index < 0 || index >= numberOfItems()) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int64_t Menu::indexOfItem(const MenuItem* item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) return static_cast<int64_t>(i);
    return -1;
}

bool Menu::insertItem(MenuItemPtr item, int64_t index) {
    if (!item || item->m_menu) return false;
    if (item->m_submenu && wouldContain(item->m_submenu.get())) return false;
    // In a menu of 3 items, -1, 3 and 9 all append.
    if (index < 0 || index > numberOfItems()) index = numberOfItems();
    item->m_menu = this;
    m_items.insert(m_items.begin() + index, std::move(item));
    return true;
}

MenuItemPtr Menu::addItemWithTitle(std::string title, MenuItem::Action action) {
    auto item = std::make_shared<MenuItem>(std::move(title), std::move(action));
    addItem(item);
    return item;
}

void Menu::removeItemAtIndex(int64_t index) {
    if (index < 0 || index >= numberOfItems()) return;
    // Must come before the erase, which may destroy the item. An item kept by someone else can
    // then join another menu.
    m_items[static_cast<size_t>(index)]->m_menu = nullptr;
    m_items.erase(m_items.begin() + index);
}

void Menu::removeAllItems() {
    for (auto& item : m_items)
        item->m_menu = nullptr;
    m_items.clear();
}

bool Menu::popUpContextMenu(const Event& e, View* view) {
    // The event's own window wins over the view's; with neither, the location is used as screen
    // coordinates unchanged.
    Window* window = e.window ? e.window : (view ? view->window() : nullptr);
    Point screen = window ? window->convertPointToScreen(e.locationInWindow) : e.locationInWindow;
    return popUp(screen, view, nullptr, true) != nullptr;
}

bool Menu::popUpMenuAtPoint(Point p, View* view, const MenuItem* positioningItem) {
    return popUpMenuPositioningItem(positioningItem, p, view) != nullptr;
}

MenuItemPtr Menu::popUpMenuPositioningItem(const MenuItem* positioningItem, Point p, View* view) {
    Point screen = p;
    if (view) {
        Point inWindow = view->convertPointToView(p, nullptr);
        screen = view->window() ? view->window()->convertPointToScreen(inWindow) : inWindow;
    }
    // An item from elsewhere, even from a sub-menu, is ignored and the menu still opens.
    if (positioningItem && indexOfItem(positioningItem) < 0) positioningItem = nullptr;
    return popUp(screen, view, positioningItem, false);
}

MenuItemPtr Menu::popUp(Point screenPoint, View* view, const MenuItem* positioningItem,
                        bool context) {
    // Keeps the menu alive through the presenter's run and the action, either of which may release
    // it.
    auto keep = shared_from_this();
    MenuPopUpRequest request{keep, screenPoint, view, positioningItem, context};
    // The presenter lives through its own run even if something replaces it meanwhile.
    std::shared_ptr<MenuPresenter> presenter = presenterSlot().pointer();
    MenuItemPtr chosen = presenter->present(request);
    // performAction() tests the item again, so one whose target died while the menu was open
    // yields nullptr.
    return chosen && chosen->performAction() ? chosen : nullptr;
}

// ---- Presenter ------------------------------------------------------------------------

MenuPresenter& MenuPresenter::shared() {
    return presenterSlot().get();
}

void MenuPresenter::setShared(std::shared_ptr<MenuPresenter> presenter) {
    presenterSlot().set(std::move(presenter));
}

} // namespace platform
