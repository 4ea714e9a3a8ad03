// The graphics context: what drawRect and lockFocus draw through, plus bezier paths and
// gradients. Coordinates are the current view's (or image's) own; the context's transform
// carries the view's position and flippedness.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;
class TextLayout;
struct TextFormatRange;

// Integer values as hosts pass them.
enum class CompositingOperation : int { Clear = 0, Copy = 1, SourceOver = 2 };

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class WindingRule { NonZero, EvenOdd };

class BezierPath {
public:
    enum class ElementType { MoveTo, LineTo, CurveTo, Close };
    struct Element {
        ElementType type;
        Point points[3]; // LineTo/MoveTo: [0]; CurveTo: control1, control2, end
    };

    static BezierPath withRect(Rect r);
    // Radii are clamped to half the width and half the height.
    static BezierPath withRoundedRect(Rect r, double xRadius, double yRadius);
    static BezierPath withOvalInRect(Rect r);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void closePath();
    void appendRect(Rect r);
    void appendRoundedRect(Rect r, double xRadius, double yRadius);
    void appendPath(const BezierPath& other);
    // Appends an arc of the circle at centre from startAngle to endAngle (degrees).
    void appendArc(Point centre, double radius, double startAngle, double endAngle,
                   bool clockwise = false);

    const std::vector<Element>& elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty(); }
    Rect bounds() const; // of all points, control points included
    bool containsPoint(Point p) const;

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double w) { m_lineWidth = w; }
    LineCap lineCap() const { return m_lineCap; }
    void setLineCap(LineCap c) { m_lineCap = c; }
    LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(LineJoin j) { m_lineJoin = j; }
    WindingRule windingRule() const { return m_winding; }
    void setWindingRule(WindingRule w) { m_winding = w; }
    const std::vector<double>& lineDash() const { return m_dash; }
    double lineDashPhase() const { return m_dashPhase; }
    void setLineDash(std::vector<double> pattern, double phase = 0) {
        m_dash = std::move(pattern);
        m_dashPhase = phase;
    }

    // Through the current context (no-ops when there is none).
    void fill() const;
    void stroke() const;
    void addClip() const;

private:
    std::vector<Element> m_elements;
    double m_lineWidth = 1;
    LineCap m_lineCap = LineCap::Butt;
    LineJoin m_lineJoin = LineJoin::Miter;
    WindingRule m_winding = WindingRule::NonZero;
    std::vector<double> m_dash;
    double m_dashPhase = 0;
};

class Gradient {
public:
    struct Stop {
        Color color;
        double location; // 0..1
    };
    Gradient(Color start, Color end) : m_stops{{start, 0}, {end, 1}} {}
    explicit Gradient(std::vector<Stop> stops) : m_stops(std::move(stops)) {}
    const std::vector<Stop>& stops() const { return m_stops; }

    // A linear gradient over rect; angle in degrees, 0 = left to right, 90 = bottom to top
    // (in the context's coordinates). Through the current context.
    void drawInRect(Rect rect, double angle) const;
    void drawInBezierPath(const BezierPath& path, double angle) const;

private:
    std::vector<Stop> m_stops;
};

// An affine transform (as a 2×3 matrix: x' = a·x + c·y + tx, y' = b·x + d·y + ty).
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    AffineTransform translated(double dx, double dy) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double degrees) const;
    // The result applies `first` and then this.
    AffineTransform concatenated(const AffineTransform& first) const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of r mapped through the transform.
    Rect applyToRect(Rect r) const;
    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

class Graphics {
public:
    virtual ~Graphics() = default;

    // The context of the drawRect or lockFocus under way, or nullptr outside one.
    static Graphics* current();
    // Makes ctx the current context for the lifetime of the guard (nests).
    class CurrentGuard {
    public:
        explicit CurrentGuard(Graphics* ctx);
        ~CurrentGuard();
        CurrentGuard(const CurrentGuard&) = delete;
        CurrentGuard& operator=(const CurrentGuard&) = delete;

