// The glide list as a drag source (its rows) and as the destination of its own row drags:
// the drop position, its indicator and the tree edit a drop makes.
#include "Component/ZWGlideListView/ZWGlideListView.h"

#include "platform/Graphics.h"
#include "platform/Pasteboard.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include "Component/ZWViewList/ZWViewListLayout.h"

using platform::Point;
using platform::Rect;
namespace layout = ZWGlideListLayout;

// ---- Drop position ----

Point ZWGlideListView::getDragPoint(Point) const {
    platform::Window* w = window();
    if (!w) return {};
    auto* session = platform::DragSession::current();
    Point screen = session ? session->pointerLocation() : platform::mouseLocation();
    return convertPointFromView(w->convertPointFromScreen(screen), nullptr);
}

void ZWGlideListView::getdragIndex(Point p, int* index, int* type) const {
    auto at = layout::dropPosition(p.y, int64_t(m_showViewArr.size()));
    if (index) *index = at.index;
    if (type) *type = int(at.type);
}

void ZWGlideListView::checkDisPlay(Point) {
    showDropAt(getDragPoint({}));
}

void ZWGlideListView::showDropAt(Point p) {
    int index = 0, type = 0;
    getdragIndex(p, &index, &type);
    if (index == m_dragIndex && type == m_dragInType) return;
    m_dragIndex = index;
    m_dragInType = type;
    setNeedsDisplay();
}

// ---- The drop ----

void ZWGlideListView::changeView() {
    moveRow(m_currDragView.lock(), {m_dragIndex, layout::DropType(m_dragInType)});
}

void ZWGlideListView::moveRow(const std::shared_ptr<ZWGlideItemView>& dragged,
                              layout::DropPosition at) {
    if (!dragged || at.index < 0) return;
    auto keep = self();
    const int rows = int(m_showViewArr.size());
    if (at.index >= rows) {
        layoutSubviews(true);
        return;
    }
    ZWTreeNodePtr moved = dragged->dataInfo();
    std::shared_ptr<ZWGlideItemView> targetRow = m_showViewArr[size_t(at.index)];
    ZWTreeNodePtr target = targetRow->dataInfo();
    if (!moved || !target) return;
    // Onto or in front of itself, or somewhere inside itself: nothing to move.
    if (target->isDescendantOfNode(moved)) return;
    ZWTreeNodePtr oldParent = moved->nodeParent();
    ZWTreeNodePtr targetParent = target->nodeParent();
    if (!oldParent || !targetParent) return;

    if (at.type == layout::DropType::Onto) {
        if (target->numberOfChildren() > 0) {
            moved->removeFromParent();
            target->insertChild(moved, target->numberOfChildren());
            target->setIsExpand(true);
        } else {
            // Two single rows make a group: the target first, then the dragged row.
            auto group = ZWTreeNode::create();
            targetParent->insertChild(group, target->indexInPar());
            auto groupRow = makeRow(group, targetRow->frame());
            setSeleteView(groupRow);
            target->removeFromParent();
            group->insertChild(target, 0);
            moved->removeFromParent();
            group->insertChild(moved, group->numberOfChildren());
            group->setIsExpand(true);
        }
    } else {
        // In front of the target, where the indicator showed: its place is taken once the
        // dragged row has left its own, so a row from earlier among the same members does
        // not land one further down.
        moved->removeFromParent();
        targetParent->insertChild(moved, target->indexInPar());
    }
    finishMove(dragged, oldParent);
}

void ZWGlideListView::finishMove(const std::shared_ptr<ZWGlideItemView>& moved,
                                 const ZWTreeNodePtr& oldParent) {
    // A group left with one member gives it its place; with none it goes.
    if (oldParent && oldParent != m_rootNode && oldParent->numberOfChildren() < 2) {
        if (auto grand = oldParent->nodeParent()) {
            int64_t place = oldParent->indexInPar();
            if (oldParent->numberOfChildren() == 1) {
                ZWTreeNodePtr member = oldParent->firstChild();
                member->removeFromParent();
                grand->insertChild(member, place);
            }
            oldParent->removeFromParent();
            if (auto view = oldParent->itemView()) view->removeFromSuperview();
            oldParent->setItemView(nullptr);
        }
    }
    setSeleteView(moved);
    layoutSubviews(true);
}

