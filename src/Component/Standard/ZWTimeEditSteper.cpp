// The time step editor: its five frames, the display of a duration and its typing.
#include "Component/Standard/ZWTimeEditSteper.h"

#include "ZWAction.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using platform::Rect;

ZWTimeEditSteper::TimeFrames ZWTimeEditSteper::timeFrames(platform::Size f, int bw, int fw) {
    // Worked example: 100 × 24 with buttons 16 wide and a frame of 2 gives H = 20 and u = (100 −
    // 16 − 4) / 8 = 10. The frames then start at x = 2, 22, 32, 52 and 62, each at the previous
    // one's right edge.
    const double H = std::max(0, platform::saturatingToInt(f.height - 2.0 * fw));
    const float u = std::max(0.0f, float(platform::saturatingToInt(f.width - bw - 2.0 * fw)) / 8);
    TimeFrames t;
    t.h = {double(fw), double(fw), 2.0 * u, H};
    t.lab1 = {t.h.maxX(), double(fw), u, H};
    t.m = {t.lab1.maxX(), double(fw), 2.0 * u, H};
    t.lab2 = {t.m.maxX(), double(fw), u, H};
    // The extra fw uses up the inset on the right, so the seconds reach the buttons: in the
    // example 62 + 22 = 84 = 100 − 16.
    t.s = {t.lab2.maxX(), double(fw), 2.0 * u + fw, H};
    return t;
}

ZWTimeEditSteper::TimeTexts ZWTimeEditSteper::timeTexts(int v) {
    // 3725 splits into 1 hour and a rest of 125, which is 2 minutes and 5 seconds. 360000 is 100
    // hours, so its hours are written in full.
    const int hours = v / 3600;
    const int rest = v % 3600;
    // Two digits would drop the hundreds of a long duration.
    std::string h = std::abs(hours) > 99 ? std::to_string(hours) : ZWAction::getTwoZeroStr(hours);
    return {h, ZWAction::getTwoZeroStr(rest / 60), ZWAction::getTwoZeroStr(rest % 60)};
}

int ZWTimeEditSteper::secondsFrom(int hours, int minutes, int seconds) {
    // The operands are widened before multiplying, since the product itself can overflow an int:
    // 600000 hours are 2160000000 seconds, which the clamp brings down to INT_MAX.
    int64_t sum = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
    return int(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

ZWTimeEditSteper::ZWTimeEditSteper(Rect frame) : ZWEditSteperBasic(frame, false) {
    fillInitData();
}

std::shared_ptr<ZWNumberTextField> ZWTimeEditSteper::AddNumField(Rect r) {
    auto field = addValueField(r, forwardToSuperview(&ZWTimeEditSteper::onNumTextChange));
    field->setMaxNum(59);
    field->setMinNum(0);
    field->setMaxLenth(2);
    field->resetFormat();
    return field;
}

std::shared_ptr<ZWTextField> ZWTimeEditSteper::AddLabField(Rect r) {
    auto label = platform::View::create<ZWTextField>(r);
    label->setBordered(false);
    label->setEditable(false);
    label->setSelectable(false);
    label->setBackgroundColor(platform::Color::white());
    label->setFocusRingType(platform::FocusRingType::None);
    label->setAlignment(platform::TextAlignment::Left);
    label->setLineBreakMode(platform::LineBreakMode::Clipping);
    addSubview(label);
    return label;
}

void ZWTimeEditSteper::onNumTextChange(platform::Control&) {
    // One changed field is enough to need all three, since the total is rebuilt from them: 1, 2
    // and 5 give 3725. The flag stops subChangeValuePro from reformatting the fields meanwhile,
    // which could turn a 5 still being typed into 05.
    m_isTextChangeText = true;
    setCurrValue(secondsFrom(m_hEdt->intValue(), m_mEdt->intValue(), m_sEdt->intValue()));
    m_isTextChangeText = false;
}

void ZWTimeEditSteper::subGetSubRectPro() {
    m_frames = timeFrames(frame().size, buttonWidth(), frameWidth());
}

void ZWTimeEditSteper::subInitData() {
    m_hEdt = AddNumField(m_frames.h);
    m_mEdt = AddNumField(m_frames.m);
    m_sEdt = AddNumField(m_frames.s);
    m_lab1 = AddLabField(m_frames.lab1);
    m_lab2 = AddLabField(m_frames.lab2);
    m_lab1->setStringValue(":");
    m_lab2->setStringValue(":");
}

void ZWTimeEditSteper::subDisplaySubCon() {
    // The hours field stands for all five subviews, as subInitData creates them together; before
    // that there is nothing to lay out.
    if (!m_hEdt) return;
    m_hEdt->setFrame(m_frames.h);
    m_lab1->setFrame(m_frames.lab1);
    m_mEdt->setFrame(m_frames.m);
    m_lab2->setFrame(m_frames.lab2);
    m_sEdt->setFrame(m_frames.s);
}

void ZWTimeEditSteper::subChangeValuePro() {
    if (m_isTextChangeText || !m_hEdt) return;
    TimeTexts t = timeTexts(currValue());
    // Set as strings, not as numbers, so that the leading zeros from timeTexts are kept.
    m_hEdt->setStringValue(t.hours);
    m_mEdt->setStringValue(t.minutes);
    m_sEdt->setStringValue(t.seconds);
}

void ZWTimeEditSteper::subSetEnable() {
    if (!m_hEdt) return;
    m_hEdt->setEnabled(isEnable());
    m_mEdt->setEnabled(isEnable());
    m_sEdt->setEnabled(isEnable());
}
