// A table that paints its selected rows in a colour of its own and tells its delegate of
// mouse presses and, while asked to, of wheel scrolling before it handles them.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/TableView.h"

#include <cstdint>
#include <optional>

class ZWTableView;

// The table's delegate: the toolkit's table delegate and two reports. Set it with
// setDelegate like any table delegate; a delegate of the plain kind gets no reports.
struct ZWTableViewDelegate : platform::TableViewDelegate {
    // A mouse event of the table, before the table handles it; type 4 is a press (the
    // table sends no other; hosts calling sendMouseMove may use their own numbers).
    virtual void onMouseEvent(ZWTableView& table, const platform::Event& event, int type) {}
    // A wheel event while isListenScroll is on, before the table scrolls.
    virtual void scrollWheelEvent(ZWTableView& table, const platform::Event& event) {}
};

class ZWTableView : public platform::TableView, public ZWComponent {
public:
    explicit ZWTableView(platform::Rect frame = {});

    // The fill of selected rows; unset keeps the toolkit's highlight. Redisplays.
    const std::optional<platform::Color>& selectedRowColor() const { return m_selectedRowColor; }
    void setSelectedRowColor(std::optional<platform::Color> color);
    // Whether wheel events are reported to the delegate (off by default).
    bool isListenScroll() const { return m_isListenScroll; }
    void setIsListenScroll(bool on) { m_isListenScroll = on; }

    // The rows at the top and at the bottom of what the clip view shows (the bottom edge
    // less one point, so a row starting exactly there is not counted); −1 where no row
    // is. Without a superview, from a zero rect.
    int64_t firstVisibleRow() const;
    int64_t lastVisibleRow() const;

    // With selectedRowColor, each selected row in clip is filled inset by 1 point
    // horizontally and 4 vertically; otherwise the toolkit's highlight.
    void highlightSelectionInClipRect(platform::Rect clip) override;

    // Tells the delegate (when it is a ZWTableViewDelegate) of the event with type.
    void sendMouseMove(const platform::Event& event, int type);
    // Reports the press (type 4), then selects as every table does.
    void mouseDown(const platform::Event& event) override;
    // Reports the wheel while listening, then scrolls in every case.
    void scrollWheel(const platform::Event& event) override;

private:
    std::shared_ptr<ZWTableViewDelegate> zwDelegate() const;
    platform::Rect clipBounds() const;

    std::optional<platform::Color> m_selectedRowColor;
    bool m_isListenScroll = false;
};
