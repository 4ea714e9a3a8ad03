// The time line's connector view: carries one item view and draws the horizontal line from
// the axis to it at the event's time.
#pragma once

#include "platform/Color.h"
#include "platform/View.h"

class ZWTimeLineItemParView : public platform::View {
public:
    // frame: the time line's coordinates.
    explicit ZWTimeLineItemParView(platform::Rect frame = {}) : View(frame) {}

    platform::Color lineColor() const { return m_lineColor; }
    void setLineColor(platform::Color c) { m_lineColor = c; }

    // The line across the whole width, 2 points wide, where the event's time is: as far
    // below the top edge as the time line's itemViewTopHeigth for this height.
    void drawRect(platform::Rect dirty) override;
    // The y of that line in the view's own (unflipped) coordinates.
    double lineY() const;

private:
    platform::Color m_lineColor = platform::Color::black();
};
