// The skinned table: its selection colour, visible rows and the reports to its delegate.
#include "Component/Standard/ZWTableView.h"

#include "platform/Graphics.h"

#include <functional>

// Adds a selection colour, a visible row lookup and delegate reports to the toolkit's table. Press
// and wheel events go to the delegate first and then to the base class, so the table must survive
// whatever the delegate does in between. The visible rows are worked out from the superview's
// bounds at each call, with nothing cached.
ZWTableView::ZWTableView(platform::Rect frame) : platform::TableView(frame) {}

void ZWTableView::setSelectedRowColor(std::optional<platform::Color> color) {
    if (color == m_selectedRowColor) return;
    m_selectedRowColor = color;
    setNeedsDisplay();
}

// The row lookups pass these superview coordinates on unconverted, which relies on the table
// starting at the superview's origin.
platform::Rect ZWTableView::clipBounds() const {
    return superview() ? superview()->bounds() : platform::Rect{};
}

int64_t ZWTableView::firstVisibleRow() const {
    return rowAtPoint(clipBounds().origin);
}

int64_t ZWTableView::lastVisibleRow() const {
    const platform::Rect b = clipBounds();
    // Bounds from y 40 with height 100 test y 139, so a row starting at 140 is left out.
    return rowAtPoint({b.x(), b.y() + b.height() - 1});
}

void ZWTableView::highlightSelectionInClipRect(platform::Rect clip) {
    if (!m_selectedRowColor) return TableView::highlightSelectionInClipRect(clip);
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    const platform::RowRange rows = rowsInRect(clip);
    const auto& selected = selectedRowIndexes();
    g->setFillColor(*m_selectedRowColor);
    // The selection is ordered, so the walk starts at the first selected row in range and stops
    // after the last. For rows 10 to 14 and a selection of 3, 12 and 20, only 12 is filled.
    for (auto it = selected.lower_bound(rows.location);
         it != selected.end() && *it < rows.location + rows.length; ++it)
        g->fillRect(rectOfRow(*it).insetBy(1, 4));
}

std::shared_ptr<ZWTableViewDelegate> ZWTableView::zwDelegate() const {
    return std::dynamic_pointer_cast<ZWTableViewDelegate>(delegate());
}

void ZWTableView::sendMouseMove(const platform::Event& event, int type) {
    // The local pointer keeps the delegate alive during its report, even if it detaches itself.
    if (auto d = zwDelegate())
        runKeepingAlive(std::function<void(ZWTableView&)>(
                            [&](ZWTableView& t) { d->onMouseEvent(t, event, type); }),
                        *this);
}

void ZWTableView::mouseDown(const platform::Event& event) {
    // The delegate may drop the table's last owner; this reference holds the table until the base
    // class is done. It is null when no shared_ptr owns the table.
    auto keep = weak_from_this().lock();
    sendMouseMove(event, 4);
    TableView::mouseDown(event);
}

void ZWTableView::scrollWheel(const platform::Event& event) {
    auto keep = weak_from_this().lock();
    if (m_isListenScroll)
        if (auto d = zwDelegate())
            runKeepingAlive(std::function<void(ZWTableView&)>(
                                [&](ZWTableView& t) { d->scrollWheelEvent(t, event); }),
                            *this);
    TableView::scrollWheel(event);
}
