// View list: the keyboard focus and the arrow keys moving the selection.
#include "Component/ZWViewList/ZWViewList.h"

#include "platform/FocusRing.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"

namespace {

std::optional<ZWViewListLayout::Arrow> arrowOf(const platform::Event& e) {
    using ZWViewListLayout::Arrow;
    namespace kc = platform::keycode;
    if (e.modifierFlags & platform::kShortcutModifierMask) return std::nullopt;
    switch (e.keyCode) {
    case kc::kLeftArrow:
        return Arrow::Left;
    case kc::kRightArrow:
        return Arrow::Right;
    case kc::kUpArrow:
        return Arrow::Up;
    case kc::kDownArrow:
        return Arrow::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

bool ZWViewList::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus() && m_isEnable;
}

platform::Rect ZWViewList::focusRingRect() const {
    // Inside the visible part: a list scrolled in its clip view would have its ring clipped
    // away outside it.
    const double extent = platform::focusRingExtent();
    return visibleRect().insetBy(extent, extent);
}

void ZWViewList::keyDown(const platform::Event& e) {
    auto arrow = m_isEnable ? arrowOf(e) : std::nullopt;
    auto selected = m_selected.lock();
    int64_t current = selected ? indexOfNode(selected.get()) : -1;
    auto index = arrow ? ZWViewListLayout::arrowSelection(m_style, m_rowCount, m_counmCount,
                                                          int64_t(m_items.size()), current, *arrow)
                       : std::nullopt;
    if (!index || *index < 0 || size_t(*index) >= m_items.size()) {
        View::keyDown(e);
        return;
    }
    auto keep = self();
    // The keys now belong to the list, not to an item that took the focus by a click.
    if (platform::Window* w = window()) {
        auto* focused = dynamic_cast<platform::View*>(w->firstResponder());
        if (focused && focused != this && focused->isDescendantOf(this))
            w->makeFirstResponder(this);
    }
    if (*index == current) return;
    ZWViewListNodeInfoPtr node = m_items[size_t(*index)];
    setSeleteView(node);
    if (auto view = node->nodeView(); view && view->superview() == this)
        showMenuView(view->frame());
}
