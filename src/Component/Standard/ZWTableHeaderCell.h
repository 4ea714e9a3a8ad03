// A table header cell drawn from a background image, a separator image at its right edge
// and its title in a font and colour of its own.
#pragma once

#include "platform/Cell.h"
#include "platform/Color.h"

#include <memory>
#include <optional>
#include <string>

class ZWTableHeaderCell : public platform::Cell {
public:
    // A cell that keeps the sizes it is given (isGetSize off).
    ZWTableHeaderCell();
    // A titled cell that measures its images as they are set (isGetSize on).
    explicit ZWTableHeaderCell(std::string title);

    // ---- Images (pixel sizes measured when isGetSize) -------------------------------
    const platform::ImagePtr& bgImage() const { return m_bgImage; }
    // With isGetSize, also stores the image's pixel size in bgImgSize (zero for nullptr,
    // so a gone image leaves no gap behind).
    void setBgImage(platform::ImagePtr image);
    const platform::ImagePtr& sepImage() const { return m_sepImage; }
    void setSepImage(platform::ImagePtr image);
    platform::Size bgImgSize() const { return m_bgImgSize; }
    void setBgImgSize(platform::Size size) { m_bgImgSize = size; }
    platform::Size sepImgSize() const { return m_sepImgSize; }
    void setSepImgSize(platform::Size size) { m_sepImgSize = size; }
    bool isGetSize() const { return m_isGetSize; }
    void setIsGetSize(bool on) { m_isGetSize = on; }

    // ---- Title -----------------------------------------------------------------------
    // Unset: black, and the system font of 13.
    const std::optional<platform::Color>& textColor() const { return m_textColor; }
    void setTextColor(std::optional<platform::Color> color) { m_textColor = color; }
    const std::optional<platform::Font>& textFont() const { return m_textFont; }
    void setTextFont(std::optional<platform::Font> font) { m_textFont = std::move(font); }
    platform::TextAttributes normalFontAttributes() const;

    // The last column's cell: its background reaches the visible header's right edge.
    bool isLast() const { return m_isLast; }
    void setIsLast(bool on) { m_isLast = on; }

    // ---- Drawing ---------------------------------------------------------------------
    // The background (stretched over the cell less the separator when narrower than 10
    // pixels, else over the cell, or to the visible right edge for the last column), the
    // separator in the strip at the right edge, then the title 5 points in, vertically
    // centred. The images' flipped flags are left alone: images draw upright anyway.
    void drawWithFrame(platform::Rect frame, platform::View& view) override;
    // Shown while pressed; it draws the same.
    void highlight(bool on, platform::Rect frame, platform::View& view);
    void drawWithFrame(platform::Rect frame, bool highlighted, platform::View& view);
    // Where the title goes for a frame and its measured size.
    platform::Rect titleRect(platform::Rect frame, platform::Size titleSize) const;

    // A cell with the same title, images, colours, font, isLast and sizes (copied, not
    // measured again); its isGetSize is off.
    std::unique_ptr<ZWTableHeaderCell> copy() const;

protected:
    std::unique_ptr<platform::Cell> cloneCell() const override { return copy(); }

private:
    platform::ImagePtr m_bgImage, m_sepImage;
    platform::Size m_bgImgSize, m_sepImgSize;
    bool m_isGetSize = false;
    std::optional<platform::Color> m_textColor;
    std::optional<platform::Font> m_textFont;
    bool m_isLast = false;
};
