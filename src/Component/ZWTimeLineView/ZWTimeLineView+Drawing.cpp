// The time line's drawing: background, the marks along the axis that meet the dirty
// rect, the axis with its end discs, and the optional event dots.
#include "Component/ZWTimeLineView/ZWTimeLineView.h"

#include "platform/Font.h"
#include "platform/Graphics.h"

#include <algorithm>

void ZWTimeLineView::drawRect(platform::Rect) {
    drawBackGround();
    drawTimeLine();
    drawSpeLine();
}

void ZWTimeLineView::drawBackGround() {
    platform::setColor(m_bgColor);
    platform::rectFill(bounds());
}

void ZWTimeLineView::drawTimeLine() {
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    // Only the marks in the part being drawn: a long axis has tens of thousands of hours.
    platform::Rect band = g->clipBounds();
    for (const auto& mark : ZWTimeLineLayout::marks(m_startTime, m_totalHour, m_piexPerHour,
                                                    band.minY(), band.maxY())) {
        if (mark.lineLength > 0) drawLine(mark.lineLength, mark.y);
        drawTimeText(mark.text, mark.textPoint, mark.fontSize);
    }
}

void ZWTimeLineView::drawSpeLine() {
    using ZWTimeLineLayout::kAxisX;
    double h = bounds().height();
    platform::setColor(m_lineColor);
    // The axis is as long as the view: only the part being drawn is filled.
    double top = 11, bottom = h - 11;
    if (platform::Graphics* g = platform::Graphics::current()) {
        platform::Rect band = g->clipBounds();
        top = std::max(top, band.minY() - 2);
        bottom = std::min(bottom, band.maxY() + 2);
    }
    // Two points wide on whole points: the same pixels as the stroke, as a plain rect fill.
    if (top < bottom)
        platform::rectFillUsingOperation({kAxisX - 1, top, 2, bottom - top},
                                         platform::CompositingOperation::SourceOver);
    platform::BezierPath::withRoundedRect({kAxisX - 6, 5, 12, 12}, 6, 6).fill();
    platform::BezierPath::withRoundedRect({kAxisX - 6, h - 17, 12, 12}, 6, 6).fill();
}

void ZWTimeLineView::drawLine(float length, float y) {
    platform::setColor(m_lineColor);
    platform::BezierPath path;
    path.setLineWidth(1);
    path.moveTo({0, y});
    path.lineTo({length, y});
    path.stroke();
}

void ZWTimeLineView::drawTimeText(const std::string& text, platform::Point p, float fontSize) {
    platform::TextAttributes attributes;
    attributes.font = platform::Font::systemFont(fontSize);
    attributes.color = m_dateTextColor;
    platform::drawText(text, p, attributes);
}

void ZWTimeLineView::drawViewLineByData(const ZWTimeLineItemInfoPtr& info) {
    if (!info) return;
    using ZWTimeLineLayout::kAxisX;
    float y = info->ptY();
    platform::setColor(m_lineColor);
    platform::BezierPath path;
    path.setLineWidth(2);
    path.moveTo({kAxisX, y});
    path.lineTo({info->itemRect().x(), y});
    path.stroke();
    platform::BezierPath::withRoundedRect({kAxisX - 1, y - 1.0, 2, 2}, 1, 1).fill();
}

void ZWTimeLineView::drawViewLinePro() {
    for (const auto& info : m_itemArrs)
        drawViewLineByData(info);
}
