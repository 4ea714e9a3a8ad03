// The view list: content, layout, drawing, selection and the mouse. Item drags and drops
// are in ZWViewList+Drag.cpp, the keyboard in ZWViewList+Keys.cpp.
#include "Component/ZWViewList/ZWViewList.h"

#include "Component/ZWViewList/ZWViewListAction.h"
#include "platform/Animation.h"
#include "platform/AnimationEffect.h"
#include "platform/Cursor.h"
#include "platform/Graphics.h"
#include "platform/Pasteboard.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>

using platform::Point;
using platform::Rect;

namespace {

// The classic rectangle text: {{x, y}, {w, h}}.
std::string rectText(Rect r) {
    // %g writes at most six significant digits, so four numbers and the punctuation stay far below
    // 160 characters. A rect at (0, 0) of size 200 by 150 gives {{0, 0}, {200, 150}}.
    char text[160];
    std::snprintf(text, sizeof text, "{{%g, %g}, {%g, %g}}", r.x(), r.y(), r.width(), r.height());
    return text;
}

} // namespace

// The type text is fixed from the frame passed in; moving or resizing the list afterwards does not
// alter it. Lists built with equal frames get equal text, so the text alone does not tell two
// lists apart.
ZWViewList::ZWViewList(Rect frame)
    : View(frame), m_dragTypeStr("ZWViewList_DragType" + rectText(frame)) {
    registerForDraggedTypes({m_dragTypeStr, std::string(platform::PasteboardType::FileNames)});
    platform::DragSession::enableDragsFromOtherApplications();
}

ZWViewList::~ZWViewList() = default;

std::shared_ptr<ZWViewList> ZWViewList::self() {
    // lock() gives null while no shared_ptr owns the list, as during construction, so a caller
    // that needs the pointer must test it. Elsewhere the result is held just to keep the list
    // alive while hooks and delegate calls run.
    return std::static_pointer_cast<ZWViewList>(weak_from_this().lock());
}

// ---- Configuration ----

ZWViewListLayout::Settings ZWViewList::layoutSettings() const {
    ZWViewListLayout::Settings s;
    // Without a scroll view the scroll fields keep the defaults of Settings.
    if (auto scroll = m_scrollView.lock()) {
        s.scrollFrame = scroll->frame();
        s.hasVerticalScroller = scroll->hasVerticalScroller();
        s.hasHorizontalScroller = scroll->hasHorizontalScroller();
    }
    s.srcBorndWide = m_srcBorndWide;
    s.xPadding = m_xPadding;
    s.yPadding = m_yPadding;
    s.rowCount = m_rowCount;
    s.counmCount = m_counmCount;
    s.style = m_style;
    return s;
}

void ZWViewList::setImageScrollView(const std::shared_ptr<platform::ScrollView>& scrollView) {
    m_scrollView = scrollView;
    if (!scrollView) return;
    // Must come before the layoutSettings() call below, which reads the border width.
    if (scrollView->borderType() == platform::BorderType::NoBorder) m_srcBorndWide = 0;
    if (auto me = self()) scrollView->setDocumentView(me);
    setFrame(ZWViewListLayout::contentRect(layoutSettings()));
}

void ZWViewList::setRow(int rows, int columns) {
    // Nothing moves until the next layout. There the changed counts make sameSettings fail, so the
    // frames are computed afresh.
    m_rowCount = rows;
    m_counmCount = columns;
}

void ZWViewList::setFramePad(float x, float y) {
    // A negative value leaves that gap alone: setFramePad(-1, 4) changes the vertical gap and
    // keeps the horizontal one.
    if (x >= 0) m_xPadding = x;
    if (y >= 0) m_yPadding = y;
}

void ZWViewList::setIsCanDragFile(bool on) {
    m_isCanDragFile = on;
    unregisterDraggedTypes(); // registering adds to the types already registered
    // The list's own type is registered in both cases, so turning file drops off does not stop
    // items from being dragged within the list.
    if (on)
        registerForDraggedTypes({m_dragTypeStr, std::string(platform::PasteboardType::FileNames)});
    else
        registerForDraggedTypes({m_dragTypeStr});
}

// ---- Content ----

