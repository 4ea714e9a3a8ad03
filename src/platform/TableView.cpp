// Table columns and the table view: layout at a fixed row pitch, selection by clicks and
// keys, and drawing of the visible cells only.
#include "platform/TableView.h"

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "platform/TextFieldCell.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

// Rows beyond this would place their edges where a double no longer tells rows apart.
constexpr int64_t kMaxRows = int64_t(1) << 40;

bool finite(double v) {
    return std::isfinite(v);
}

// floor(v) as an index in [lo, hi], for any double (NaN gives lo).
int64_t clampedFloor(double v, int64_t lo, int64_t hi) {
    // The negated comparisons send NaN to lo. Both limits are tested before the cast because
    // converting a double outside int64_t's range is undefined.
    if (!(v > double(lo))) return lo;
    if (!(v < double(hi))) return hi;
    return std::clamp(int64_t(std::floor(v)), lo, hi);
}

// The text case folded code point by code point, for prefix matching.
std::u32string folded(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        size_t len = 0;
        const char32_t c = utf8::decode(text, i, &len);
        out.push_back(char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)));
        // Moves at least one byte, so the loop ends even if decode reports a length of 0.
        i += std::max<size_t>(len, 1);
    }
    return out;
}

// Characters a key types that type-selecting takes: printable, no control characters and
// none of the function keys' private-use codes.
bool typesText(const std::string& characters) {
    if (characters.empty()) return false;
    for (size_t i = 0; i < characters.size();) {
        size_t len = 0;
        const char32_t c = utf8::decode(characters, i, &len);
        if (c < 0x20 || c == 0x7F || (c >= 0xF700 && c <= 0xF8FF)) return false;
        i += std::max<size_t>(len, 1);
    }
    return true;
}

} // namespace

Color defaultSelectionHighlightColor() {
    return Color(0.22, 0.46, 0.84);
}

// ---- TableColumn ---------------------------------------------------------------------

TableColumn::TableColumn(std::string identifier)
    : m_identifier(std::move(identifier)), m_headerCell(std::make_unique<Cell>()),
      m_dataCell(std::make_unique<TextFieldCell>()) {}

// The minimum wins over a smaller maximum: with a minimum of 80 and a maximum of 50 the width
// becomes 80. std::clamp also needs its lower bound not to exceed the upper one.
void TableColumn::clampWidth() {
    m_width = std::clamp(m_width, m_minWidth, std::max(m_minWidth, m_maxWidth));
}

// A width that is not finite is ignored, and others are clamped to the limits. The table's tile
// then rebuilds the column positions; without it they would still follow the old width.
void TableColumn::setWidth(double width) {
    if (!finite(width)) return;
    m_width = width;
    clampWidth();
    if (m_table) m_table->tile();
}

void TableColumn::setMinWidth(double width) {
    if (!finite(width)) return;
    m_minWidth = std::max(0.0, width);
    clampWidth();
    if (m_table) m_table->tile();
}

void TableColumn::setMaxWidth(double width) {
    if (std::isnan(width)) return;
    // Infinity is accepted as "no limit" and stored as the largest finite double.
    m_maxWidth = std::max(0.0, std::min(width, std::numeric_limits<double>::max()));
    clampWidth();
    if (m_table) m_table->tile();
}

void TableColumn::setHeaderCell(std::unique_ptr<Cell> cell) {
    // A null pointer is replaced by a plain cell, so the column always has one to hand out by
    // reference.
    m_headerCell = cell ? std::move(cell) : std::make_unique<Cell>();
    if (m_table) m_table->setNeedsDisplay();
}

void TableColumn::setDataCell(std::unique_ptr<Cell> cell) {
    m_dataCell = cell ? std::move(cell) : std::make_unique<Cell>();
    if (m_table) m_table->setNeedsDisplay();
}

// ---- TableView: data and columns -----------------------------------------------------

TableView::TableView(Rect frame) : Control(frame) {}

