// The skinnable image button and check box: normal, hover, highlight and disabled images,
// an optional logo composited onto them, a shape taken from the normal image's opaque
// pixels, double-click and right-click actions, tips, and a delegate that may watch or
// take over every mouse event.
#pragma once

#include "Component/Standard/ZWButtonCell.h"
#include "Component/Standard/ZWComponent.h"
#include "Component/ZWTipSource.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZWButton;

// The mouse event types the delegate is told of.
inline constexpr int kZWButtonMouseEntered = 1;
inline constexpr int kZWButtonMouseMoved = 2;
inline constexpr int kZWButtonMouseExited = 3;
inline constexpr int kZWButtonMouseDown = 4;
inline constexpr int kZWButtonMouseUp = 5;
inline constexpr int kZWButtonRightMouseDown = 6;
inline constexpr int kZWButtonRightMouseUp = 7;
inline constexpr int kZWButtonOtherMouseDown = 8;
inline constexpr int kZWButtonOtherMouseUp = 9;

// The button's mouse-event delegate (retained by the button).
struct ZWButtonDelegate {
    virtual ~ZWButtonDelegate() = default;
    // Told at the start of each mouse handler (type: the kZWButtonMouse… constants). Return
    // true to answer it; then, with isCaptureMouseEvent, the button does nothing itself.
    // The default does not answer.
    virtual bool onMouseEvent(ZWButton& button, const platform::Event& e, int type) {
        return false;
    }
    // Sent when the host calls sendShowTooltip.
    virtual void onShowTooptip(ZWButton& button, int tag) {}
};

class ZWButton : public ZWTipSource<platform::Button>, public ZWComponent {
public:
    // The sender of all three actions is the button, as the control it is.
    using Action = platform::Control::Action;

    // Where a logo goes on images of normalPixels (pixels, origin bottom-left): at the
    // pads, no wider than the image less both side pads, centred vertically when it fits
    // the height, proportions kept (factors in single precision). An empty logo is
    // placed unscaled; nothing negative comes out.
    static platform::Rect logoRect(platform::Size logoPixels, platform::Size normalPixels,
                                   int logLeftPad, int logTopPad);
    // The cell's left padding once a logo sits at r: the title starts after it.
    static int titleLeftPadForLogo(platform::Rect r, int logTopPad, int leftPad);
    // Whether pixel p of image (pixels, (0, 0) the top-left one, truncated) is not fully
    // transparent; false outside [0, w) × [0, h) and for no image.
    static bool isOpaquePixel(const platform::ImagePtr& image, platform::Point p);

    // frame: superview coordinates.
    explicit ZWButton(platform::Rect frame = {});

    ZWButtonCell& btnCell();

    // ---- Images ------------------------------------------------------------------------
    // Shown at rest; setting it always shows it.
    const platform::ImagePtr& normalImage() const { return m_normalImage; }
    void setNormalImage(platform::ImagePtr image);
    // Shown while the pointer is over the button (from the next hover on).
    const platform::ImagePtr& hoverImage() const { return m_hoverImage; }
    void setHoverImage(platform::ImagePtr image) { m_hoverImage = std::move(image); }
    // Shown while pressed and while checked; always becomes the alternate image.
    const platform::ImagePtr& hightImage() const { return m_hightImage; }
    void setHightImage(platform::ImagePtr image);
    // Shown while disabled (from the next setDisable on).
    const platform::ImagePtr& disableImage() const { return m_disableImage; }
    void setDisableImage(platform::ImagePtr image) { m_disableImage = std::move(image); }
    // hightImage while checked, else null; not owned.
    platform::ImagePtr showHightImage() const { return m_showHightImage.lock(); }
    // The logo-free originals, copied at the first setLogoImage.
    const platform::ImagePtr& orgNormalImage() const { return m_orgNormalImage; }
    const platform::ImagePtr& orgHoverImage() const { return m_orgHoverImage; }
    const platform::ImagePtr& orgHightImage() const { return m_orgHightImage; }
    const platform::ImagePtr& orgDisableImage() const { return m_orgDisableImage; }
    // Composites logo onto the four logo-free images (null restores them).
    const platform::ImagePtr& logoImage() const { return m_logoImage; }
    void setLogoImage(platform::ImagePtr logo);
    // A copy of base with the logo drawn into r (base's coordinates, y up); null for null.
    platform::ImagePtr drawLogImageTo(const platform::ImagePtr& base, platform::Rect r) const;
    int logLeftPad() const { return m_logLeftPad; }
    void setLogLeftPad(int v) { m_logLeftPad = v; }
    int logTopPad() const { return m_logTopPad; }
    void setLogTopPad(int v) { m_logTopPad = v; }

    // ---- States --------------------------------------------------------------------------
    // Only when isCanChecked: checked shows hightImage, unchecked normalImage.
    bool checked() const { return m_checked; }
    virtual void setChecked(bool checked);
    bool isCanChecked() const { return m_isCanChecked; }
    void setIsCanChecked(bool v) { m_isCanChecked = v; }
    // A check box toggles on each single click; sets isCanChecked too.
    bool isCheckBox() const { return m_isCheckBox; }
    void setIsCheckBox(bool v);
    // The button's own enabled state (a click also needs the control's isEnabled).
    bool isEnable() const { return m_isEnable; }
    void setDisable(bool enabled);
    void setIsEnable(bool enabled);
    // Whether hover is handled at all.
    bool haveMouseOver() const { return m_haveMouseOver; }
    void setHaveMouseOver(bool v) { m_haveMouseOver = v; }
    // Whether the button takes the shape of its normal image's opaque pixels.
    bool isNoanomaly() const { return m_isNoanomaly; }
    void setIsNoanomaly(bool v) { m_isNoanomaly = v; }
    // The hover look is shown.
    bool isOver() const { return isHovered(); }
    bool canClick() const override { return isEnabled() && m_isEnable; }

