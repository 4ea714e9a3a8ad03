// Native menus: a menu model (titled items with actions, states and sub-menus) and the
// presenter that shows it as the system's pop-up menu and reports the item chosen.
#pragma once

#include "platform/Cell.h"
#include "platform/Event.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Menu;
class MenuItem;
class View;
using MenuPtr = std::shared_ptr<Menu>;
using MenuItemPtr = std::shared_ptr<MenuItem>;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    using Action = std::function<void(MenuItem& sender)>;

    explicit MenuItem(std::string title = {}, Action action = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    // A thin line between groups of items; never enabled, never chosen.
    static MenuItemPtr separatorItem();
    bool isSeparatorItem() const { return m_separator; }

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    // Run when the item is chosen, with the item as sender; empty: none.
    const Action& action() const;
    void setAction(Action action);
    // The same action held by many items (a menu built from a tree gives all its commands
    // one), without a copy per item.
    void setSharedAction(std::shared_ptr<const Action> action) { m_action = std::move(action); }
    // The object the action works on, held weakly: while a target is set the item is
    // enabled only as long as the target lives. Without one the action alone decides.
    void setTarget(std::weak_ptr<const void> target);
    void clearTarget();
    bool hasTarget() const { return m_hasTarget; }
    bool targetIsAlive() const { return m_hasTarget && !m_target.expired(); }
    // Shown as a check mark in a menu with a state column.
    CellStateValue state() const { return m_state; }
    void setState(CellStateValue state) { m_state = state; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Owned; the item opens it instead of acting.
    const MenuPtr& submenu() const { return m_submenu; }
    void setSubmenu(MenuPtr submenu);
    bool hasSubmenu() const { return m_submenu != nullptr; }
    // The menu holding the item, or nullptr (not owned).
    Menu* menu() const { return m_menu; }

    // Enabled while it holds a sub-menu, or has an action and no target or a live one.
    bool isEnabled() const;
    // Runs the action when the item is enabled and has no sub-menu, keeping the item
    // alive meanwhile. False when nothing ran.
    bool performAction();

private:
    friend class Menu;
    std::string m_title;
    std::shared_ptr<const Action> m_action; // null or a callable
    std::weak_ptr<const void> m_target;
    bool m_hasTarget = false;
    bool m_separator = false;
    CellStateValue m_state = CellStateValue::Off;
    int m_tag = 0;
    MenuPtr m_submenu;
    Menu* m_menu = nullptr;
};

class Menu : public std::enable_shared_from_this<Menu> {
public:
    explicit Menu(std::string title = {});
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    // Whether items show their state (check marks). On by default.
    bool showsStateColumn() const { return m_showsStateColumn; }
    void setShowsStateColumn(bool on) { m_showsStateColumn = on; }

    // ---- Items (owned; an item belongs to one menu at a time) ------------------------
    const std::vector<MenuItemPtr>& items() const { return m_items; }
    int64_t numberOfItems() const { return static_cast<int64_t>(m_items.size()); }
    // nullptr outside 0..count-1.
    MenuItemPtr itemAtIndex(int64_t index) const;
    // −1 when absent.
    int64_t indexOfItem(const MenuItem* item) const;
    // Appends (an index outside 0..count inserts at the end). A null item, one already in
    // a menu, or a menu that would contain itself is refused (false).
    bool addItem(MenuItemPtr item) { return insertItem(std::move(item), numberOfItems()); }
    bool insertItem(MenuItemPtr item, int64_t index);
    // Appends a new item with that title and action and returns it.
    MenuItemPtr addItemWithTitle(std::string title, MenuItem::Action action = {});
    void removeItemAtIndex(int64_t index);
    void removeAllItems();
    // The item that holds this menu as its sub-menu, or nullptr.
    MenuItem* supermenuItem() const { return m_supermenuItem; }

    // ---- Showing (through MenuPresenter::shared()) -----------------------------------
    // As a context menu at the event's pointer location (its window's coordinates); the
    // chosen item acts after the menu has closed. True when an item acted.
    bool popUpContextMenu(const Event& e, View* view);
    // Pops the menu up at p (view coordinates; screen coordinates when view is null), with
    // positioningItem (one of the items, or null) placed under p.
    bool popUpMenuAtPoint(Point p, View* view, const MenuItem* positioningItem = nullptr);
    // The same, answering the item chosen (after its action ran), or nullptr.
    MenuItemPtr popUpMenuPositioningItem(const MenuItem* positioningItem, Point p, View* view);

private:
    friend class MenuItem;
    bool wouldContain(const Menu* submenu) const;
    MenuItemPtr popUp(Point screenPoint, View* view, const MenuItem* positioningItem, bool context);

    std::string m_title;
    bool m_showsStateColumn = true;
    std::vector<MenuItemPtr> m_items;
    MenuItem* m_supermenuItem = nullptr;
};

// What a presenter is asked to show.
struct MenuPopUpRequest {
    MenuPtr menu;
    Point screenPoint;                         // screen coordinates, y up
    View* view = nullptr;                      // the view the menu is for, may be null
    const MenuItem* positioningItem = nullptr; // to be placed under screenPoint
    bool contextMenu = false;
};

// Shows menus. The real one builds a QMenu tree and waits for the user; a headless
// application answers at once with nothing chosen. The test kit's records and chooses.
class MenuPresenter {
public:
    virtual ~MenuPresenter() = default;
    // Shows the menu until the user chooses or dismisses it. The chosen item (an enabled
    // command item of the menu or one of its sub-menus), or nullptr; the caller runs it.
    virtual MenuItemPtr present(const MenuPopUpRequest& request) = 0;

    static MenuPresenter& shared();
    // nullptr puts the real presenter back.
    static void setShared(std::shared_ptr<MenuPresenter> presenter);
};

// The Qt Widgets presenter (src/platform/qt/).
std::shared_ptr<MenuPresenter> makeDefaultMenuPresenter();
// The menu drawn as the system shows it (a QMenu grabbed offscreen; works headless), or
// nullptr when no application is running.
std::shared_ptr<class Image> renderMenuToImage(const Menu& menu);

} // namespace platform
