// A skinnable progress bar and slider: background, filled part and thumb images showing an
// integer value between a minimum and a maximum, horizontal or vertical, in a proportional
// or a step-constant calculation mode; clicks and drags set the value when allowed.
#pragma once

#include "Component/Standard/ZWView.h"
#include "Component/ZWTipSource.h"
#include "platform/HoverTracking.h"
#include "platform/Image.h"

#include <functional>
#include <memory>
#include <optional>

class ZWProgressBar : public ZWTipSource<ZWView> {
public:
    // The action: sent when the user changes the value; the bar owns the callback (and so
    // retains whatever target it captures). Empty means none.
    using Action = std::function<void(ZWProgressBar&)>;

    // ---- Pure position rules -------------------------------------------------------------
    // The step constants from the range, the bar's length and the thumb's length along the
    // axis (pixels). A range below one step gives 0 steps and a step size of 0.
    struct StepConstants {
        int totalSetp = 0;
        float oneSetpSize = 0;
        float startPix = 0;
    };
    static StepConstants stepConstants(double minValue, double maxValue, float length,
                                       float thumbLength);
    // The number of steps from the minimum for a pointer at c (bar coordinates along the
    // axis). Proportional: over a bar of length points holding (int)(max − min) steps, one
    // more with conImage. Step mode: from the step constants. calcuPosType 1 rounds up,
    // others truncate. A bar of no length, a range below one step or a zero step gives 0.
    static int proportionalStepsAt(double c, double length, double minValue, double maxValue,
                                   bool conImage, int calcuPosType);
    static int stepStepsAt(double c, float startPix, float oneSetpSize, int calcuPosType);
    // The thumb's pixel position along the axis for a value (refreshIndicatePix).
    static float indicatePixel(double currentPos, double minValue, double maxValue, float length,
                               float thumbLength, bool thumbCentred);

    // What the drawing depends on.
    struct Metrics {
        bool horizontal = true;
        double minValue = 0, maxValue = 100, currentPos = 0;
        // Proportional mode: the frame size and the thumb's point size.
        bool isConImage = false;
        platform::Size frame;
        platform::Size thumbPoints;
        // Step mode: the lengths from the last refreshConstData, the step constants, the
        // images' pixel sizes and which images are centred.
        float parWidth = 0, parHeight = 0;
        float startPix = 0, oneSetpSize = 0;
        platform::Size bgPixels, overPixels, thumbPixels;
        bool bgCentred = false, overCentred = false, thumbCentred = false;
    };
    // Where the images go (bar coordinates, y up). The filled part is drawn only when
    // fill is not empty, from fillSource (over-image pixels, y up from the bottom).
    struct Placement {
        platform::Point bg;
        platform::Rect fill;
        platform::Rect fillSource;
        platform::Point thumb;
    };
    static Placement proportionalPlacement(const Metrics& m);
    static Placement stepPlacement(const Metrics& m);

    // frame: superview coordinates. Range 0..100, value 0, horizontal, proportional mode,
    // mouse changes allowed; the lengths are the frame's.
    explicit ZWProgressBar(platform::Rect frame = {});

