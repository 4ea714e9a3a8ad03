// The time line's record of one event: its time, the geometry the time line computed for
// it, its selection flag and the item view that shows it.
#pragma once

#include "ElseObj/ZWObject.h"
#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"

#include <functional>
#include <memory>

class ZWTimeLineItemView;

class ZWTimeLineItemInfo : public ZWObject {
public:
    static std::shared_ptr<ZWTimeLineItemInfo> create(double selTime = 0) {
        auto info = std::make_shared<ZWTimeLineItemInfo>();
        info->setSelTime(selTime);
        return info;
    }

    // The event's time: seconds since 1970-01-01 00:00 UTC. Set before the info is added;
    // the time line reads it when it lays out.
    double selTime() const { return m_selTime; }
    void setSelTime(double t) { m_selTime = t; }

    // The item view showing the event, set when the info is added; not owned (the time
    // line owns it), empty once it is gone.
    std::shared_ptr<ZWTimeLineItemView> itemView() const { return m_itemView.lock(); }
    void setItemView(const std::shared_ptr<ZWTimeLineItemView>& view) { m_itemView = view; }

    // Computed by the time line: the item view's frame in its connector view, the
    // connector view's frame in the time line, and the y of the time on the axis.
    platform::Rect itemRect() const { return m_itemRect; }
    void setItemRect(platform::Rect r) { m_itemRect = r; }
    platform::Rect itemParRect() const { return m_itemParRect; }
    void setItemParRect(platform::Rect r) { m_itemParRect = r; }
    float ptY() const { return m_ptY; }
    void setPtY(float y) { m_ptY = y; }

    // Whether this is the selected event. Every assignment is told to the observers, the
    // same value again too.
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    // Calls `observer` after every assignment of isSelected until the subscription goes.
    [[nodiscard]] platform::Subscription
    observeIsSelected(std::function<void(ZWTimeLineItemInfo&)> observer);

private:
    double m_selTime = 0;
    std::weak_ptr<ZWTimeLineItemView> m_itemView;
    platform::Rect m_itemRect;
    platform::Rect m_itemParRect;
    float m_ptY = 0;
    bool m_selected = false;
    // Made for the first observer: most infos have one, many infos none.
    std::unique_ptr<platform::NotificationCenter> m_observers;
};

using ZWTimeLineItemInfoPtr = std::shared_ptr<ZWTimeLineItemInfo>;
