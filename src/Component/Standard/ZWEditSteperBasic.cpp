// The step editors' base: button frames, the value change and its report, the buttons.
#include "Component/Standard/ZWEditSteperBasic.h"

#include "platform/Graphics.h"
#include "platform/Window.h"

#include <algorithm>
#include <climits>

using platform::Rect;

// Keeps an integer that two stacked buttons and a subclass's text field can change, and lays those
// buttons out. Set-up runs from fillInitData to initData, which computes the rectangles before
// making buttons from them. Clicks and arrow keys end in changeValuePro, which stores the value,
// tells the delegate and then calls the subclass's refresh hook.
ZWEditSteperBasic::ButtonFrames ZWEditSteperBasic::buttonFrames(platform::Size f, int bw) {
    const double w = std::max(0, bw);
    const double x = float(f.width - bw);
    const double half = std::max(0.0, double(float(f.height / 2)));
    // Y grows upwards, so the up button takes the upper half: a 100 by 30 frame with bw 10 gives x
    // 90, up at y 15 and down at y 0, each 10 by 15.
    return {{x, half, w, half}, {x, 0, w, half}};
}

bool ZWSteperValueField::doCommandForKey(const platform::Event& e) {
    const bool up = e.keyCode == platform::keycode::kUpArrow;
    if (!up && e.keyCode != platform::keycode::kDownArrow)
        return ZWNumberTextField::doCommandForKey(e);
    auto* steper = dynamic_cast<ZWEditSteperBasic*>(superview());
    platform::Window* w = window();
    if (!steper || !w) return false;
    // Ending the edit and stepping both run host code that may drop the field or the steper, and
    // both are used afterwards.
    auto keep = weak_from_this().lock();
    auto keepSteper = steper->weak_from_this().lock();
    // Ending the edit hands the typed value to the steper (the field's action).
    if (!endEditing()) return true;
    if (up)
        steper->upClick(*this);
    else
        steper->downClick(*this);
    // The delegate may have taken the field out of its window during the step, so focus returns
    // only if it is still there.
    if (window() == w) w->makeFirstResponder(this);
    return true;
}

int ZWEditSteperBasic::stepUp(int v) {
    return v == INT_MAX ? v : v + 1;
}

int ZWEditSteperBasic::stepDown(int v) {
    return v == INT_MIN ? v : v - 1;
}

ZWEditSteperBasic::ZWEditSteperBasic(Rect frame, bool initialise) : ZWView(frame) {
    if (initialise) fillInitData();
}

void ZWEditSteperBasic::fillInitData() {
    m_minValue = 0;
    m_maxValue = 100;
    m_currValue = 0;
    m_frameWidth = 1;
    m_buttonWidth = 10;
    initData();
}

void ZWEditSteperBasic::initData() {
    getSubRect();
    // On first set-up this hook runs before the buttons exist, so it must not rely on upBtn or
    // downBtn.
    subInitData();
    m_upBtn = AddButton(m_upRect, &ZWEditSteperBasic::upClick);
    m_downBtn = AddButton(m_downRect, &ZWEditSteperBasic::downClick);
}

std::shared_ptr<ZWButton>
ZWEditSteperBasic::AddButton(Rect r, void (ZWEditSteperBasic::*action)(platform::Control&)) {
    auto button = platform::View::create<ZWButton>(r);
    button->setButtonType(platform::ButtonType::MomentaryChange);
    button->setBtnTextAlignment(2); // centred
    button->setBtnFont(platform::Font::systemFont(11));
    button->setAction(forwardToSuperview(action));
    addSubview(button);
    return button;
}

std::shared_ptr<ZWNumberTextField>
ZWEditSteperBasic::addValueField(Rect r, platform::Control::Action action) {
    auto field = platform::View::create<ZWSteperValueField>(r);
    field->setBordered(false);
    field->setEditable(true);
    field->setFocusRingType(platform::FocusRingType::None);
    field->setAlignment(platform::TextAlignment::Left);
    field->setLineBreakMode(platform::LineBreakMode::Clipping);
    field->setAction(std::move(action));
    addSubview(field);
    return field;
}

void ZWEditSteperBasic::getSubRect() {
    ButtonFrames b = buttonFrames(frame().size, m_buttonWidth);
    m_upRect = b.up;
    m_downRect = b.down;
    subGetSubRectPro();
}

void ZWEditSteperBasic::displaySubCon() {
    getSubRect();
    // The buttons are null until initData has run, as after construction with initialise false.
    if (m_upBtn) m_upBtn->setFrame(m_upRect);
    if (m_downBtn) m_downBtn->setFrame(m_downRect);
    subDisplaySubCon();
}

void ZWEditSteperBasic::drawRect(Rect dirty) {
    if (!m_frameColor) return;
    platform::setColor(*m_frameColor);
    platform::rectFill(dirty);
}

void ZWEditSteperBasic::changeValuePro(int v, bool send) {
    // The delegate may release the steper, and the hook below still needs it.
    auto keep = weak_from_this().lock();
    if (v != m_currValue) {
        m_currValue = v;
        if (send)
            if (auto d = delegate()) d->onValueChange(*this);
    }
    subChangeValuePro();
}

void ZWEditSteperBasic::setIsEnable(bool on) {
    m_isEnable = on;
    if (m_upBtn) m_upBtn->setIsEnable(on);
    if (m_downBtn) m_downBtn->setIsEnable(on);
    subSetEnable();
}

void ZWEditSteperBasic::upClick(platform::Control&) {
    // Only the maximum is checked: with limits 0 and 100, 150 drops to 100, while -20 rises to
    // -19.
    changeValuePro(std::min(stepUp(m_currValue), m_maxValue), true);
}

void ZWEditSteperBasic::downClick(platform::Control&) {
    changeValuePro(std::max(stepDown(m_currValue), m_minValue), true);
}