void ZWViewList::addView(const ZWObjectPtr& data, int index) {
    insertItem(data, index, true);
}

void ZWViewList::addViewNoRefresh(const ZWObjectPtr& data, int index) {
    insertItem(data, index, false);
}

void ZWViewList::insertItem(const ZWObjectPtr& data, int index, bool layout) {
    auto node = ZWViewListNodeInfo::create();
    node->setNodeData(data);
    // Taken before the record is inserted, so the new view starts on the frame of the item it is
    // about to displace, or of the last item when appending.
    Rect rect = getFirstViewRect(true, index);
    auto view = getItemView(data, rect);
    view->setData(node);
    addSubview(view);
    // Tested against the count before insertion. With 3 items, index 3, index 7 and index -1 all
    // add at the end and are marked; index 1 pushes an item aside and is not.
    if (index < 0 || size_t(index) >= m_items.size()) m_appearInPlace.insert(node.get());
    if (index >= 0 && size_t(index) <= m_items.size())
        m_items.insert(m_items.begin() + index, node);
    else
        m_items.push_back(node);
    if (layout) layoutSubviews(true);
    view->reFillViewData();
}

std::shared_ptr<ZWViewListItemV> ZWViewList::getItemView(const ZWObjectPtr& data, Rect rect) {
    std::shared_ptr<ZWViewListItemV> view;
    if (auto d = m_delegate.lock()) view = d->getItemView(data, rect);
    return view ? view : View::create<ZWViewListItemV>(rect);
}

// Asks the delegate form that also receives the list. insertItem goes through getItemView instead,
// so a delegate answering just this form gets a plain item view for added items.
std::shared_ptr<ZWViewListItemV> ZWViewList::getItemView2(const ZWObjectPtr& data, Rect rect) {
    std::shared_ptr<ZWViewListItemV> view;
    if (auto d = m_delegate.lock()) view = d->getItemView(data, rect, *this);
    return view ? view : View::create<ZWViewListItemV>(rect);
}

Rect ZWViewList::getFirstViewRect(bool recompute, int index) {
    if (!recompute) return m_firstViewRect;
    if (!m_items.empty()) {
        // An index outside the items falls back to the last one. If the chosen record has no view,
        // the rect computed earlier stays in force.
        const auto& node =
            index >= 0 && size_t(index) < m_items.size() ? m_items[index] : m_items.back();
        if (auto view = node->nodeView()) m_firstViewRect = view->frame();
    } else {
        m_firstViewRect = ZWViewListLayout::emptyListStartRect(layoutSettings(), m_firstViewRect);
    }
    return m_firstViewRect;
}

void ZWViewList::reloadData() {
    for (const auto& node : m_items)
        node->reFillViewData();
}

void ZWViewList::reloadDataByData(const ZWObject* data) {
    // Without this test a null would match the first record whose own data is null.
    if (!data) return;
    if (auto node = getNodeFromData(data)) node->reFillViewData();
}

void ZWViewList::refreshSubview() {
    // The layout comes first, so the items are refilled after their new frames, or the animations
    // towards them, have been set.
    layoutSubviews(false);
    reloadData();
}

void ZWViewList::removeAllData() {
    // A copy, because each removal changes the list's subviews while the loop runs. The delegate
    // gets no OnDelView for items removed this way.
    std::vector<platform::ViewPtr> subviews = this->subviews();
    for (const auto& view : subviews)
        view->removeFromSuperview();
    m_items.clear();
    // The set holds bare addresses. One left behind could equal the address of a record created
    // later, which would then wrongly skip its animation.
    m_appearInPlace.clear();
    setDropZones({});
    m_selected.reset();
    m_currDragView.reset();
    setNeedsDisplay();
}

ZWViewListNodeInfoPtr ZWViewList::getNodeFromData(const ZWObject* data) const {
    for (const auto& node : m_items)
        if (node->nodeData().get() == data) return node;
    return nullptr;
}

std::shared_ptr<ZWViewListItemV> ZWViewList::getViewByData(const ZWObject* data) const {
    if (!data) return nullptr;
    auto node = getNodeFromData(data);
    return node ? node->nodeView() : nullptr;
}

int64_t ZWViewList::indexOfNode(const ZWViewListNodeInfo* node) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == node) return static_cast<int64_t>(i);
    return -1;
}

