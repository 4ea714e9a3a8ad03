// A label: text that is shown, not edited, on one line (shortened with an ellipsis or
// clipped at the label's width) or wrapped over several, on a clear or coloured background.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/View.h"

#include <limits>
#include <optional>
#include <string>

namespace platform {

class Label : public View {
public:
    // frame: superview coordinates.
    explicit Label(Rect frame = {}, std::string text = {});

    // ---- Content and look (each setter redisplays on change) ------------------------
    const std::string& stringValue() const { return m_text; }
    void setStringValue(std::string text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(Color color);
    // Horizontal placement of each line in the bounds (Natural reads as Left).
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment);
    // WordWrapping and CharWrapping wrap over as many lines as the height shows (words
    // wider than the label overflow); Clipping shows one line cut at the edge; the
    // truncating modes (the default is at the tail) show one line ending in "…".
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    bool wraps() const {
        return m_lineBreakMode == LineBreakMode::WordWrapping ||
               m_lineBreakMode == LineBreakMode::CharWrapping;
    }
    // Where the text sits when the label is taller than its lines (default: the top).
    enum class VerticalAlignment { Top, Center, Bottom };
    VerticalAlignment verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment);
    // Filled behind the text; unset is a clear background (the default).
    const std::optional<Color>& backgroundColor() const { return m_background; }
    void setBackgroundColor(std::optional<Color> color);

    // ---- Size ------------------------------------------------------------------------
    // The size the text needs, in points: one line at most maxWidth wide, or wrapped into
    // maxWidth for the wrapping modes (unbounded: one line per paragraph).
    Size fittingSize(double maxWidth = std::numeric_limits<double>::infinity()) const;
    // A one-line label takes its text's size; a wrapping label keeps its width and takes
    // the height of its lines. The frame's origin stays.
    void sizeToFit();
    // The line shown by a one-line label at its current width ("…" included).
    std::string displayedText() const;

    // ---- Drawing ---------------------------------------------------------------------
    // Text lays out from the top.
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return m_background && m_background->alpha >= 1; }
    void drawRect(Rect dirty) override;

    // Labels take no keys and pass clicks on to the views beneath in the responder chain
    // (the Responder defaults).

private:
    TextAttributes attributes() const { return {m_font, m_textColor, m_alignment}; }

    std::string m_text;
    Font m_font = Font::systemFont(13);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Natural;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Top;
    std::optional<Color> m_background;
};

} // namespace platform