TableView::~TableView() {
    // The window's field editor may still have this table as its owner, so a running edit is
    // aborted before the table goes.
    if (m_editingCell)
        if (Window* w = window())
            if (FieldEditor* editor = w->fieldEditor(false); editor && editor->owner() == this)
                editor->abortEditing();
    // Columns can outlive the table, and their setters call tile through m_table, so the link must
    // be cut here.
    for (auto& c : m_columns)
        if (c->m_table == this) c->m_table = nullptr;
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> source) {
    m_dataSource = std::move(source);
    reloadData();
}

// The locked pointer keeps the source alive during the call. Without a source the table has no
// rows.
int64_t TableView::numberOfRowsFromSource() {
    auto source = m_dataSource.lock();
    return source ? source->numberOfRowsInTableView(*this) : 0;
}

Value TableView::objectValueFromSource(TableColumn& column, int64_t row) {
    auto source = m_dataSource.lock();
    return source ? source->objectValueForTableColumn(*this, column, row) : Value{};
}

void TableView::setObjectValueToSource(const Value& value, TableColumn& column, int64_t row) {
    if (auto source = m_dataSource.lock()) source->setObjectValue(*this, value, column, row);
}

// Cell values are asked for when needed and not stored per row, so counting the rows again and
// redrawing is a full reload.
void TableView::reloadData() {
    noteNumberOfRowsChanged();
}

void TableView::noteNumberOfRowsChanged() {
    const int64_t rows = numberOfRowsFromSource();
    // Set before setSelection, so a delegate told of the change already finds the new row count.
    m_rows = std::clamp<int64_t>(rows, 0, kMaxRows);
    // lower_bound gives the first selected row at or past the new end. With 5 rows left, a
    // selection of 2 and 7 keeps 2, and an anchor at 7 becomes -1.
    std::set<int64_t> kept(m_selection.begin(), m_selection.lower_bound(m_rows));
    if (kept.size() != m_selection.size())
        setSelection(std::move(kept), m_anchor < m_rows ? m_anchor : -1);
    tile();
    setNeedsDisplay();
}

void TableView::addTableColumn(TableColumnPtr column) {
    // A column that already belongs to a table, this one included, is refused, since m_table can
    // name only one.
    if (!column || column->m_table) return;
    column->m_table = this;
    m_columns.push_back(std::move(column));
    tile();
}

void TableView::removeTableColumn(const TableColumn& column) {
    // Matched by address, so another column with the same identifier is not removed.
    auto it = std::find_if(m_columns.begin(), m_columns.end(),
                           [&](const TableColumnPtr& c) { return c.get() == &column; });
    if (it == m_columns.end()) return;
    (*it)->m_table = nullptr;
    // This may release the last share in the column, so the parameter must not be used after it.
    m_columns.erase(it);
    tile();
}

int64_t TableView::columnWithIdentifier(const std::string& identifier) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->identifier() == identifier) return int64_t(i);
    return -1;
}

void TableView::tile() {
    // Holds one entry more than there are columns, the last being the total width: widths 100 and
    // 50 with a spacing of 3 give 0, 103, 156. The binary searches in columnsInRect and
    // columnAtPoint rely on the ascending order.
    m_columnX.assign(1, 0.0);
    for (auto& c : m_columns)
        m_columnX.push_back(m_columnX.back() + c->width() + m_spacing.width);
    Size size{m_columnX.back(), double(m_rows) * rowPitch()};
    // In a clip view the table covers at least the visible area, so the space beside and below its
    // cells still belongs to this view.
    if (auto* clip = dynamic_cast<ClipView*>(superview())) {
        size.width = std::max(size.width, clip->bounds().width());
        size.height = std::max(size.height, clip->bounds().height());
    }
    if (!(size == frame().size)) setFrameSize(size);
    setNeedsDisplay();
}

void TableView::viewDidMoveToSuperview() {
    Control::viewDidMoveToSuperview();
    // The superview may now be a clip view, whose size sets a lower limit for this one.
    tile();
}

void TableView::resizeWithOldSuperviewSize(Size oldSize) {
    Control::resizeWithOldSuperviewSize(oldSize);
    if (dynamic_cast<ClipView*>(superview())) tile();
}

void TableView::setRowHeight(double height) {
    // Anything below 1 or not finite becomes 1, as the row lookups divide by the pitch.
    if (!finite(height) || height < 1) height = 1;
    m_rowHeight = height;
    tile();
}

