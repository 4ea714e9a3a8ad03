// Label: its text's placement, fitting size and drawing.
#include "platform/Label.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Measures, shortens and draws one text. The test in wraps() splits both measuring and drawing:
// wrapping modes pass the whole text and a width on, the others work on a single line. Setters
// return early when nothing changes and otherwise only ask for a redisplay, so the frame keeps its
// size until sizeToFit() is called.
Label::Label(Rect frame, std::string text) : View(frame), m_text(std::move(text)) {}

void Label::setStringValue(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    if (font == m_font) return;
    m_font = font;
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    if (color == m_textColor) return;
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    if (mode == m_lineBreakMode) return;
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

void Label::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == m_verticalAlignment) return;
    m_verticalAlignment = alignment;
    setNeedsDisplay();
}

void Label::setBackgroundColor(std::optional<Color> color) {
    if (color == m_background) return;
    m_background = color;
    setNeedsDisplay();
}

Size Label::fittingSize(double maxWidth) const {
    // Empty text still takes one line's height, so fitting an empty label does not flatten it.
    if (m_text.empty()) return {0, m_font.lineHeight()};
    if (wraps()) return sizeWithAttributes(m_text, attributes(), maxWidth);
    Size line = sizeWithAttributes(m_text, attributes());
    if (line.width > maxWidth) line.width = maxWidth; // false for NaN: then unbounded
    return {std::ceil(line.width), line.height};
}

void Label::sizeToFit() {
    Size fit = wraps() ? fittingSize(frame().width()) : fittingSize();
    // Wrapped lines may come out narrower than the frame, so its width is put back; a frame
    // without width takes the measured one.
    if (wraps() && frame().width() > 0) fit.width = frame().width();
    setFrameSize({std::ceil(fit.width), std::ceil(fit.height)});
}

std::string Label::displayedText() const {
    if (wraps()) return m_text;
    // One line: only the first paragraph shows.
    std::string line = m_text.substr(0, m_text.find('\n'));
    return truncatedText(line, bounds().width(), m_lineBreakMode, attributes());
}

void Label::drawRect(Rect) {
    Graphics* g = Graphics::current();
    if (!g) return;
    Rect box = bounds();
    if (m_background) {
        g->setFillColor(*m_background);
        g->fillRect(box, CompositingOperation::SourceOver);
    }
    // The background is already painted, so an empty label still shows its colour. Leaving before
    // saveState keeps the save and restore paired.
    if (m_text.empty() || box.isEmpty()) return;
    g->saveState();
    // Clipped before box moves down, so the clip stays on the label's full bounds.
    g->clipToRect(box);
    if (m_verticalAlignment != VerticalAlignment::Top) {
        double textHeight = wraps() ? sizeWithAttributes(m_text, attributes(), box.width()).height
                                    : m_font.lineHeight();
        double room = std::max(0.0, box.height() - textHeight);
        // With height 50 and text 20, room is 30: Center moves down 15, Bottom 30. Taller text has
        // room 0 and starts at the top.
        box.origin.y += m_verticalAlignment == VerticalAlignment::Center ? room / 2 : room;
    }
    if (wraps()) {
        g->drawTextInRect(m_text, box, attributes());
    } else {
        std::string line = displayedText();
        // Measured after shortening, because alignment depends on what is shown: a 60 wide line in
        // a 100 wide box starts 40 in for Right, 20 for Center.
        double width = sizeWithAttributes(line, attributes()).width, x = box.x();
        if (m_alignment == TextAlignment::Right)
            x = box.maxX() - width;
        else if (m_alignment == TextAlignment::Center)
            x = box.x() + (box.width() - width) / 2;
        g->drawText(line, {x, box.y()}, attributes());
    }
    g->restoreState();
}

} // namespace platform
