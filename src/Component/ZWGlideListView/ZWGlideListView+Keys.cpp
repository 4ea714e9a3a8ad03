// The glide list by keyboard: moving the selection, folding groups and moving rows.
#include "Component/ZWGlideListView/ZWGlideListView.h"

#include "platform/FocusRing.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

namespace layout = ZWGlideListLayout;
namespace kc = platform::keycode;

// Turns key presses into selection moves, folds and row moves on the list's tree of nodes. keyDown
// finds the selected row's index among the laid-out rows, then selects another row, changes a
// node's expand flag and lays out again, or hands the row to stepRow. stepRow edits the tree and
// leaves selection and layout to finishMove, so a row's index is looked up afresh afterwards.
// Selecting and moving both end in scrollRowToVisible, which scrolls to the row's final place.
bool ZWGlideListView::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus();
}

platform::Rect ZWGlideListView::focusRingRect() const {
    // Inside the visible part: a list scrolled in its clip view would have its ring clipped
    // away outside it.
    const double extent = platform::focusRingExtent();
    return visibleRect().insetBy(extent, extent);
}

void ZWGlideListView::scrollRowToVisible(const ZWGlideItemView& row) {
    const platform::Rect visible = visibleRect();
    // Where the row goes, not where a slide has it now, with the gaps above and below it.
    const int index = indexOfRow(&row);
    const auto node = row.dataInfo();
    const platform::Rect place =
        index < 0 ? row.frame()
                  : layout::rowFrame(getFirstRect(), index, node ? node->levelInt() : 1);
    // A negative inset grows the rectangle: row 2 at y 120 to 174 gives a slot of 116 to 178.
    const platform::Rect slot = place.insetBy(0, -layout::kTopInset);
    if (visible.isEmpty() || (slot.minY() >= visible.minY() && slot.maxY() <= visible.maxY()))
        return;
    // Scrolls no further than needed. With 0 to 150 visible, a slot ending at 178 gives y = 28.
    double y = slot.minY() < visible.minY() ? slot.minY() : slot.maxY() - visible.height();
    platform::scrollPoint(*this, {visible.minX(), y < 0 ? 0 : y});
}

void ZWGlideListView::stepRow(const std::shared_ptr<ZWGlideItemView>& row, int direction) {
    ZWTreeNodePtr node = row->dataInfo();
    ZWTreeNodePtr parent = node ? node->nodeParent() : nullptr;
    if (!parent) return;
    const int64_t index = node->indexInPar();
    const int64_t last = parent->numberOfChildren() - 1;
    ZWTreeNodePtr into = parent;
    // Used after the node is taken out, which makes plain index + 1 right for a step down: B of A,
    // B, C goes to place 2 of A, C and lands last.
    int64_t place = index + direction;
    if (place < 0 || place > last) {
        // Past the first or last member: out of the group, in front of or after it.
        ZWTreeNodePtr grand = parent == m_rootNode ? nullptr : parent->nodeParent();
        if (!grand) return;
        into = grand;
        // The group itself stays in grand, so its index holds: for a group at 3, a row leaving
        // upwards goes in at 3 and one leaving downwards at 4.
        place = parent->indexInPar() + (direction > 0 ? 1 : 0);
    }
    node->removeFromParent();
    into->insertChild(node, place);
    finishMove(row, parent);
    // finishMove has laid out again by now; a row that is not among the shown ones has nowhere to
    // scroll to.
    if (indexOfRow(row.get()) >= 0) scrollRowToVisible(*row);
}

void ZWGlideListView::keyDown(const platform::Event& e) {
    const uint64_t mods = e.modifierFlags & platform::kShortcutModifierMask;
    const bool alt = mods == platform::kEventModifierOption;
    auto selected = selectedRow();
    const int count = int(m_showViewArr.size());
    const int current = indexOfRow(selected.get());
    auto keep = self();
    // An index outside the list is ignored, so Up on the first row, Down on the last and End in an
    // empty list (index -1) leave the selection alone.
    auto select = [&](int index) {
        if (index < 0 || index >= count) return;
        auto row = m_showViewArr[size_t(index)];
        setSeleteView(row);
        scrollRowToVisible(*row);
    };
    ZWTreeNodePtr node = selected ? selected->dataInfo() : nullptr;

    // Taken even with nothing selected, so that Alt with an arrow never reaches the base view.
    if (alt && (e.keyCode == kc::kUpArrow || e.keyCode == kc::kDownArrow)) {
        if (selected && node) stepRow(selected, e.keyCode == kc::kUpArrow ? -1 : 1);
        return;
    }
    if (mods != 0) {
        View::keyDown(e);
        return;
    }
    switch (e.keyCode) {
    case kc::kUpArrow:
        // current is -1 without a selection and also when the selected row is hidden in a folded
        // group; both start from the first row.
        select(current < 0 ? 0 : current - 1);
        return;
    case kc::kDownArrow:
        select(current < 0 ? 0 : current + 1);
        return;
    case kc::kHome:
        select(0);
        return;
    case kc::kEnd:
        select(count - 1);
        return;
    case kc::kRightArrow:
        if (node && node->numberOfChildren() > 0 && !node->isExpand()) {
            node->setIsExpand(true);
            layoutSubviews(true);
        }
        return;
    case kc::kLeftArrow:
        if (node && node->numberOfChildren() > 0 && node->isExpand()) {
            node->setIsExpand(false);
            layoutSubviews(true);
        } else if (auto parent = node ? node->nodeParent() : nullptr;
                   parent && parent != m_rootNode) {
            if (auto row = std::dynamic_pointer_cast<ZWGlideItemView>(parent->itemView()))
                select(indexOfRow(row.get()));
        }
        return;
    case kc::kSpace:
    case kc::kReturn:
    case kc::kKeypadEnter:
        // Without a selected node the key goes on to the base view.
        if (!node) break;
        node->setIsExpand(!node->isExpand());
        layoutSubviews(true);
        return;
    default:
        break;
    }
    View::keyDown(e);
}
