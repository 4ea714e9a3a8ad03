// A table cell that shows an icon before its text and can draw the text in a colour of
// its own.
#pragma once

#include "platform/Event.h"
#include "platform/TextFieldCell.h"

#include <cstdint>
#include <memory>
#include <optional>

class ZWImageAndTextCell : public platform::TextFieldCell {
public:
    // What hitTestForEvent answers (the toolkit's classic bits).
    static constexpr uint32_t kHitContentArea = platform::kCellHitContentArea;
    static constexpr uint32_t kHitEditableTextArea = platform::kCellHitEditableTextArea;
    static constexpr uint32_t kHitTrackableArea = platform::kCellHitTrackableArea;
    // Points between the cell's left edge and the icon.
    static constexpr double kIconInset = 3;

    // One line truncated at its tail, selectable, centred.
    explicit ZWImageAndTextCell(std::string text = {});

    // ---- Content ---------------------------------------------------------------------
    // The icon (image()); setting the same image changes nothing.
    void setImage(platform::ImagePtr image) override;
    // When set, the text is drawn in this colour instead of its own.
    const std::optional<platform::Color>& fontObsColor() const { return m_fontObsColor; }
    void setFontObsColor(std::optional<platform::Color> color) { m_fontObsColor = color; }
    // The text's attributes as drawn: the cell's font, alignment and colour, or
    // fontObsColor when set.
    platform::TextAttributes addColorToAtr() const;

    // ---- Layout ----------------------------------------------------------------------
    // With an icon of size s: (b.x + 3, b.y + ceil((b.height − s.height) / 2)) sized s;
    // without one, the zero rect.
    platform::Rect imageRectForBounds(platform::Rect bounds) const override;
    // With an icon of width w: the bounds less 3 + w on the left; without one, the zero rect.
    platform::Rect titleRectForBounds(platform::Rect bounds) const override;
    // The text cell's size, 3 + icon width wider (3 without an icon).
    platform::Size cellSize() const override;
    // Where the icon is composited for a cell frame (its visually lower-left corner) and the
    // rect it covers, in a flipped or unflipped control view.
    platform::Point imageCompositePoint(platform::Rect frame, bool flipped) const;
    platform::Rect imageCoveredRect(platform::Rect frame, bool flipped) const;
    // The frame editing uses: frame less 3 + icon width at its left (3 without an icon).
    platform::Rect textFrame(platform::Rect frame) const;

    // ---- Drawing, hits and editing ---------------------------------------------------
    // The icon slice (filled with the background colour when drawsBackground), the icon
    // composited source-over, then the text in (R.x + 6, centred, R.width − 3, R.height)
    // of the remainder R (the whole frame without an icon), one line truncated as
    // lineBreakMode says. The text rect runs 3 points past the frame: a table's per-cell
    // clip keeps it out of the next column.
    void drawWithFrame(platform::Rect frame, platform::View& view) override;
    // A press on the icon (the rect it covers) is content (1); elsewhere in the frame,
    // content and, for a selectable cell, editable text (1 | 2); outside, 0.
    uint32_t hitTestForEvent(const platform::Event& event, platform::Rect frame,
                             platform::View& view) const override;
    // Editing happens in textFrame(frame).
    bool editWithFrame(platform::Rect frame, platform::View& view, platform::FieldEditor& editor,
                       platform::FieldEditorDelegate* delegate,
                       const platform::Event* event) override;
    bool selectWithFrame(platform::Rect frame, platform::View& view, platform::FieldEditor& editor,
                         platform::FieldEditorDelegate* delegate, size_t start,
                         size_t length) override;

    // A cell with the same look and value; the icon and colours are shared, not copied.
    // A table's editing copy (made through Cell::copy) is one of these, so the text is
    // edited beside the icon.
    std::unique_ptr<ZWImageAndTextCell> copy() const;

protected:
    std::unique_ptr<platform::Cell> cloneCell() const override { return copy(); }

private:
    std::optional<platform::Color> m_fontObsColor;
    // While the field editor is placed, the text rect is the text field's own.
    bool m_placingEditor = false;
};
