// The recording graphics context of the test kit.
#include "platform/testing/RecordingGraphics.h"

#include <cmath>

namespace platform::testing {

namespace {

// Turns drawing calls into a list of DrawCall records while keeping just enough state to answer
// questions about the transform, the fill colour and the clip. Each drawing method first calls
// record(), which appends an entry stamped with the current transform, and then fills in the
// fields of its own through the returned reference. The clip is kept as one rectangle in base
// coordinates, so clipping maps user rectangles forwards, and clipBounds() maps the result back
// with inverse(). That helper answers false when the determinant is zero or not finite. Saving and
// restoring copy the whole state, clip included, but leave the recorded list alone.
bool inverse(const AffineTransform& t, AffineTransform& out) {
    double det = t.a * t.d - t.b * t.c;
    if (det == 0 || !std::isfinite(det)) return false;
    // Undoes the linear part and the translation together. With a = d = 2, b = c = 0 and tx = 10
    // the determinant is 4, so the result scales by 0.5 and shifts by -5: x = 3 maps to 16 and
    // back to 3.
    out = {t.d / det,
           -t.b / det,
           -t.c / det,
           t.a / det,
           (t.c * t.ty - t.d * t.tx) / det,
           (t.b * t.tx - t.a * t.ty) / det};
    return true;
}

} // namespace

std::vector<DrawCall> RecordingGraphics::calls(DrawOp op) const {
    // Builds copies, so the result stays usable after clear() or further drawing.
    std::vector<DrawCall> out;
    for (const auto& c : m_calls)
        if (c.op == op) out.push_back(c);
    return out;
}

DrawCall& RecordingGraphics::record(DrawOp op) {
    DrawCall call;
    call.op = op;
    call.transform = m_state.transform;
    m_calls.push_back(std::move(call));
    // The reference points into the vector and may dangle as soon as another call is recorded, so
    // callers fill in their fields at once and never keep it.
    return m_calls.back();
}

void RecordingGraphics::saveState() {
    m_stack.push_back(m_state);
    record(DrawOp::SaveState);
}

void RecordingGraphics::restoreState() {
    // A restore without a matching save leaves the state as it is, but is still recorded below.
    if (!m_stack.empty()) {
        m_state = m_stack.back();
        m_stack.pop_back();
    }
    record(DrawOp::RestoreState);
}

void RecordingGraphics::concat(const AffineTransform& t) {
    // The state must change before the record is made, or the entry would carry the old transform.
    m_state.transform = m_state.transform.concatenated(t);
    record(DrawOp::Concat);
}

void RecordingGraphics::setFillColor(Color c) {
    m_state.fill = c;
    record(DrawOp::SetFillColor).color = c;
}

void RecordingGraphics::setStrokeColor(Color c) {
    m_state.stroke = c;
    record(DrawOp::SetStrokeColor).color = c;
}

void RecordingGraphics::fillRect(Rect r, CompositingOperation op) {
    auto& c = record(DrawOp::FillRect);
    c.rect = r;
    c.operation = op;
    c.color = m_state.fill;
}

void RecordingGraphics::fillPath(const BezierPath& path) {
    auto& c = record(DrawOp::FillPath);
    c.path = path;
    c.rect = path.bounds();
    c.color = m_state.fill;
}

void RecordingGraphics::strokePath(const BezierPath& path) {
    auto& c = record(DrawOp::StrokePath);
    c.path = path;
    c.rect = path.bounds();
    c.color = m_state.stroke;
}

void RecordingGraphics::clipToBaseRect(Rect userRect) {
    Rect mapped = m_state.transform.applyToRect(userRect);
    // Intersecting means a clip can only shrink until restoreState() brings back a saved one.
    m_state.clip = m_state.clip.intersection(mapped);
}

void RecordingGraphics::clipToRect(Rect r) {
    clipToBaseRect(r);
    record(DrawOp::ClipToRect).rect = r;
}

void RecordingGraphics::clipToPath(const BezierPath& path) {
    // A path clips by its bounding box here, so clipBounds() may answer more than the path covers;
    // the exact path is kept in the record.
    clipToBaseRect(path.bounds());
    auto& c = record(DrawOp::ClipToPath);
    c.path = path;
    c.rect = path.bounds();
}

Rect RecordingGraphics::clipBounds() const {
    AffineTransform inv;
    if (!inverse(m_state.transform, inv) || m_state.clip.isEmpty()) return {};
    return inv.applyToRect(m_state.clip);
}

void RecordingGraphics::drawLinearGradient(const Gradient& g, const BezierPath& area,
                                           double angle) {
    auto& c = record(DrawOp::LinearGradient);
    c.path = area;
    c.rect = area.bounds();
    c.gradientStops = g.stops();
    c.angle = angle;
}

void RecordingGraphics::drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op,
                                  double fraction) {
    auto& c = record(DrawOp::DrawImage);
    c.image = &image;
    c.rect = dst;
    c.sourceRect = src;
    c.operation = op;
    c.fraction = fraction;
}

DrawCall& RecordingGraphics::recordText(DrawOp op, const std::string& text,
                                        const TextAttributes& attributes) {
    auto& c = record(op);
    c.text = text;
    c.attributes = attributes;
    // Text without a colour is recorded as black, while the copied attributes still show that none
    // was given.
    c.color = attributes.color.value_or(Color::black());
    return c;
}

void RecordingGraphics::drawText(const std::string& text, Point p,
                                 const TextAttributes& attributes) {
    recordText(DrawOp::DrawText, text, attributes).point = p;
}

void RecordingGraphics::drawTextInRect(const std::string& text, Rect r,
                                       const TextAttributes& attributes) {
    recordText(DrawOp::DrawTextInRect, text, attributes).rect = r;
}

void RecordingGraphics::drawTextLayout(const TextLayout& layout, Point p,
                                       std::optional<Color> color,
                                       const std::vector<TextFormatRange>& formats) {
    DrawCall& call = recordText(DrawOp::DrawTextLayout, layout.utf8(),
                                TextAttributes{layout.font(), color, TextAlignment::Left});
    call.point = p;
    call.formats = formats;
}

void RecordingGraphics::setShouldAntialias(bool on) {
    record(DrawOp::SetAntialias).flag = on;
}

} // namespace platform::testing
