// Frames of an animated image view on a repeating run-loop timer that holds the view
// weakly, so a view that goes stops its animation.
#include "Component/Standard/ZWAnimateImageView.h"

ZWAnimateImageView::~ZWAnimateImageView() {
    if (m_timer) m_timer->invalidate();
}

void ZWAnimateImageView::addAnimateImg(platform::ImagePtr image) {
    if (image) m_animateImgs.push_back(std::move(image));
}

void ZWAnimateImageView::startAnimate() {
    setIsStop(true);
    m_currIndex = 0;
    m_isStop = false;
    std::weak_ptr<View> weak = weak_from_this();
    m_timer = platform::RunLoop::main().scheduleTimer(m_timInv, true, [weak](platform::Timer& t) {
        auto view = std::static_pointer_cast<ZWAnimateImageView>(weak.lock());
        if (!view) {
            t.invalidate();
            return;
        }
        view->timerPro();
    });
}

void ZWAnimateImageView::timerPro() {
    if (m_isStop) return;
    // Each frame stays one interval, the last one included; the step after it shows the
    // background image.
    if (m_currIndex >= 0 && size_t(m_currIndex) < m_animateImgs.size()) {
        setImage(m_animateImgs[size_t(m_currIndex)]);
        ++m_currIndex;
        return;
    }
    setIsStop(true);
    setImage(m_bgImage);
}

void ZWAnimateImageView::setIsStop(bool stop) {
    m_isStop = stop;
    if (stop && m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
}

void ZWAnimateImageView::mouseDown(const platform::Event& e) {
    if (e.clickCount == 2 && m_doubleAction) {
        auto self = weak_from_this().lock();
        auto action = m_doubleAction;
        action(*this);
        return;
    }
    ImageView::mouseDown(e);
}
