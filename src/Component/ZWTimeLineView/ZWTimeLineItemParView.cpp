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
    // The line, 2 points wide and cut off flat at its ends, is this rectangle, filled on
    // whole pixels: crisp wherever the event's time falls, and a plain rect fill.
    double y = lineY();
    platform::setColor(m_lineColor);
    platform::rectFillUsingOperation({bounds().minX(), y - 1, bounds().width(), 2},
                                     platform::CompositingOperation::SourceOver);
}