    // btnTag, the number sent with the tips, and setTag filling it: see ZWTipSource.

    // ---- Title -----------------------------------------------------------------------------
    // Sets the title and styles it with btnColor, btnFont and btnTextAlignment as they are now.
    void setTitle(const std::string& title) override;
    const std::optional<platform::Color>& btnColor() const { return m_btnColor; }
    void setBtnColor(std::optional<platform::Color> c) { m_btnColor = std::move(c); }
    const std::optional<platform::Font>& btnFont() const { return m_btnFont; }
    void setBtnFont(std::optional<platform::Font> f) { m_btnFont = std::move(f); }
    // 0 left, 1 right, 2 centre, 3 justified, 4 natural; others draw left.
    int btnTextAlignment() const { return m_btnTextAlignment; }
    void setBtnTextAlignment(int a) { m_btnTextAlignment = a; }
    // Title paddings (points), passed on to the cell.
    int leftPad() const { return m_leftPad; }
    void setLeftPad(int v);
    int rightPad() const { return m_rightPad; }
    void setRightPad(int v);
    // Kept for the host only.
    const std::optional<std::string>& titleStr() const { return m_titleStr; }
    void setTitleStr(std::optional<std::string> s) { m_titleStr = std::move(s); }
    bool isCanDrag() const { return m_isCanDrag; }
    void setIsCanDrag(bool v) { m_isCanDrag = v; }

    // ---- Actions and delegate ------------------------------------------------------------
    // The single click is the base action (setAction). These go with a double click and a
    // right mouse down.
    const Action& doubleAction() const { return m_doubleAction; }
    void setDoubleAction(Action a) { m_doubleAction = std::move(a); }
    const Action& rightAction() const { return m_rightAction; }
    void setRightAction(Action a) { m_rightAction = std::move(a); }
    // Retained.
    const std::shared_ptr<ZWButtonDelegate>& ZWBtnDelege() const { return m_delegate; }
    void setZWBtnDelege(std::shared_ptr<ZWButtonDelegate> d) { m_delegate = std::move(d); }
    bool isCaptureMouseEvent() const { return m_isCaptureMouseEvent; }
    void setIsCaptureMouseEvent(bool v) { m_isCaptureMouseEvent = v; }
    // Every mouse down also goes to the base press tracking (which still needs canClick).
    bool isSupperMouseEvent() const { return m_isSupperMouseEvent; }
    void setIsSupperMouseEvent(bool v) { m_isSupperMouseEvent = v; }
    // Tells the delegate to show its tooltip for tag.
    void sendShowTooltip(int tag);
    // Tells the delegate of e; true when the button should go on handling it.
    bool sendMouseMove(const platform::Event& e, int type);

    // ---- Hover and hit test --------------------------------------------------------------
    // Hover look on (show tip) and off (hide tip); each acts only on a change.
    void setOverImagePro();
    void setExitImagePro();
    // Whether e's location is part of the button: always without isNoanomaly, else the
    // opaque pixels of the normal image. Hover follows it.
    bool checkSpaceClick(const platform::Event& e) const;
    // The button's shape for hit testing and press tracking: the bounds, less the
    // transparent pixels of the normal image with isNoanomaly. A press on a transparent
    // pixel goes to what lies beneath the button.
    bool containsPoint(platform::Point p) const override;

    // ---- Events --------------------------------------------------------------------------
    void mouseEntered(const platform::Event& e) override;
    void mouseMoved(const platform::Event& e) override;
    void mouseExited(const platform::Event& e) override;
    void mouseDown(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;
    void rightMouseDown(const platform::Event& e) override;
    void rightMouseUp(const platform::Event& e) override;
    void otherMouseDown(const platform::Event& e) override;
    void otherMouseUp(const platform::Event& e) override;
    // Leaving its window ends the hover look (and closes the tip).
    void viewWillMoveToWindow(platform::Window* newWindow) override;

protected:
    platform::TrackingOptions hoverTrackingOptions() const override;
    // Space and the key equivalent toggle a check box where a mouse down would.
    void keyboardPressBegan() override;

private:
    void hideTipWithoutLook();

    platform::ImagePtr m_normalImage, m_hoverImage, m_hightImage, m_disableImage;
    std::weak_ptr<platform::Image> m_showHightImage;
    platform::ImagePtr m_orgNormalImage, m_orgHoverImage, m_orgHightImage, m_orgDisableImage;
    platform::ImagePtr m_logoImage;
    Action m_rightAction, m_doubleAction;
    bool m_checked = false;
    bool m_isCanChecked = false;
    bool m_isCheckBox = false;
    bool m_isEnable = true;
    bool m_haveMouseOver = true;
    bool m_isNoanomaly = false;
    std::optional<std::string> m_titleStr;
    int m_leftPad = 0, m_rightPad = 0;
    int m_logLeftPad = 0, m_logTopPad = 0;
    std::shared_ptr<ZWButtonDelegate> m_delegate;
    std::optional<platform::Color> m_btnColor = platform::Color::black();
    std::optional<platform::Font> m_btnFont = platform::Font::systemFont(11);
    int m_btnTextAlignment = 0;
    bool m_isCaptureMouseEvent = false;
    bool m_isSupperMouseEvent = false;
    bool m_isCanDrag = false;
};
