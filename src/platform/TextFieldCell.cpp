// The text field cell's drawing (background, border, the clipped line) and its hand-over
// of the text to the field editor and back.
#include "platform/TextFieldCell.h"

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Draws a one-line text cell and lends its text to a field editor while it is being edited.
// drawWithFrame paints the background and border, then drawInteriorWithFrame places the line from
// textLayout inside titleRectForBounds, the same rectangle the editor is given. m_beingEdited ties
// drawing to editing: startEditing sets it, the interior stays blank meanwhile, and endEditing
// clears it and stores the editor's text as the value.
TextFieldCell::TextFieldCell(std::string text) {
    setStringValue(std::move(text));
}

// Leaves m_selectable alone, so a cell made read-only can still be selectable. A running edit
// keeps the flag startEditing gave the editor.
void TextFieldCell::setEditable(bool on) {
    m_editable = on;
}

// A bordered cell with bounds {0, 0, 100, 22} gives {3, 1, 94, 20}. Bounds too small for the
// insets give a zero size, not a negative one, and the interior then draws nothing.
Rect TextFieldCell::titleRectForBounds(Rect bounds) const {
    double border = (m_bordered || m_bezeled) ? 1 : 0;
    double dx = kTextInset + border;
    return {bounds.x() + dx, bounds.y() + border, std::max(0.0, bounds.width() - 2 * dx),
            std::max(0.0, bounds.height() - 2 * border)};
}

// Adds back what titleRectForBounds takes off: with a border, 6 points in width and 2 in height.
Size TextFieldCell::cellSize() const {
    const double border = (m_bordered || m_bezeled) ? 1 : 0;
    Size s = sizeWithAttributes(stringValue(), TextAttributes{m_font, m_textColor, alignment()});
    s.width += 2 * (kTextInset + border);
    s.height += 2 * border;
    return s;
}

uint32_t TextFieldCell::hitTestForEvent(const Event& event, Rect frame, View& view) const {
    if (!frame.contains(view.locationOf(event))) return kCellHitNone;
    return isSelectable() ? kCellHitContentArea | kCellHitEditableTextArea : kCellHitContentArea;
}

std::unique_ptr<TextFieldCell> TextFieldCell::copy() const {
    auto c = std::make_unique<TextFieldCell>();
    copyTextFieldCellTo(*c);
    return c;
}

// m_beingEdited and m_layout are left out: the copy has no editor over it and lays out its own
// line when asked. A new look or behaviour field must be added here, or copies lose it.
void TextFieldCell::copyTextFieldCellTo(TextFieldCell& other) const {
    copyCellTo(other);
    other.m_editable = m_editable;
    other.m_selectable = m_selectable;
    other.m_bordered = m_bordered;
    other.m_bezeled = m_bezeled;
    other.m_drawsBackground = m_drawsBackground;
    other.m_font = m_font;
    other.m_textColor = m_textColor;
    other.m_backgroundColor = m_backgroundColor;
    other.m_placeholder = m_placeholder;
    other.m_formatter = m_formatter;
}

const TextLayout& TextFieldCell::textLayout() const {
    const std::string& shown = stringValue().empty() ? m_placeholder : stringValue();
    m_layout.setFont(m_font);
    std::u32string text = toUtf32(shown);
    // setText makes the line be laid out again, so unchanged text is not set. The returned
    // reference is to this one cached layout, which the next call may change.
    if (text != m_layout.text()) m_layout.setText(std::move(text));
    return m_layout;
}

void TextFieldCell::drawWithFrame(Rect frame, View& view) {
    Graphics* g = Graphics::current();
    if (!g) return;
    if (m_drawsBackground) {
        g->setFillColor(m_backgroundColor);
        g->fillRect(frame, CompositingOperation::SourceOver);
    }
    if (m_bordered || m_bezeled) {
        // The half-point inset centres the one-point stroke inside the frame's edge, so none of it
        // falls outside.
        BezierPath border = BezierPath::withRect(frame.insetBy(0.5, 0.5));
        border.setLineWidth(1);
        g->setStrokeColor(m_bezeled ? Color(0.55, 0.55, 0.55) : Color::black());
        g->strokePath(border);
    }
    drawInteriorWithFrame(frame, view);
}