namespace {

// Covers the fields that layoutSettings fills. A field added to Settings has to be compared here
// too, or updateLayout would keep frames computed from its old value.
bool sameSettings(const ZWViewListLayout::Settings& a, const ZWViewListLayout::Settings& b) {
    return a.scrollFrame == b.scrollFrame && a.hasVerticalScroller == b.hasVerticalScroller &&
           a.hasHorizontalScroller == b.hasHorizontalScroller && a.srcBorndWide == b.srcBorndWide &&
           a.xPadding == b.xPadding && a.yPadding == b.yPadding && a.rowCount == b.rowCount &&
           a.counmCount == b.counmCount && a.style == b.style;
}

// Pages of count (≥ 1) items; rows and columns are at least 1 wherever a layout exists.
int64_t pageCount(const ZWViewListLayout::Settings& s, int64_t count) {
    // Rounds up: with 3 rows and 5 columns, 15 items give 14 / 15 + 1 = 1 page and 16 give 2. The
    // cast makes the product 64-bit, so large row and column counts do not overflow int.
    return (count - 1) / (int64_t(s.rowCount) * s.counmCount) + 1;
}

} // namespace

bool ZWViewList::updateLayout(bool& shortened) {
    const int64_t count = static_cast<int64_t>(m_items.size());
    ZWViewListLayout::Settings settings = layoutSettings();
    const int64_t laidOut = static_cast<int64_t>(m_layout.itemFrames.size());
    // m_hasLayout and the count are tested before pageCount, which would divide by zero with no
    // rows or columns. At 3 by 5, going from 20 items to 19 stays on 2 pages and keeps the frames;
    // going from 16 to 15 drops a page and computes them again. An unchanged count also qualifies.
    shortened = m_hasLayout && count > 0 && count <= laidOut &&
                sameSettings(settings, m_layoutSettings) &&
                pageCount(settings, count) == pageCount(settings, laidOut);
    // listFrame and scrollTo are left as the last full computation made them, and layoutSubviews
    // applies them again.
    if (shortened) {
        // Item i's frame depends on i, the settings and the page count only.
        m_layout.itemFrames.resize(static_cast<size_t>(count));
        return true;
    }
    auto fresh = ZWViewListLayout::layout(settings, count);
    m_hasLayout = fresh.has_value();
    m_layoutSettings = settings;
    if (fresh)
        m_layout = std::move(*fresh);
    else
        m_layout.itemFrames.clear();
    return m_hasLayout;
}

