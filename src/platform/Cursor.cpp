// The cursor stack; the backend shows whatever is on top.
#include "platform/Cursor.h"

#include "platform/Image.h"
#include "platform/SystemBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
// The bottom entry is the current cursor; pushes stack above it.
std::vector<Cursor>& stack() {
    static std::vector<Cursor> s{Cursor::arrow()};
    return s;
}
} // namespace

Cursor::Cursor(std::shared_ptr<Image> image, Point hotSpot) {
    if (!image || !image->isValid()) return;
    Size size = image->size();
    m_kind = Kind::Custom;
    m_image = std::move(image);
    m_hotSpot = {std::clamp(std::isfinite(hotSpot.x) ? hotSpot.x : 0.0, 0.0, size.width),
                 std::clamp(std::isfinite(hotSpot.y) ? hotSpot.y : 0.0, 0.0, size.height)};
}

void Cursor::set() const {
    stack().back() = *this;
    backend::systemSetCursor(*this);
}

void Cursor::push() const {
    stack().push_back(*this);
    backend::systemSetCursor(*this);
}

void Cursor::pop() {
    auto& s = stack();
    if (s.size() <= 1) return;
    s.pop_back();
    backend::systemSetCursor(s.back());
}

Cursor Cursor::current() {
    return stack().back();
}

} // namespace platform
