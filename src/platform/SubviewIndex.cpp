// SubviewIndex: a uniform grid of the subviews' frames, stored as one array per axis of
// cells (counted first, then filled), so building it allocates twice.
#include "platform/SubviewIndex.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

bool usable(const Rect& r) {
    return finiteRect(r) && !r.isEmpty();
}

constexpr int kMaxCellsPerAxis = 1024;

} // namespace

SubviewIndex::SubviewIndex(const std::vector<Rect>& frames) {
    for (uint32_t i = 0; i < frames.size(); ++i) {
        if (!finiteRect(frames[i]))
            m_unbounded.push_back(i);
        else if (!frames[i].isEmpty())
            m_area = m_area.isEmpty() ? frames[i] : m_area.united(frames[i]);
    }
    if (m_area.isEmpty()) return;
    if (!finiteRect(m_area)) {
        // Frames so far apart that their span overflows: no grid, every frame a candidate.
        m_area = {};
        m_unbounded.resize(frames.size());
        for (uint32_t i = 0; i < frames.size(); ++i)
            m_unbounded[i] = i;
        return;
    }
    // About two frames a cell, the cells as square as the area allows.
    const double target = std::max(1.0, double(frames.size()) / 2);
    auto cellsAlong = [](double n) {
        return std::isfinite(n) ? int(std::lround(std::clamp(n, 1.0, double(kMaxCellsPerAxis))))
                                : kMaxCellsPerAxis;
    };
    m_cols = cellsAlong(std::sqrt(target * m_area.width() / m_area.height()));
    m_rows = cellsAlong(target / m_cols);
    m_cellW = m_area.width() / m_cols;
    m_cellH = m_area.height() / m_rows;
    const size_t cells = size_t(m_cols) * size_t(m_rows);
    std::vector<uint32_t> counts(cells + 1, 0);
    // A frame over many cells (a backdrop, a page of a stack) is listed apart, as a
    // candidate everywhere, so the grid stays about as large as the list.
    constexpr int64_t kMaxCellsPerFrame = 16;
    std::vector<bool> wide(frames.size(), false);
    auto forCells = [&](uint32_t i, auto&& fn) {
        const Rect& f = frames[i];
        int c0, c1, r0, r1;
        if (wide[i] || !usable(f) || !cellRange(f.minX(), f.maxX(), true, c0, c1) ||
            !cellRange(f.minY(), f.maxY(), false, r0, r1))
            return;
        if (int64_t(c1 - c0 + 1) * int64_t(r1 - r0 + 1) > kMaxCellsPerFrame) {
            wide[i] = true;
            m_unbounded.push_back(i);
            return;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                fn(size_t(r) * size_t(m_cols) + size_t(c));
    };
    for (uint32_t i = 0; i < frames.size(); ++i)
        forCells(i, [&](size_t cell) { ++counts[cell + 1]; });
    std::sort(m_unbounded.begin(), m_unbounded.end());
    for (size_t c = 0; c < cells; ++c)
        counts[c + 1] += counts[c];
    m_starts = counts;
    m_entries.resize(m_starts.back());
    for (uint32_t i = 0; i < frames.size(); ++i)
        forCells(i, [&](size_t cell) { m_entries[counts[cell]++] = i; });
}

bool SubviewIndex::cellRange(double lo, double hi, bool x, int& first, int& last) const {
    const double origin = x ? m_area.x() : m_area.y();
    const double cell = x ? m_cellW : m_cellH;
    const int cells = x ? m_cols : m_rows;
    if (cells == 0 || !(cell > 0)) return false;
    const double a = (lo - origin) / cell, b = (hi - origin) / cell;
    if (!(b >= 0) || !(a < cells)) return false; // outside the area (or NaN)
    first = int(std::clamp(std::floor(a), 0.0, double(cells - 1)));
    last = int(std::clamp(std::floor(b), 0.0, double(cells - 1)));
    return first <= last;
}

void SubviewIndex::collect(int c0, int c1, int r0, int r1, std::vector<uint32_t>& out) const {
    out = m_unbounded;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
            out.insert(out.end(), m_entries.begin() + m_starts[cell],
                       m_entries.begin() + m_starts[cell + 1]);
        }
    // A frame over several cells is listed once, in subview order.
    if (r0 != r1 || c0 != c1 || !m_unbounded.empty()) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

bool SubviewIndex::candidates(Rect rect, std::vector<uint32_t>& out) const {
    out.clear();
    int c0, c1, r0, r1;
    if (rect.isEmpty() || !cellRange(rect.minX(), rect.maxX(), true, c0, c1) ||
        !cellRange(rect.minY(), rect.maxY(), false, r0, r1)) {
        out = m_unbounded;
        return true;
    }
    // A quarter of the grid or more (a full redraw, say): sorting what the cells list
    // would cost more than testing every frame.
    if (4 * int64_t(c1 - c0 + 1) * int64_t(r1 - r0 + 1) >= int64_t(m_cols) * m_rows) return false;
    collect(c0, c1, r0, r1, out);
    return true;
}

std::pair<const uint32_t*, const uint32_t*> SubviewIndex::cellAt(Point p) const {
    int c, c1, r, r1;
    if (!cellRange(p.x, p.x, true, c, c1) || !cellRange(p.y, p.y, false, r, r1)) return {};
    const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
    const uint32_t* base = m_entries.data();
    return {base + m_starts[cell], base + m_starts[cell + 1]};
}

void SubviewIndex::candidates(Point p, std::vector<uint32_t>& out) const {
    out = m_unbounded;
    int c, c1, r, r1;
    if (!cellRange(p.x, p.x, true, c, c1) || !cellRange(p.y, p.y, false, r, r1)) return;
    collect(c, c, r, r, out);
}

} // namespace platform
