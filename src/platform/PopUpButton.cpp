// The pop-up button over a native menu.
#include "platform/PopUpButton.h"

#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"

namespace platform {

// Keeps a menu and a weak reference to its selected item, whose title is drawn as the button's
// face. A mouse press or an opening key goes to popUp, which runs the menu, moves the selection to
// the chosen item and then sends the action. Selecting from code changes the title without sending
// the action.
PopUpButton::PopUpButton(Rect frame)
    : Button(frame, ButtonType::MomentaryPushIn), m_menu(std::make_shared<Menu>()) {}

// Null becomes an empty menu, so the other methods can use m_menu unchecked. The selection falls
// to the first item that is neither a separator nor a submenu's parent, or to none.
void PopUpButton::setMenu(MenuPtr menu) {
    m_menu = menu ? std::move(menu) : std::make_shared<Menu>();
    m_selected.reset();
    for (const auto& item : m_menu->items())
        if (!item->isSeparatorItem() && !item->hasSubmenu()) {
            m_selected = item;
            break;
        }
    setNeedsDisplay(true);
}

MenuItemPtr PopUpButton::addItemWithTitle(const std::string& title) {
    auto item = std::make_shared<MenuItem>(title, [](MenuItem&) {});
    // Enabled while the button lives.
    item->setTarget(weak_from_this());
    m_menu->addItem(item);
    // Without a live selection the new item takes it: the first title added to an empty menu is
    // selected at index 0.
    if (!m_selected.lock()) selectItemAtIndex(m_menu->numberOfItems() - 1);
    return item;
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (const auto& t : titles)
        addItemWithTitle(t);
}

void PopUpButton::removeAllItems() {
    m_menu->removeAllItems();
    m_selected.reset();
    setNeedsDisplay(true);
}

int64_t PopUpButton::indexOfSelectedItem() const {
    auto item = m_selected.lock();
    // The reference is weak, so an item destroyed elsewhere reads as no selection.
    return item ? m_menu->indexOfItem(item.get()) : -1;
}

void PopUpButton::selectItemAtIndex(int64_t index) {
    MenuItemPtr item = m_menu->itemAtIndex(index);
    // A separator counts as no item, so picking one clears the selection instead of keeping the
    // old one.
    if (item && item->isSeparatorItem()) item.reset();
    if (item == m_selected.lock()) return;
    m_selected = item;
    setNeedsDisplay(true);
}

void PopUpButton::selectItemWithTitle(const std::string& title) {
    for (int64_t i = 0; i < m_menu->numberOfItems(); ++i)
        if (m_menu->itemAtIndex(i)->title() == title) return selectItemAtIndex(i);
    selectItemAtIndex(-1);
}

std::string PopUpButton::titleOfSelectedItem() const {
    auto item = m_selected.lock();
    return item ? item->title() : std::string();
}

bool PopUpButton::popUp() {
    // m_menuShown stops a second menu from opening while the first is still up.
    if (!canClick() || m_menuShown) return false;
    // Holds the button through the menu call, since its members are used afterwards.
    auto keep = weak_from_this().lock();
    auto menu = m_menu;
    MenuItemPtr selected = m_selected.lock();
    m_menuShown = true;
    highlight(true);
    // The selected item's row lies over the button: its top-left corner at the button's.
    Point topLeft = isFlipped() ? Point{0, 0} : Point{0, bounds().height()};
    MenuItemPtr chosen = menu->popUpMenuPositioningItem(selected.get(), topLeft, this);
    m_menuShown = false;
    highlight(false);
    if (!chosen) return false;
    // An item chosen in a submenu belongs to another menu: the selection stays, but the action is
    // still sent.
    if (chosen->menu() == menu.get()) selectItemAtIndex(menu->indexOfItem(chosen.get()));
    sendAction();
    return true;
}

void PopUpButton::mouseDown(const Event& e) {
    popUp();
}

void PopUpButton::keyDown(const Event& e) {
    switch (e.keyCode) {
    case keycode::kSpace:
    case keycode::kReturn:
    case keycode::kKeypadEnter:
    case keycode::kDownArrow:
    case keycode::kUpArrow:
        // A held key opens the menu once; its repeats are swallowed, not passed to Button.
        if (!e.isARepeat) popUp();
        return;
    default:
        Button::keyDown(e);
    }
}

void PopUpButton::drawRect(Rect dirty) {
    Graphics* g = Graphics::current();
    if (!g) return;
    Rect b = bounds();
    if (b.isEmpty()) return;
    BezierPath bezel = BezierPath::withRoundedRect(b.insetBy(0.5, 0.5), 4, 4);
    g->setFillColor(isHighlighted() ? Color(0.82, 0.84, 0.88) : Color(0.97, 0.97, 0.97));
    g->fillPath(bezel);
    g->setStrokeColor(isEnabled() ? Color(0.55, 0.55, 0.58) : Color(0.75, 0.75, 0.75));
    g->strokePath(bezel);

    // The arrows: a small up and down chevron pair in the right 18 points.
    const double cx = b.maxX() - 10, cy = b.midY();
    const bool flipped = isFlipped();
    // Offsets count upwards from the middle and are negated in a flipped view: with cy 10, a tip
    // of 6 lands at 16, or at 4 when flipped.
    auto arrow = [&](double tipDy, double baseDy) {
        BezierPath p;
        p.moveTo({cx - 3.5, cy + (flipped ? -baseDy : baseDy)});
        p.lineTo({cx, cy + (flipped ? -tipDy : tipDy)});
        p.lineTo({cx + 3.5, cy + (flipped ? -baseDy : baseDy)});
        p.setLineWidth(1.5);
        g->strokePath(p);
    };
    g->setStrokeColor(isEnabled() ? Color(0.2, 0.2, 0.2) : Color(0.6, 0.6, 0.6));
    arrow(6, 2.5);   // up
    arrow(-6, -2.5); // down

    TextAttributes text{Font::systemFont(13), isEnabled() ? Color::black() : Color(0.5, 0.5, 0.5),
                        TextAlignment::Left};
    std::string title = titleOfSelectedItem();
    Size size = sizeWithAttributes(title, text);
    // A button 100 wide leaves 72 for the title, from 8 to 80, clear of the arrows at 86.5 to
    // 93.5.
    double width = b.width() - 8 - 20;
    if (width <= 0) return;
    title = truncatedText(title, width, LineBreakMode::TruncatingTail, text);
    // The line box starts at the point, whichever way y grows.
    double y = b.midY() - size.height / 2;
    g->saveState();
    g->clipToRect({b.x() + 4, b.y(), b.width() - 24, b.height()});
    g->drawText(title, {b.x() + 8, y}, text);
    g->restoreState();
}

} // namespace platform
