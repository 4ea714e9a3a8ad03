// The time line: events along a vertical time axis, time running downwards at piexPerHour
// points per hour, month and year marks at the left, each event a host item view on a
// connector line that leaves the axis at the event's time, overlapping events cascaded to
// the right. It is the document view of a scroll view (srcView), sizes itself to its range
// and scrolls the selected event into view. Coordinates are the time line's own, flipped:
// y = 0 is the top edge.
#pragma once

#include "Component/ZWTimeLineView/ZWTimeLineItemInfo.h"
#include "Component/ZWTimeLineView/ZWTimeLineItemParView.h"
#include "Component/ZWTimeLineView/ZWTimeLineItemView.h"
#include "Component/ZWTimeLineView/ZWTimeLineLayout.h"
#include "platform/Color.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Told of what happens in the time line. Every message has an empty default.
struct ZWTimeLineViewDelegate {
    virtual ~ZWTimeLineViewDelegate() = default;
    // The item view for an event being added, with the frame initRect; nullptr lets the
    // time line make a plain ZWTimeLineItemView.
    virtual std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr& info,
                                                            platform::Rect initRect) {
        return nullptr;
    }
    // A click (or an arrow key) on an event that was not selected. Answer with
    // setSelectedByData to select it; an event not selected here is unmarked again.
    virtual void OnSelectedView(ZWTimeLineItemView* view, const ZWTimeLineItemInfoPtr& info) {}
    // Only when the host calls OnDelView on the time line.
    virtual void OnDelView(platform::View* view) {}
};

class ZWTimeLineView : public platform::View {
public:
    // frame: superview coordinates (the clip view's, as a document view).
    explicit ZWTimeLineView(platform::Rect frame = {});
    ~ZWTimeLineView() override;
    // The defaults: the range from 100 calendar days before now to now, 1 point per hour,
    // the colours, 100/240/60 for leftPad, itemViewWidth and itemViewHeight; no events.
    void initData();

    // ---- Range and scale (plain setters: call displaySubView after changing them) ------
    // Seconds since 1970 UTC: the time at y = 30 and the end of the axis.
    double startTime() const { return m_startTime; }
    void setStartTime(double t) { m_startTime = t; }
    double endTime() const { return m_endTime; }
    void setEndTime(double t) { m_endTime = t; }
    float piexPerHour() const { return m_piexPerHour; }
    void setPiexPerHour(float p) { m_piexPerHour = p; }
    // Stored for the host (a zoom range); the view does not consult them.
    float minPiexPerHour() const { return m_minPiexPerHour; }
    void setMinPiexPerHour(float p) { m_minPiexPerHour = p; }
    float maxPiexPerHour() const { return m_maxPiexPerHour; }
    void setMaxPiexPerHour(float p) { m_maxPiexPerHour = p; }
    // The selected event's time; 0 when nothing is selected.
    double currTime() const { return m_currTime; }
    void setCurrTime(double t) { m_currTime = t; }
    // Whole hours the axis covers, from the last refreshTime.
    int64_t totalHour() const { return m_totalHour; }

    // ---- Appearance -------------------------------------------------------------------
    platform::Color bgColor() const { return m_bgColor; }
    void setBgColor(platform::Color c) { m_bgColor = c; }
    // The axis, the marks and the connector lines (connectors take it when added).
    platform::Color lineColor() const { return m_lineColor; }
    void setLineColor(platform::Color c) { m_lineColor = c; }
    // Every text.
    platform::Color dateTextColor() const { return m_dateTextColor; }
    void setDateTextColor(platform::Color c) { m_dateTextColor = c; }
    // Stored for the host.
    platform::Color timeTextColor() const { return m_timeTextColor; }
    void setTimeTextColor(platform::Color c) { m_timeTextColor = c; }
    // Points: the first column of item views from the axis, and every item's size.
    int leftPad() const { return m_leftPad; }
    void setLeftPad(int p) { m_leftPad = p; }
    int itemViewWidth() const { return m_itemViewWidth; }
    void setItemViewWidth(int w) { m_itemViewWidth = w; }
    int itemViewHeight() const { return m_itemViewHeight; }
    // Also splits the height at the event's line: itemViewTopHeigth = h / 3 (towards zero)
    // above it, itemViewBomHeigth the rest below.
    void setItemViewHeight(int h);
    float itemViewTopHeigth() const { return m_margins.top; }
    float itemViewBomHeigth() const { return m_margins.bottom; }

