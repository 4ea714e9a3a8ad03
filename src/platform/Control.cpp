// Control: the cell, the action and the enabled state.
#include "platform/Control.h"

namespace platform {

// Forwards the value, the enabled state and drawing to an owned cell, and asks for a redraw after
// changes. The constructor goes through setCell, so m_cell is set before other methods dereference
// it.
Control::Control(Rect frame, std::unique_ptr<Cell> cell) : View(frame) {
    setCell(std::move(cell));
}

Control::~Control() {
    if (m_cell) m_cell->setControlView(nullptr);
}

void Control::setCell(std::unique_ptr<Cell> cell) {
    if (!cell) cell = std::make_unique<Cell>();
    // The old cell loses its back pointer before the assignment below destroys it; during
    // construction there is none.
    if (m_cell) m_cell->setControlView(nullptr);
    m_cell = std::move(cell);
    m_cell->setControlView(this);
    setNeedsDisplay(true);
}

void Control::setEnabled(bool enabled) {
    if (m_cell->isEnabled() == enabled) return;
    m_cell->setEnabled(enabled);
    setNeedsDisplay(true);
}

void Control::setDoubleValue(double v) {
    m_cell->setDoubleValue(v);
    setNeedsDisplay(true);
}

void Control::setStringValue(std::string s) {
    m_cell->setStringValue(std::move(s));
    setNeedsDisplay(true);
}

void Control::drawRect(Rect) {
    m_cell->drawWithFrame(bounds(), *this);
}

} // namespace platform
