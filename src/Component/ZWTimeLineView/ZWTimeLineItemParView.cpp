// The time line's connector view.
#include "Component/ZWTimeLineView/ZWTimeLineItemParView.h"

#include "platform/Geometry.h"
#include "platform/Graphics.h"

double ZWTimeLineItemParView::lineY() const {
    // The time line places the connector's top itemViewHeight / 3 (whole points) above the
    // event's y; the line sits exactly there, whatever the height.
    platform::Rect b = bounds();
    int above = platform::saturatingToInt(b.height()) / 3;
    return b.y() + b.height() - above;
}

void ZWTimeLineItemParView::drawRect(platform::Rect) {
    double y = lineY();
    platform::setColor(m_lineColor);
    platform::BezierPath path;
    path.setLineWidth(2);
    path.moveTo({bounds().minX(), y});
    path.lineTo({bounds().maxX(), y});
    path.stroke();
}
