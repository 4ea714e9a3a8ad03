// The step editor of a duration in seconds, shown and typed as hours, minutes and seconds
// in three number fields separated by ":".
#pragma once

#include "Component/Standard/ZWEditSteperBasic.h"
#include "Component/Standard/ZWNumberTextField.h"

#include <string>

class ZWTimeEditSteper : public ZWEditSteperBasic {
public:
    struct TimeFrames {
        platform::Rect h, lab1, m, lab2, s;
    };
    // The five frames in a steper of that size (own coordinates): eight units of
    // (width − buttonWidth − 2 × frameWidth) / 8 (single precision), 2 + 1 + 2 + 1 + 2, the
    // seconds frameWidth wider; no size negative.
    static TimeFrames timeFrames(platform::Size frame, int buttonWidth, int frameWidth);
    // What the three fields show for seconds: two digits each, all the hours from 100 on.
    struct TimeTexts {
        std::string hours, minutes, seconds;
    };
    static TimeTexts timeTexts(int seconds);
    // hours × 3600 + minutes × 60 + seconds, in 64 bits, saturated to int.
    static int secondsFrom(int hours, int minutes, int seconds);

    // frame: superview coordinates.
    explicit ZWTimeEditSteper(platform::Rect frame = {});

    const std::shared_ptr<ZWNumberTextField>& hEdt() const { return m_hEdt; }
    const std::shared_ptr<ZWNumberTextField>& mEdt() const { return m_mEdt; }
    const std::shared_ptr<ZWNumberTextField>& sEdt() const { return m_sEdt; }

    // A number field for 0..59, two digits, as the single-field steper's.
    std::shared_ptr<ZWNumberTextField> AddNumField(platform::Rect r);
    // A ":" separator: not editable, white background, no focus ring.
    std::shared_ptr<ZWTextField> AddLabField(platform::Rect r);
    void resetData() { displaySubCon(); }
    // The action of all three fields: their values become the steper's.
    void onNumTextChange(platform::Control& sender);

protected:
    void subGetSubRectPro() override;
    void subInitData() override;
    void subDisplaySubCon() override;
    void subChangeValuePro() override;
    void subSetEnable() override;

private:
    std::shared_ptr<ZWNumberTextField> m_hEdt, m_mEdt, m_sEdt;
    std::shared_ptr<ZWTextField> m_lab1, m_lab2;
    TimeFrames m_frames;
    bool m_isTextChangeText = false;
};
