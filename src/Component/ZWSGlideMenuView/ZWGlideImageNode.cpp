/*
 * Builds a cell's views on first need and copies the item's picture and name into them. setAsset
 * and rootView make the views when they are missing, whereas setMdelegate and reSetSize do nothing
 * before that, so a delegate or size given too early is dropped and must be given again. The node
 * has to be owned by a shared_ptr, or the link that rootView hands the cell is empty.
 */
#include "Component/ZWSGlideMenuView/ZWGlideImageNode.h"

#include <algorithm>

void ZWGlideImageNode::setAsset(ZWGlideDataInfoPtr item) {
    // Compares the pointer only: a name or picture changed inside the same item does not reach the
    // views.
    if (item == m_asset) return;
    m_asset = std::move(item);
    if (!isLoaded()) loadUIFromNib();
    // An item without a picture or a name shows none, not the one shown before.
    m_imageView->setImage(m_asset ? m_asset->previewImage : nullptr);
    m_title->setStringValue(m_asset && m_asset->name ? *m_asset->name : std::string());
    m_rootView->setAsset(m_asset);
}

const std::shared_ptr<ZWGlideImageView>& ZWGlideImageNode::rootView() {
    if (!isLoaded()) loadUIFromNib();
    m_rootView->setMenuAtt(m_menuAtt);
    m_rootView->setViewcontroller(weak_from_this());
    return m_rootView;
}

void ZWGlideImageNode::loadUIFromNib() {
    if (isLoaded()) return;
    m_rootView = std::make_shared<ZWGlideImageView>(m_asset);
    m_imageView = std::make_shared<ZWGlideRadImageView>();
    m_imageView->setAlphaValue(kPictureAlpha);
    m_imageView->setImageScaling(platform::ImageScaling::ProportionallyDown);
    m_title = std::make_shared<platform::Label>();
    m_title->setFont(platform::Font::systemFont(kTitleFontSize));
    m_title->setTextColor(platform::Color::black());
    m_title->setAlignment(platform::TextAlignment::Center);
    m_title->setVerticalAlignment(platform::Label::VerticalAlignment::Center);
    m_title->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    m_title->setHidden(true);
    m_rootView->addSubview(m_imageView);
    m_rootView->addSubview(m_title);
}

void ZWGlideImageNode::setMdelegate(std::weak_ptr<ZWGlideImageViewDelegate> delegate) {
    if (isLoaded()) m_rootView->setMdelegate(std::move(delegate));
}

void ZWGlideImageNode::reSetSize(platform::Size size, bool hasTitle) {
    if (!isLoaded() || (size.width == 0 && size.height == 0)) return;
    auto nonNegative = [](double v) { return v > 0 ? v : 0.0; }; // NaN gives 0 too
    const double w = nonNegative(size.width), h = nonNegative(size.height);
    m_rootView->setFrameSize({w, h});
    platform::Rect box{0, 0, w, h};
    // The box starts one margin below the label's top, so the inset below puts the picture exactly
    // on the label's edge. For 80 by 90 with a title the box is (0, 17, 80, 73) and the picture
    // (5, 22, 70, 63).
    if (hasTitle) box = {0, kTitleHeight - kMargin, w, nonNegative(h - (kTitleHeight - kMargin))};
    m_imageView->setFrame({box.x() + kMargin, box.y() + kMargin,
                           nonNegative(box.width() - 2 * kMargin),
                           nonNegative(box.height() - 2 * kMargin)});
    m_title->setFrame({0, 0, nonNegative(w - 2 * kMargin), kTitleHeight});
    m_title->setHidden(!hasTitle);
    m_rootView->setNeedsDisplay();
}
