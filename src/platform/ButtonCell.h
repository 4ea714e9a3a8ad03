// The cell of a button: title, image and alternate image, where the image sits, the
// button type and the highlight, and how they are drawn.
#pragma once

#include "platform/Cell.h"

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

    // The image the cell shows now: the alternate one while highlighted or on (as the
    // type says) when there is one, else the image.
    const ImagePtr& imageToShow() const;

    // Parts of the bounds (control view coordinates) by the image position.
    Rect imageRectForBounds(Rect bounds) const override;
    Rect titleRectForBounds(Rect bounds) const override;

    // No bezel: skinned buttons draw only what their images and title give.
    void drawWithFrame(Rect frame, View& view) override { drawInteriorWithFrame(frame, view); }
    // The image to show, then the title over it.
    void drawInteriorWithFrame(Rect frame, View& view) override;
    // Draws image into frame (view coordinates) by the image scaling, source-over.
    virtual void drawImage(const Image& image, Rect frame, View& view);
    // Draws the title one line high, centred vertically in frame; the rect it took.
    virtual Rect drawTitle(const std::string& title, Rect frame, View& view);

private:
    bool imageBeforeTitleInY(const View* view) const;

    ButtonType m_type = ButtonType::MomentaryChange;
    ImagePtr m_alternateImage;
    CellImagePosition m_imagePosition = CellImagePosition::ImageOverlaps;
    ImageScaling m_imageScaling = ImageScaling::ProportionallyDown;
};

} // namespace platform
