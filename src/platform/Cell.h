// Cells: the drawing and state half of a control. A cell keeps a value, a title and an
// image and draws them into a frame of its control view; the control owns the cell.
#pragma once

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class View;
struct Event;

// What hitTestForEvent answers, as bits (classic numbering): nothing, the cell's content,
// text that editing can start in, an area that tracks the mouse (a button).
inline constexpr uint32_t kCellHitNone = 0;
inline constexpr uint32_t kCellHitContentArea = 1;
inline constexpr uint32_t kCellHitEditableTextArea = 2;
inline constexpr uint32_t kCellHitTrackableArea = 4;

// Cell states, numbered as the classic desktop toolkit numbers them.
enum class CellStateValue : int { Mixed = -1, Off = 0, On = 1 };

// Where a cell's image sits relative to its title (classic numbering).
enum class CellImagePosition : int {
    NoImage = 0,
    ImageOnly = 1,
    ImageLeft = 2,
    ImageRight = 3,
    ImageBelow = 4,
    ImageAbove = 5,
    ImageOverlaps = 6,
};

// How an image is fitted into the rect it is given (classic numbering).
enum class ImageScaling : int {
    ProportionallyDown = 0,
    AxesIndependently = 1,
    None = 2,
    ProportionallyUpOrDown = 3,
};

// Where an image smaller than its area sits in it, on screen (top is the visual top, in
// flipped and unflipped views alike), numbered as the classic desktop toolkit numbers it.
enum class ImageAlignment : int {
    Center = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    Left = 4,
    Bottom = 5,
    BottomLeft = 6,
    BottomRight = 7,
    Right = 8,
};

class Cell {
public:
    Cell() = default;
    explicit Cell(std::string title) : m_title(std::move(title)) {}
    virtual ~Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // ---- Value -----------------------------------------------------------------------
    // One value seen as a number or as text. Numbers convert to int with saturation (NaN
    // gives 0); text that does not start with a number reads as 0.
    double doubleValue() const { return m_doubleValue; }
    void setDoubleValue(double v);
    int intValue() const;
    void setIntValue(int v) { setDoubleValue(v); }
    const std::string& stringValue() const { return m_stringValue; }
    void setStringValue(std::string s);

    // ---- State -----------------------------------------------------------------------
    CellStateValue state() const { return m_state; }
    virtual void setState(CellStateValue s) { m_state = s; }
    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool on) { m_enabled = on; }
    // Shown pressed: set while a click is tracked with the pointer inside.
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool on) { m_highlighted = on; }

    // ---- Content ---------------------------------------------------------------------
    const std::string& title() const { return m_title; }
    virtual void setTitle(std::string title) { m_title = std::move(title); }
    // Font, colour and alignment the title is drawn and measured with.
    const TextAttributes& titleAttributes() const { return m_titleAttributes; }
    void setTitleAttributes(TextAttributes a) { m_titleAttributes = std::move(a); }
    const ImagePtr& image() const { return m_image; }
    virtual void setImage(ImagePtr image) { m_image = std::move(image); }
    // The title's horizontal alignment (kept in titleAttributes) and how a title that
    // does not fit is broken or shortened (default Clipping; the truncating modes shorten
    // one line with "…"; codes outside the classic ones clip).
    TextAlignment alignment() const { return m_titleAttributes.alignment; }
    void setAlignment(TextAlignment alignment) { m_titleAttributes.alignment = alignment; }
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) { m_lineBreakMode = mode; }

    // The view the cell draws in; not owning (the control clears it when it goes).
    View* controlView() const { return m_controlView; }
    void setControlView(View* view) { m_controlView = view; }

    // ---- Copying ---------------------------------------------------------------------
    // A new cell of the same kind with the same value, state, content and look; images
    // and formatters are shared, not copied. Through a Cell& this copies the dynamic type
    // (each kind that keeps state of its own overrides cloneCell); the copy draws in the
    // same control view.
    std::unique_ptr<Cell> copy() const { return cloneCell(); }

    // ---- Layout and drawing ----------------------------------------------------------
    // The size the title needs, in points.
    Size titleSize() const;
    // The least size that shows the cell's content: the title beside the image.
    virtual Size cellSize() const;
    // What a press at event's location (in view, the cell's control view) is over, for a
    // cell in frame: kCellHitContentArea inside the frame, kCellHitNone outside.
    virtual uint32_t hitTestForEvent(const Event& event, Rect frame, View& view) const;
    // Parts of the cell's frame (control view coordinates).
    virtual Rect titleRectForBounds(Rect bounds) const { return bounds; }
    virtual Rect imageRectForBounds(Rect bounds) const { return bounds; }
    // Draws the whole cell into frame (view coordinates) on the current context: the
    // default draws the interior only.
    virtual void drawWithFrame(Rect frame, View& view) { drawInteriorWithFrame(frame, view); }
    // The default draws the title in its rect.
    virtual void drawInteriorWithFrame(Rect frame, View& view);

protected:
    virtual std::unique_ptr<Cell> cloneCell() const;
    // Gives other this cell's value, state, content and look (what Cell keeps).
    void copyCellTo(Cell& other) const;

private:
    double m_doubleValue = 0;
    std::string m_stringValue = "0";
    CellStateValue m_state = CellStateValue::Off;
    bool m_enabled = true;
    bool m_highlighted = false;
    std::string m_title;
    TextAttributes m_titleAttributes{Font::systemFont(13), std::nullopt, TextAlignment::Natural};
    ImagePtr m_image;
    LineBreakMode m_lineBreakMode = LineBreakMode::Clipping;
    View* m_controlView = nullptr;
};

// Draws one line of text vertically centred in rect (view coordinates, flipped or not),
// aligned horizontally by the attributes. Returns the rect the line box took.
Rect drawTextCentredInRect(const std::string& text, Rect rect, const TextAttributes& attributes);

// Where an image of `imageSize` points goes inside `area` under a scaling rule: centred,
// shrunk (or grown) as the rule says, proportions kept except for AxesIndependently.
// Nothing non-finite or negative comes out: an empty size or area gives an empty rect at
// the area's centre.
Rect imageRectForScaling(Size imageSize, Rect area, ImageScaling scaling);
// The same, placed by alignment instead of centred; flipped says whether the area's
// coordinates grow downwards (then the visual top is the area's minY).
Rect imageRectForScaling(Size imageSize, Rect area, ImageScaling scaling, ImageAlignment alignment,
                         bool flipped);

} // namespace platform
