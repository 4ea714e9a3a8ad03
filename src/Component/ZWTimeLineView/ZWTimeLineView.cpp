// The time line: its events, their layout, the selection, scrolling and keys.
#include "Component/ZWTimeLineView/ZWTimeLineView.h"

#include "ElseObj/ZWLogger.h"
#include "ZWAction.h"
#include "platform/Animation.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/FocusRing.h"
#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRangeMargin = 432000; // five days either side of the events
constexpr double kScrollDuration = 0.3;
// A placeholder frame: a new event's views keep it until layoutAt gives them their real one.
const platform::Rect kInitialItemRect{0, 0, 100, 20};

} // namespace

ZWTimeLineView::ZWTimeLineView(platform::Rect frame) : View(frame) {
    initData();
}

ZWTimeLineView::~ZWTimeLineView() = default;

void ZWTimeLineView::initData() {
    platform::DateTime now = platform::DateTime::now();
    m_endTime = now.timeIntervalSince1970();
    auto start = now.addingDays(-100);
    // Should the calendar step give no date, the start is 100 days of 86400 seconds before the
    // end.
    m_startTime = start ? start->timeIntervalSince1970() : m_endTime - 100 * 86400.0;
    m_piexPerHour = 1;
    m_minPiexPerHour = 1;
    m_maxPiexPerHour = 120;
    m_currTime = 0;
    m_bgColor = platform::Color::calibratedRGB(0.219608, 0.156863, 0.129412);
    m_lineColor = platform::Color::calibratedRGB(0.379892, 0.295161, 0.252849);
    m_dateTextColor = platform::Color::calibratedRGB(0.556863, 0.52549, 0.513726);
    m_timeTextColor = m_dateTextColor;
    m_leftPad = 100;
    m_itemViewWidth = 240;
    // Goes through the setter so that m_margins is worked out along with the height.
    setItemViewHeight(60);
}

// Height and margins change together because scrolling judges visibility by the margins: 60 gives
// 20 above the event's line and 40 below. Events already laid out keep their rectangles until the
// next layout.
void ZWTimeLineView::setItemViewHeight(int h) {
    m_itemViewHeight = h;
    m_margins = ZWTimeLineLayout::margins(h);
}

// ---- Events ------------------------------------------------------------------------------

void ZWTimeLineView::addEventItem(const ZWTimeLineItemInfoPtr& info, bool isDisplay) {
    // An info is held at most once, as m_indexOf has one entry per info; adding it again changes
    // nothing.
    if (!info || holdsItem(*info)) return;
    if (!std::isfinite(info->selTime())) {
        ZW_LOG_DEBUG("ZWTimeLineView: an event without a finite time is not added");
        return;
    }
    // The size before the push is the slot the info is about to take. m_itemArrs, m_itemViews and
    // m_parViews are parallel: one index must mean the same event in all three.
    m_indexOf[info.get()] = m_itemArrs.size();
    m_itemArrs.push_back(info);

    auto view = getItemView(info, kInitialItemRect);
    info->setItemView(view);
    view->setViewData(info);
    m_itemViewArrs.push_back(view);

    auto par = platform::View::create<ZWTimeLineItemParView>(kInitialItemRect);
    par->addSubview(view);
    view->setParView(par);
    par->setLineColor(m_lineColor);
    addSubview(par);
    m_itemViews.push_back(view);
    m_parViews.push_back(par);

    if (!isDisplay) return;
    // Strictly inside the current range the axis can stay as it is, so only the new event is
    // placed, at the end of the list and unsorted. A time on or beyond either end needs a new
    // range, which moves every event.
    if (m_startTime < info->selTime() && info->selTime() < m_endTime)
        displayItemWithData(info);
    else
        displaySubView();
}

// Rewrites the index entries from `index` to the end after the arrays have shifted. The entry of
// an erased info is not touched here; the caller has to erase it.
void ZWTimeLineView::reindexFrom(size_t index) {
    for (size_t i = index; i < m_itemArrs.size(); ++i)
        m_indexOf[m_itemArrs[i].get()] = i;
}