    // ---- Value ---------------------------------------------------------------------------
    double currentPos() const { return m_currentPos; }
    // The only way the value changes: clamped to the range, the thumb pixel refreshed when
    // asked for, the action sent when send is true, redisplayed.
    void setPos(int p, bool send);
    // The value truncated toward zero (saturating); never sends the action.
    void setCurrentPos(double v);
    // Sets the value from a pointer position (window coordinates) and sends the action.
    void setPosByPoint(platform::Point windowPoint);
    double minValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }
    // 1: horizontal; anything else: vertical.
    int barStyle() const { return m_barStyle; }
    void setBarStyle(int s) { m_barStyle = s; }
    bool isHorizontal() const { return m_barStyle == 1; }

    // ---- Images (pixel sizes kept; neither redraws nor recomputes the constants) ---------
    const platform::ImagePtr& bgImage() const { return m_bgImage; }
    void setBgImage(platform::ImagePtr image);
    const platform::ImagePtr& overImage() const { return m_overImage; }
    void setOverImage(platform::ImagePtr image);
    const platform::ImagePtr& IndicateImage() const { return m_indicateImage; }
    void setIndicateImage(platform::ImagePtr image);
    platform::Size bgImgSize() const { return m_bgImgSize; }
    platform::Size overImgSize() const { return m_overImgSize; }
    platform::Size indicateImgSize() const { return m_indicateImgSize; }

    // ---- Step constants ------------------------------------------------------------------
    // Takes the lengths from the frame and recomputes the step constants; call it after
    // changing the frame, the range, the style or the thumb image.
    void refreshConstData();
    void refreshIndicatePix();
    float parWidth() const { return m_parWidth; }
    float parHeight() const { return m_parHeight; }
    int totalSetp() const { return m_totalSetp; }
    float oneSetpSize() const { return m_oneSetpSize; }
    float startPix() const { return m_startPix; }
    float currIndicatePix() const { return m_currIndicatePix; }
    bool isGetIndicatePix() const { return m_isGetIndicatePix; }
    void setIsGetIndicatePix(bool v) { m_isGetIndicatePix = v; }

    // ---- Flags (plain stores) ------------------------------------------------------------
    bool bAllowMouseChangeFlag() const { return m_bAllowMouseChangeFlag; }
    void setBAllowMouseChangeFlag(bool v) { m_bAllowMouseChangeFlag = v; }
    int calcuPosType() const { return m_calcuPosType; }
    void setCalcuPosType(int v) { m_calcuPosType = v; }
    bool isConImage() const { return m_isConImage; }
    void setIsConImage(bool v) { m_isConImage = v; }
    bool isOverImgCenter() const { return m_isOverImgCenter; }
    void setIsOverImgCenter(bool v) { m_isOverImgCenter = v; }
    bool isBgImgCenter() const { return m_isBgImgCenter; }
    void setIsBgImgCenter(bool v) { m_isBgImgCenter = v; }
    bool isIndicateImgCenter() const { return m_isIndicateImgCenter; }
    void setIsIndicateImgCenter(bool v) { m_isIndicateImgCenter = v; }
    bool isNewCalcu() const { return m_isNewCalcu; }
    void setIsNewCalcu(bool v) { m_isNewCalcu = v; }
    bool isMouseDown() const { return m_isMouseDown; }

    // ---- Action (btnTag and the tips: see ZWTipSource) -----------------------------------
    const Action& changeAction() const { return m_changeAction; }
    void setChangeAction(Action a) { m_changeAction = std::move(a); }

    // ---- Drawing and events --------------------------------------------------------------
    Metrics metrics() const;
    void drawRect(platform::Rect dirty) override;
    void drawBgImage();
    void drawOverImage();
    void drawIndicateImage();
    void updateTrackingAreas() override;
    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;

    // ---- Keyboard ------------------------------------------------------------------------
    // The value a key moves the slider to from current: the arrows one step (right and up
    // towards the maximum, whatever the bar's direction), Page Up and Page Down ten,
    // Home and End to the minimum and the maximum; nullopt for other keys.
    static std::optional<double> keyTargetValue(uint16_t keyCode, double current, double minValue,
                                                double maxValue);
    // As a slider (mouse changes allowed) the bar takes the keyboard focus unless
    // controlsTakeKeyboardFocus is off; its keys then set the value through setPos and send
    // the action, as a drag does (also at an end).
    bool acceptsFirstResponder() const override;
    void keyDown(const platform::Event& e) override;
    // Show and hide the tip; a hide is posted only after a show.
    void mouseEntered(const platform::Event& e) override;
    void mouseExited(const platform::Event& e) override;

private:
    void drawProportional();
    float axisLength() const { return isHorizontal() ? m_parWidth : m_parHeight; }
    float thumbAxisPixels() const {
        return float(isHorizontal() ? m_indicateImgSize.width : m_indicateImgSize.height);
    }

    platform::HoverTracking m_hover;
    double m_currentPos = 0;
    double m_minValue = 0;
    double m_maxValue = 100;
    int m_barStyle = 1;
    platform::ImagePtr m_bgImage, m_overImage, m_indicateImage;
    platform::Size m_bgImgSize, m_overImgSize, m_indicateImgSize;
    Action m_changeAction;
    float m_parWidth = 0, m_parHeight = 0;
    int m_totalSetp = 0;
    float m_oneSetpSize = 0;
    float m_startPix = 0;
    bool m_bAllowMouseChangeFlag = true;
    int m_calcuPosType = 0;
    bool m_isConImage = false;
    bool m_isOverImgCenter = false, m_isBgImgCenter = false, m_isIndicateImgCenter = false;
    bool m_isNewCalcu = false;
    bool m_isMouseDown = false;
    float m_currIndicatePix = 0;
    bool m_isGetIndicatePix = false;
};
