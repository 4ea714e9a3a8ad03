// The outline: the shown rows kept as a flat list of items with their levels, rebuilt for
// the subtree an expansion or collapse touches; the table machinery draws and selects them.
#include "platform/OutlineView.h"

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace platform {

void OutlineViewDelegate::willDisplayCell(TableView& table, Cell& cell, TableColumn& column,
                                          int64_t row) {
    if (auto* outline = dynamic_cast<OutlineView*>(&table))
        willDisplayCellForItem(*outline, cell, column, outline->itemAtRow(row));
}

OutlineView::OutlineView(Rect frame) : TableView(frame) {}

namespace {

// The selected items and the anchor's, to find them again after the rows moved.
struct ItemSelection {
    std::vector<OutlineItem> items;
    OutlineItem anchor;
};

} // namespace

// ---- Data ----------------------------------------------------------------------------

void OutlineView::setOutlineDataSource(std::weak_ptr<OutlineViewDataSource> source) {
    m_outlineSource = std::move(source);
    reloadData();
}

int64_t OutlineView::numberOfRowsFromSource() {
    return int64_t(m_shown.size());
}

Value OutlineView::objectValueFromSource(TableColumn& column, int64_t row) {
    auto source = m_outlineSource.lock();
    if (!source || row < 0 || row >= int64_t(m_shown.size())) return {};
    const OutlineItem item = m_shown[size_t(row)].item; // the source may reload meanwhile
    return source->objectValueForTableColumn(*this, column, item);
}

void OutlineView::setObjectValueToSource(const Value& value, TableColumn& column, int64_t row) {
    auto source = m_outlineSource.lock();
    if (!source || row < 0 || row >= int64_t(m_shown.size())) return;
    const OutlineItem item = m_shown[size_t(row)].item;
    source->setObjectValue(*this, value, column, item);
}

std::vector<OutlineView::Row> OutlineView::buildRows(const OutlineItem& root, int level,
                                                     bool expandAll) {
    std::vector<Row> out;
    auto source = m_outlineSource.lock();
    if (!source) return out;
    auto outlineDelegate = std::dynamic_pointer_cast<OutlineViewDelegate>(delegate());
    auto childCount = [&](const OutlineItem& item) {
        return std::max<int64_t>(0, source->numberOfChildrenOfItem(*this, item));
    };
    struct Frame {
        OutlineItem item;
        int64_t next, count;
        int level;
    };
    // Depth first with an explicit stack: a tree of any depth is safe.
    std::vector<Frame> stack;
    std::unordered_set<const void*> ancestors; // the items on the stack
    stack.push_back({root, 0, childCount(root), level});
    ancestors.insert(root.get());
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.count) {
            ancestors.erase(top.item.get());
            stack.pop_back();
            continue;
        }
        OutlineItem child = source->child(*this, top.next++, top.item);
        if (!child) continue;
        const int childLevel =
            top.level < std::numeric_limits<int>::max() ? top.level + 1 : top.level;
        const bool expandable = source->isItemExpandable(*this, child);
        out.push_back({child, childLevel, expandable});
        if (!expandable) continue;
        if (expandAll && !expandedNow(child.get()) &&
            (!outlineDelegate || outlineDelegate->shouldExpandItem(*this, child)))
            markExpanded(child);
        if (!expandedNow(child.get())) continue;
        // An item given again below itself would repeat forever: it shows, unexpanded.
        if (!ancestors.insert(child.get()).second) continue;
        stack.push_back({child, 0, childCount(child), childLevel});
    }
    return out;
}

void OutlineView::reloadData() {
    ItemSelection before;
    for (int64_t r : selectedRowIndexes())
        if (r < int64_t(m_shown.size())) before.items.push_back(m_shown[size_t(r)].item);
    before.anchor = itemAtRow(selectionAnchor());
    for (auto it = m_expanded.begin(); it != m_expanded.end();)
        it = it->second.expired() ? m_expanded.erase(it) : std::next(it);
    m_shown = buildRows(nullptr, -1, false);
    m_rowIndexStale = true;
    std::set<int64_t> rows;
    for (const auto& item : before.items)
        if (int64_t r = rowForItem(item); r >= 0) rows.insert(r);
    rowsChanged(std::move(rows), rowForItem(before.anchor));
}