    private:
        Graphics* m_previous;
    };

    // State: colour, transform, clip and antialiasing are saved and restored together.
    virtual void saveState() = 0;
    virtual void restoreState() = 0;
    // Transforms are concatenated onto the current transform (user → base space, the
    // context's own y-up coordinates): concat(t) applies t first, then what was there.
    virtual void concat(const AffineTransform& t) = 0;
    virtual AffineTransform transform() const = 0;
    // True when the current transform mirrors the base space (a negative determinant: y
    // growing downwards, as in a flipped view); images and text still draw upright.
    bool isFlipped() const;

    // Colour: set() sets fill and stroke, as a classic toolkit's colour set does.
    virtual void setFillColor(Color c) = 0;
    virtual void setStrokeColor(Color c) = 0;
    void setColor(Color c) {
        setFillColor(c);
        setStrokeColor(c);
    }
    virtual Color fillColor() const = 0;

    // Fills r with the fill colour. Copy replaces the pixels, alpha included (rect fill);
    // SourceOver blends.
    virtual void fillRect(Rect r, CompositingOperation op = CompositingOperation::Copy) = 0;
    virtual void fillPath(const BezierPath& path) = 0;   // source-over, fill colour
    virtual void strokePath(const BezierPath& path) = 0; // source-over, stroke colour
    virtual void clipToRect(Rect r) = 0;
    virtual void clipToPath(const BezierPath& path) = 0;
    // The clip's bounding box in user coordinates; unclipped, the whole device (the target
    // image or window) in user coordinates.
    virtual Rect clipBounds() const = 0;
    virtual void drawLinearGradient(const Gradient& g, const BezierPath& area, double angle) = 0;

    // Draws src (image pixels, y up from the image's bottom-left, clipped to the image; an
    // empty src means the whole image) into dst (user coordinates), upright, with the
    // given operation and opacity (fraction 0..1).
    virtual void drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op,
                           double fraction) = 0;
    // The whole image unscaled at its point size, its visual lower-left corner at p.
    void compositeImage(const Image& image, Point p, CompositingOperation op,
                        double fraction = 1.0);
    // One line of text, upright, its line box starting at p (extending up in an unflipped
    // context, down in a flipped one).
    virtual void drawText(const std::string& text, Point p, const TextAttributes& attributes) = 0;
    // Text laid out in rect (wrapping, alignment from the attributes).
    virtual void drawTextInRect(const std::string& text, Rect r,
                                const TextAttributes& attributes) = 0;
    // A laid-out line, upright, its line box (layout.height() high) starting at p as for
    // drawText, in color (black when unset); formats give runs their own colours,
    // backgrounds and underlines. The default draws the plain text.
    virtual void drawTextLayout(const TextLayout& layout, Point p, std::optional<Color> color,
                                const std::vector<TextFormatRange>& formats);

    // Text antialiasing and image interpolation are on by default.
    virtual void setShouldAntialias(bool on) = 0;

    // The colour of the device pixel under p (user coordinates) as drawn so far, alpha
    // unpremultiplied; nullopt when the context keeps no pixels (a recording) or p lies
    // outside the device.
    virtual std::optional<Color> readPixel(Point p) const { return std::nullopt; }
};

// Free forms of the classic calls, on the current context (no-ops without one).
void setColor(Color c);
void rectFill(Rect r);
void rectFillUsingOperation(Rect r, CompositingOperation op);
void drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op, double fraction);
void drawText(const std::string& text, Point p, const TextAttributes& attributes);
// The current context's pixel under p (user coordinates); nullopt without a context.
std::optional<Color> readPixel(Point p);

// A context that draws into an image: the painter backend. The image's point size is the
// coordinate space, origin bottom-left, y up.
std::unique_ptr<Graphics> makeImageGraphics(Image& target);

} // namespace platform
