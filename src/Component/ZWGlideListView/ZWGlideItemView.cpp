// The glide list's row view.
#include "Component/ZWGlideListView/ZWGlideItemView.h"

#include "platform/Font.h"
#include "platform/Graphics.h"

ZWGlideItemView::~ZWGlideItemView() = default;

void ZWGlideItemView::setDataInfo(const ZWTreeNodePtr& node) {
    auto old = m_dataInfo.lock();
    // The same node is still linked again when its itemView has since become another row.
    if (old == node && (!node || node->itemView().get() == this)) return;
    // The old node may hold the last reference to this view.
    auto keep = weak_from_this().lock();
    m_dataInfo = node;
    // Cleared only while the old node still names this view, so a row that took the node over
    // keeps it. m_dataInfo already holds the new node by then.
    if (old && old != node && old->itemView().get() == this) old->setItemView(nullptr);
    // A view without a shared owner has no pointer to hand over, so the node's itemView stays as
    // it was.
    if (node && keep) node->setItemView(keep);
}

void ZWGlideItemView::setPreviewImage(platform::ImagePtr image) {
    if (image == m_previewImage) return;
    m_previewImage = std::move(image);
    setNeedsDisplay();
}

void ZWGlideItemView::setHightImage(platform::ImagePtr image) {
    if (image == m_hightImage) return;
    m_hightImage = std::move(image);
    setNeedsDisplay();
}

void ZWGlideItemView::setIsSelected(bool selected) {
    if (selected == m_isSelected) return;
    // Stored before the node is told, so a call back with the same value ends at the check above.
    m_isSelected = selected;
    if (auto node = m_dataInfo.lock()) node->setIsSelected(selected);
    setNeedsDisplay();
}

platform::ImagePtr ZWGlideItemView::getDragImage() {
    return renderToImage(false);
}

void ZWGlideItemView::drawRect(platform::Rect) {
    const platform::ImagePtr& image = m_isSelected ? m_hightImage : m_previewImage;
    // Without an image the word "group" is left out as well.
    if (!image) return;
    platform::drawImage(*image, bounds(), {}, platform::CompositingOperation::SourceOver, 1.0);
    auto node = m_dataInfo.lock();
    if (node && node->numberOfChildren() > 0) {
        platform::TextAttributes white;
        white.color = platform::Color(1, 1, 1);
        platform::drawText("group", {10, 20}, white);
    }
}
