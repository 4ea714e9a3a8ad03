// The time line's base item view.
#include "Component/ZWTimeLineView/ZWTimeLineItemView.h"

#include "Component/ZWTimeLineView/ZWTimeLineView.h"
#include "platform/Window.h"

void ZWTimeLineItemView::setViewData(ZWTimeLineItemInfoPtr info) {
    if (info == m_viewData) return;
    m_selectionWatch.reset();
    m_viewData = std::move(info);
    if (m_viewData)
        m_selectionWatch = m_viewData->observeIsSelected(
            [this](ZWTimeLineItemInfo& changed) { selectionChanged(changed); });
}

void ZWTimeLineItemView::selectionChanged(ZWTimeLineItemInfo& info) {
    if (m_isSend) return;
    m_isSelected = info.isSelected();
    setNeedsDisplay();
}

ZWTimeLineView* ZWTimeLineItemView::timeLine() const {
    View* par = superview();
    return par ? dynamic_cast<ZWTimeLineView*>(par->superview()) : nullptr;
}

void ZWTimeLineItemView::sendSelectedPro() {
    ZWTimeLineView* line = timeLine();
    if (!m_viewData || !line || !line->holdsItem(*m_viewData) || m_viewData->isSelected()) return;
    // The delegate may remove this view (and the time line) while it is told.
    auto self = weak_from_this().lock();
    auto keepLine = line->weak_from_this().lock();
    auto info = m_viewData;
    info->setIsSelected(true);
    m_isSend = true;
    line->setSelectedWithView(this);
    m_isSend = false;
    // What the time line made of the click (it may have unmarked the info) is shown.
    if (m_viewData == info && m_isSelected != info->isSelected()) {
        m_isSelected = info->isSelected();
        setNeedsDisplay();
    }
}

void ZWTimeLineItemView::mouseDown(const platform::Event& e) {
    // The time line takes the keyboard, as a list takes it when an item is clicked.
    ZWTimeLineView* line = timeLine();
    if (line && window() && line->acceptsFirstResponder()) window()->makeFirstResponder(line);
    sendSelectedPro();
}
