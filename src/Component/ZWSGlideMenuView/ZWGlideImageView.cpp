/*
 * Paints a cell's rounded box in the menu's colours and turns a press or an activation key into a
 * report to the delegate. mouseDown and keyDown meet in activate, which marks a selectable item
 * before reporting it and clears no other item. Selection lives in the shared item, not in the
 * cell: drawRect reads it at each draw, so a change made elsewhere shows only after a redisplay.
 */
#include "Component/ZWSGlideMenuView/ZWGlideImageView.h"

#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

ZWGlideImageView::ZWGlideImageView(ZWGlideDataInfoPtr item)
    : platform::View(platform::Rect{0, 0, 80, 90}), m_asset(std::move(item)) {}

void ZWGlideImageView::setAsset(ZWGlideDataInfoPtr item) {
    if (item == m_asset) return;
    m_asset = std::move(item);
    m_imageSize = {};
    setNeedsDisplay();
}

void ZWGlideImageView::setMenuAtt(ZWGlideMenuAttPtr att) {
    if (att == m_menuAtt) return;
    m_menuAtt = std::move(att);
    setNeedsDisplay();
}

platform::Size ZWGlideImageView::getImageSize() {
    // Zero width stands for "not read yet"; once filled, the size stays until setAsset brings
    // another item, even if this item's picture is replaced.
    if (m_imageSize.width == 0 && m_asset && m_asset->previewImage)
        m_imageSize = m_asset->previewImage->size();
    return m_imageSize;
}

void ZWGlideImageView::drawRect(platform::Rect) {
    if (!m_menuAtt) return;
    const bool selected = m_asset && m_asset->isSelected;
    const ZWGlideMenuAtt& att = *m_menuAtt;
    const auto& from = selected ? att.itemSelGroundColorA : att.itemGroundColorA;
    const auto& to = selected ? att.itemSelGroundColorB : att.itemGroundColorB;
    const auto& outline = selected ? att.itemSelFameColor : att.itemFameColor;
    const platform::BezierPath path =
        platform::BezierPath::withRoundedRect(bounds(), kCornerRadius, kCornerRadius);
    if (from && to) platform::Gradient(*from, *to).drawInBezierPath(path, 90);
    if (outline) {
        platform::setColor(*outline);
        path.stroke();
    }
}

void ZWGlideImageView::activate() {
    // The delegate may rebuild the grid and drop this cell.
    auto self = weak_from_this().lock();
    // A local reference, so the item reported stays the same and alive even if the delegate gives
    // this cell another one.
    ZWGlideDataInfoPtr item = m_asset;
    if (!item) return;
    if (item->isSelectable()) {
        item->isSelected = true;
        setNeedsDisplay();
    }
    if (auto delegate = m_delegate.lock()) delegate->glideDidChangeImageView(item);
}

void ZWGlideImageView::mouseDown(const platform::Event&) {
    // A press on the picture or the name comes here too; the cell takes the focus then.
    if (platform::Window* w = window(); w && acceptsFirstResponder()) w->makeFirstResponder(this);
    activate();
}

bool ZWGlideImageView::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus();
}

bool ZWGlideImageView::becomeFirstResponder() {
    platform::ClipView* clip = platform::enclosingClipView(*this);
    if (!clip) return true;
    const platform::Rect cell = clip->convertRectFromView(bounds(), this);
    const platform::Rect shown = clip->bounds();
    platform::Point origin = shown.origin;
    // The far edge is tested first and the near edge against the adjusted origin, so the near edge
    // wins when the cell is larger than the view. With 0 to 100 shown, a cell at 90 to 180 scrolls
    // to 80; one at 90 to 250 would give 150 and is pulled back to 90.
    if (cell.maxY() > shown.maxY()) origin.y = cell.maxY() - shown.height();
    if (cell.minY() < origin.y) origin.y = cell.minY();
    if (cell.maxX() > shown.maxX()) origin.x = cell.maxX() - shown.width();
    if (cell.minX() < origin.x) origin.x = cell.minX();
    clip->scrollToPoint(origin);
    // Scrolling the clip view directly does not move the scrollers, so the scroll view is told.
    if (auto* scroll = dynamic_cast<platform::ScrollView*>(clip->superview()))
        scroll->reflectScrolledClipView(clip);
    return true;
}

void ZWGlideImageView::keyDown(const platform::Event& e) {
    const bool plain = !(e.modifierFlags & platform::kShortcutModifierMask);
    // Holding the key down activates once; repeats and shortcut combinations fall through to the
    // base class.
    if (plain && !e.isARepeat &&
        (e.keyCode == platform::keycode::kSpace || e.keyCode == platform::keycode::kReturn ||
         e.keyCode == platform::keycode::kKeypadEnter)) {
        activate();
        return;
    }
    platform::View::keyDown(e);
}