void OutlineView::rowsChanged(std::set<int64_t> selection, int64_t anchor) {
    m_rowIndexStale = true;
    if (!selection.count(anchor)) anchor = selection.empty() ? -1 : *selection.rbegin();
    const bool changed = selection.size() != selectedRowIndexes().size();
    // Rows that only moved are the same selected items: no change to report.
    setSelection(std::move(selection), anchor, false);
    noteNumberOfRowsChanged();
    if (changed)
        if (auto d = delegate()) d->tableViewSelectionDidChange(*this);
}

// ---- Items and rows ------------------------------------------------------------------

OutlineItem OutlineView::itemAtRow(int64_t row) const {
    if (row < 0 || row >= int64_t(m_shown.size())) return {};
    return m_shown[size_t(row)].item;
}

int64_t OutlineView::rowForItem(const OutlineItem& item) const {
    if (!item) return -1;
    if (m_rowIndexStale) {
        m_rowIndex.clear();
        m_rowIndex.reserve(m_shown.size());
        for (size_t r = 0; r < m_shown.size(); ++r)
            m_rowIndex.emplace(m_shown[r].item.get(), int64_t(r)); // the first row wins
        m_rowIndexStale = false;
    }
    auto it = m_rowIndex.find(item.get());
    return it == m_rowIndex.end() ? -1 : it->second;
}

int64_t OutlineView::levelForRow(int64_t row) const {
    if (row < 0 || row >= int64_t(m_shown.size())) return -1;
    return m_shown[size_t(row)].level;
}

OutlineItem OutlineView::parentForItem(const OutlineItem& item) const {
    const int64_t row = rowForItem(item);
    if (row < 0) return {};
    const int level = m_shown[size_t(row)].level;
    for (int64_t r = row - 1; r >= 0; --r)
        if (m_shown[size_t(r)].level < level) return m_shown[size_t(r)].item;
    return {};
}

bool OutlineView::isExpandable(const OutlineItem& item) {
    if (!item) return false;
    if (int64_t row = rowForItem(item); row >= 0) return m_shown[size_t(row)].expandable;
    auto source = m_outlineSource.lock();
    return source && source->isItemExpandable(*this, item);
}

bool OutlineView::expandedNow(const void* item) const {
    auto it = m_expanded.find(item);
    return it != m_expanded.end() && !it->second.expired();
}

bool OutlineView::isItemExpanded(const OutlineItem& item) const {
    return item && expandedNow(item.get());
}

void OutlineView::markExpanded(const OutlineItem& item) {
    m_expanded[item.get()] = item;
}

int64_t OutlineView::subtreeEnd(int64_t row) const {
    const int level = m_shown[size_t(row)].level;
    size_t r = size_t(row) + 1;
    while (r < m_shown.size() && m_shown[r].level > level)
        ++r;
    return int64_t(r);
}

// ---- Expanding -----------------------------------------------------------------------

