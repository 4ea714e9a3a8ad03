// The cell of a button: title, image and alternate image, where the image sits, the
// button type and the highlight, and how they are drawn.
#pragma once

#include "platform/Cell.h"
#include "platform/Graphics.h"

namespace platform {

// Button types, numbered as the classic desktop toolkit numbers them. The momentary types
// show the alternate image while pressed; the toggle types switch their state on each
// click and show the alternate image while on.
enum class ButtonType : int {
    MomentaryLight = 0,
    PushOnPushOff = 1,
    Toggle = 2,
    Switch = 3,
    Radio = 4,
    MomentaryChange = 5,
    OnOff = 6,
    MomentaryPushIn = 7,
};

// Whether a click changes the state of a button of this type.
constexpr bool buttonTypeToggles(ButtonType t) {
    return t == ButtonType::PushOnPushOff || t == ButtonType::Toggle || t == ButtonType::Switch ||
           t == ButtonType::Radio || t == ButtonType::OnOff;
}

// Bezel styles, numbered as the classic desktop toolkit numbers them. None draws only the
// images and the title (how skinned buttons look); Disclosure draws a disclosure triangle.
enum class BezelStyle : int { None = 0, Disclosure = 5 };

class ButtonCell : public Cell {
public:
    ButtonCell() = default;
    explicit ButtonCell(std::string title) : Cell(std::move(title)) {}

    ButtonType buttonType() const { return m_type; }
    void setButtonType(ButtonType t) { m_type = t; }
    // Shown while pressed (momentary types) or while on (toggle types); may be null.
    const ImagePtr& alternateImage() const { return m_alternateImage; }
    void setAlternateImage(ImagePtr image) { m_alternateImage = std::move(image); }
    CellImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(CellImagePosition p) { m_imagePosition = p; }
    ImageScaling imageScaling() const { return m_imageScaling; }
    void setImageScaling(ImageScaling s) { m_imageScaling = s; }
    BezelStyle bezelStyle() const { return m_bezelStyle; }
    void setBezelStyle(BezelStyle b) { m_bezelStyle = b; }
    // A button cell of the same kind, look and value (see Cell::copy).
    std::unique_ptr<ButtonCell> copy() const;

    // ---- The toolkit's own parts (view coordinates; flipped: y grows downwards) ------
    // The check box a Switch button draws: a square of side 12 (less when the frame is
    // smaller) at the left of frame, centred vertically.
    static Rect checkBoxRect(Rect frame);
    // The tick inside box, a stroked line of two segments: from the left middle down to
    // the lower third, then up to the top right.
    static BezierPath checkMarkPath(Rect box, bool flipped);
    // The disclosure triangle filled in the square at the centre of frame: pointing right
    // when closed, down when open.
    static BezierPath disclosureTrianglePath(Rect frame, bool open, bool flipped);

    // The image the cell shows now: the alternate one while highlighted or on (as the
    // type says) when there is one, else the image.
    const ImagePtr& imageToShow() const;

    // Parts of the bounds (control view coordinates) by the image position.
    Rect imageRectForBounds(Rect bounds) const override;
    Rect titleRectForBounds(Rect bounds) const override;
    // Inside the frame: content that tracks the mouse (none while disabled).
    uint32_t hitTestForEvent(const Event& event, Rect frame, View& view) const override;

    // A Switch button draws the check box (ticked while on) and its title to the right; the
    // Disclosure bezel draws the triangle; other buttons draw only what their images and
    // title give.
    void drawWithFrame(Rect frame, View& view) override;
    // The image to show, then the title over it.
    void drawInteriorWithFrame(Rect frame, View& view) override;
    // Draws image into frame (view coordinates) by the image scaling, source-over.
    virtual void drawImage(const Image& image, Rect frame, View& view);
    // Draws the title one line high, centred vertically in frame; the rect it took.
    virtual Rect drawTitle(const std::string& title, Rect frame, View& view);

protected:
    std::unique_ptr<Cell> cloneCell() const override { return copy(); }
    // Gives other this cell's value, content, look and button settings.
    void copyButtonCellTo(ButtonCell& other) const;

private:
    bool imageBeforeTitleInY(const View* view) const;

    ButtonType m_type = ButtonType::MomentaryChange;
    ImagePtr m_alternateImage;
    CellImagePosition m_imagePosition = CellImagePosition::ImageOverlaps;
    ImageScaling m_imageScaling = ImageScaling::ProportionallyDown;
    BezelStyle m_bezelStyle = BezelStyle::None;
};

} // namespace platform
