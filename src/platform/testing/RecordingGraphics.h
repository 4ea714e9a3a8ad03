// A graphics context that draws nothing and records every call, for tests that check what
// a control draws without looking at pixels.
#pragma once

#include "platform/Graphics.h"
#include "platform/TextLayout.h"

#include <string>
#include <vector>

namespace platform::testing {

enum class DrawOp {
    SaveState,
    RestoreState,
    Concat,
    SetFillColor,
    SetStrokeColor,
    FillRect,
    FillPath,
    StrokePath,
    ClipToRect,
    ClipToPath,
    LinearGradient,
    DrawImage,
    DrawText,
    DrawTextInRect,
    DrawTextLayout,
    SetAntialias,
};

// One recorded call. Fields the call does not use keep their defaults.
struct DrawCall {
    DrawOp op = DrawOp::SaveState;
    AffineTransform transform; // in effect when the call was made (after it, for Concat)
    Rect rect;                 // fill/clip/image destination/text rectangle
    Rect sourceRect;           // drawImage's source, in image pixels
    Point point;               // drawText's point
    Color color;               // the colour set, or the fill/stroke colour used
    CompositingOperation operation = CompositingOperation::SourceOver;
    double fraction = 1;
    BezierPath path;
    std::vector<Gradient::Stop> gradientStops;
    double angle = 0;
    const Image* image = nullptr; // not owned: compare by identity only
    std::string text;
    TextAttributes attributes;            // drawTextLayout: the layout's font and the colour
    std::vector<TextFormatRange> formats; // drawTextLayout's runs
    bool flag = false;                    // setShouldAntialias
};

class RecordingGraphics : public Graphics {
public:
    // device: the area clipBounds() answers when nothing is clipped (in base coordinates).
    explicit RecordingGraphics(Rect device = {-1e9, -1e9, 2e9, 2e9}) : m_device(device) {}

    const std::vector<DrawCall>& calls() const { return m_calls; }
    std::vector<DrawCall> calls(DrawOp op) const;
    void clear() { m_calls.clear(); }

    void saveState() override;
    void restoreState() override;
    void concat(const AffineTransform& t) override;
    AffineTransform transform() const override { return m_state.transform; }
    void setFillColor(Color c) override;
    void setStrokeColor(Color c) override;
    Color fillColor() const override { return m_state.fill; }
    void fillRect(Rect r, CompositingOperation op) override;
    void fillPath(const BezierPath& path) override;
    void strokePath(const BezierPath& path) override;
    void clipToRect(Rect r) override;
    void clipToPath(const BezierPath& path) override;
    Rect clipBounds() const override;
    void drawLinearGradient(const Gradient& g, const BezierPath& area, double angle) override;
    void drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op,
                   double fraction) override;
    void drawText(const std::string& text, Point p, const TextAttributes& attributes) override;
    void drawTextInRect(const std::string& text, Rect r, const TextAttributes& attributes) override;
    void drawTextLayout(const TextLayout& layout, Point p, std::optional<Color> color,
                        const std::vector<TextFormatRange>& formats) override;
    void setShouldAntialias(bool on) override;

private:
    struct State {
        AffineTransform transform;
        Color fill = Color::black();
        Color stroke = Color::black();
        Rect clip; // base coordinates
    };
    DrawCall& record(DrawOp op);
    DrawCall& recordText(DrawOp op, const std::string& text, const TextAttributes& attributes);
    void clipToBaseRect(Rect userRect);

    Rect m_device;
    State m_state{{}, Color::black(), Color::black(), m_device};
    std::vector<State> m_stack;
    std::vector<DrawCall> m_calls;
};

} // namespace platform::testing
