// Tables: columns of cells over rows a data source supplies, at a fixed row pitch, with a
// row selection made by clicks (Shift extends, Ctrl or Super toggles) and the arrow keys.
// Each visible cell is the column's data cell, set up with the row's value and drawn with
// drawWithFrame, clipped to its frame; nothing is kept per row, so a table of any length
// costs what shows.
#pragma once

#include "platform/Cell.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/FieldEditor.h"
#include "platform/Value.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class TableView;
class TextFieldCell;

class TableColumn {
public:
    // The column starts 100 points wide (limits 10 and unbounded) with a text cell as its
    // data cell and a plain cell, titled with nothing, as its header cell.
    explicit TableColumn(std::string identifier = {});

    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }

    // The width is kept within [minWidth, maxWidth]; a non-finite width changes nothing.
    // The table lays its columns out again.
    double width() const { return m_width; }
    void setWidth(double width);
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double width);
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width);

    // Owned; never null (null is replaced by a plain cell). The data cell is the prototype
    // every row of the column is drawn with.
    Cell& headerCell() const { return *m_headerCell; }
    void setHeaderCell(std::unique_ptr<Cell> cell);
    Cell& dataCell() const { return *m_dataCell; }
    void setDataCell(std::unique_ptr<Cell> cell);

    // A double click on an editable column's cell edits it (default: editable).
    bool isEditable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }

    // The table the column is in (not owning; cleared when the table drops it).
    TableView* tableView() const { return m_table; }

private:
    friend class TableView;
    void clampWidth();

    std::string m_identifier;
    double m_width = 100;
    double m_minWidth = 10;
    double m_maxWidth = std::numeric_limits<double>::max();
    std::unique_ptr<Cell> m_headerCell;
    std::unique_ptr<Cell> m_dataCell;
    bool m_editable = true;
    TableView* m_table = nullptr;
};

using TableColumnPtr = std::shared_ptr<TableColumn>;

// What the table shows. Every method has a default: no rows, null values, edits dropped.
struct TableViewDataSource {
    virtual ~TableViewDataSource() = default;
    virtual int64_t numberOfRowsInTableView(TableView& table) { return 0; }
    virtual Value objectValueForTableColumn(TableView& table, TableColumn& column, int64_t row) {
        return {};
    }
    // An edit ended with value in the cell at (column, row).
    virtual void setObjectValue(TableView& table, const Value& value, TableColumn& column,
                                int64_t row) {}
};

struct TableViewDelegate {
    virtual ~TableViewDelegate() = default;
    // The cell is set up for (column, row) and about to be drawn: change its look here.
    virtual void willDisplayCell(TableView& table, Cell& cell, TableColumn& column, int64_t row) {}
    // Asked before a row joins the selection by click or key; false keeps it out (a
    // refused row that was clicked or reached by key changes nothing).
    virtual bool shouldSelectRow(TableView& table, int64_t row) { return true; }
    // The selection changed by the user or by selectRowIndexes.
    virtual void tableViewSelectionDidChange(TableView& table) {}
};

// A span of rows: [location, location + length).
struct RowRange {
    int64_t location = 0;
    int64_t length = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

class TableView : public Control, public FieldEditorDelegate {
public:
    explicit TableView(Rect frame = {});
    ~TableView() override;

    // ---- Data ------------------------------------------------------------------------
    // Held weakly: a data source or delegate that goes away is simply no longer asked.
    void setDataSource(std::weak_ptr<TableViewDataSource> source);
    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<TableViewDelegate> delegate() const { return m_delegate.lock(); }
    // Asks the data source for the number of rows again, drops selected rows past the end
    // and redisplays.
    virtual void reloadData();
    // The same without asking for values again: the row count changed.
    void noteNumberOfRowsChanged();
    // The row count of the last reload (clamped to what the row pitch can place).
    int64_t numberOfRows() const { return m_rows; }