// The observers are told while m_selTimData still names the info. m_keyAnchor is left alone, so
// the arrow keys can go on from the last event used.
void ZWTimeLineView::clearSelection() {
    if (m_selTimData) m_selTimData->setIsSelected(false);
    m_selTimData.reset();
    m_currTime = 0;
}

void ZWTimeLineView::removeItemByData(const ZWTimeLineItemInfoPtr& info) {
    if (!info) return;
    auto found = m_indexOf.find(info.get());
    if (found == m_indexOf.end()) return;
    size_t index = found->second;
    // The views leave the tree below; keep them until this call is done with them.
    auto view = m_itemViews[index];
    auto par = m_parViews[index];
    if (info == m_selTimData)
        clearSelection();
    else if (info->isSelected())
        info->setIsSelected(false);
    if (par->superview() == this) par->removeFromSuperview();
    // m_itemViewArrs stays in the order of adding when sortItemArrs reorders the other arrays, so
    // `index` does not apply to it and the view is searched for.
    auto listed = std::find(m_itemViewArrs.begin(), m_itemViewArrs.end(), view);
    if (listed != m_itemViewArrs.end()) m_itemViewArrs.erase(listed);
    m_indexOf.erase(found);
    m_itemArrs.erase(m_itemArrs.begin() + std::ptrdiff_t(index));
    m_itemViews.erase(m_itemViews.begin() + std::ptrdiff_t(index));
    m_parViews.erase(m_parViews.begin() + std::ptrdiff_t(index));
    // Later events moved down one slot: after removing index 1 of three, the last event's entry
    // goes from 2 to 1. Their rectangles stay as they were, since no layout runs here.
    reindexFrom(index);
    setNeedsDisplay();
}

void ZWTimeLineView::clearItem() {
    clearSelection();
    // The lists move into locals so that observers told in the loop below find the time line
    // already empty, while the infos and views live on until this call ends.
    auto items = std::move(m_itemArrs);
    auto pars = std::move(m_parViews);
    auto views = std::move(m_itemViews);
    m_itemArrs.clear();
    m_parViews.clear();
    m_itemViews.clear();
    m_itemViewArrs.clear();
    m_indexOf.clear();
    for (auto& info : items)
        if (info->isSelected()) info->setIsSelected(false);
    for (auto& par : pars)
        if (par->superview() == this) par->removeFromSuperview();
    setNeedsDisplay();
}

std::shared_ptr<ZWTimeLineItemParView>
ZWTimeLineView::parViewOf(const ZWTimeLineItemInfo& info) const {
    auto found = m_indexOf.find(&info);
    return found == m_indexOf.end() ? nullptr : m_parViews[found->second];
}

// ---- Layout ------------------------------------------------------------------------------

void ZWTimeLineView::sortItemArrs() {
    // Works out one order from the times and applies it to the three parallel arrays, so they
    // cannot drift apart.
    std::vector<double> times;
    times.reserve(m_itemArrs.size());
    for (const auto& info : m_itemArrs)
        times.push_back(info->selTime());
    auto order = ZWTimeLineLayout::timeOrder(times);
    if (!ZWAction::getDescriptor("selTime", true).front().ascending)
        std::reverse(order.begin(), order.end());
    // `order` holds old indexes, so a sorted one means that every event is already in place.
    if (std::is_sorted(order.begin(), order.end())) return;
    // Slot n receives the item from old slot order[n]: times 5, 3, 4 give the order 1, 2, 0. Each
    // old index occurs once, so moving the items out is enough.
    auto permute = [&](auto& items) {
        std::remove_reference_t<decltype(items)> sorted;
        sorted.reserve(items.size());
        for (size_t i : order)
            sorted.push_back(std::move(items[i]));
        items = std::move(sorted);
    };
    permute(m_itemArrs);
    permute(m_itemViews);
    permute(m_parViews);
    reindexFrom(0);
}

