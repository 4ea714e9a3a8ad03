// The single-field step editor: its field's frame, limits and the value it types.
#include "Component/Standard/ZWTextFieldEditSteper.h"

#include <algorithm>
#include <string>

using platform::Rect;

// Only one frameWidth comes off the width, so the field runs right up to the buttons, while the
// height loses one at each end. A 100 × 24 steper with buttons 16 wide and a frame of 2 gives {2,
// 2, 82, 20}, ending at 84 = 100 − 16.
Rect ZWTextFieldEditSteper::textFieldFrame(platform::Size f, int bw, int fw) {
    return {double(fw), double(fw), std::max(0.0, f.width - bw - fw),
            std::max(0.0, f.height - 2.0 * fw)};
}

ZWTextFieldEditSteper::ZWTextFieldEditSteper(Rect frame) : ZWEditSteperBasic(frame, false) {
    // Called from this constructor because virtual calls made in the base constructor would not
    // reach this class's overrides.
    fillInitData();
}

std::shared_ptr<ZWNumberTextField> ZWTextFieldEditSteper::AddTextField(Rect r) {
    auto field = addValueField(r, forwardToSuperview(&ZWTextFieldEditSteper::onNumTextChange));
    field->resetFormat();
    return field;
}

void ZWTextFieldEditSteper::applyLimits() {
    if (!m_valueTxt) return;
    m_valueTxt->setMaxNum(maxValue());
    m_valueTxt->setMinNum(minValue());
    // The allowed length is that of the upper limit written in decimal: a maxValue of 250 allows
    // three characters.
    m_valueTxt->setMaxLenth(int(std::to_string(maxValue()).size()));
    m_valueTxt->resetFormat();
}

void ZWTextFieldEditSteper::resetData() {
    applyLimits();
    displaySubCon();
}

void ZWTextFieldEditSteper::onNumTextChange(platform::Control&) {
    // While the flag is set, subChangeValuePro leaves the field alone; otherwise taking over the
    // value could rewrite the text under the user's cursor.
    m_isTextChangeText = true;
    setCurrValue(m_valueTxt->intValue());
    m_isTextChangeText = false;
}

void ZWTextFieldEditSteper::subGetSubRectPro() {
    m_txtRect = textFieldFrame(frame().size, buttonWidth(), frameWidth());
}

void ZWTextFieldEditSteper::subInitData() {
    m_valueTxt = AddTextField(m_txtRect);
    // The steper's limits from the start, not 0..0 until resetData.
    applyLimits();
}

void ZWTextFieldEditSteper::subDisplaySubCon() {
    if (m_valueTxt) m_valueTxt->setFrame(m_txtRect);
}

void ZWTextFieldEditSteper::subChangeValuePro() {
    if (!m_isTextChangeText && m_valueTxt) m_valueTxt->setIntValue(currValue());
}

void ZWTextFieldEditSteper::subSetEnable() {
    if (m_valueTxt) m_valueTxt->setEnabled(isEnable());
}
