// What a drop destination learns about the drag passing over it.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

namespace platform {

class Pasteboard;
class Window;
class Image;

// Drag operations, as masks numbered as the classic desktop toolkit numbers them.
inline constexpr uint64_t kDragOperationNone = 0;
inline constexpr uint64_t kDragOperationCopy = 1;
inline constexpr uint64_t kDragOperationLink = 2;
inline constexpr uint64_t kDragOperationGeneric = 4;
inline constexpr uint64_t kDragOperationPrivate = 8;
inline constexpr uint64_t kDragOperationMove = 16;
inline constexpr uint64_t kDragOperationDelete = 32;
inline constexpr uint64_t kDragOperationEvery = ~0ull;

// Handed to the destination's dragging hooks; the drag session implements it.
class DraggingInfo {
public:
    virtual ~DraggingInfo() = default;
    // The pointer, in the destination window's coordinates (y up).
    virtual Point draggingLocation() const = 0;
    // The data dragged; owned by the session.
    virtual Pasteboard* draggingPasteboard() const = 0;
    // The operations the source allows.
    virtual uint64_t draggingSourceOperationMask() const = 0;
    // The object that started the drag inside this application (a view, usually), or
    // nullptr for drags from other applications. Not owning.
    virtual void* draggingSource() const = 0;
    virtual Window* draggingDestinationWindow() const = 0;
    // The image dragged (may be null) and its lower-left corner in window coordinates.
    virtual std::shared_ptr<Image> draggedImage() const { return nullptr; }
    virtual Point draggedImageLocation() const { return draggingLocation(); }
    // A number for the session, the same for every call during one drag.
    virtual int64_t draggingSequenceNumber() const { return 0; }
};

} // namespace platform