void ZWTimeLineView::displaySubView() {
    if (m_itemArrs.empty()) return;
    // Sorting comes first: the range is read from the two ends of the list, and each event
    // cascades against the one listed before it.
    sortItemArrs();
    // The range runs from the first to the last finite time (a host may have changed one
    // since adding it).
    auto first = std::find_if(m_itemArrs.begin(), m_itemArrs.end(),
                              [](const auto& i) { return std::isfinite(i->selTime()); });
    auto last = std::find_if(m_itemArrs.rbegin(), m_itemArrs.rend(),
                             [](const auto& i) { return std::isfinite(i->selTime()); });
    if (first != m_itemArrs.end()) {
        // A single event at t gets a range of ten days, which counts as 241 hours; at 1 point per
        // hour it sits at y = 30 + 120 = 150.
        m_startTime = (*first)->selTime() - kRangeMargin;
        m_endTime = (*last)->selTime() + kRangeMargin;
    }
    // Has to follow the new range and precede the layout, because the cascade wraps by the width
    // set here.
    refreshTime();
    // In list order, so that the previous event's rectangles are already the new ones when the
    // next event is compared with them.
    for (size_t i = 0; i < m_itemArrs.size(); ++i)
        layoutAt(i);
    setNeedsDisplay();
    // The selected event may have moved with the range, so it is brought back into view, without
    // animation.
    setShowByData(m_selTimData, false);
}

void ZWTimeLineView::displayItemWithData(const ZWTimeLineItemInfoPtr& info) {
    if (!info) return;
    auto found = m_indexOf.find(info.get());
    if (found != m_indexOf.end()) layoutAt(found->second);
}

void ZWTimeLineView::layoutAt(size_t index) {
    const auto& info = m_itemArrs[index];
    // The y comes first, since the rectangles are computed from it, and the frames are then taken
    // from those rectangles.
    info->setPtY(getPtY(info->selTime()));
    getViewRectWithData(info);
    m_parViews[index]->setFrame(info->itemParRect());
    // The item view may have been moved elsewhere by the host; it is laid out only here.
    const auto& view = m_itemViews[index];
    if (view->superview() == m_parViews[index].get()) view->setFrame(info->itemRect());
    view->reFillViewData();
}

void ZWTimeLineView::refreshTime() {
    m_totalHour = ZWTimeLineLayout::totalHour(m_startTime, m_endTime);
    auto src = srcView();
    std::optional<platform::Rect> scrollFrame;
    if (src) scrollFrame = src->frame();
    // For example, 241 hours at 1 point per hour make 241 + 90 = 331 points, raised to the scroll
    // view's height when that is greater.
    setFrameSize(
        ZWTimeLineLayout::frameSize(m_totalHour, m_piexPerHour, scrollFrame, frame().width()));
}

float ZWTimeLineView::getPtY(double time) const {
    return ZWTimeLineLayout::ptY(time, m_startTime, m_piexPerHour);
}

ZWTimeLineLayout::ItemSettings ZWTimeLineView::itemSettings() const {
    return {m_leftPad, m_itemViewWidth, m_itemViewHeight, bounds().width()};
}

void ZWTimeLineView::getViewRectWithData(const ZWTimeLineItemInfoPtr& info) {
    if (!info) return;
    auto found = m_indexOf.find(info.get());
    if (found == m_indexOf.end()) return;
    size_t index = found->second;
    std::optional<ZWTimeLineLayout::ItemRects> previous;
    // "Previous" means the slot before in the list, whatever its time. With the default sizes, an
    // event at y = 150 has its connector from 130 to 190; the next at y = 160 has its top at 140,
    // overlaps, and moves from x = 100 to 115 if the view is at least 465 wide.
    if (index > 0) {
        const auto& prev = m_itemArrs[index - 1];
        previous = ZWTimeLineLayout::ItemRects{prev->itemParRect(), prev->itemRect()};
    }
    auto rects = ZWTimeLineLayout::itemRects(info->ptY(), previous, itemSettings());
    info->setItemParRect(rects.itemParRect);
    info->setItemRect(rects.itemRect);
}

