// The skinned text field's cell: it can centre the line of text vertically in its frame,
// for drawing and for the field editor alike.
#pragma once

#include "platform/TextFieldCell.h"

class ZWTextFieldCell : public platform::TextFieldCell {
public:
    // r inset at the top and bottom by floor((r.height − (ascender − descender)) / 2), so a
    // line of a font with those metrics (descender negative) sits in its middle; r as it
    // is when the numbers are not finite.
    static platform::Rect centredTextFrame(platform::Rect r, double ascender, double descender);

    bool isVericalCenter() const { return m_isVericalCenter; }
    void setIsVericalCenter(bool on) { m_isVericalCenter = on; }

    // r unchanged unless isVericalCenter; then centred for the cell's font.
    platform::Rect adjustedFrameToVerticallyCenterText(platform::Rect r) const;

    // The platform's, in the adjusted frame.
    bool editWithFrame(platform::Rect frame, platform::View& view, platform::FieldEditor& editor,
                       platform::FieldEditorDelegate* delegate,
                       const platform::Event* event) override;
    bool selectWithFrame(platform::Rect frame, platform::View& view, platform::FieldEditor& editor,
                         platform::FieldEditorDelegate* delegate, size_t start,
                         size_t length) override;
    // Fills the whole frame with the background colour, then the text in the adjusted frame.
    void drawInteriorWithFrame(platform::Rect frame, platform::View& view) override;

    // A cell with the same centring, look and value (see Cell::copy).
    std::unique_ptr<ZWTextFieldCell> copy() const;

protected:
    std::unique_ptr<platform::Cell> cloneCell() const override { return copy(); }

private:
    bool m_isVericalCenter = false;
};