    // ---- Scroll view and delegate (neither owned) ------------------------------------
    // The scroll view whose document view this is (the host makes it so). Without one the
    // time line keeps its width, has no minimum height and does not scroll.
    std::shared_ptr<platform::ScrollView> srcView() const { return m_srcView.lock(); }
    void setSrcView(const std::shared_ptr<platform::ScrollView>& v) { m_srcView = v; }
    std::shared_ptr<ZWTimeLineViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ZWTimeLineViewDelegate>& d) { m_delegate = d; }

    // ---- Events ----------------------------------------------------------------------
    // Adds an event with its item view (from the delegate) on a new connector view. With
    // display: an event strictly inside the range is laid out alone (its neighbours keep
    // their cascade until the next displaySubView); any other widens the range and lays
    // everything out. Ignored: nullptr, an info already here, a time that is not finite.
    void addEventItem(const ZWTimeLineItemInfoPtr& info, bool isDisplay);
    // Takes an event's connector and item view out and forgets the event; a selected one
    // is no longer selected. The others are not laid out again. Nothing for an info not here.
    void removeItemByData(const ZWTimeLineItemInfoPtr& info);
    // Removes every event; nothing is selected afterwards.
    void clearItem();
    // The events (sorted by time at every displaySubView) and the item views in the order
    // added.
    const std::vector<ZWTimeLineItemInfoPtr>& itemArrs() const { return m_itemArrs; }
    const std::vector<std::shared_ptr<ZWTimeLineItemView>>& itemViewArrs() const {
        return m_itemViewArrs;
    }
    bool holdsItem(const ZWTimeLineItemInfo& info) const { return m_indexOf.count(&info) != 0; }
    // The connector view carrying an event's item view, nullptr for an info not here.
    std::shared_ptr<ZWTimeLineItemParView> parViewOf(const ZWTimeLineItemInfo& info) const;

    // ---- Layout ----------------------------------------------------------------------
    // With at least one event: sorts them (equal times keep their order), sets the range to
    // five days around the first and last, sizes the view, lays every event out in order,
    // redraws and brings the selected event into view without animation.
    void displaySubView();
    // Lays one event out (ptY, rectangles, frames, then reFillViewData). Nothing for an
    // info not here.
    void displayItemWithData(const ZWTimeLineItemInfoPtr& info);
    void refreshItemByData(const ZWTimeLineItemInfoPtr& info) { displayItemWithData(info); }
    // totalHour and the view's size from the range (ZWTimeLineLayout::frameSize).
    void refreshTime();
    // Sorts itemArrs by selTime, ascending; equal times keep their order.
    void sortItemArrs();
    // The axis y of a time (ZWTimeLineLayout::ptY).
    float getPtY(double time) const;
    // Computes an event's itemParRect and itemRect against the event before it in
    // itemArrs. Nothing for an info not here.
    void getViewRectWithData(const ZWTimeLineItemInfoPtr& info);
    ZWTimeLineLayout::ItemSettings itemSettings() const;

    // ---- Selection -------------------------------------------------------------------
    const ZWTimeLineItemInfoPtr& selTimData() const { return m_selTimData; }
    // Selects an event of this time line (nullptr: none): every other event is unmarked,
    // the new one marked and drawn above the others, currTime set, and the view scrolls to
    // it animated (0.3 s) unless it is visible. An info not here is ignored.
    void setSelectedByData(const ZWTimeLineItemInfoPtr& info);
    // Scrolls srcView so that the event is visible: when its item view is not wholly
    // inside the visible rect, the event comes to the scroll view's middle, as far as the
    // view reaches. Animated over 0.3 s, or at once.
    void setShowByData(const ZWTimeLineItemInfoPtr& info, bool animate);
    // An item view's click: tells the delegate (OnSelectedView). The info stays marked only
    // when the delegate selected it.
    void setSelectedWithView(ZWTimeLineItemView* view);

    // ---- Item views and texts --------------------------------------------------------
    // From the delegate, else a new ZWTimeLineItemView with that frame.
    std::shared_ptr<ZWTimeLineItemView> getItemView(const ZWTimeLineItemInfoPtr& info,
                                                    platform::Rect initRect);
    // "Jan" to "Dec" for 1 to 12, "" otherwise.
    static std::string getMouthStrByIndex(int month) { return ZWTimeLineLayout::monthName(month); }
    // The date of a time as "yyyy-MM-dd" (calendar year, month, day of the month) in the
    // current zone.
    static std::string getDateStr(double time);

    // ---- Drawing (ZWTimeLineView+Drawing.cpp) ----------------------------------------
    // Background, the marks that meet the dirty rect, the axis with its end discs. The
    // connectors draw their own lines.
    void drawRect(platform::Rect dirty) override;
    void drawBackGround();
    // The marks meeting the current context's clip.
    void drawTimeLine();
    void drawSpeLine();
    void drawLine(float length, float y);
    void drawTimeText(const std::string& text, platform::Point p, float fontSize);
    // A stub of line from the axis to the item's x and a dot on the axis, at the event's
    // y; for hosts drawing their own marks (drawRect does not call them).
    void drawViewLineByData(const ZWTimeLineItemInfoPtr& info);
    void drawViewLinePro();
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }

    // ---- Delegate forwarders ---------------------------------------------------------
    void OnSelectedView(ZWTimeLineItemView* view, const ZWTimeLineItemInfoPtr& info);
    void OnDelView(platform::View* view);

    // ---- Keyboard --------------------------------------------------------------------
    // Up and Down click the event before or after the selected one (in time), Home and End
    // the first and the last; Page Up and Page Down scroll by the visible height. The time
    // line takes the focus (by Tab, or a click on it or an item) unless the application
    // keeps controls from taking it (platform::controlsTakeKeyboardFocus).
    bool acceptsFirstResponder() const override;
    void keyDown(const platform::Event& e) override;
    // The ring goes round the part that shows, just inside it (the view is far taller
    // than its scroll view).
    platform::Rect focusRingRect() const override;