void TableView::setIntercellSpacing(Size spacing) {
    // Negative or non-finite spacing becomes 0; a negative one could put the column positions out
    // of order.
    m_spacing = {finite(spacing.width) ? std::max(0.0, spacing.width) : 0,
                 finite(spacing.height) ? std::max(0.0, spacing.height) : 0};
    tile();
}

// ---- Geometry ------------------------------------------------------------------------

double TableView::columnX(int64_t column) const {
    if (m_columnX.empty()) return 0;
    // The clamp lets rectOfColumn ask for column + 1: past the last column that is the table's
    // right end.
    return m_columnX[size_t(std::clamp<int64_t>(column, 0, int64_t(m_columnX.size()) - 1))];
}

RowRange TableView::rowsInRect(Rect rect) const {
    if (m_rows == 0 || rect.isEmpty() || !finite(rect.minY()) || !finite(rect.maxY())) return {};
    const double pitch = rowPitch();
    // The limit is m_rows, not the last row, so a rect below the rows gives an empty range. With a
    // pitch of 20, y from 30 to 80 gives first 1 and end 4: rows 1, 2 and 3.
    const int64_t first = clampedFloor(rect.minY() / pitch, 0, m_rows);
    // A row that starts exactly at the rect's bottom edge is not in it.
    const int64_t end = clampedFloor(std::ceil(rect.maxY() / pitch), 0, m_rows);
    return end > first ? RowRange{first, end - first} : RowRange{first, 0};
}

RowRange TableView::columnsInRect(Rect rect) const {
    if (m_columns.empty() || rect.isEmpty() || !finite(rect.minX()) || !finite(rect.maxX()))
        return {};
    // Columns whose span [x, next x) meets [minX, maxX).
    auto firstIt = std::upper_bound(m_columnX.begin(), m_columnX.end(), rect.minX());
    // upper_bound finds the first start beyond minX, so the column before it holds minX. With
    // positions 0, 103, 156, a rect from 103 to 156 gives first 1 and end 2, which is column 1
    // alone. A minX left of the table would give -1, hence the max.
    int64_t first = std::max<int64_t>(0, int64_t(firstIt - m_columnX.begin()) - 1);
    auto endIt = std::lower_bound(m_columnX.begin(), m_columnX.end(), rect.maxX());
    int64_t end = std::min<int64_t>(int64_t(endIt - m_columnX.begin()), numberOfColumns());
    if (first >= numberOfColumns() || end <= first) return {first, 0};
    return {first, end - first};
}

Rect TableView::rectOfRow(int64_t row) const {
    if (row < 0 || row >= m_rows) return {};
    return {0, double(row) * rowPitch(), bounds().width(), rowPitch()};
}

Rect TableView::rectOfColumn(int64_t column) const {
    if (column < 0 || column >= numberOfColumns()) return {};
    // The span includes the intercell spacing, so neighbouring columns touch without a gap.
    return {columnX(column), 0, columnX(column + 1) - columnX(column), bounds().height()};
}

Rect TableView::frameOfCellAtColumn(int64_t column, int64_t row) const {
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= m_rows) return {};
    // Half the spacing goes on each side. A column 50 wide that starts at 103 with a spacing of 3
    // has its cell from 104.5 to 154.5, and the next column starts at 156.
    return {columnX(column) + m_spacing.width / 2, double(row) * rowPitch() + m_spacing.height / 2,
            m_columns[size_t(column)]->width(), m_rowHeight};
}

int64_t TableView::rowAtPoint(Point p) const {
    if (!finite(p.y) || p.y < 0 || !finite(p.x) || p.x < 0 || p.x >= bounds().width()) return -1;
    const double r = p.y / rowPitch();
    // With no rows the comparison fails, so clampedFloor never gets the inverted range 0 to -1.
    return r < double(m_rows) ? clampedFloor(r, 0, m_rows - 1) : -1;
}

int64_t TableView::columnAtPoint(Point p) const {
    if (!finite(p.x) || m_columns.empty() || p.x < 0 || p.x >= m_columnX.back()) return -1;
    auto it = std::upper_bound(m_columnX.begin(), m_columnX.end(), p.x);
    return int64_t(it - m_columnX.begin()) - 1;
}

