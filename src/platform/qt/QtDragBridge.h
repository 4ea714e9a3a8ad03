// What the drag bridge (Qt's drag events over our windows) and the drags leaving the
// application share. Backend only.
#pragma once

#include "platform/Geometry.h"

#include <QPointF>
#include <Qt>

#include <cstdint>

namespace platform::qt {

// Watches Qt's drag events on the application's windows (once; later calls do nothing).
// Drags from other applications reach destinations only once acceptDragsFromOutside has
// been called; our own drags handed to the system always come back through it.
void installDragBridge();
void acceptDragsFromOutside();

// Qt's global coordinates (y down from the primary screen's top) as screen coordinates.
Point screenPointFromQt(QPointF global);
uint64_t operationsFromQt(Qt::DropActions actions);
// Copy, move and link; the other operations have no Qt action.
Qt::DropActions actionsFromOperations(uint64_t mask);
// The one action to report for an operation mask (copy first), IgnoreAction for none.
Qt::DropAction actionFromOperation(uint64_t op);

} // namespace platform::qt