// ---- Selection ---------------------------------------------------------------------------

void ZWTimeLineView::setSelectedByData(const ZWTimeLineItemInfoPtr& info) {
    // Null is allowed and clears the selection; an info that is not held changes nothing.
    if (info && !holdsItem(*info)) return;
    // Only one event shows selected: also one a click marked that was never selected.
    for (const auto& other : m_itemArrs)
        if (other != info && other->isSelected()) other->setIsSelected(false);
    if (info == m_selTimData) return;
    if (m_selTimData) m_selTimData->setIsSelected(false);
    m_selTimData = info;
    if (!info) {
        m_currTime = 0;
        return;
    }
    // Remembered apart from the selection, so the keys still have a starting point once nothing is
    // selected.
    m_keyAnchor = info;
    info->setIsSelected(true);
    m_currTime = info->selTime();
    // Drawn above the others: moved to the end of the subviews, alive throughout.
    if (auto par = parViewOf(*info); par && par->superview() == this)
        addSubview(par, platform::WindowOrderingMode::Above, nullptr);
    setShowByData(info, true);
}

void ZWTimeLineView::setShowByData(const ZWTimeLineItemInfoPtr& info, bool animate) {
    auto src = srcView();
    // The target is in this view's coordinates, so it only fits a scroll view that has this view
    // as its document.
    if (!info || !src || !holdsItem(*info) || src->documentView() != this) return;
    // With margins 20 and 40 and 0 to 400 visible, y = 150 needs no scrolling. At y = 370 the item
    // would end at 410, so the target is 370 − 200 = 170, provided the view is at least 570 tall.
    auto target = ZWTimeLineLayout::scrollTarget(info->ptY(), visibleRect(), m_margins,
                                                 src->frame().height(), bounds().height());
    if (!target) return;
    platform::ClipView* clip = src->contentView();
    if (!animate) {
        clip->scrollToPoint({0, *target});
        src->reflectScrolledClipView(clip);
        return;
    }
    // The group confines the duration to this scroll; every beginGrouping needs its endGrouping.
    platform::AnimationContext::beginGrouping();
    platform::AnimationContext::current().setDuration(kScrollDuration);
    clip->animateScrollToPoint({0, *target});
    src->reflectScrolledClipView(clip);
    platform::AnimationContext::endGrouping();
}

void ZWTimeLineView::setSelectedWithView(ZWTimeLineItemView* view) {
    if (!view || !view->viewData() || !holdsItem(*view->viewData())) return;
    // A copy of the pointer, as the delegate may remove the event or give the view another one
    // while it is told.
    auto info = view->viewData();
    m_keyAnchor = info;
    // The time line does not select the event itself: the click becomes the selection only if the
    // delegate makes it so, for instance through setSelectedByData.
    OnSelectedView(view, info);
    // A click the delegate did not take leaves no mark: the event can be clicked again,
    // and only the selection shows selected.
    if (info != m_selTimData && info->isSelected()) info->setIsSelected(false);
}

void ZWTimeLineView::clickItem(const ZWTimeLineItemInfoPtr& info) {
    auto found = m_indexOf.find(info.get());
    if (found == m_indexOf.end()) return;
    // Key presses take the same path as mouse clicks, through the item view, so the delegate is
    // told in the same way. The copied pointer keeps the view alive meanwhile.
    auto view = m_itemViews[found->second];
    // A view that now shows another info would report that one, so it is skipped.
    if (view->viewData() == info) view->sendSelectedPro();
}

// ---- Item views and texts ----------------------------------------------------------------