// ---- Selection -----------------------------------------------------------------------

void TableView::setSelection(std::set<int64_t> rows, int64_t anchor, bool notify) {
    if (rows == m_selection && anchor == m_anchor) return;
    // Worked out before m_selection is overwritten. A change of the anchor alone is stored but not
    // announced.
    const bool changed = notify && rows != m_selection;
    m_selection = std::move(rows);
    m_anchor = anchor;
    setNeedsDisplay();
    // Told last, so the delegate reads the new selection. The lambda holds d, which keeps the
    // delegate alive for the call.
    if (changed)
        if (auto d = m_delegate.lock())
            runKeepingAlive(std::function<void(TableView&)>(
                                [d](TableView& t) { d->tableViewSelectionDidChange(t); }),
                            *this);
}

// Selects from code: unlike userSelect, it does not ask the delegate about rows. Rows out of range
// are skipped, and since the set is ascending the anchor ends on the highest valid one: 2, 5 and
// 99 in a table of 10 rows select 2 and 5 with the anchor at 5.
void TableView::selectRowIndexes(const std::set<int64_t>& rows, bool byExtendingSelection) {
    std::set<int64_t> next = byExtendingSelection ? m_selection : std::set<int64_t>{};
    int64_t anchor = byExtendingSelection ? m_anchor : -1;
    for (int64_t r : rows)
        if (r >= 0 && r < m_rows) {
            next.insert(r);
            anchor = r;
        }
    if (next.empty()) anchor = -1;
    setSelection(std::move(next), anchor);
}

void TableView::deselectAll() {
    setSelection({}, -1);
}

// Only works out what a click asks for; userSelect puts it to the delegate and stores it. A row of
// -1 is a click outside the rows.
std::set<int64_t> TableView::selectionForClick(int64_t row, uint64_t modifiers) const {
    const bool toggle = m_multiple && (modifiers & (kEventModifierControl | kEventModifierCommand));
    const bool extend = m_multiple && (modifiers & kEventModifierShift);
    if (row < 0) return m_allowsEmpty ? std::set<int64_t>{} : m_selection;
    // Tested before toggle, so Shift wins when both are held; without an anchor it falls through.
    // Rows outside the range stay: with 1 and 4 selected and the anchor at 4, a click on 6 gives
    // 1, 4, 5, 6.
    if (extend && m_anchor >= 0) {
        std::set<int64_t> next = m_selection;
        for (int64_t r = std::min(m_anchor, row); r <= std::max(m_anchor, row); ++r)
            next.insert(r);
        return next;
    }
    if (toggle) {
        std::set<int64_t> next = m_selection;
        // erase returns 0 when the row was not selected, and then the row is added instead.
        if (!next.erase(row)) next.insert(row);
        // The last selected row cannot be toggled off when an empty selection is not allowed.
        if (next.empty() && !m_allowsEmpty) return m_selection;
        return next;
    }
    return {row};
}

void TableView::userSelect(std::set<int64_t> rows, int64_t anchor) {
    auto d = m_delegate.lock();
    // A refused row the user aimed at leaves the selection as it was.
    if (d && rows.count(anchor) && !m_selection.count(anchor) && !d->shouldSelectRow(*this, anchor))
        return;
    if (d) {
        // Rows already selected stay without asking; only rows joining are asked about.
        for (auto it = rows.begin(); it != rows.end();) {
            // The anchor was already asked about above. Assigning erase's result keeps the
            // iterator valid after a removal.
            if (*it != anchor && !m_selection.count(*it) && !d->shouldSelectRow(*this, *it))
                it = rows.erase(it);
            else
                ++it;
        }
    }
    // Checked after the loop, since the delegate's refusals may have emptied the set.
    if (rows.empty() && !m_allowsEmpty) return;
    // Keeps the anchor on a selected row: if the wanted one is not in the set, the highest
    // remaining row takes over, or -1 when there is none.
    if (!rows.count(anchor)) anchor = rows.empty() ? -1 : *rows.rbegin();
    setSelection(std::move(rows), anchor);
    if (anchor >= 0) scrollRowToVisible(anchor);
}