void OutlineView::expandItem(const OutlineItem& item, bool expandChildren) {
    auto keep = weak_from_this().lock();
    auto outlineDelegate = std::dynamic_pointer_cast<OutlineViewDelegate>(delegate());
    std::vector<OutlineItem> selected;
    for (int64_t r : selectedRowIndexes())
        if (r < int64_t(m_shown.size())) selected.push_back(m_shown[size_t(r)].item);
    const OutlineItem anchorItem = itemAtRow(selectionAnchor());

    if (!item) {
        if (!expandChildren) return;
        m_shown = buildRows(nullptr, -1, true);
    } else {
        const int64_t row = rowForItem(item);
        if (!isExpandable(item)) return;
        const bool already = expandedNow(item.get());
        if (!already) {
            if (outlineDelegate && !outlineDelegate->shouldExpandItem(*this, item)) return;
            markExpanded(item);
        }
        // A hidden item is only marked; so is one whose rows stand as they are.
        if (row < 0 || row >= int64_t(m_shown.size()) || (already && !expandChildren)) {
            if (!already && outlineDelegate) outlineDelegate->itemDidExpand(*this, item);
            return;
        }
        std::vector<Row> block = buildRows(item, m_shown[size_t(row)].level, expandChildren);
        const int64_t end = subtreeEnd(row);
        m_shown.erase(m_shown.begin() + row + 1, m_shown.begin() + end);
        m_shown.insert(m_shown.begin() + row + 1, std::make_move_iterator(block.begin()),
                       std::make_move_iterator(block.end()));
    }
    m_rowIndexStale = true;
    std::set<int64_t> rows;
    for (const auto& s : selected)
        if (int64_t r = rowForItem(s); r >= 0) rows.insert(r);
    rowsChanged(std::move(rows), rowForItem(anchorItem));
    if (item && outlineDelegate) outlineDelegate->itemDidExpand(*this, item);
}

void OutlineView::collapseItem(const OutlineItem& item, bool collapseChildren) {
    if (!item) return;
    auto keep = weak_from_this().lock();
    if (!expandedNow(item.get())) return;
    auto outlineDelegate = std::dynamic_pointer_cast<OutlineViewDelegate>(delegate());
    if (outlineDelegate && !outlineDelegate->shouldCollapseItem(*this, item)) return;
    m_expanded.erase(item.get());
    const int64_t row = rowForItem(item);
    if (row >= 0) {
        const int64_t end = subtreeEnd(row);
        if (collapseChildren)
            for (int64_t r = row + 1; r < end; ++r)
                m_expanded.erase(m_shown[size_t(r)].item.get());
        // Selected rows inside the collapsed block pass their selection to the item.
        std::set<int64_t> rows;
        bool hidSelected = false;
        const int64_t removed = end - row - 1;
        for (int64_t r : selectedRowIndexes()) {
            if (r <= row)
                rows.insert(r);
            else if (r < end)
                hidSelected = true;
            else
                rows.insert(r - removed);
        }
        int64_t anchor = selectionAnchor();
        if (anchor > row && anchor < end)
            anchor = row;
        else if (anchor >= end)
            anchor -= removed;
        if (hidSelected) rows.insert(row);
        m_shown.erase(m_shown.begin() + row + 1, m_shown.begin() + end);
        if (!rows.count(anchor)) anchor = rows.empty() ? -1 : *rows.rbegin();
        const size_t before = selectedRowIndexes().size();
        m_rowIndexStale = true;
        setSelection(std::move(rows), anchor, false);
        noteNumberOfRowsChanged();
        if (selectedRowIndexes().size() != before || hidSelected)
            if (auto d = delegate()) d->tableViewSelectionDidChange(*this);
    }
    if (outlineDelegate) outlineDelegate->itemDidCollapse(*this, item);
}

// ---- Layout --------------------------------------------------------------------------

TableColumn* OutlineView::outlineTableColumn() const {
    const int64_t c = outlineColumnIndex();
    return c < 0 ? nullptr : tableColumns()[size_t(c)].get();
}

void OutlineView::setOutlineTableColumn(const TableColumnPtr& column) {
    m_outlineColumn = column;
    setNeedsDisplay();
}

int64_t OutlineView::outlineColumnIndex() const {
    const auto& columns = tableColumns();
    if (auto chosen = m_outlineColumn.lock())
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == chosen) return int64_t(i);
    return columns.empty() ? -1 : 0;
}

void OutlineView::setIndentationPerLevel(double points) {
    if (!std::isfinite(points) || points < 0) points = 0;
    if (points == m_indent) return;
    m_indent = points;
    setNeedsDisplay();
}