std::shared_ptr<ZWTimeLineItemView> ZWTimeLineView::getItemView(const ZWTimeLineItemInfoPtr& info,
                                                                platform::Rect initRect) {
    // The delegate may supply its own view; without a delegate, or when it returns null, the base
    // view stands in.
    if (auto d = delegate())
        if (auto view = d->getItemView(info, initRect)) return view;
    return platform::View::create<ZWTimeLineItemView>(initRect);
}

std::string ZWTimeLineView::getDateStr(double time) {
    return platform::DateTime(time).format("yyyy-MM-dd");
}

void ZWTimeLineView::OnSelectedView(ZWTimeLineItemView* view, const ZWTimeLineItemInfoPtr& info) {
    if (auto d = delegate()) d->OnSelectedView(view, info);
}

void ZWTimeLineView::OnDelView(platform::View* view) {
    if (auto d = delegate()) d->OnDelView(view);
}

// ---- Keyboard ----------------------------------------------------------------------------

ZWTimeLineItemInfoPtr ZWTimeLineView::neighbour(const ZWTimeLineItemInfoPtr& anchor,
                                                bool after) const {
    // Events ordered by (time, place in itemArrs); NaN times (set after adding) come last.
    auto key = [&](size_t i) {
        double t = m_itemArrs[i]->selTime();
        // The index breaks ties, so equal times are still stepped through one by one: with times
        // 5, 5, 7, going down from the first reaches the second and then the third.
        return std::pair<double, size_t>(std::isnan(t) ? HUGE_VAL : t, i);
    };
    // Stays empty for a null anchor or one no longer held. Nothing is filtered out then, and the
    // result is the earliest event for `after` and the latest otherwise.
    std::optional<std::pair<double, size_t>> from;
    if (anchor)
        if (auto found = m_indexOf.find(anchor.get()); found != m_indexOf.end())
            from = key(found->second);
    std::optional<size_t> best;
    // Scans the whole list because it may be out of time order after an event was added inside the
    // range.
    for (size_t i = 0; i < m_itemArrs.size(); ++i) {
        auto k = key(i);
        if (from && (after ? !(k > *from) : !(k < *from))) continue;
        if (!best || (after ? k < key(*best) : k > key(*best))) best = i;
    }
    return best ? m_itemArrs[*best] : nullptr;
}

bool ZWTimeLineView::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus();
}

platform::Rect ZWTimeLineView::focusRingRect() const {
    // Drawn in by the ring's own extent, so that the ring has room within the visible part.
    double inset = platform::focusRingExtent();
    return visibleRect().insetBy(inset, inset);
}

void ZWTimeLineView::keyDown(const platform::Event& e) {
    namespace key = platform::keycode;
    auto anchor = m_selTimData ? m_selTimData : m_keyAnchor.lock();
    switch (e.keyCode) {
    case key::kUpArrow:
    case key::kDownArrow:
        // Past the first or last event there is no neighbour; the key still counts as handled and
        // is not passed on.
        if (auto next = neighbour(anchor, e.keyCode == key::kDownArrow)) clickItem(next);
        return;
    case key::kHome:
    case key::kEnd:
        // With no anchor, "after" finds the earliest event and "before" the latest, hence Home
        // passes true.
        if (auto next = neighbour(nullptr, e.keyCode == key::kHome)) clickItem(next);
        return;
    case key::kPageUp:
    case key::kPageDown: {
        auto src = srcView();
        // Without a scroll view showing this view there is nothing to page, and the key goes on to
        // the base class.
        if (!src || src->documentView() != this) break;
        platform::ClipView* clip = src->contentView();
        double page = clip->bounds().height();
        // y grows downwards, so Page Down adds: from 100 in a clip view 400 tall it goes to 500.
        // The selection stays as it is.
        double y = clip->bounds().y() + (e.keyCode == key::kPageDown ? page : -page);
        clip->scrollToPoint({clip->bounds().x(), y});
        src->reflectScrolledClipView(clip);
        return;
    }
    default:
        break;
    }
    View::keyDown(e);
}