void ZWViewList::layoutSubviews(bool rebuildDropZones) {
    auto keep = self();
    // Compared with m_layoutCount later: a difference means a hook started another layout inside
    // this one, so what this pass knows of frames and zones may be outdated.
    const uint64_t pass = ++m_layoutCount;
    // Zones are kept only while they still match the items: after items were added without
    // a layout (addViewNoRefresh) there would be none to drop on.
    if (m_dragRects.size() != m_items.size()) rebuildDropZones = true;
    // Read before this pass updates the flag; it tells whether the old zones may be cut down and
    // reused below.
    const bool zonesFollowed = m_zonesFollowLayout;
    std::vector<DragRectObj> previousZones;
    if (rebuildDropZones) {
        // The old zones are set aside for reuse and the list's own are emptied at once, so a
        // return without a layout leaves no zones for items that have no place.
        previousZones = std::move(m_dragRects);
        setDropZones({});
    }
    bool shortened = false;
    if (!updateLayout(shortened)) return;
    // Frames were computed anew but the old zones stay, so a later shortened layout must not take
    // those zones as matching. After a shortened layout the remaining frames are the same, and the
    // flag can stand.
    if (!shortened && !rebuildDropZones) m_zonesFollowLayout = false;
    // Sized before scrolling, so that scrollTo applies to a document view that already has its new
    // extent.
    setFrame(m_layout.listFrame);
    if (auto scroll = m_scrollView.lock()) {
        if (m_layout.scrollTo) scroll->contentView()->scrollToPoint(*m_layout.scrollTo);
        scroll->reflectScrolledClipView(scroll->contentView());
    }

    // Counts nested passes, and the outermost one releases the views kept by willRemoveSubview.
    // They are moved to a local first, so the member is already empty when their destructors run.
    // The guard is declared after keep and is therefore destroyed before it, while the list is
    // still held.
    struct Pass {
        ZWViewList& list;
        explicit Pass(ZWViewList& l) : list(l) { ++list.m_layoutDepth; }
        ~Pass() {
            if (--list.m_layoutDepth == 0) {
                auto left = std::move(list.m_leftDuringLayout);
                list.m_leftDuringLayout.clear();
            }
        }
    } guard(*this);
    // Item views that are this list's subviews are called without taking a reference each
    // (a pass visits every item): one the hooks take out of the list is kept until the
    // pass ends (willRemoveSubview). Others are held for the call. A hook may change the
    // items or lay out again, so every step checks its index against both lists anew.
    const std::vector<Rect>& frames = m_layout.itemFrames;
    // The leading items that are the very records the last layout left at these same
    // targets, when no frame anywhere and no record's view changed since, are in place.
    size_t first = 0;
    // A running animation, even one started before m_isAnimate was turned off, may still be moving
    // views, so earlier placements count only when none runs.
    if (shortened && !m_isAnimate && platform::Animator::shared().runningCount() == 0)
        first = m_placement.inPlace(m_items, frames.size());
    bool exact = !m_isAnimate; // every item left at its target by this pass alone
    {
        // The items' moves redraw and update tracking once, at the end of the loop.
        std::optional<platform::View::FrameChangeBatch> batch;
        if (!m_isAnimate) batch.emplace(*this);
        for (size_t i = first; i < m_items.size() && i < frames.size(); ++i) {
            ZWViewListItemV* live = m_items[i]->liveNodeView();
            if (!live) continue;
            const Rect target = frames[i];
            std::shared_ptr<ZWViewListItemV> held;
            if (live->superview() != this) {
                held = m_items[i]->nodeView();
                live = held.get();
            }
            // With animation on, items that were displaced slide to their targets; records added
            // at the end fall through and are set there directly.
            if (m_isAnimate && !m_appearInPlace.count(m_items[i].get())) {
                live->animator().setFrame(target);
                continue;
            }
            // Size and origin count as separate changes: an item that only moves accounts for 1,
            // one that also resizes for 2, one already in place for 0. Any other difference in the
            // counter makes the pass inexact.
            const Rect was = live->frame();
            const uint64_t before = View::frameChangeCount();
            live->setFrame(target);
            // More changes than this frame's own: a hook moved something.
            uint64_t own =
                uint64_t(!(was.size == target.size)) + uint64_t(!(was.origin == target.origin));
            if (View::frameChangeCount() - before != own) exact = false;
        }
    }
    m_appearInPlace.clear();
    // Recorded only if nothing else moved a view and no other layout began meanwhile. Otherwise
    // the record is dropped, and the next shortened layout sets the frames from the first item on.
    if (exact && pass == m_layoutCount)
        m_placement.record(m_items, frames.size());
    else
        m_placement.forget();
    // The zones follow where the items go, not where an animation has them now.
    if (rebuildDropZones) {
        // The size test makes the resize a pure cut: 20 old zones for 19 items lose their last,
        // and no default-made zone is ever added.
        if (shortened && zonesFollowed && pass == m_layoutCount &&
            previousZones.size() >= frames.size()) {
            previousZones.resize(frames.size());
            setDropZones(std::move(previousZones));
        } else {
            setDropZones(ZWViewListLayout::dropZones(frames, m_xPadding));
        }
        m_zonesFollowLayout = true;
    }
    // Runs once the frames are set and includes the leading items skipped above as already in
    // place. Size and view are read anew at each step, since reSetOrigin may change the items.
    for (size_t i = 0; i < m_items.size(); ++i) {
        ZWViewListNodeInfo* node = m_items[i].get();
        ZWViewListItemV* live = node->liveNodeView();
        if (live && live->superview() == this)
            live->reSetOrigin();
        else if (live)
            node->reSetOrigin();
    }
    setNeedsDisplay();
}

