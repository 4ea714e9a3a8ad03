// The drop zone in front of one view list item: two rectangles in list coordinates.
#pragma once

#include "platform/Geometry.h"

struct DragRectObj {
    // The left half of the item plus the gap before it.
    platform::Rect rect1;
    // The right half of the previous item plus the gap after it (on the previous row when
    // the item starts a row).
    platform::Rect rect2;
    friend bool operator==(const DragRectObj&, const DragRectObj&) = default;
};