void TableView::scrollRowToVisible(int64_t row) {
    auto* clip = dynamic_cast<ClipView*>(superview());
    const Rect r = rectOfRow(row);
    // A row out of range has an empty rect and so ends here.
    if (!clip || r.isEmpty()) return;
    const Rect shown = clip->bounds();
    // The row in the clip view's coordinates (which are this view's superview's).
    const double top = frame().y() + r.y(), bottom = top + r.height();
    // Scrolls no further than needed. If 100 to 300 is shown, a row from 300 to 320 moves the top
    // to 120; a row already in full view moves nothing.
    double y = shown.y();
    if (top < shown.minY())
        y = top;
    else if (bottom > shown.maxY())
        y = bottom - shown.height();
    if (y != shown.y()) clip->scrollToPoint({shown.x(), y});
}

// ---- Events --------------------------------------------------------------------------

bool TableView::acceptsFirstResponder() const {
    return isEnabled() && !refusesFirstResponder() && controlsTakeKeyboardFocus();
}

void TableView::mouseDown(const Event& e) {
    if (!isEnabled()) return;
    const Point p = locationOf(e);
    const int64_t row = rowAtPoint(p);
    const bool extend = m_multiple && (e.modifierFlags & kEventModifierShift) && m_anchor >= 0;
    const bool toggle =
        m_multiple && (e.modifierFlags & (kEventModifierControl | kEventModifierCommand));
    // Taken before userSelect changes the selection. mouseDragged builds each new selection from
    // this base, so rows are given back when the dragged range shrinks.
    m_dragBase = extend || toggle ? m_selection : std::set<int64_t>{};
    // A Shift press drags from the old anchor, not from the row under the pointer. The value -1
    // makes mouseDragged ignore the drag.
    m_dragStart = row < 0 ? -1 : extend ? m_anchor : row;
    m_dragLast = row;
    std::set<int64_t> next = selectionForClick(row, e.modifierFlags);
    int64_t anchor = row;
    if (row >= 0 && !next.count(row)) anchor = m_anchor; // a toggle took the row away
    userSelect(std::move(next), anchor);
    // The delegate may have changed rows or columns during userSelect; editColumn checks both
    // indexes again.
    if (e.clickCount == 2 && row >= 0) {
        const int64_t column = columnAtPoint(p);
        if (column >= 0) editColumn(column, row);
    }
}

void TableView::mouseDragged(const Event& e) {
    // A start row below m_rows also proves that there is at least one row, which the clamp to
    // m_rows - 1 needs.
    if (!isEnabled() || m_dragStart < 0 || m_dragStart >= m_rows || m_editingCell) return;
    const Point p = locationOf(e);
    // Past the rows' ends the first or last row; beside the table the row at that height.
    const double y = std::isfinite(p.y) ? p.y : 0;
    const int64_t row = clampedFloor(y / rowPitch(), 0, m_rows - 1);
    // Movement within one row changes nothing, so the delegate is not asked again.
    if (row == m_dragLast) return;
    m_dragLast = row;
    std::set<int64_t> next{row};
    if (m_multiple) {
        // Starts over from the base on each new row: a plain press on 3 dragged to 6 gives 3 to 6,
        // and back to 4 leaves 3 and 4.
        next = m_dragBase;
        for (int64_t r = std::min(m_dragStart, row); r <= std::max(m_dragStart, row); ++r)
            next.insert(r);
    }
    userSelect(std::move(next), row);
}

void TableView::mouseUp(const Event&) {
    m_dragStart = m_dragLast = -1;
    m_dragBase.clear();
}

