// A check-box button that opens a menu list under itself while it is checked.
#pragma once

#include "Component/Standard/ZWButton.h"
#include "Component/ZWMenulist/ZWMenulist.h"

class ZWMenulistButton : public ZWButton, public ZWMenulistWindowDelegate {
public:
    // frame: superview coordinates.
    explicit ZWMenulistButton(platform::Rect frame = {});

    // Keeps the controller, becomes its close delegate and turns the button into a check
    // box. Hold the button in a shared_ptr (views are).
    const ZWMenulistPtr& menulist() const { return m_menulist; }
    void setMenulist(ZWMenulistPtr menulist);
    // The check box change, then setIsActive with the same value.
    void setChecked(bool checked) override;
    // True shows the menu hanging down from the button's lower-left corner (in screen
    // coordinates, however the button is nested or flipped); false hides it. Only the
    // button's own clicks change its state: a menu closed by a choice or a click elsewhere
    // leaves it checked, and the next click unchecks it.
    bool isActive() const { return m_isActive; }
    void setIsActive(bool active);
    // Screen coordinates: the button's visually lower-left corner.
    platform::Point menuAnchor() const;

    void menulistWindowDidClose() override {}
    // One click on the checked button closes its menu, though the menu has the keyboard.
    bool acceptsFirstMouse(const platform::Event&) const override { return true; }

private:
    ZWMenulistPtr m_menulist;
    bool m_isActive = false;
};
