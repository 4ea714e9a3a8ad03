// Outlines: a table whose rows are the shown items of a tree a data source describes. The
// outline column indents each item by its level and puts a disclosure triangle before the
// items that can be expanded; a click on the triangle, or → and ← on the selected row,
// expands and collapses. Items are shared pointers the data source hands out, so an item
// the outline still shows (or remembers as expanded) never dangles.
#pragma once

#include "platform/TableView.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class OutlineView;

// An item of the tree; null stands for the invisible root above the top-level items.
// Items are told apart by address (two items are the same when they point at the same
// object), so any shared pointer converts, a ZWTreeNodePtr included.
using OutlineItem = std::shared_ptr<void>;

// What the outline shows. Every method has a default: no items, nothing expandable, null
// values, edits dropped.
struct OutlineViewDataSource {
    virtual ~OutlineViewDataSource() = default;
    // The children of item (null: the top-level items).
    virtual int64_t numberOfChildrenOfItem(OutlineView& outline, const OutlineItem& item) {
        return 0;
    }
    // The child at index of item; a null child is left out.
    virtual OutlineItem child(OutlineView& outline, int64_t index, const OutlineItem& item) {
        return {};
    }
    // Whether item shows a disclosure triangle and can be expanded.
    virtual bool isItemExpandable(OutlineView& outline, const OutlineItem& item) { return false; }
    virtual Value objectValueForTableColumn(OutlineView& outline, TableColumn& column,
                                            const OutlineItem& item) {
        return {};
    }
    // An edit ended with value in item's cell of column.
    virtual void setObjectValue(OutlineView& outline, const Value& value, TableColumn& column,
                                const OutlineItem& item) {}
};

// The table delegate with the outline's own questions. Set it with setDelegate.
struct OutlineViewDelegate : TableViewDelegate {
    // The item's cell is set up and about to be drawn.
    virtual void willDisplayCellForItem(OutlineView& outline, Cell& cell, TableColumn& column,
                                        const OutlineItem& item) {}
    // Asked before the user or the host expands or collapses item; false keeps it as it is.
    virtual bool shouldExpandItem(OutlineView& outline, const OutlineItem& item) { return true; }
    virtual bool shouldCollapseItem(OutlineView& outline, const OutlineItem& item) { return true; }
    virtual void itemDidExpand(OutlineView& outline, const OutlineItem& item) {}
    virtual void itemDidCollapse(OutlineView& outline, const OutlineItem& item) {}
    // Forwards to willDisplayCellForItem with the row's item.
    void willDisplayCell(TableView& table, Cell& cell, TableColumn& column, int64_t row) override;
};

class OutlineView : public TableView {
public:
    // Points each level indents the outline column by, and the width of the triangle's box.
    static constexpr double kDefaultIndentationPerLevel = 16;
    static constexpr double kDisclosureWidth = 16;

    explicit OutlineView(Rect frame = {});

    // ---- Data ------------------------------------------------------------------------
    // Held weakly, as the table's data source is (setDataSource does not apply here).
    void setOutlineDataSource(std::weak_ptr<OutlineViewDataSource> source);
    std::shared_ptr<OutlineViewDataSource> outlineDataSource() const {
        return m_outlineSource.lock();
    }
    // Asks the data source for the whole shown tree again; items that were expanded and
    // are still there stay expanded; selected items still shown stay selected.
    void reloadData() override;

    // ---- Items and rows --------------------------------------------------------------
    // The item at row, null outside the rows.
    OutlineItem itemAtRow(int64_t row) const;
    // The row item shows in, −1 when it is not shown (a collapsed ancestor hides it).
    int64_t rowForItem(const OutlineItem& item) const;
    // 0 for top-level items; −1 outside the rows.
    int64_t levelForRow(int64_t row) const;
    int64_t levelForItem(const OutlineItem& item) const { return levelForRow(rowForItem(item)); }
    // The shown item's parent (null for a top-level item or an item not shown).
    OutlineItem parentForItem(const OutlineItem& item) const;
    bool isExpandable(const OutlineItem& item);
    bool isItemExpanded(const OutlineItem& item) const;

