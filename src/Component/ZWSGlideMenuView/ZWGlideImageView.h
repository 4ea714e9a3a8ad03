// The picture cell of a glide menu: a rounded box with a gradient and an outline in the
// menu's colours (selected or not, from its item), which selects its item when clicked and
// reports the click. The picture and the name are subviews (see ZWGlideImageNode).
#pragma once

#include "Component/ZWSGlideMenuView/ZWGlideDataInfo.h"
#include "Component/ZWSGlideMenuView/ZWGlideMenuAtt.h"
#include "platform/View.h"

#include <memory>

class ZWGlideImageNode;

// Hears the clicks of the cells it is the delegate of (the menu view).
struct ZWGlideImageViewDelegate {
    virtual ~ZWGlideImageViewDelegate() = default;
    // A cell of item was clicked (or activated by keyboard); a selectable item is already
    // marked selected.
    virtual void glideDidChangeImageView(const ZWGlideDataInfoPtr& item) {}
};

class ZWGlideImageView : public platform::View {
public:
    static constexpr double kCornerRadius = 8;

    // A cell of frame (0, 0, 80, 90) holding item, with an empty picture-size cache.
    explicit ZWGlideImageView(ZWGlideDataInfoPtr item = nullptr);

    // ---- Content ---------------------------------------------------------------------
    const ZWGlideDataInfoPtr& asset() const { return m_asset; }
    // Another item also empties the picture-size cache. Redisplays on change.
    void setAsset(ZWGlideDataInfoPtr item);
    // The colours it draws with; shared with the menu. Redisplays on change.
    const ZWGlideMenuAttPtr& menuAtt() const { return m_menuAtt; }
    void setMenuAtt(ZWGlideMenuAttPtr att);
    // The node that made the cell and owns it; not owning.
    std::shared_ptr<ZWGlideImageNode> Viewcontroller() const { return m_controller.lock(); }
    void setViewcontroller(std::weak_ptr<ZWGlideImageNode> node) { m_controller = std::move(node); }
    // Hears the clicks; not owning.
    std::shared_ptr<ZWGlideImageViewDelegate> mdelegate() const { return m_delegate.lock(); }
    void setMdelegate(std::weak_ptr<ZWGlideImageViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // The item's preview image size in points, read on the first call and kept while it is
    // not zero wide; zero without an item or a picture.
    platform::Size getImageSize();
    platform::Size imageSize() const { return m_imageSize; }

    // ---- Drawing ---------------------------------------------------------------------
    // The bounds as a rounded rectangle: a gradient from the menu's first colour at the
    // bottom to its second at the top, then a 1-point outline; the selected colours while
    // the item is selected. A colour that is none paints nothing (the gradient needs both).
    void drawRect(platform::Rect dirty) override;

    // ---- Events ----------------------------------------------------------------------
    // A press selects a selectable item (type below 100) and redisplays, then reports the
    // item to the delegate, for any type.
    void mouseDown(const platform::Event& e) override;
    // The same as a press, for Space, Return and Enter while the cell has the focus.
    void activate();
    // Keyboard: the cell takes the focus (unless controlsTakeKeyboardFocus is off); Space,
    // Return and Enter activate it; other keys (the arrows) go on to the menu.
    bool acceptsFirstResponder() const override;
    // Whether Tab stops here. On by default; a menu keeps one cell of its grid as the
    // stop, so a long grid is one stop of the window's key-view loop.
    bool canBecomeKeyView() const override { return m_keyStop && acceptsFirstResponder(); }
    void setIsKeyStop(bool on) { m_keyStop = on; }
    // Taking the focus scrolls the enclosing clip view, if any, as little as shows the cell.
    bool becomeFirstResponder() override;
    void keyDown(const platform::Event& e) override;

private:
    ZWGlideDataInfoPtr m_asset;
    ZWGlideMenuAttPtr m_menuAtt;
    std::weak_ptr<ZWGlideImageNode> m_controller;
    std::weak_ptr<ZWGlideImageViewDelegate> m_delegate;
    platform::Size m_imageSize;
    bool m_keyStop = true;
};
