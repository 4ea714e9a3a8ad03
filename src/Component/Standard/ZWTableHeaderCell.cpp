// The skinned header cell: image sizes, drawing order and copies.
#include "Component/Standard/ZWTableHeaderCell.h"

#include "Extras/ImageExtras.h"
#include "platform/Graphics.h"
#include "platform/View.h"

using platform::Rect;
using platform::Size;

// Paints a header cell in layers, background image first, then the separator strip, then the
// title, from sizes stored beside the images. The image setters fill those sizes only while
// measuring is on; otherwise the caller supplies them. Both drawing entry points end in the
// three-argument drawWithFrame, which asks normalFontAttributes for the style and titleRect for
// the place of the text.
ZWTableHeaderCell::ZWTableHeaderCell() = default;

ZWTableHeaderCell::ZWTableHeaderCell(std::string title)
    : Cell(std::move(title)), m_isGetSize(true) {}

void ZWTableHeaderCell::setBgImage(platform::ImagePtr image) {
    m_bgImage = std::move(image);
    // With measuring off the previous size stays, even for a new or null image, so the caller has
    // to update it.
    if (m_isGetSize) m_bgImgSize = NSImage_Extras::getRealSize(m_bgImage);
}

void ZWTableHeaderCell::setSepImage(platform::ImagePtr image) {
    m_sepImage = std::move(image);
    if (m_isGetSize) m_sepImgSize = NSImage_Extras::getRealSize(m_sepImage);
}

// Font and colour fall back separately: a cell given only a colour still uses the system font.
platform::TextAttributes ZWTableHeaderCell::normalFontAttributes() const {
    return {m_textFont.value_or(platform::Font::systemFont(13)),
            m_textColor.value_or(platform::Color::black()), platform::TextAlignment::Left};
}

Rect ZWTableHeaderCell::titleRect(Rect f, Size t) const {
    const double sep = m_sepImage ? m_sepImage->size().width : 0;
    return {f.x() + 5, (f.height() - t.height) / 2, f.width() - sep, t.height};
}

void ZWTableHeaderCell::drawWithFrame(Rect frame, platform::View& view) {
    drawWithFrame(frame, false, view);
}

void ZWTableHeaderCell::highlight(bool on, Rect frame, platform::View& view) {
    // The highlighted state outlasts this drawing; a call with false clears it.
    setHighlighted(on);
    drawWithFrame(frame, true, view);
}

void ZWTableHeaderCell::drawWithFrame(Rect f, bool, platform::View& view) {
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    const double sep = m_sepImgSize.width;
    const auto over = platform::CompositingOperation::SourceOver;
    if (m_bgImage) {
        Rect dst;
        // A stored width of zero, as when nothing was measured, counts as narrow too.
        if (m_bgImgSize.width < 10) {
            dst = {f.x(), f.y(), f.width() - sep, f.height()};
        } else {
            const Rect w = view.visibleRect();
            // With the visible rect at x 100, 500 wide, and the last cell at x 420, the width is
            // 500 - 320 = 180, which ends at 600, the visible right edge.
            const double width = m_isLast ? w.width() - (f.x() - w.x()) : f.width();
            dst = {f.x(), f.y(), width, f.height()};
        }
        if (!dst.isEmpty()) g->drawImage(*m_bgImage, dst, {}, over, 1.0);
    }
    // A separator without a stored width is skipped. One 2 wide in a cell from 100 to 180 fills
    // 178 to 180, over a wide background.
    if (m_sepImage && sep > 0)
        g->drawImage(*m_sepImage, {f.maxX() - sep, f.y(), sep, f.height()},
                     {0, 0, m_sepImgSize.width, m_sepImgSize.height}, over, 1.0);
    if (title().empty()) return;
    const platform::TextAttributes attrs = normalFontAttributes();
    const Size t = platform::sizeWithAttributes(title(), attrs);
    g->drawTextInRect(title(), titleRect(f, t), attrs);
}

std::unique_ptr<ZWTableHeaderCell> ZWTableHeaderCell::copy() const {
    auto c = std::make_unique<ZWTableHeaderCell>();
    copyCellTo(*c);
    // isGetSize stays off: the sizes are copied, not measured again.
    c->setBgImage(m_bgImage);
    c->setSepImage(m_sepImage);
    c->m_textColor = m_textColor;
    c->m_textFont = m_textFont;
    c->m_isLast = m_isLast;
    // Sizes may have been set by hand, so they are taken over as they stand.
    c->m_bgImgSize = m_bgImgSize;
    c->m_sepImgSize = m_sepImgSize;
    return c;
}