Rect OutlineView::frameOfOutlineCellAtRow(int64_t row) const {
    if (row < 0 || row >= int64_t(m_shown.size()) || !m_shown[size_t(row)].expandable) return {};
    const Rect cell = TableView::frameOfCellAtColumn(outlineColumnIndex(), row);
    if (cell.isEmpty()) return {};
    const double x = cell.x() + m_indent * m_shown[size_t(row)].level;
    const double width = std::min(kDisclosureWidth, cell.maxX() - x);
    if (!(width > 0)) return {};
    return {x, cell.y(), width, cell.height()};
}

Rect OutlineView::frameOfCellAtColumn(int64_t column, int64_t row) const {
    const Rect cell = TableView::frameOfCellAtColumn(column, row);
    if (cell.isEmpty() || column != outlineColumnIndex() || row >= int64_t(m_shown.size()))
        return cell;
    const double shift =
        std::min(cell.width(), m_indent * m_shown[size_t(row)].level + kDisclosureWidth);
    return {cell.x() + shift, cell.y(), cell.width() - shift, cell.height()};
}

// ---- Drawing and events --------------------------------------------------------------

void OutlineView::setDisclosureColor(Color color) {
    if (color == m_disclosureColor) return;
    m_disclosureColor = color;
    setNeedsDisplay();
}

void OutlineView::drawRow(int64_t row, Rect clip) {
    TableView::drawRow(row, clip);
    const Rect box = frameOfOutlineCellAtRow(row);
    if (box.intersects(clip))
        drawDisclosureInFrame(box, expandedNow(m_shown[size_t(row)].item.get()));
}

void OutlineView::drawDisclosureInFrame(Rect frame, bool expanded) {
    Graphics* g = Graphics::current();
    if (!g) return;
    // A triangle 9 points across (less in a smaller box), centred; y grows downwards.
    const double cx = frame.midX(), cy = frame.midY();
    const double s = std::min({frame.width(), frame.height(), 9.0}) / 2;
    BezierPath path;
    if (expanded) {
        path.moveTo({cx - s, cy - s * 0.6});
        path.lineTo({cx + s, cy - s * 0.6});
        path.lineTo({cx, cy + s * 0.7});
    } else {
        path.moveTo({cx - s * 0.6, cy - s});
        path.lineTo({cx + s * 0.7, cy});
        path.lineTo({cx - s * 0.6, cy + s});
    }
    path.closePath();
    g->setFillColor(m_disclosureColor);
    g->fillPath(path);
}

void OutlineView::mouseDown(const Event& e) {
    if (!isEnabled()) return;
    const Point p = locationOf(e);
    const int64_t row = rowAtPoint(p);
    if (row >= 0 && frameOfOutlineCellAtRow(row).contains(p)) {
        const OutlineItem item = m_shown[size_t(row)].item;
        const bool all = e.modifierFlags & kEventModifierOption;
        if (expandedNow(item.get()))
            collapseItem(item, all);
        else
            expandItem(item, all);
        return;
    }
    TableView::mouseDown(e);
}

void OutlineView::keyDown(const Event& e) {
    const bool arrow = e.keyCode == keycode::kRightArrow || e.keyCode == keycode::kLeftArrow;
    if (!arrow || (e.modifierFlags & kShortcutModifierMask)) return TableView::keyDown(e);
    const int64_t row = selectedRow();
    if (row < 0 || row >= int64_t(m_shown.size())) return;
    const OutlineItem item = m_shown[size_t(row)].item;
    const bool expanded = expandedNow(item.get());
    if (e.keyCode == keycode::kRightArrow) {
        if (!m_shown[size_t(row)].expandable) return;
        if (!expanded)
            expandItem(item);
        else if (subtreeEnd(row) > row + 1)
            userSelect({row + 1}, row + 1);
        return;
    }
    if (expanded && m_shown[size_t(row)].expandable) {
        collapseItem(item);
        return;
    }
    if (int64_t parent = rowForItem(parentForItem(item)); parent >= 0) userSelect({parent}, parent);
}

} // namespace platform