    // ---- Columns ---------------------------------------------------------------------
    const std::vector<TableColumnPtr>& tableColumns() const { return m_columns; }
    void addTableColumn(TableColumnPtr column);
    void removeTableColumn(const TableColumn& column);
    int64_t numberOfColumns() const { return int64_t(m_columns.size()); }
    // −1 when no column has the identifier.
    int64_t columnWithIdentifier(const std::string& identifier) const;
    // Lays the columns out and sizes the table: the rows' height and the columns' widths,
    // at least the enclosing clip view's size.
    void tile();

    // ---- Geometry (own, flipped coordinates) -----------------------------------------
    // Rows are rowHeight tall with intercellSpacing between them (default 17 and (3, 2)).
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    Size intercellSpacing() const { return m_spacing; }
    void setIntercellSpacing(Size spacing);
    double rowPitch() const { return m_rowHeight + m_spacing.height; }

    // The rows any part of rect covers; empty outside the rows.
    RowRange rowsInRect(Rect rect) const;
    // The columns any part of rect covers, as a range of column indexes.
    RowRange columnsInRect(Rect rect) const;
    // The full-width strip of a row, the full-height strip of a column (its width plus the
    // spacing); the zero rect for indexes outside.
    Rect rectOfRow(int64_t row) const;
    Rect rectOfColumn(int64_t column) const;
    // The cell's frame: the intersection of row and column less the spacing around it.
    virtual Rect frameOfCellAtColumn(int64_t column, int64_t row) const;
    // −1 outside the rows or columns.
    int64_t rowAtPoint(Point p) const;
    int64_t columnAtPoint(Point p) const;

    // ---- Selection -------------------------------------------------------------------
    const std::set<int64_t>& selectedRowIndexes() const { return m_selection; }
    // The row last clicked or reached by key while selected, or −1.
    int64_t selectedRow() const { return m_selection.empty() ? -1 : m_anchor; }
    int64_t numberOfSelectedRows() const { return int64_t(m_selection.size()); }
    bool isRowSelected(int64_t row) const { return m_selection.count(row) != 0; }
    // Rows outside [0, numberOfRows) are left out. Tells the delegate when the selection
    // changed; asks nobody (the host chose these rows).
    void selectRowIndexes(const std::set<int64_t>& rows, bool byExtendingSelection);
    void deselectAll();
    // Shift and Ctrl (or Super) clicks add to the selection only when this is on (off by
    // default, as a table with one selected row).
    bool allowsMultipleSelection() const { return m_multiple; }
    void setAllowsMultipleSelection(bool on) { m_multiple = on; }
    // A click below the rows (or a toggle of the last row) empties the selection only
    // when this is on (the default).
    bool allowsEmptySelection() const { return m_allowsEmpty; }
    void setAllowsEmptySelection(bool on) { m_allowsEmpty = on; }
    // Scrolls the enclosing clip view the least that shows the row.
    void scrollRowToVisible(int64_t row);

    // ---- Look ------------------------------------------------------------------------
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color color);
    // The fill of selected rows; the default highlight uses it for every selected row.
    virtual Color highlightColorForCell(Cell& cell);
    // Fills the selected rows in clip (own coordinates) with highlightColorForCell.
    virtual void highlightSelectionInClipRect(Rect clip);
    // Fills clip with the background colour.
    virtual void drawBackgroundInClipRect(Rect clip);
    // Sets up and draws the cells of one row that lie in clip.
    virtual void drawRow(int64_t row, Rect clip);
    // The cell of column as it will be drawn at row: its value from the data source, the
    // highlight of a selected row, then the delegate's willDisplayCell.
    Cell& preparedCellAtColumn(int64_t column, int64_t row);