bool TableView::editColumn(int64_t column, int64_t row) {
    Window* w = window();
    if (!w || column < 0 || column >= numberOfColumns() || row < 0 || row >= m_rows) return false;
    TableColumn& col = *m_columns[size_t(column)];
    if (!col.isEditable()) return false;
    // The copy carries the prototype's kind, look and this row's value (an icon-and-text
    // cell edits beside its icon).
    std::unique_ptr<Cell> copied = preparedCellAtColumn(column, row).copy();
    // Tested while copied still owns the cell, so returning here frees it. The static_cast after
    // release relies on this test.
    if (!dynamic_cast<TextFieldCell*>(copied.get())) return false;
    FieldEditor* editor = w->fieldEditor(true);
    if (!editor) return false;
    // Must come before the fields below are set: if the running edit is this table's,
    // textDidEndEditing still needs its old cell, row and column.
    if (editor->isEditing()) editor->endEditing();
    std::unique_ptr<TextFieldCell> copy(static_cast<TextFieldCell*>(copied.release()));
    copy->setEditable(true);
    copy->setControlView(this);
    m_editingCell = std::move(copy);
    m_editRow = row;
    m_editColumn = column;
    // The length of the whole value, so that editing starts with all of the text selected.
    const size_t length = utf8::count(m_editingCell->stringValue());
    if (!m_editingCell->selectWithFrame(frameOfCellAtColumn(column, row), *this, *editor, this, 0,
                                        length)) {
        // A cell left here would count as a running edit, and mouseDragged would go on ignoring
        // drags.
        m_editingCell.reset();
        return false;
    }
    setNeedsDisplay();
    return true;
}

void TableView::textDidEndEditing(FieldEditor& editor, TextMovement) {
    if (!m_editingCell) return;
    // Moved out first, so m_editingCell is already null during the calls below and a second call
    // returns at once.
    auto cell = std::move(m_editingCell);
    cell->endEditing(editor);
    const int64_t row = m_editRow, column = m_editColumn;
    setNeedsDisplay();
    // Rows or columns may have gone while the text was being edited; the value is then dropped.
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= m_rows) return;
    // The data source's code may let go of the table or the column, so keep and col hold on to
    // both until the call returns.
    auto keep = weak_from_this().lock();
    auto col = m_columns[size_t(column)];
    setObjectValueToSource(Value(cell->stringValue()), *col, row);
}

void TableView::keyDown(const Event& e) {
    // Also ensures at least one row, so the targets below are valid indexes.
    if (e.modifierFlags & kShortcutModifierMask || m_rows == 0) return Control::keyDown(e);
    int64_t target;
    switch (e.keyCode) {
    case keycode::kUpArrow:
        // With no anchor, Up starts at the last row and Down at the first; otherwise both stop at
        // the table's ends.
        target = m_anchor < 0 ? m_rows - 1 : std::max<int64_t>(0, m_anchor - 1);
        break;
    case keycode::kDownArrow:
        target = m_anchor < 0 ? 0 : std::min(m_rows - 1, m_anchor + 1);
        break;
    case keycode::kHome:
        target = 0;
        break;
    case keycode::kEnd:
        target = m_rows - 1;
        break;
    default:
        if (typesText(e.characters)) {
            // A space only continues a search; alone it goes on up the chain.
            const bool fresh =
                m_typed.empty() || !(e.timestamp - m_typedAt < 1.0) || e.timestamp < m_typedAt;
            if (fresh && e.characters == " ") return Control::keyDown(e);
            // Keys less than 1.0 apart by timestamp add up, so "b" then "e" searches for "be".
            // After a longer pause, or when the timestamp runs backwards, the search text starts
            // over.
            m_typed = fresh ? e.characters : m_typed + e.characters;
            m_typedAt = e.timestamp;
            typeSelect(m_typed, fresh);
            return;
        }
        return Control::keyDown(e);
    }
    std::set<int64_t> next{target};
    // Shift keeps the rows already selected and adds the target, which becomes the anchor for the
    // next key.
    if (m_multiple && (e.modifierFlags & kEventModifierShift)) {
        next = m_selection;
        next.insert(target);
    }
    userSelect(std::move(next), target);
}

