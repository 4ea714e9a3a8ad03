// A table's header: one header cell per column, drawn above the column's span, shown
// highlighted while pressed; dragging a column's right divider resizes the column.
#pragma once

#include "platform/TableView.h"
#include "platform/View.h"

#include <memory>

namespace platform {

class TableHeaderView : public View {
public:
    // Points either side of a column's right edge where a press resizes it.
    static constexpr double kDividerSlop = 3;

    explicit TableHeaderView(Rect frame = {});

    // The table whose columns are shown (not owning). The header takes the table's width,
    // at least its clip view's (it spans the visible width).
    TableView* tableView() const { return m_table.lock().get(); }
    void setTableView(const std::shared_ptr<TableView>& table);
    void sizeToTable();
    // In a clip view that changes size, the header spans it again.
    void resizeWithOldSuperviewSize(Size oldSize) override;

    // Own, flipped coordinates: the column's span over the header's height; zero outside.
    Rect headerRectOfColumn(int64_t column) const;
    // −1 outside the columns.
    int64_t columnAtPoint(Point p) const;
    // The column whose right divider is within kDividerSlop of p, or −1.
    int64_t dividerAtPoint(Point p) const;
    // The column being pressed (highlighted), or −1.
    int64_t pressedColumn() const { return m_pressed; }

    bool isFlipped() const override { return true; }
    // The header's background, then each column's header cell (drawWithFrame) clipped to
    // its span.
    void drawRect(Rect dirty) override;
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;

private:
    std::weak_ptr<TableView> m_table;
    int64_t m_pressed = -1;
    int64_t m_resizing = -1;
    double m_resizeStartX = 0;
    double m_resizeStartWidth = 0;
};

} // namespace platform
