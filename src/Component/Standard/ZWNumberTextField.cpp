// The number field's formatter and its clamp at the end of editing.
#include "Component/Standard/ZWNumberTextField.h"

#include <algorithm>

// The formatter is told the length limit and the sign rule but not the range, so the range is
// applied once, by the clamp when editing ends.
int ZWNumberTextField::clampValue(int v, int minNum, int maxNum) {
    return std::max(std::min(v, maxNum), minNum);
}

ZWNumberTextField::ZWNumberTextField(platform::Rect frame)
    : ZWTextField(frame), m_formatter(std::make_shared<ZWNumberFormatter>()) {
    setFormatter(m_formatter);
    resetFormat();
}

void ZWNumberTextField::resetFormat() {
    m_formatter->setMaxLenth(maxLenth());
    m_formatter->setHasNegative(m_hasNegative);
}

void ZWNumberTextField::textDidEndEditing(platform::TextMovement movement) {
    // Clamped before the base call, so that call already finds the corrected value. While both
    // limits are still 0, every entry becomes 0.
    setIntValue(clampValue(intValue(), m_minNum, m_maxNum));
    ZWTextField::textDidEndEditing(movement);
}