// ---- Starting a row drag ----

void ZWGlideListView::mouseDragged(const platform::Event& e) {
    if (!m_mouseDownEvent || platform::DragSession::current()) return;
    Point now = locationOf(e);
    Point down = locationOf(*m_mouseDownEvent);
    if (!ZWViewListLayout::passesDragThreshold(down, now)) return;
    auto row = getItemFromPoint(down);
    auto me = self();
    if (!row || !me || !window()) return;
    // The drag shows the row, drawn alone, at 0.3 opacity.
    auto rowImage = row->getDragImage();
    if (!rowImage) return;
    auto image = platform::DragSession::translucentCopy(*rowImage, 0.3);
    if (!image) return;
    m_dragImage = image;

    auto pasteboard = platform::Pasteboard::withName(platform::Pasteboard::kDragName);
    pasteboard->clearContents();
    pasteboard->setData(platform::PasteboardType::TIFF, image->encode(platform::ImageFormat::TIFF));

    // The image keeps its place under the pointer: over the row, where it was pressed.
    Point inRow = row->convertPointFromView(down, this);
    platform::DragSession::Request request;
    request.image = image;
    request.view = me;
    request.imageLocation = {now.x - inRow.x, now.y + inRow.y};
    request.event = e;
    request.pasteboard = pasteboard;
    request.source = me;
    m_currDragView = row;
    auto session = platform::DragSession::begin(std::move(request));
    if (session)
        m_dragSequence = session->draggingSequenceNumber();
    else
        m_currDragView.reset();
}

void ZWGlideListView::draggedImageEndedAt(platform::Image*, Point, uint64_t) {
    // The drag is over: a later drop must not move this row.
    m_currDragView.reset();
    m_dragSequence = 0;
}

// ---- Drag destination ----

bool ZWGlideListView::isOwnRowDrag(platform::DraggingInfo& info) const {
    return !m_currDragView.expired() && m_dragSequence != 0 &&
           info.draggingSource() == static_cast<const void*>(static_cast<const View*>(this)) &&
           info.draggingSequenceNumber() == m_dragSequence;
}

uint64_t ZWGlideListView::draggingEntered(platform::DraggingInfo& info) {
    return trackOwnRowDrag(info);
}

uint64_t ZWGlideListView::draggingUpdated(platform::DraggingInfo& info) {
    return trackOwnRowDrag(info);
}

uint64_t ZWGlideListView::trackOwnRowDrag(platform::DraggingInfo& info) {
    if (!isOwnRowDrag(info)) return platform::kDragOperationNone;
    // Measured now: the indicator must not show where the last drag left it.
    bool shown = m_isDraging;
    m_isDraging = true;
    showDropAt(convertPointFromView(info.draggingLocation(), nullptr));
    if (!shown) setNeedsDisplay();
    return platform::kDragOperationCopy;
}

void ZWGlideListView::draggingExited(platform::DraggingInfo&) {
    m_isDraging = false;
    setNeedsDisplay();
}

bool ZWGlideListView::prepareForDragOperation(platform::DraggingInfo& info) {
    if (!isOwnRowDrag(info)) return false;
    auto keep = self();
    showDropAt(convertPointFromView(info.draggingLocation(), nullptr));
    changeView();
    m_isDraging = false;
    setNeedsDisplay();
    return true;
}

bool ZWGlideListView::performDragOperation(platform::DraggingInfo&) {
    return true;
}

// ---- Drop indicator ----

void ZWGlideListView::drawRect(Rect) {
    if (!m_isDraging || m_dragIndex < 0) return;
    const layout::DropPosition at{m_dragIndex, layout::DropType(m_dragInType)};
    const Rect templ = getFirstRect();
    Rect rowFrame;
    bool onRow = size_t(m_dragIndex) < m_showViewArr.size();
    if (onRow) rowFrame = m_showViewArr[size_t(m_dragIndex)]->frame();
    Rect r = layout::indicatorRect(at, templ, onRow ? &rowFrame : nullptr);
    auto path = platform::BezierPath::withRoundedRect(r, 5, 5);
    if (at.type == layout::DropType::Insert) {
        platform::setColor(platform::Color(0, 0, 1));
        path.fill();
    } else {
        platform::setColor(platform::Color(1, 0, 0));
        path.setLineWidth(2);
        path.stroke();
    }
}