void TextFieldCell::drawInteriorWithFrame(Rect frame, View& view) {
    Graphics* g = Graphics::current();
    if (!g || m_beingEdited) return;
    const bool placeholder = stringValue().empty();
    if (placeholder && m_placeholder.empty()) return;
    const TextLayout& layout = textLayout();
    Rect r = titleRectForBounds(frame);
    if (r.isEmpty()) return;
    // Negative when the line is too long; it then starts at the left edge. With 94 points for a
    // 40-point line, free is 54: centred text moves 27 to the right, right-aligned text 53.
    double free = r.width() - layout.width();
    double x = r.x();
    if (free > 0) {
        if (alignment() == TextAlignment::Center) x += std::floor(free / 2);
        if (alignment() == TextAlignment::Right) x += free - 1;
    }
    // The line box starts at the rect's top edge, whichever way y grows.
    double y = view.isFlipped() ? r.y() : r.maxY() - layout.height();
    std::optional<Color> color =
        placeholder ? std::optional<Color>(Color(0.6, 0.6, 0.6)) : m_textColor;
    // An unset colour has no alpha to lower, so black stands in for it here.
    if (!isEnabled() && !placeholder) color = m_textColor.value_or(Color::black()).withAlpha(0.5);
    g->saveState();
    g->clipToRect(r);
    const bool truncates = lineBreakMode() == LineBreakMode::TruncatingHead ||
                           lineBreakMode() == LineBreakMode::TruncatingTail ||
                           lineBreakMode() == LineBreakMode::TruncatingMiddle;
    if (truncates && free < 0) {
        // Too long for the rect: shortened with an ellipsis where the mode says.
        TextAttributes attributes{m_font, color, TextAlignment::Left};
        // A separate layout, so the cached one keeps the full text.
        TextLayout shortened(toUtf32(truncatedText(placeholder ? m_placeholder : stringValue(),
                                                   r.width(), lineBreakMode(), attributes)),
                             m_font);
        g->drawTextLayout(shortened, {x, y}, color, {});
    } else {
        g->drawTextLayout(layout, {x, y}, color, {});
    }
    g->restoreState();
}

bool TextFieldCell::startEditing(Rect frame, View& view, FieldEditor& editor,
                                 FieldEditorDelegate* delegate, TextRange selection) {
    editor.setFont(m_font);
    editor.setTextColor(m_textColor);
    editor.setAlignment(alignment() == TextAlignment::Natural ? TextAlignment::Left : alignment());
    editor.setEditable(m_editable);
    // Set before beginEditing so that a redraw during that call already leaves the text to the
    // editor; undone if editing is refused.
    m_beingEdited = true;
    if (!editor.beginEditing(view, delegate, titleRectForBounds(frame), stringValue(), selection)) {
        m_beingEdited = false;
        return false;
    }
    view.setNeedsDisplay();
    return true;
}

bool TextFieldCell::editWithFrame(Rect frame, View& view, FieldEditor& editor,
                                  FieldEditorDelegate* delegate, const Event* event) {
    if (!startEditing(frame, view, editor, delegate, {0, 0})) return false;
    // Forwarded only after editing has begun, when the editor is in place and holds the text the
    // press is to land in.
    if (event && event->isMouseDown()) editor.mouseDown(*event);
    return true;
}

bool TextFieldCell::selectWithFrame(Rect frame, View& view, FieldEditor& editor,
                                    FieldEditorDelegate* delegate, size_t start, size_t length) {
    return startEditing(frame, view, editor, delegate, {start, length});
}

// Must be called while the editor still holds the edited text.
void TextFieldCell::endEditing(FieldEditor& editor) {
    m_beingEdited = false;
    setStringValue(editor.string());
}

} // namespace platform
