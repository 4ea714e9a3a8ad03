// The tag and tips a control shares with every other control that posts tips: btnTag takes
// the first tag set, and the show and hide tip notifications come in pairs.
#pragma once

#include "Component/ComAction.h"
#include "platform/View.h"

#include <type_traits>

// Put between a control and its view base: class ZWButton : public ZWTipSource<Button>.
template <class Base> class ZWTipSource : public Base {
    static_assert(std::is_base_of_v<platform::View, Base>, "tips come from views");

public:
    using Base::Base;

    // The number sent with the tips; −1 until set here or by the first setTag.
    int btnTag() const { return m_btnTag; }
    void setBtnTag(int tag) { m_btnTag = tag; }
    // While btnTag is still −1 it takes the tag too; a btnTag set before is kept. Reached
    // through a View& as well.
    void setTag(int tag) override {
        if (m_btnTag == -1) m_btnTag = tag;
        Base::setTag(tag);
    }

    // A show-tip has been posted and its hide has not.
    bool isTipShown() const { return m_tipShown; }

    // A control leaving its window closes the tip it opened: the pointer cannot leave it
    // any more, so no exit would ever post the hide.
    void viewWillMoveToWindow(platform::Window* newWindow) override {
        if (newWindow != this->window()) hideTip();
        Base::viewWillMoveToWindow(newWindow);
    }

protected:
    // Posts the show-tip notification (the superview, btnTag, this control) unless one is
    // out already; true when it posted.
    bool showTip() {
        if (m_tipShown) return false;
        m_tipShown = true;
        ComAction::sendMessageShowTip(this->superview(), m_btnTag, this);
        return true;
    }
    // Posts the hide-tip notification for the show that is out; true when it posted.
    bool hideTip() {
        if (!m_tipShown) return false;
        m_tipShown = false;
        ComAction::sendMessageHideTip();
        return true;
    }

private:
    int m_btnTag = -1;
    bool m_tipShown = false;
};
