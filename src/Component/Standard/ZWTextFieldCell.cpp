// Vertical centring of the skinned text field's line.
#include "Component/Standard/ZWTextFieldCell.h"

#include "platform/Graphics.h"

#include <cmath>

using platform::Rect;

// Centres a single line by moving and shrinking the frame before the toolkit's cell uses it.
// Editing, selecting and drawing pass through the same adjustment, so the text keeps its place
// when editing starts. With centring off, the frame goes through unchanged.
Rect ZWTextFieldCell::centredTextFrame(Rect r, double ascender, double descender) {
    // The descender is negative, so subtracting it adds. Height 31 with 12 and -4 gives floor(15 /
    // 2) = 7: the frame moves down 7 and keeps a height of 17. A frame shorter than the text gives
    // a negative offset and grows evenly instead.
    double dy = std::floor((r.height() - (ascender - descender)) / 2);
    // Unusable font metrics leave the frame as it was.
    if (!std::isfinite(dy)) return r;
    return {r.x(), r.y() + dy, r.width(), r.height() - 2 * dy};
}

Rect ZWTextFieldCell::adjustedFrameToVerticallyCenterText(Rect r) const {
    if (!m_isVericalCenter) return r;
    return centredTextFrame(r, font().ascender(), font().descender());
}

bool ZWTextFieldCell::editWithFrame(Rect frame, platform::View& view, platform::FieldEditor& editor,
                                    platform::FieldEditorDelegate* delegate,
                                    const platform::Event* event) {
    return TextFieldCell::editWithFrame(adjustedFrameToVerticallyCenterText(frame), view, editor,
                                        delegate, event);
}

bool ZWTextFieldCell::selectWithFrame(Rect frame, platform::View& view,
                                      platform::FieldEditor& editor,
                                      platform::FieldEditorDelegate* delegate, size_t start,
                                      size_t length) {
    return TextFieldCell::selectWithFrame(adjustedFrameToVerticallyCenterText(frame), view, editor,
                                          delegate, start, length);
}

void ZWTextFieldCell::drawInteriorWithFrame(Rect frame, platform::View& view) {
    if (platform::Graphics* g = platform::Graphics::current()) {
        g->setFillColor(backgroundColor());
        // Fills the whole frame, before the adjustment; the shrunken one would leave bare strips
        // above and below the text.
        g->fillRect(frame, platform::CompositingOperation::SourceOver);
    }
    TextFieldCell::drawInteriorWithFrame(adjustedFrameToVerticallyCenterText(frame), view);
}

std::unique_ptr<ZWTextFieldCell> ZWTextFieldCell::copy() const {
    auto c = std::make_unique<ZWTextFieldCell>();
    copyTextFieldCellTo(*c);
    // The base copy knows nothing of this class's own flag, so a field added here needs its own
    // line.
    c->m_isVericalCenter = m_isVericalCenter;
    return c;
}