private:
    void layoutAt(size_t index);
    // Marks, unmarks and tells the delegate as a click on the event's item view does.
    void clickItem(const ZWTimeLineItemInfoPtr& info);
    // The event after (before) the anchor in time order, equal times by their place in
    // itemArrs; the first (last) without an anchor.
    ZWTimeLineItemInfoPtr neighbour(const ZWTimeLineItemInfoPtr& anchor, bool after) const;
    void reindexFrom(size_t index);
    void clearSelection();

    double m_startTime = 0;
    double m_endTime = 0;
    float m_piexPerHour = 1;
    float m_minPiexPerHour = 1;
    float m_maxPiexPerHour = 120;
    double m_currTime = 0;
    int64_t m_totalHour = 0;
    platform::Color m_bgColor;
    platform::Color m_lineColor;
    platform::Color m_dateTextColor;
    platform::Color m_timeTextColor;
    int m_leftPad = 100;
    int m_itemViewWidth = 240;
    int m_itemViewHeight = 60;
    ZWTimeLineLayout::Margins m_margins{20, 40};
    std::weak_ptr<platform::ScrollView> m_srcView;
    std::weak_ptr<ZWTimeLineViewDelegate> m_delegate;
    ZWTimeLineItemInfoPtr m_selTimData;
    // The events with, at the same index, their item views and connector views.
    std::vector<ZWTimeLineItemInfoPtr> m_itemArrs;
    std::vector<std::shared_ptr<ZWTimeLineItemView>> m_itemViews;
    std::vector<std::shared_ptr<ZWTimeLineItemParView>> m_parViews;
    std::unordered_map<const ZWTimeLineItemInfo*, size_t> m_indexOf;
    std::vector<std::shared_ptr<ZWTimeLineItemView>> m_itemViewArrs;
    // Where the arrow keys go from when nothing is selected: the last event clicked.
    std::weak_ptr<ZWTimeLineItemInfo> m_keyAnchor;
};
