// Synchronised scrolling: weak links, the following arithmetic, and the guard that lets
// one scroll move each linked view at most once.
#include "Component/Standard/ZWScrollView.h"

#include "platform/Geometry.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The views one scroll has moved so far (the one it started in first). Followers move
// from inside the notification of the view they follow, so a pass is the outermost
// notification and everything nested in it.
struct ScrollPass {
    std::vector<const ZWScrollView*> moved;
    int depth = 0;
};
ScrollPass& currentPass() {
    static ScrollPass pass;
    return pass;
}

} // namespace

platform::Rect documentRectOf(const platform::ClipView& clip) {
    const platform::Size shown = clip.bounds().size;
    const platform::View* doc = clip.documentView();
    if (!doc) return {clip.bounds().origin, shown};
    platform::Rect r = doc->frame();
    r.size.width = std::max(r.width(), shown.width);
    r.size.height = std::max(r.height(), shown.height);
    return r;
}

ZWScrollView::ZWScrollView(platform::Rect frame) : platform::ScrollView(frame) {
    setDrawsBackground(true);
}

// The subscriptions end with the view: nothing calls a follower that is gone, and a
// follower never reaches a followed view that went first.
ZWScrollView::~ZWScrollView() = default;

void ZWScrollView::link(const std::shared_ptr<ZWScrollView>& view, bool vertical) {
    if (vertical)
        removeVerSynchronizingNotification();
    else
        removeHarSynchronizingNotification();
    if (!view) return;
    std::weak_ptr<ZWScrollView> weak = view;
    const platform::ClipView* clip = view->contentView();
    auto sub = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kViewBoundsDidChangeNotification, clip,
        [this, weak, clip, vertical](const platform::Notification& n) {
            auto followed = weak.lock();
            // A clip view made where the followed one was is someone else's.
            if (!followed || followed->contentView() != clip || n.object != clip) return;
            auto keep = weak_from_this().lock();
            follow(*followed->contentView(), vertical);
        });
    if (vertical) {
        m_ver = weak;
        m_verSubscription = std::move(sub);
        m_verSynchronized = true;
    } else {
        m_har = weak;
        m_harSubscription = std::move(sub);
        m_harSynchronized = true;
    }
}

void ZWScrollView::setVerSynchronizedScrollView(const std::shared_ptr<ZWScrollView>& view) {
    link(view, true);
}

void ZWScrollView::setHarSynchronizedScrollView(const std::shared_ptr<ZWScrollView>& view) {
    link(view, false);
}

void ZWScrollView::removeVerSynchronizingNotification() {
    m_verSubscription.reset();
    m_ver.reset();
}

void ZWScrollView::removeHarSynchronizingNotification() {
    m_harSubscription.reset();
    m_har.reset();
}

void ZWScrollView::follow(platform::ClipView& followed, bool vertical) {
    ScrollPass& pass = currentPass();
    const bool outermost = pass.depth == 0;
    if (outermost) {
        pass.moved.clear();
        // The view the scroll started in.
        if (auto* started = dynamic_cast<const ZWScrollView*>(followed.superview()))
            pass.moved.push_back(started);
    }
    if (std::find(pass.moved.begin(), pass.moved.end(), this) != pass.moved.end()) {
        if (outermost) pass.moved.clear();
        return;
    }
    pass.moved.push_back(this);
    ++pass.depth;
    if (vertical)
        verSynchronizedViewContentBoundsDidChange(followed);
    else
        harSynchronizedViewContentBoundsDidChange(followed);
    --pass.depth;
    if (outermost) pass.moved.clear();
}

void ZWScrollView::verSynchronizedViewContentBoundsDidChange(platform::ClipView& followed) {
    platform::ClipView& clip = *contentView();
    float y = float(followed.documentVisibleRect().y());
    if (m_isUseRatio) {
        const auto* leader = dynamic_cast<const ZWScrollView*>(followed.superview());
        const float denominator =
            float(documentRectOf(followed).height()) - (leader ? leader->noUserHeight() : 0.0f);
        if (denominator == 0 || !std::isfinite(denominator)) return;
        const float ratio = y / denominator;
        const float height = documentView() ? float(documentView()->bounds().height()) : 0.0f;
        y = height * ratio;
        if (!std::isfinite(y)) return;
    }
    const float target = m_startY + y;
    if (!std::isfinite(target)) return;
    // Toward zero, saturating at the int range.
    const double whole = std::trunc(double(target));
    const int truncated = platform::saturatingToInt(whole);
    const platform::Point next{clip.bounds().x(), double(truncated)};
    if (next == clip.bounds().origin) return;
    clip.scrollToPoint(next);
    reflectScrolledClipView(&clip);
}

void ZWScrollView::harSynchronizedViewContentBoundsDidChange(platform::ClipView& followed) {
    platform::ClipView& clip = *contentView();
    float x = float(followed.documentVisibleRect().x());
    if (m_isUseRatio) {
        const float width = float(documentRectOf(followed).width());
        if (width == 0 || !std::isfinite(width)) return;
        x = x * (float(clip.bounds().width()) / width);
        if (!std::isfinite(x)) return;
    }
    const platform::Point next{double(x), clip.bounds().y()};
    if (next == clip.bounds().origin) return;
    clip.scrollToPoint(next);
    reflectScrolledClipView(&clip);
}
