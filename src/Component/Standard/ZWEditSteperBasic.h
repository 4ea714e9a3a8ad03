// The step editors' base: an integer value with limits, an up and a down button at the
// right edge, a delegate told of changes, and the hooks the two editors fill in.
#pragma once

#include "Component/Standard/ZWButton.h"
#include "Component/Standard/ZWNumberTextField.h"
#include "Component/Standard/ZWView.h"
#include "platform/Color.h"

#include <memory>
#include <optional>

class ZWEditSteperBasic;

// The value field of a step editor: Up and Down while it is edited take what was typed and
// step as the buttons do, and it goes on editing.
class ZWSteperValueField : public ZWNumberTextField {
public:
    using ZWNumberTextField::ZWNumberTextField;
    bool doCommandForKey(const platform::Event& e) override;
};

struct ZWEditSteperDelegate {
    virtual ~ZWEditSteperDelegate() = default;
    // The value changed (by a button, typing or setCurrValue).
    virtual void onValueChange(ZWEditSteperBasic& steper) {}
};

class ZWEditSteperBasic : public ZWView {
public:
    struct ButtonFrames {
        platform::Rect up, down;
    };
    // The two buttons in a frame of that size (own coordinates, y up): the right column
    // buttonWidth wide, split in half; x and the half height in single precision. No size
    // comes out negative.
    static ButtonFrames buttonFrames(platform::Size frame, int buttonWidth);
    // Saturating steps: v + 1 and v − 1 without wrapping at the int range.
    static int stepUp(int v);
    static int stepDown(int v);

    // frame: superview coordinates. Builds the buttons at once (subclasses pass
    // initialise = false and call fillInitData from their own constructor, so their
    // hooks run).
    explicit ZWEditSteperBasic(platform::Rect frame = {}, bool initialise = true);

    // ---- Buttons and geometry ------------------------------------------------------
    const std::shared_ptr<ZWButton>& upBtn() const { return m_upBtn; }
    const std::shared_ptr<ZWButton>& downBtn() const { return m_downBtn; }
    // Store only: displaySubCon (or resetData) lays the subviews out again.
    const std::optional<platform::Color>& frameColor() const { return m_frameColor; }
    void setFrameColor(std::optional<platform::Color> c) { m_frameColor = c; }
    int frameWidth() const { return m_frameWidth; }
    void setFrameWidth(int w) { m_frameWidth = w; }
    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int w) { m_buttonWidth = w; }
    platform::Rect upRect() const { return m_upRect; }
    platform::Rect downRect() const { return m_downRect; }

    // ---- Value -----------------------------------------------------------------------
    // Limits for the buttons only (store only).
    int minValue() const { return m_minValue; }
    void setMinValue(int v) { m_minValue = v; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int v) { m_maxValue = v; }
    int currValue() const { return m_currValue; }
    // Taken as it is (no clamp); the delegate is told when it changed.
    void setCurrValue(int v) { changeValuePro(v, true); }
    // Stored for the host; the buttons step by 1.
    int stepValue() const { return m_stepValue; }
    void setStepValue(int v) { m_stepValue = v; }
    int edtTag() const { return m_edtTag; }
    void setEdtTag(int v) { m_edtTag = v; }
    bool isEnable() const { return m_isEnable; }
    // Passes the state to both buttons and to the fields.
    void setIsEnable(bool on);

    // Not owned: held weakly.
    std::shared_ptr<ZWEditSteperDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ZWEditSteperDelegate> d) { m_delegate = std::move(d); }

    // ---- Steps -----------------------------------------------------------------------
    // Sets the value (telling the delegate when it changed and send is true), then always
    // refreshes the fields.
    void changeValuePro(int v, bool send);
    void upClick(platform::Control& sender);
    void downClick(platform::Control& sender);

    // ---- Layout and drawing ----------------------------------------------------------
    void fillInitData();
    void initData();
    void getSubRect();
    void displaySubCon();
    // A new button at r whose click runs action with this steper; added as a subview. The
    // button reaches the steper through its superview, so it never holds it.
    std::shared_ptr<ZWButton> AddButton(platform::Rect r,
                                        void (ZWEditSteperBasic::*action)(platform::Control&));
    // A value field at r as both editors use it: no border, editable, no focus ring, left
    // aligned, clipping, its end of editing running action; added as a subview. The caller
    // sets its limits and calls resetFormat.
    std::shared_ptr<ZWNumberTextField> addValueField(platform::Rect r,
                                                     platform::Control::Action action);
    // Fills dirty with frameColor when it is set.
    void drawRect(platform::Rect dirty) override;

protected:
    // Hooks, empty here.
    virtual void subGetSubRectPro() {}
    virtual void subInitData() {}
    virtual void subDisplaySubCon() {}
    virtual void subChangeValuePro() {}
    virtual void subSetEnable() {}

    // Runs a member of the steper that a subview (button, field) was told to run.
    template <class Steper>
    static platform::Control::Action
    forwardToSuperview(void (Steper::*member)(platform::Control&)) {
        return [member](platform::Control& sender) {
            if (auto* steper = dynamic_cast<Steper*>(sender.superview())) {
                auto keep = steper->weak_from_this().lock();
                (steper->*member)(sender);
            }
        };
    }

private:
    std::shared_ptr<ZWButton> m_upBtn, m_downBtn;
    std::optional<platform::Color> m_frameColor;
    int m_frameWidth = 1;
    int m_buttonWidth = 10;
    platform::Rect m_upRect, m_downRect;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_currValue = 0;
    int m_stepValue = 0;
    int m_edtTag = 0;
    bool m_isEnable = false;
    std::weak_ptr<ZWEditSteperDelegate> m_delegate;
};
