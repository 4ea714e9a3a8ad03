/*
 * Passes each press on to the superview and drops it without one.
 */
#include "Component/ZWSGlideMenuView/ZWGlideRadImageView.h"

void ZWGlideRadImageView::mouseDown(const platform::Event& e) {
    if (platform::View* cell = superview()) cell->mouseDown(e);
}
