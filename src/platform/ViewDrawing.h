// Internal to the view layer: the tree drawing shared by the window's draw pass and a
// view's renderToImage.
#pragma once

#include "platform/Graphics.h"
#include "platform/View.h"

#include <vector>

namespace platform {

// The bounding box of r mapped through t.
Rect mapRect(const AffineTransform& t, Rect r);
// The inverse of t, exact for the maps between views (they only translate and mirror y);
// the identity for a singular t.
AffineTransform inverted(const AffineTransform& t);

struct ViewDrawing {
    // Draws v (and its subviews) through g. toContext maps v's coordinates to g's; clip
    // and region are in g's coordinates: v is drawn only where it meets both, with the
    // union of its parts of the region as its dirty rect. A hidden root is still drawn.
    static void drawTree(Graphics& g, View& v, const AffineTransform& toContext, Rect clip,
                         const std::vector<Rect>& region, bool includeSubviews, bool isRoot);
};

} // namespace platform
