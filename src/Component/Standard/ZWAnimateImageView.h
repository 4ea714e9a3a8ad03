// An image view that plays a sequence of images once, one per interval on the run loop's
// clock, then rests on its background image.
#pragma once

#include "platform/ImageView.h"
#include "platform/RunLoop.h"

#include <functional>
#include <memory>
#include <vector>

class ZWAnimateImageView : public platform::ImageView {
public:
    using DoubleAction = std::function<void(ZWAnimateImageView& sender)>;

    explicit ZWAnimateImageView(platform::Rect frame = {}) : ImageView(frame) {}
    // The running timer goes with the view.
    ~ZWAnimateImageView() override;

    // Appends a frame; null images are not added.
    void addAnimateImg(platform::ImagePtr image);
    const std::vector<platform::ImagePtr>& animateImgs() const { return m_animateImgs; }
    // Shown after the last frame; null shows nothing.
    const platform::ImagePtr& bgImage() const { return m_bgImage; }
    void setBgImage(platform::ImagePtr image) { m_bgImage = std::move(image); }
    // Seconds each frame stays (default 1/30 s); read when an animation starts.
    double timInv() const { return m_timInv; }
    void setTimInv(double seconds) { m_timInv = seconds; }

    // Plays the frames from the first, replacing a running animation (one timer at most).
    void startAnimate();
    // One step: the next frame, or after the last one bgImage, and the animation stops.
    void timerPro();
    // True stops a running animation and drops its timer.
    bool isStop() const { return m_isStop; }
    void setIsStop(bool stop);
    // The frame the next step shows.
    int currIndex() const { return m_currIndex; }
    // Whether a timer is running.
    bool isAnimating() const { return m_timer != nullptr; }

    // Called with the view on a double click; other presses go on up the responder chain.
    const DoubleAction& doubleAction() const { return m_doubleAction; }
    void setDoubleAction(DoubleAction action) { m_doubleAction = std::move(action); }
    void mouseDown(const platform::Event& e) override;

private:
    std::vector<platform::ImagePtr> m_animateImgs;
    platform::ImagePtr m_bgImage;
    platform::TimerPtr m_timer;
    int m_currIndex = 0;
    double m_timInv = 1.0 / 30;
    bool m_isStop = false;
    DoubleAction m_doubleAction;
};
