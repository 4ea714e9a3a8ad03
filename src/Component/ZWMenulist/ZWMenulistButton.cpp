// The menu list button.
#include "Component/ZWMenulist/ZWMenulistButton.h"

#include "platform/Window.h"

#include <algorithm>

ZWMenulistButton::ZWMenulistButton(platform::Rect frame) : ZWButton(frame) {}

void ZWMenulistButton::setMenulist(ZWMenulistPtr menulist) {
    m_menulist = std::move(menulist);
    if (m_menulist)
        m_menulist->setCloseDelegate(
            std::dynamic_pointer_cast<ZWMenulistButton>(weak_from_this().lock()));
    setIsCheckBox(true);
}

void ZWMenulistButton::setChecked(bool checked) {
    ZWButton::setChecked(checked);
    setIsActive(checked);
}

// Two opposite corners are converted and the smaller x and y taken, because a flipped superview
// can turn the minimum y of the bounds into the higher edge. Without a window the point is
// returned before any screen conversion.
platform::Point ZWMenulistButton::menuAnchor() const {
    platform::Rect b = bounds();
    platform::Point a = convertPointToView({b.minX(), b.minY()}, nullptr);
    platform::Point c = convertPointToView({b.maxX(), b.maxY()}, nullptr);
    platform::Point corner{std::min(a.x, c.x), std::min(a.y, c.y)};
    platform::Window* w = window();
    return w ? w->convertPointToScreen(corner) : corner;
}

void ZWMenulistButton::setIsActive(bool active) {
    m_isActive = active;
    if (!m_menulist) return;
    // Showing or hiding may run callbacks, so a reference keeps the button alive until the call
    // returns; it is null if no shared_ptr owns the button.
    auto keep = weak_from_this().lock();
    if (active)
        m_menulist->showMenulist(menuAnchor());
    else
        m_menulist->hideMenulist();
}
