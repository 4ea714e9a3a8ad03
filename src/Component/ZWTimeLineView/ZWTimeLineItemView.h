// The base class of the time line's item views: shows one event, mirrors its selection and
// reports clicks. It draws nothing itself; hosts subclass it to draw the event.
#pragma once

#include "Component/ZWTimeLineView/ZWTimeLineItemInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

#include <memory>

class ZWTimeLineItemParView;
class ZWTimeLineView;

class ZWTimeLineItemView : public platform::View {
public:
    // frame: the connector view's coordinates.
    explicit ZWTimeLineItemView(platform::Rect frame = {}) : View(frame) {}

    // The event shown; strong. The view watches its isSelected from now on (and no longer
    // the previous info's); the same info again changes nothing.
    const ZWTimeLineItemInfoPtr& viewData() const { return m_viewData; }
    void setViewData(ZWTimeLineItemInfoPtr info);
    // The connector view carrying this view; not owned.
    std::shared_ptr<ZWTimeLineItemParView> parView() const { return m_parView.lock(); }
    void setParView(const std::shared_ptr<ZWTimeLineItemParView>& parView) { m_parView = parView; }

    // Mirror of the info's selection, for the subclass's drawing. Setting it only stores.
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected) { m_isSelected = selected; }

    // A click: unless the info is already selected, marks it selected and tells the time
    // line carrying this view (which tells its delegate). Nothing for a view that is not
    // in a time line, or whose info the time line does not hold.
    void sendSelectedPro();
    // The time line this view is shown in (its connector's superview), or nullptr.
    ZWTimeLineView* timeLine() const;

    // Subclass hooks: reFillViewData runs after every layout of the event, to refresh the
    // content from viewData(); drawRect draws the event. Both empty here.
    virtual void reFillViewData() {}
    void drawRect(platform::Rect dirty) override {}

    // A press is a click (sendSelectedPro); it is not passed on.
    void mouseDown(const platform::Event& e) override;

private:
    void selectionChanged(ZWTimeLineItemInfo& info);

    ZWTimeLineItemInfoPtr m_viewData;
    platform::Subscription m_selectionWatch;
    std::weak_ptr<ZWTimeLineItemParView> m_parView;
    bool m_isSelected = false;
    bool m_isSend = false; // while this view reports its own click
};
