// The view list as a drag source (item drags, removal when let go outside) and as a drag
// destination (reordering its own items, files from other programs), with the drop
// position it shows.
#include "Component/ZWViewList/ZWViewList.h"

#include "Component/ZWViewList/ZWViewListAction.h"
#include "platform/AnimationEffect.h"
#include "platform/Cursor.h"
#include "platform/Graphics.h"
#include "platform/Pasteboard.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <algorithm>

using platform::Point;
using platform::Rect;

namespace {

std::string lowercaseASCII(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The extension of a path's last component, empty for none (a leading dot is no extension).
std::string pathExtension(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

} // namespace

// ---- Drop position ----

Point ZWViewList::getDragPoint(Point) const {
    platform::Window* w = window();
    if (!w) return {};
    auto* session = platform::DragSession::current();
    Point screen = session ? session->pointerLocation() : platform::mouseLocation();
    return convertPointFromView(w->convertPointFromScreen(screen), nullptr);
}

void ZWViewList::setDropZones(std::vector<DragRectObj> zones) {
    m_dragRects = std::move(zones);
    m_dropZoneIndex.reset();
    m_zonesFollowLayout = false;
}

int ZWViewList::getdragIndex(Point p) const {
    if (!m_dropZoneIndex) m_dropZoneIndex.emplace(m_dragRects);
    return m_dropZoneIndex->find(p);
}

void ZWViewList::checkDisPlay(Point) {
    showDropAt(getDragPoint({}));
}

void ZWViewList::showDropAt(Point p) {
    int index = getdragIndex(p);
    if (auto dragged = m_currDragView.lock()) {
        int64_t from = indexOfNode(dragged->data().get());
        index = ZWViewListLayout::suppressSelfDrop(index, static_cast<int>(from));
    }
    if (index == m_dragIndex) return;
    m_dragIndex = index;
    setNeedsDisplay();
}

void ZWViewList::changeView() {
    auto dragged = m_currDragView.lock();
    if (!dragged || m_dragIndex < 0) return;
    ZWViewListNodeInfoPtr moved = dragged->data();
    int64_t from = indexOfNode(moved.get());
    auto to =
        ZWViewListLayout::moveDestination(static_cast<int64_t>(m_items.size()),
                                          static_cast<int>(m_dragRects.size()), from, m_dragIndex);
    if (!to) return;
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + *to, moved);
    OnMoveView(moved->nodeData(), static_cast<int>(*to));
    layoutSubviews(false);
}

// ---- Files ----

bool ZWViewList::checkFileType(const std::string& extension) const {
    std::string wanted = lowercaseASCII(extension);
    return std::any_of(m_superFileTypes.begin(), m_superFileTypes.end(),
                       [&](const std::string& type) { return lowercaseASCII(type) == wanted; });
}

bool ZWViewList::checkDragFile(platform::DraggingInfo& info) const {
    platform::Pasteboard* pasteboard = info.draggingPasteboard();
    if (!pasteboard || !pasteboard->hasType(platform::PasteboardType::FileNames)) return true;
    std::vector<std::string> paths = pasteboard->fileNames();
    // A list that names no local file has nothing to drop.
    if (paths.empty()) return false;
    return std::all_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return checkFileType(pathExtension(path)); });
}

// ---- Starting an item drag ----

void ZWViewList::mouseDragged(const platform::Event& e) {
    if (!m_isEnable || !m_isCanDrag || !m_mouseDownEvent) return;
    Point now = ZWViewListAction::getPointFromParEvent(e, *this);
    Point down = ZWViewListAction::getPointFromParEvent(*m_mouseDownEvent, *this);
    if (!ZWViewListLayout::passesDragThreshold(down, now)) return;
    auto item = getItemFromPoint(down);
    auto me = self();
    if (!item || !me || !window()) return;

    // The drag shows the item at half opacity.
    auto itemImage = item->getDragImage();
    if (!itemImage) return;
    auto image = platform::DragSession::translucentCopy(*itemImage, 0.5);
    if (!image) return;
    m_dragImage = image;

    auto pasteboard = platform::Pasteboard::withName(platform::Pasteboard::kDragName);
    pasteboard->clearContents();
    if (auto bytes = OnGetDragData(item->getdata()))
        pasteboard->setData(m_dragTypeStr, *bytes);
    else
        pasteboard->setData(m_dragTypeStr, image->encode(platform::ImageFormat::TIFF));

    // The window's content and its title strip above it: an item let go over either is
    // still in the window.
    Rect content = window()->contentView() ? window()->contentView()->frame() : Rect{};
    m_parDragFrame = {content.origin, {content.width(), content.height() + kTitleStripHeight}};
    m_dragImagePoint = item->convertPointFromView(down, this);
    m_currDragView = item;

    platform::DragSession::Request request;
    request.image = image;
    request.view = me;
    request.imageLocation = down - m_dragImagePoint;
    request.event = e;
    request.pasteboard = pasteboard;
    request.source = me;
    if (!platform::DragSession::begin(std::move(request))) m_currDragView.reset();
}

