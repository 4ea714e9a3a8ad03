// A scroll view that follows other scroll views: vertically, horizontally or both, point
// for point or in proportion, with an offset. Links are weak, and each one is a
// subscription to the followed clip view's bounds changes that ends with the link.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"

#include <memory>

class ZWScrollView : public platform::ScrollView, public ZWComponent {
public:
    // Draws its background (white) from the start, under the border and the clip view.
    explicit ZWScrollView(platform::Rect frame = {});
    ~ZWScrollView() override;

    // ---- Links -----------------------------------------------------------------------
    // Follows view's vertical (horizontal) position from now on; the old link goes first.
    // Not owning: a followed view that goes away ends the link. nullptr only removes the
    // old link. Following oneself, or views following each other, is harmless: one scroll
    // moves each linked view at most once and never the view it started in.
    void setVerSynchronizedScrollView(const std::shared_ptr<ZWScrollView>& view);
    void setHarSynchronizedScrollView(const std::shared_ptr<ZWScrollView>& view);
    std::shared_ptr<ZWScrollView> verSynchronizedScrollView() const { return m_ver.lock(); }
    std::shared_ptr<ZWScrollView> harSynchronizedScrollView() const { return m_har.lock(); }
    void removeVerSynchronizingNotification();
    void removeHarSynchronizingNotification();
    // Set when a link is made; stored only (removing a link leaves them).
    bool verSynchronized() const { return m_verSynchronized; }
    void setVerSynchronized(bool on) { m_verSynchronized = on; }
    bool harSynchronized() const { return m_harSynchronized; }
    void setHarSynchronized(bool on) { m_harSynchronized = on; }

    // ---- How it follows --------------------------------------------------------------
    // In proportion to the followed document instead of point for point (off).
    bool isUseRatio() const { return m_isUseRatio; }
    void setIsUseRatio(bool on) { m_isUseRatio = on; }
    // Added to the followed vertical position (0).
    float startY() const { return m_startY; }
    void setStartY(float y) { m_startY = y; }
    // The part of this view's document height that takes no part when a follower follows
    // it in proportion (0).
    float noUserHeight() const { return m_noUserHeight; }
    void setNoUserHeight(float h) { m_noUserHeight = h; }

    // The followed clip view's bounds changed: follow it. Vertically: y is its visible y
    // (single precision); in proportion, y / (its document height − the followed view's
    // noUserHeight) × this document's height; the new y is startY + y truncated toward
    // zero (saturating). Horizontally: its visible x, in proportion × (this clip width /
    // its document width), not truncated. A zero denominator or a non-finite quotient
    // moves nothing; a position that does not change scrolls nothing.
    void verSynchronizedViewContentBoundsDidChange(platform::ClipView& followed);
    void harSynchronizedViewContentBoundsDidChange(platform::ClipView& followed);

private:
    void link(const std::shared_ptr<ZWScrollView>& view, bool vertical);
    void follow(platform::ClipView& followed, bool vertical);

    std::weak_ptr<ZWScrollView> m_ver, m_har;
    platform::Subscription m_verSubscription, m_harSubscription;
    bool m_verSynchronized = false;
    bool m_harSynchronized = false;
    bool m_isUseRatio = false;
    float m_startY = 0;
    float m_noUserHeight = 0;
};

// A clip view's document rect: the document view's frame, at least the clip view's size
// (the clip's bounds at its origin without a document).
platform::Rect documentRectOf(const platform::ClipView& clip);
