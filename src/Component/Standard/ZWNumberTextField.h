// The whole-number field: typing goes through its own ZWNumberFormatter, and the value is
// clamped into [minNum, maxNum] when editing ends.
#pragma once

#include "Component/Action/ZWNumberFormatter.h"
#include "Component/Standard/ZWTextField.h"

class ZWNumberTextField : public ZWTextField {
public:
    // v clamped: not above maxNum, then not below minNum (minNum wins when it is higher).
    static int clampValue(int v, int minNum, int maxNum);

    // frame: superview coordinates. The field owns a new ZWNumberFormatter (no limit, no
    // minus sign).
    explicit ZWNumberTextField(platform::Rect frame = {});

    // Store only; the typing rules change at resetFormat.
    int maxNum() const { return m_maxNum; }
    void setMaxNum(int v) { m_maxNum = v; }
    int minNum() const { return m_minNum; }
    void setMinNum(int v) { m_minNum = v; }
    bool hasNegative() const { return m_hasNegative; }
    void setHasNegative(bool on) { m_hasNegative = on; }
    // Copies maxLenth and hasNegative into the field's number formatter.
    void resetFormat();
    const std::shared_ptr<ZWNumberFormatter>& numberFormatter() const { return m_formatter; }

    // Clamps the value, then the text field's end of editing.
    void textDidEndEditing(platform::TextMovement movement) override;

private:
    int m_maxNum = 0;
    int m_minNum = 0;
    bool m_hasNegative = false;
    std::shared_ptr<ZWNumberFormatter> m_formatter;
};
