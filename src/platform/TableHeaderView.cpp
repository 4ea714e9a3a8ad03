// The header view: header cells over the columns, press highlight and divider resizing.
#include "platform/TableHeaderView.h"

#include "platform/Graphics.h"
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Draws a table's column headers and turns mouse events into column resizing or a pressed look.
// The table is held weakly, so it is fetched anew for each use and may be gone. Column spans come
// from the table's own geometry, so header and columns agree on x. mouseDown records either a
// column to resize or a pressed one, mouseDragged acts on that record, and mouseUp clears both.
TableHeaderView::TableHeaderView(Rect frame) : View(frame) {}

void TableHeaderView::setTableView(const std::shared_ptr<TableView>& table) {
    m_table = table;
    sizeToTable();
}

// Without a table the present width is the starting point. A table 300 wide in a clip view 500
// wide gives a header of 500.
void TableHeaderView::sizeToTable() {
    double width = bounds().width();
    if (TableView* t = tableView()) width = t->frame().width();
    if (auto* clip = dynamic_cast<ClipView*>(superview()))
        width = std::max(width, clip->bounds().width());
    if (width != frame().width()) setFrameSize({width, frame().height()});
    setNeedsDisplay();
}

void TableHeaderView::resizeWithOldSuperviewSize(Size oldSize) {
    View::resizeWithOldSuperviewSize(oldSize);
    if (dynamic_cast<ClipView*>(superview())) sizeToTable();
}

Rect TableHeaderView::headerRectOfColumn(int64_t column) const {
    TableView* t = tableView();
    if (!t || column < 0 || column >= t->numberOfColumns()) return {};
    // The column's span, also while the table has no rows (and no height).
    const Rect c = t->rectOfColumn(column);
    return {c.x(), 0, c.width(), bounds().height()};
}

int64_t TableHeaderView::columnAtPoint(Point p) const {
    TableView* t = tableView();
    if (!t || !std::isfinite(p.y) || p.y < 0 || p.y >= bounds().height()) return -1;
    // The table's lookup goes by x alone, so y is checked here against the header and passed on as
    // 0.
    return t->columnAtPoint({p.x, 0});
}

int64_t TableHeaderView::dividerAtPoint(Point p) const {
    TableView* t = tableView();
    if (!t || !std::isfinite(p.x)) return -1;
    // The first match wins: with right edges at 100 and 104, x 102 gives the column that ends at
    // 100.
    for (int64_t c = 0; c < t->numberOfColumns(); ++c)
        if (std::fabs(headerRectOfColumn(c).maxX() - p.x) <= kDividerSlop) return c;
    return -1;
}

void TableHeaderView::drawRect(Rect dirty) {
    Graphics* g = Graphics::current();
    if (!g) return;
    g->setFillColor(Color(0.93, 0.93, 0.94));
    g->fillRect(dirty);
    TableView* t = tableView();
    if (!t) return;
    // The height of 1 only keeps the rect from being empty; columnsInRect reads its x range.
    const RowRange cols = t->columnsInRect({dirty.x(), 0, dirty.width(), 1});
    for (int64_t c = cols.location; c < cols.location + cols.length; ++c) {
        const Rect frame = headerRectOfColumn(c);
        Cell& cell = t->tableColumns()[size_t(c)]->headerCell();
        cell.setControlView(this);
        g->saveState();
        // The last column's cell may reach the visible edge: it clips to the header.
        g->clipToRect(c + 1 == t->numberOfColumns()
                          ? Rect{frame.x(), 0, bounds().maxX() - frame.x(), bounds().height()}
                          : frame);
        cell.drawWithFrame(frame, *this);
        g->restoreState();
    }
}

void TableHeaderView::mouseDown(const Event& e) {
    TableView* t = tableView();
    if (!t) return View::mouseDown(e);
    const Point p = locationOf(e);
    m_resizing = dividerAtPoint(p);
    if (m_resizing >= 0) {
        // Drags compute from these two values, not from the last step: a width of 100 pressed at x
        // 200 and dragged to 230 becomes 130. Adding up steps would drift once the width hits a
        // limit.
        m_resizeStartX = p.x;
        m_resizeStartWidth = t->tableColumns()[size_t(m_resizing)]->width();
        return;
    }
    m_pressed = columnAtPoint(p);
    if (m_pressed >= 0) {
        t->tableColumns()[size_t(m_pressed)]->headerCell().setHighlighted(true);
        setNeedsDisplay();
    }
}

void TableHeaderView::mouseDragged(const Event& e) {
    TableView* t = tableView();
    if (!t) return;
    const Point p = locationOf(e);
    // Columns may have been removed since the press, so the stored index is checked again.
    if (m_resizing >= 0 && m_resizing < t->numberOfColumns()) {
        t->tableColumns()[size_t(m_resizing)]->setWidth(m_resizeStartWidth +
                                                        (p.x - m_resizeStartX));
        // setWidth has already laid the table out, so its new width can be read here.
        sizeToTable();
        return;
    }
    if (m_pressed >= 0 && m_pressed < t->numberOfColumns()) {
        // Highlighted only while the pointer is over the pressed column.
        const bool inside = headerRectOfColumn(m_pressed).contains(p);
        Cell& cell = t->tableColumns()[size_t(m_pressed)]->headerCell();
        if (cell.isHighlighted() != inside) {
            cell.setHighlighted(inside);
            setNeedsDisplay();
        }
    }
}

void TableHeaderView::mouseUp(const Event&) {
    TableView* t = tableView();
    if (t && m_pressed >= 0 && m_pressed < t->numberOfColumns())
        t->tableColumns()[size_t(m_pressed)]->headerCell().setHighlighted(false);
    m_pressed = -1;
    m_resizing = -1;
    setNeedsDisplay();
}

} // namespace platform
