// The controller of one glide menu cell: it makes the cell's views (the cell, its picture
// and its name label), shows an item in them and sizes them. It owns the views; the cell
// links back to it without owning it.
#pragma once

#include "Component/ZWSGlideMenuView/ZWGlideDataInfo.h"
#include "Component/ZWSGlideMenuView/ZWGlideImageView.h"
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"
#include "Component/ZWSGlideMenuView/ZWGlideRadImageView.h"
#include "platform/Label.h"

#include <memory>

class ZWGlideImageNode : public std::enable_shared_from_this<ZWGlideImageNode> {
public:
    // Points of picture margin, and the height of the name band below the picture.
    static constexpr double kMargin = 5;
    static constexpr double kTitleHeight = 22;
    static constexpr double kTitleFontSize = 12;
    static constexpr double kPictureAlpha = 0.8;

    ZWGlideImageNode() = default;

    // ---- Item ------------------------------------------------------------------------
    const ZWGlideDataInfoPtr& asset() const { return m_asset; }
    // Another item: makes the views when they are not made yet, shows the item's picture
    // and name (none and empty when it has none) and hands the item to the cell.
    void setAsset(ZWGlideDataInfoPtr item);
    const ZWGlideMenuAttPtr& menuAtt() const { return m_menuAtt; }
    void setMenuAtt(ZWGlideMenuAttPtr att) { m_menuAtt = std::move(att); }

    // ---- Views -----------------------------------------------------------------------
    // The cell, made first when needed; each call hands it menuAtt and links it back to
    // this node.
    const std::shared_ptr<ZWGlideImageView>& rootView();
    // nullptr until the views are made.
    const std::shared_ptr<ZWGlideRadImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::Label>& titleTextField() const { return m_title; }
    bool isLoaded() const { return m_rootView != nullptr; }
    // Makes the views in code: the cell with the picture (at 0.8 opacity, shrunk to fit,
    // never enlarged) and the name label (12-point system font, black, centred, one line
    // ending in "…" when too long). Placed by reSetSize.
    void loadUIFromNib();
    // Passes the delegate to the cell when the views are made; not owning.
    void setMdelegate(std::weak_ptr<ZWGlideImageViewDelegate> delegate);

    // ---- Size ------------------------------------------------------------------------
    // Sizes the cell to size (nothing before the views are made or for a zero size): the
    // picture fills the bounds less 5 points on each side, above a 22-point name band
    // whose label shows only with hasTitle (its frame (0, 0, w − 10, 22)). Sizes that
    // would be negative are 0.
    void reSetSize(platform::Size size, bool hasTitle);
    // Kept for callers; does nothing.
    void changeDis() {}

private:
    ZWGlideDataInfoPtr m_asset;
    ZWGlideMenuAttPtr m_menuAtt;
    std::shared_ptr<ZWGlideImageView> m_rootView;
    std::shared_ptr<ZWGlideRadImageView> m_imageView;
    std::shared_ptr<platform::Label> m_title;
};

using ZWGlideImageNodePtr = std::shared_ptr<ZWGlideImageNode>;