void ZWViewList::willRemoveSubview(platform::View* subview) {
    // Outside a layout nothing is kept. A view already being destroyed cannot be locked and is
    // passed over.
    if (m_layoutDepth > 0)
        if (auto held = subview->weak_from_this().lock())
            m_leftDuringLayout.push_back(std::move(held));
    View::willRemoveSubview(subview);
}

void ZWViewList::moveToNext() {
    if (auto p = ZWViewListLayout::nextPagePoint(visibleRect(), frame())) {
        platform::scrollPoint(*this, *p, true);
        setNeedsDisplay();
    }
}

void ZWViewList::moveToPro() {
    auto page = ZWViewListLayout::previousPagePoint(visibleRect());
    auto scroll = m_scrollView.lock();
    // A point meant for the clip view needs the scroll view; if that is gone, nothing moves. Any
    // other point is scrolled to through the list itself.
    if (page.throughClipView && scroll) {
        scroll->contentView()->animateScrollToPoint(page.point);
        scroll->reflectScrolledClipView(scroll->contentView());
        setNeedsDisplay();
    } else if (!page.throughClipView) {
        platform::scrollPoint(*this, page.point, true);
    }
}

// ---- Drawing ----

void ZWViewList::drawRect(Rect dirty) {
    if (m_bgColor) {
        platform::setColor(*m_bgColor);
        platform::rectFill(dirty);
    }
    // The image is a placeholder for an empty list and is no longer drawn once there is an item.
    if (m_bgImage && m_items.empty()) {
        Rect r = ZWViewListLayout::backgroundImageRect(layoutSettings(), m_bgImage->size());
        platform::drawImage(*m_bgImage, r, {}, platform::CompositingOperation::SourceOver, 1.0);
    }
    if (m_isDraging && m_dragIndex >= 0 && !m_items.empty()) {
        std::vector<Rect> frames;
        frames.reserve(m_items.size());
        for (const auto& node : m_items) {
            auto view = node->nodeView();
            // A record without a view adds an empty rect, so that positions in frames still match
            // those in m_items.
            frames.push_back(view ? view->frame() : Rect{});
        }
        auto marker = ZWViewListLayout::markerRect(frames, static_cast<int>(m_dragRects.size()),
                                                   m_dragIndex, m_xPadding);
        if (auto* g = platform::Graphics::current(); g && marker) {
            g->setFillColor(m_dragLineColor);
            g->fillPath(platform::BezierPath::withRoundedRect(*marker, 10, 10));
        }
    }
}

// ---- Selection and removal ----

void ZWViewList::setSeleteView(const ZWViewListNodeInfoPtr& node) {
    auto keep = self();
    // Deselecting comes first, so choosing the already selected node again leaves it selected.
    if (auto previous = m_selected.lock()) previous->setIsSelected(false);
    if (node) node->setIsSelected(true);
    m_selected = node;
    auto view = node ? node->nodeView() : nullptr;
    Rect itemFrame = view ? view->frame() : Rect{};
    if (auto scroll = m_scrollView.lock()) {
        if (auto p = ZWViewListLayout::selectionScrollPoint(m_style, itemFrame, scroll->frame(),
                                                            visibleRect())) {
            scroll->contentView()->scrollToPoint(*p);
            scroll->reflectScrolledClipView(scroll->contentView());
        }
    }
    setNeedsDisplay();
    // Sent last, when currSelNode already returns the new node and any scrolling is done. Clearing
    // the selection sends nothing; selecting the same node again does.
    if (node) OnSelectedView(view.get(), node->nodeData());
}

void ZWViewList::selectedByData(const ZWObject* data) {
    setSeleteView(getNodeFromData(data));
}

void ZWViewList::removeByNode(const ZWViewListNodeInfoPtr& nodeRef) {
    auto keep = self();
    // Erasing shifts the elements, so a reference into m_items would name another record
    // afterwards; the copy also keeps this one alive for OnDelView.
    ZWViewListNodeInfoPtr node = nodeRef; // may be an element of m_items
    int64_t index = node ? indexOfNode(node.get()) : -1;
    if (index >= 0) {
        if (m_selected.lock() == node) m_selected.reset();
        auto view = node->nodeView();
        if (view && view == m_currDragView.lock()) m_currDragView.reset();
        if (view) view->removeFromSuperview();
        m_items.erase(m_items.begin() + index);
        // The delegate is told after the erase, so it sees the list without the item, though the
        // remaining items have not been laid out yet.
        OnDelView(node->nodeData());
        // After the erase, index names the item that followed: removing item 2 of 0 to 4 hands the
        // focus to the former item 3. Removing the last item leaves no successor, and the focus is
        // not moved.
        if (size_t(index) < m_items.size()) {
            if (auto next = m_items[index]->nodeView()) {
                if (platform::Window* w = window())
                    w->makeFirstResponder(next.get());
                else
                    next->becomeFirstResponder();
            }
        }
    }
    layoutSubviews(true);
}