bool TableView::typeSelect(const std::string& prefix, bool newSearch) {
    const int64_t column = typeSelectColumn();
    if (column < 0 || column >= numberOfColumns() || m_rows == 0 || prefix.empty()) return false;
    const std::u32string want = folded(prefix);
    const int64_t current = m_anchor >= 0 && m_anchor < m_rows ? m_anchor : -1;
    // A new search moves on from the selected row; a longer prefix may stay on it.
    int64_t row = current < 0 ? 0 : newSearch ? (current + 1) % m_rows : current;
    // Each row looked at asks the data source for a value, so the scan is limited. It wraps at the
    // end: with 5 rows and the anchor at 3, a new search visits 4, 0, 1, 2, 3.
    const int64_t scan = std::min(m_rows, kTypeSelectScanLimit);
    for (int64_t n = 0; n < scan; ++n, row = (row + 1) % m_rows) {
        const std::u32string text = folded(preparedCellAtColumn(column, row).stringValue());
        // Compares only as many characters as were typed, both sides case folded; a shorter text
        // does not match.
        if (text.compare(0, want.size(), want) != 0) continue;
        // A match that is already the only selected row is left alone, so the delegate is not
        // asked about it.
        if (row != current || m_selection.size() != 1) userSelect({row}, row);
        setNeedsDisplay();
        return true;
    }
    return false;
}

// ---- Drawing -------------------------------------------------------------------------

void TableView::setBackgroundColor(Color color) {
    if (color == m_background) return;
    m_background = color;
    setNeedsDisplay();
}

Color TableView::highlightColorForCell(Cell&) {
    return defaultSelectionHighlightColor();
}

void TableView::drawBackgroundInClipRect(Rect clip) {
    if (Graphics* g = Graphics::current()) {
        g->setFillColor(m_background);
        g->fillRect(clip);
    }
}

void TableView::highlightSelectionInClipRect(Rect clip) {
    Graphics* g = Graphics::current();
    if (!g || m_selection.empty()) return;
    const RowRange rows = rowsInRect(clip);
    // The colour hook takes a cell by reference, so a plain one stands in when there are no
    // columns.
    Cell* cell = m_columns.empty() ? nullptr : &m_columns.front()->dataCell();
    Cell plain;
    g->setFillColor(highlightColorForCell(cell ? *cell : plain));
    // Starts at the first selected row in view and stops after the last, so a large selection
    // elsewhere costs little.
    for (auto it = m_selection.lower_bound(rows.location);
         it != m_selection.end() && *it < rows.location + rows.length; ++it)
        g->fillRect(rectOfRow(*it));
}

// Loads one row's value into the column's shared data cell and returns that same cell, so the
// result holds only until the next call for the column; editColumn takes a copy for that reason.
// The indexes are not checked here, so callers must pass valid ones.
Cell& TableView::preparedCellAtColumn(int64_t column, int64_t row) {
    TableColumn& col = *m_columns[size_t(column)];
    Cell& cell = col.dataCell();
    const Value v = objectValueFromSource(col, row);
    switch (v.type()) {
    case Value::Type::String:
        cell.setStringValue(v.toString());
        break;
    case Value::Type::Int:
    case Value::Type::Double:
    case Value::Type::Bool:
        cell.setDoubleValue(v.toDouble());
        break;
    default:
        cell.setStringValue({});
        break;
    }
    cell.setControlView(this);
    cell.setHighlighted(isRowSelected(row));
    // Comes last, so the delegate can override the value and the highlight set above.
    if (auto d = m_delegate.lock()) d->willDisplayCell(*this, cell, col, row);
    return cell;
}

void TableView::drawRow(int64_t row, Rect clip) {
    Graphics* g = Graphics::current();
    if (!g) return;
    const RowRange cols = columnsInRect(clip);
    for (int64_t c = cols.location; c < cols.location + cols.length; ++c) {
        const Rect frame = frameOfCellAtColumn(c, row);
        // Skips columns of no width before the data source is asked for a value.
        if (frame.isEmpty()) continue;
        // Prepared and drawn in the same step, because the next row reuses this cell.
        Cell& cell = preparedCellAtColumn(c, row);
        // Saving and restoring around each cell keeps its clip from limiting the next one.
        g->saveState();
        g->clipToRect(frame);
        cell.drawWithFrame(frame, *this);
        g->restoreState();
    }
}

void TableView::drawRect(Rect dirty) {
    // The order matters: the background fills the whole rect, the selection goes over it, and the
    // cells over both. Values are fetched only for cells that meet the dirty rect.
    drawBackgroundInClipRect(dirty);
    highlightSelectionInClipRect(dirty);
    const RowRange rows = rowsInRect(dirty);
    for (int64_t r = rows.location; r < rows.location + rows.length; ++r)
        drawRow(r, dirty);
}

} // namespace platform
