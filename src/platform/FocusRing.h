// The focus ring: the toolkit's mark around the view that has the keyboard focus, drawn by
// the window over its views, never by the views themselves (so no skin image carries it).
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace platform {

class Graphics;

// Application-wide look of the ring, in points: a band `width` wide lying `gap` outside
// the view's focus rect, its outer corners rounded by `cornerRadius`.
struct FocusRingStyle {
    Color color = Color(0.21, 0.52, 0.89);
    double width = 2;
    double gap = 1;
    double cornerRadius = 4;
};
const FocusRingStyle& focusRingStyle();
// Widths and the gap below 0 (or not numbers) count as 0, a width above 16 as 16. Windows
// draw the new look from their next draw pass.
void setFocusRingStyle(FocusRingStyle style);

// How far the ring reaches outside the focus rect (gap plus width).
double focusRingExtent();
// Everything the ring covers around focusRect (any coordinates): the rect grown by the
// extent; empty for an empty focus rect.
Rect focusRingBounds(Rect focusRect);
// Fills the ring around focusRect (g's coordinates) with the style's colour, source-over.
void drawFocusRing(Graphics& g, Rect focusRect);

} // namespace platform