    // ---- Editing ---------------------------------------------------------------------
    // Edits the cell at (column, row) with the window's field editor: a copy of the
    // column's text data cell, set up as it is drawn, edits in the cell's frame; when the
    // editing ends the text goes to the data source's setObjectValue. A double click on
    // an editable column's cell does this. False when the column is not editable, its
    // data cell is not a text cell, or there is no window.
    bool editColumn(int64_t column, int64_t row);
    int64_t editedRow() const { return m_editingCell ? m_editRow : -1; }
    int64_t editedColumn() const { return m_editingCell ? m_editColumn : -1; }
    void textDidEndEditing(FieldEditor& editor, TextMovement movement) override;

    // ---- View ------------------------------------------------------------------------
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return m_background.alpha >= 1; }
    void drawRect(Rect dirty) override;
    bool acceptsFirstResponder() const override;
    void mouseDown(const Event& e) override;
    // Dragging from a pressed row selects the rows from it to the one under the pointer
    // (beside what a Shift or Ctrl press kept, with multiple selection), or moves a single
    // selection along; above or below the rows it takes the first or last row and scrolls.
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;
    // Up and Down move the selection (Shift extends it with multiple selection on), Home
    // and End go to the ends; typed characters select the next row whose text in the
    // type-select column starts with what was typed (case folded; keys less than a second
    // apart add to it); other keys go up the responder chain.
    void keyDown(const Event& e) override;
    // The column type-selecting looks at (default the first); −1 for none.
    virtual int64_t typeSelectColumn() const { return m_columns.empty() ? -1 : 0; }
    // Selects the first row from the selected one on (after it for a new search) whose text
    // in the type-select column starts with prefix, case folded; false when none does
    // within the first kTypeSelectScanLimit rows searched.
    bool typeSelect(const std::string& prefix, bool newSearch);
    static constexpr int64_t kTypeSelectScanLimit = 1000000;
    void viewDidMoveToSuperview() override;
    // A clip view that changes size lays the table out again (it fills at least the clip).
    void resizeWithOldSuperviewSize(Size oldSize) override;

    // The selection a click on row with modifiers leaves (row −1: below the rows), as the
    // mouse down makes it, before shouldSelectRow is asked.
    std::set<int64_t> selectionForClick(int64_t row, uint64_t modifiers) const;

protected:
    // Where rows and values come from; the default asks the data source. A subclass that
    // keeps its rows another way (the outline) answers here.
    virtual int64_t numberOfRowsFromSource();
    virtual Value objectValueFromSource(TableColumn& column, int64_t row);
    virtual void setObjectValueToSource(const Value& value, TableColumn& column, int64_t row);
    // Applies a selection the user made: rows the delegate refuses are left out; tells
    // the delegate once when it changed.
    void userSelect(std::set<int64_t> rows, int64_t anchor);
    // Sets the selection; the delegate hears of a change only when notify is on (rows
    // that only moved are not a change).
    void setSelection(std::set<int64_t> rows, int64_t anchor, bool notify = true);
    int64_t selectionAnchor() const { return m_anchor; }

private:
    double columnX(int64_t column) const;

    std::unique_ptr<TextFieldCell> m_editingCell;
    int64_t m_editRow = -1, m_editColumn = -1;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_delegate;
    std::vector<TableColumnPtr> m_columns;
    std::vector<double> m_columnX; // left edge of each column, then the right edge of the last
    int64_t m_rows = 0;
    double m_rowHeight = 17;
    Size m_spacing{3, 2};
    std::set<int64_t> m_selection;
    int64_t m_anchor = -1;
    // A drag from a pressed row: where it started, the last row it reached, and the rows
    // kept beside its range (−1: no drag).
    int64_t m_dragStart = -1, m_dragLast = -1;
    std::set<int64_t> m_dragBase;
    // What type-selecting has collected and when its last key came (event time).
    std::string m_typed;
    double m_typedAt = 0;
    bool m_multiple = false;
    bool m_allowsEmpty = true;
    Color m_background = Color::white();
};

// The toolkit's fill for selected rows.
Color defaultSelectionHighlightColor();

} // namespace platform