// ---- Drag source ----

uint64_t ZWViewList::draggingSourceOperationMaskForLocal(bool) {
    return m_isEnable ? platform::kDragOperationCopy | platform::kDragOperationDelete
                      : platform::kDragOperationNone;
}

Point ZWViewList::windowPointOfImage(Point screenPoint) const {
    platform::Window* w = window();
    Point pointer = screenPoint + m_dragImagePoint;
    return w ? w->convertPointFromScreen(pointer) : pointer;
}

void ZWViewList::draggedImageMovedTo(platform::Image*, Point screenPoint) {
    Point p = windowPointOfImage(screenPoint);
    if (m_parDragFrame.contains(p)) {
        if (platform::Cursor::current() == platform::Cursor::disappearingItem())
            platform::Cursor::arrow().set();
    } else if (m_isCanRemove) {
        platform::Cursor::disappearingItem().set();
    }
}

void ZWViewList::draggedImageEndedAt(platform::Image*, Point screenPoint, uint64_t operation) {
    auto keep = self();
    auto* session = platform::DragSession::current();
    // Removed only when the item was let go outside the window and nothing took it: not
    // when the drag was cancelled, nor when another destination accepted it.
    bool refused = session && session->endReason() == platform::DragEndReason::Refused &&
                   operation == platform::kDragOperationNone;
    if (!m_parDragFrame.contains(windowPointOfImage(screenPoint)) && m_isCanRemove && refused) {
        platform::showAnimationEffect(platform::AnimationEffect::Poof,
                                      screenPoint + m_dragImagePoint);
        if (auto dragged = m_currDragView.lock()) removeByNode(dragged->data());
        m_isDraging = false;
        setNeedsDisplay();
    }
    if (platform::Cursor::current() == platform::Cursor::disappearingItem())
        platform::Cursor::arrow().set();
    // The drag is over: a later drop must not be measured against this item.
    m_currDragView.reset();
}

// ---- Drag destination ----

bool ZWViewList::isOwnItemDrag(platform::DraggingInfo& info) const {
    platform::Pasteboard* pasteboard = info.draggingPasteboard();
    return pasteboard && pasteboard->hasType(m_dragTypeStr) &&
           info.draggingSource() == static_cast<const void*>(static_cast<const View*>(this));
}

bool ZWViewList::acceptsDrag(platform::DraggingInfo& info) const {
    if (!m_isEnable) return false;
    if (isOwnItemDrag(info)) return true;
    // Another list's items (even one with the same drag type) are not ours to move.
    platform::Pasteboard* pasteboard = info.draggingPasteboard();
    if (!pasteboard || !pasteboard->hasType(platform::PasteboardType::FileNames)) return false;
    return m_isCanDragFile && checkDragFile(info);
}

void ZWViewList::trackAcceptedDrag(platform::DraggingInfo& info) {
    // dragIndex keeps the last drag's value, so a drag that comes in at that same position
    // changes nothing there: the marker needs its own redraw when it comes back, and the
    // position is measured at once rather than at the first update.
    bool shown = m_isDraging;
    m_isDraging = true;
    showDropAt(convertPointFromView(info.draggingLocation(), nullptr));
    if (!shown) setNeedsDisplay();
}

uint64_t ZWViewList::draggingEntered(platform::DraggingInfo& info) {
    if (!acceptsDrag(info)) return platform::kDragOperationNone;
    trackAcceptedDrag(info);
    return platform::kDragOperationCopy;
}

uint64_t ZWViewList::draggingUpdated(platform::DraggingInfo& info) {
    if (!acceptsDrag(info)) return platform::kDragOperationNone;
    trackAcceptedDrag(info);
    return platform::kDragOperationCopy;
}

void ZWViewList::draggingExited(platform::DraggingInfo&) {
    m_isDraging = false;
    setNeedsDisplay();
}

bool ZWViewList::prepareForDragOperation(platform::DraggingInfo&) {
    return true;
}

bool ZWViewList::performDragOperation(platform::DraggingInfo& info) {
    if (!m_isEnable) return false;
    auto keep = self();
    showDropAt(convertPointFromView(info.draggingLocation(), nullptr));
    platform::Pasteboard* pasteboard = info.draggingPasteboard();
    if (isOwnItemDrag(info))
        changeView();
    else if (pasteboard && pasteboard->hasType(platform::PasteboardType::FileNames))
        andViewsByPb(pasteboard->fileNames(), m_dragIndex);
    m_isDraging = false;
    setNeedsDisplay();
    return true;
}
