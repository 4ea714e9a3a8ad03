// The time line's event record.
#include "Component/ZWTimeLineView/ZWTimeLineItemInfo.h"

namespace {
constexpr const char* kIsSelected = "isSelected";
}

void ZWTimeLineItemInfo::setIsSelected(bool selected) {
    m_selected = selected;
    // Posted after the flag is stored, so an observer reading isSelected sees the new value; with
    // no observer yet there is nobody to tell.
    if (m_observers) m_observers->post(kIsSelected, this);
}

platform::Subscription
ZWTimeLineItemInfo::observeIsSelected(std::function<void(ZWTimeLineItemInfo&)> observer) {
    // The first observer creates the center, and later ones share it.
    if (!m_observers) m_observers = std::make_unique<platform::NotificationCenter>();
    return m_observers->addObserver(
        kIsSelected, this,
        [this, observer = std::move(observer)](const platform::Notification&) { observer(*this); });
}
