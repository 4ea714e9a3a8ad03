// Pointer cursors: the named system cursors and image cursors, a stack, the current one.
#pragma once

#include "platform/Geometry.h"

#include <memory>

namespace platform {

class Image;

class Cursor {
public:
    enum class Kind {
        Arrow,
        PointingHand,
        IBeam,
        Crosshair,
        DisappearingItem,
        OpenHand,
        ClosedHand,
        ResizeLeft,
        ResizeRight,
        ResizeUp,
        ResizeDown,
        ResizeLeftRight,
        ResizeUpDown,
        OperationNotAllowed,
        // The diagonal resize cursors: bottom-left to top-right ("/"), and top-left to
        // bottom-right ("\").
        ResizeDiagonalUp,
        ResizeDiagonalDown,
        Custom,
    };

    static Cursor arrow() { return Cursor(Kind::Arrow); }
    static Cursor pointingHand() { return Cursor(Kind::PointingHand); }
    static Cursor iBeam() { return Cursor(Kind::IBeam); }
    static Cursor crosshair() { return Cursor(Kind::Crosshair); }
    static Cursor disappearingItem() { return Cursor(Kind::DisappearingItem); }
    static Cursor openHand() { return Cursor(Kind::OpenHand); }
    static Cursor closedHand() { return Cursor(Kind::ClosedHand); }
    static Cursor resizeLeft() { return Cursor(Kind::ResizeLeft); }
    static Cursor resizeRight() { return Cursor(Kind::ResizeRight); }
    static Cursor resizeUp() { return Cursor(Kind::ResizeUp); }
    static Cursor resizeDown() { return Cursor(Kind::ResizeDown); }
    static Cursor resizeLeftRight() { return Cursor(Kind::ResizeLeftRight); }
    static Cursor resizeUpDown() { return Cursor(Kind::ResizeUpDown); }
    static Cursor operationNotAllowed() { return Cursor(Kind::OperationNotAllowed); }
    static Cursor resizeDiagonalUp() { return Cursor(Kind::ResizeDiagonalUp); }
    static Cursor resizeDiagonalDown() { return Cursor(Kind::ResizeDiagonalDown); }

    // An image cursor; hotSpot in the image's points from its top-left corner, y down (as
    // cursor hot spots are given), clamped into the image. A null image gives the arrow.
    Cursor(std::shared_ptr<Image> image, Point hotSpot);
    explicit Cursor(Kind kind = Kind::Arrow) : m_kind(kind == Kind::Custom ? Kind::Arrow : kind) {}

    Kind kind() const { return m_kind; }
    const std::shared_ptr<Image>& image() const { return m_image; }
    Point hotSpot() const { return m_hotSpot; }
    // Same kind, and for image cursors the same image and hot spot.
    friend bool operator==(const Cursor& a, const Cursor& b) {
        return a.m_kind == b.m_kind && a.m_image == b.m_image && a.m_hotSpot == b.m_hotSpot;
    }

    // Makes this the current cursor (replacing the top of the stack).
    void set() const;
    // push sets this cursor and remembers the one it replaced; pop goes back to it (a pop
    // with nothing pushed keeps the current cursor).
    void push() const;
    static void pop();
    static Cursor current();

private:
    Kind m_kind = Kind::Arrow;
    std::shared_ptr<Image> m_image;
    Point m_hotSpot;
};

} // namespace platform