void ZWViewList::delViewByData(const ZWObject* data) {
    if (data) removeByNode(getNodeFromData(data));
    // layoutSubviews returns before its own redraw when there is no layout, so an emptied list
    // asks for one here; the background image can then show.
    if (m_items.empty()) setNeedsDisplay();
}

// ---- Hit testing ----

std::shared_ptr<ZWViewListItemV> ZWViewList::getItemFromPoint(Point p) const {
    for (const auto& view : subviews()) {
        // Subviews that are not item views, such as ones added by the host, are skipped.
        auto item = std::dynamic_pointer_cast<ZWViewListItemV>(view);
        if (item && item->frame().contains(p)) return item;
    }
    return nullptr;
}

// ---- Menu view ----

void ZWViewList::showMenuView(Rect itemFrame) {
    // The list is not flipped, so the top edge is y plus height: an item at (10, 20) of size 80 by
    // 60 puts the menu view's origin at (10, 80).
    if (m_menuView) m_menuView->setFrameOrigin({itemFrame.x(), itemFrame.y() + itemFrame.height()});
}

// ---- Delegate wrappers ----

// Both forms of a delegate message, plain and then with the list as last argument:
// send(delegate, sender...) names the message once. The delegate is held for both.
template <class Send> void ZWViewList::tellDelegate(Send&& send) {
    if (auto d = m_delegate.lock()) {
        send(*d);
        send(*d, *this);
    }
}

void ZWViewList::OnSelectedView(ZWViewListItemV* view, const ZWObjectPtr& data) {
    // sender is empty in the first call and holds the list in the second, so the argument count
    // picks the overload. The other wrappers work the same way.
    tellDelegate([&](auto& d, auto&... sender) { d.OnSelectedView(view, data, sender...); });
}

void ZWViewList::OnMoveView(const ZWObjectPtr& data, int index) {
    tellDelegate([&](auto& d, auto&... sender) { d.OnMoveView(data, index, sender...); });
}

void ZWViewList::OnDelView(const ZWObjectPtr& data) {
    tellDelegate([&](auto& d, auto&... sender) { d.OnDelView(data, sender...); });
}

void ZWViewList::andViewsByPb(const std::vector<std::string>& paths, int index) {
    tellDelegate([&](auto& d, auto&... sender) { d.andViewsByPb(paths, index, sender...); });
}

void ZWViewList::andViewByPb(const ZWObjectPtr& object, int index) {
    tellDelegate([&](auto& d, auto&... sender) { d.andViewByPb(object, index, sender...); });
}

std::optional<std::vector<uint8_t>> ZWViewList::OnGetDragData(const ZWObjectPtr& data) {
    auto d = m_delegate.lock();
    // A missing delegate gives the same nullopt as one that supplies no bytes.
    return d ? d->GetDragData(data, *this) : std::nullopt;
}

// ---- Mouse ----

void ZWViewList::mouseDown(const platform::Event& e) {
    if (!m_isEnable) return;
    m_mouseDownEvent = e;
    View::mouseDown(e);
}

void ZWViewList::mouseUp(const platform::Event& e) {
    if (!m_isEnable) return;
    // Converted to list coordinates, which is what getItemFromPoint compares with the item frames.
    Point p = ZWViewListAction::getPointFromParEvent(e, *this);
    if (auto item = getItemFromPoint(p)) {
        if (auto node = item->data()) {
            setSeleteView(node);
            showMenuView(item->frame());
        }
    }
    // Reset whether or not an item was hit. An index of -1 means no drop position, and drawRect
    // then draws no marker.
    m_isDraging = false;
    m_dragIndex = -1;
}
