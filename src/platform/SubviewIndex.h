// Where a view's subviews are: a grid over their frames, so that a view holding thousands
// of subviews (a long list) finds the few under a point or in a rect without walking all.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class View;

class SubviewIndex {
public:
    // Frames in the holder's own coordinates, in subview order (back to front).
    explicit SubviewIndex(const std::vector<Rect>& frames);

    // Indexes (ascending: back to front) of the frames that may meet rect or hold p; the
    // caller tests each frame. Frames that are not finite or that span many cells are
    // always listed, empty finite ones never.
    // False (out left empty) when rect spans so much of the grid that walking every frame
    // is quicker.
    bool candidates(Rect rect, std::vector<uint32_t>& out) const;
    void candidates(Point p, std::vector<uint32_t>& out) const;
    // The indexes of the one cell that holds p, ascending, without copying; empty outside.
    // Usable alone only while unbounded() is empty.
    std::pair<const uint32_t*, const uint32_t*> cellAt(Point p) const;
    const std::vector<uint32_t>& unbounded() const { return m_unbounded; }

private:
    // The cells' index range [first, last] along one axis for [lo, hi), clamped.
    bool cellRange(double lo, double hi, bool x, int& first, int& last) const;
    void collect(int c0, int c1, int r0, int r1, std::vector<uint32_t>& out) const;

    Rect m_area;
    int m_cols = 0, m_rows = 0;
    double m_cellW = 1, m_cellH = 1;
    // Cell c holds m_entries[m_starts[c] .. m_starts[c + 1]).
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_entries;
    // Frames with an infinite (or NaN) side, which no cell can hold, and frames over many
    // cells: candidates for every question.
    std::vector<uint32_t> m_unbounded;
};

} // namespace platform
