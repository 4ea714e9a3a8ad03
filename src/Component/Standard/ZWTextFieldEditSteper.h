// The step editor with its value in one number field left of the buttons.
#pragma once

#include "Component/Standard/ZWEditSteperBasic.h"
#include "Component/Standard/ZWNumberTextField.h"

class ZWTextFieldEditSteper : public ZWEditSteperBasic {
public:
    // The field's frame in a steper of that size (own coordinates): inset by frameWidth,
    // left of the buttons; no size negative.
    static platform::Rect textFieldFrame(platform::Size frame, int buttonWidth, int frameWidth);

    // frame: superview coordinates. The field takes the limits at once.
    explicit ZWTextFieldEditSteper(platform::Rect frame = {});

    const std::shared_ptr<ZWNumberTextField>& valueTxt() const { return m_valueTxt; }
    platform::Rect txtRect() const { return m_txtRect; }

    // A number field at r: no border, editable, no focus ring, left aligned, clipping,
    // ending its editing into onNumTextChange.
    std::shared_ptr<ZWNumberTextField> AddTextField(platform::Rect r);
    // Gives the field the limits (maxNum, minNum, maxLenth the digits of maxValue), then
    // lays the subviews out. Call after changing the limits.
    void resetData();
    // The field's action: its value becomes the steper's, the text left as typed.
    void onNumTextChange(platform::Control& sender);

protected:
    void subGetSubRectPro() override;
    void subInitData() override;
    void subDisplaySubCon() override;
    void subChangeValuePro() override;
    void subSetEnable() override;

private:
    void applyLimits();

    std::shared_ptr<ZWNumberTextField> m_valueTxt;
    platform::Rect m_txtRect;
    bool m_isTextChangeText = false;
};