    // ---- Expanding -------------------------------------------------------------------
    // Expands item (the delegate may refuse); with expandChildren also every expandable
    // item below it. An item not shown is only marked, and shows expanded once its
    // parent is. A null item with expandChildren expands the whole tree.
    void expandItem(const OutlineItem& item, bool expandChildren = false);
    // Collapses item; with collapseChildren its expanded descendants too (otherwise they
    // come back expanded). A selected row it hides passes its selection to item.
    void collapseItem(const OutlineItem& item, bool collapseChildren = false);

    // ---- Layout (own, flipped coordinates) -------------------------------------------
    // The column the tree is drawn in: the first column unless set.
    TableColumn* outlineTableColumn() const;
    void setOutlineTableColumn(const TableColumnPtr& column);
    double indentationPerLevel() const { return m_indent; }
    void setIndentationPerLevel(double points);
    // The disclosure triangle's box at row: in the outline column after the row's
    // indentation; the zero rect when the row's item is not expandable.
    Rect frameOfOutlineCellAtRow(int64_t row) const;
    // In the outline column, the cell starts after the indentation and the triangle's box.
    Rect frameOfCellAtColumn(int64_t column, int64_t row) const override;
    // Typed characters look at the outline column's shown rows.
    int64_t typeSelectColumn() const override { return outlineColumnIndex(); }

    // ---- Drawing and events ----------------------------------------------------------
    // The row's cells, then its disclosure triangle.
    void drawRow(int64_t row, Rect clip) override;
    // Draws the triangle in frame: pointing right when collapsed, down when expanded.
    virtual void drawDisclosureInFrame(Rect frame, bool expanded);
    Color disclosureColor() const { return m_disclosureColor; }
    void setDisclosureColor(Color color);
    // A press on a triangle expands or collapses its item (Alt: with every descendant)
    // and leaves the selection alone; elsewhere the table selects.
    void mouseDown(const Event& e) override;
    // → expands the selected item, or steps to its first child when it is expanded; ←
    // collapses it, or steps to its parent. Other keys as the table.
    void keyDown(const Event& e) override;

protected:
    int64_t numberOfRowsFromSource() override;
    Value objectValueFromSource(TableColumn& column, int64_t row) override;
    void setObjectValueToSource(const Value& value, TableColumn& column, int64_t row) override;

private:
    struct Row {
        OutlineItem item;
        int level = 0;
        bool expandable = false;
    };
    // The shown rows of item's subtree, item excluded, at levels from level + 1, marking
    // every expandable item expanded when expandAll is on. Items the data source gives
    // again below themselves are not descended into.
    std::vector<Row> buildRows(const OutlineItem& item, int level, bool expandAll);
    bool expandedNow(const void* item) const;
    void markExpanded(const OutlineItem& item);
    int64_t outlineColumnIndex() const;
    // The end of row's subtree: the first row after it at its level or above.
    int64_t subtreeEnd(int64_t row) const;
    void rowsChanged(std::set<int64_t> selection, int64_t anchor);

    std::weak_ptr<OutlineViewDataSource> m_outlineSource;
    std::vector<Row> m_shown;
    // Expanded items by address; the weak pointer tells a stale entry (its item gone, the
    // address maybe reused) from a live one.
    std::unordered_map<const void*, std::weak_ptr<void>> m_expanded;
    // Row of each shown item by address, rebuilt when the rows changed.
    mutable std::unordered_map<const void*, int64_t> m_rowIndex;
    mutable bool m_rowIndexStale = true;
    std::weak_ptr<TableColumn> m_outlineColumn;
    double m_indent = kDefaultIndentationPerLevel;
    Color m_disclosureColor{0.42, 0.42, 0.45};
};

} // namespace platform
