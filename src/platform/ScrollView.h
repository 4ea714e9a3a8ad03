// Scrolling: a clip view that shows part of its document view through its bounds origin,
// and a scroll view that frames a clip view with a border and its scrollers.
#pragma once

#include "platform/Color.h"
#include "platform/Scroller.h"
#include "platform/View.h"

#include <string_view>
#include <utility>

namespace platform {

// Posted by a clip view (the object) after its bounds origin changed, for every change and
// every step of an animated scroll.
inline constexpr std::string_view kViewBoundsDidChangeNotification =
    "ViewBoundsDidChangeNotification";

class ClipView : public View {
public:
    explicit ClipView(Rect frame = {});

    // The scrolled view, the clip view's only subview; owned as a subview.
    View* documentView() const { return m_document.get(); }
    const ViewPtr& documentViewPtr() const { return m_document; }
    void setDocumentView(ViewPtr view);

    // Own (bounds) coordinates, which are the document's superview coordinates: shows the
    // document from p, kept inside the document where it is larger than the clip view.
    void scrollToPoint(Point p);
    // The same as an animation on the run loop's clock (the animator's bounds origin).
    void animateScrollToPoint(Point p);
    // The bounds origin nearest to p that shows no space beside the document (a document
    // smaller than the clip view stays at its origin).
    Point constrainScrollPoint(Point p) const;
    // The part of the document shown, in the document's coordinates.
    Rect documentVisibleRect() const;
    // Moves the origin back inside the document when it is outside; a running animated
    // scroll (whose steps stay inside) goes on.
    void reconstrain();

    // Notifies kViewBoundsDidChangeNotification when the origin changes.
    void setBoundsOrigin(Point origin) override;
    // Follows the document, so document coordinates read the same through the clip view.
    bool isFlipped() const override { return m_document && m_document->isFlipped(); }

private:
    ViewPtr m_document;
};

enum class BorderType { NoBorder = 0, LineBorder = 1, BezelBorder = 2, GrooveBorder = 3 };

class ScrollView : public View {
public:
    // Room a legacy scroller takes beside the clip view.
    static constexpr double kScrollerWidth = Scroller::kLegacyWidth;

    explicit ScrollView(Rect frame = {});

    // The clip view, always present and owned as a subview.
    ClipView* contentView() const { return m_clip.get(); }
    const std::shared_ptr<ClipView>& contentViewPtr() const { return m_clip; }
    View* documentView() const { return m_clip->documentView(); }
    void setDocumentView(ViewPtr view);

    // A view shown in a clip view of its own above the clip view (a table's header), as
    // tall as its frame and following the clip view horizontally; nullptr removes it.
    void setHeaderView(ViewPtr header);
    View* headerView() const { return m_headerClip ? m_headerClip->documentView() : nullptr; }
    ClipView* headerClipView() const { return m_headerClip.get(); }

    // ---- Scrollers -------------------------------------------------------------------
    // Which scrollers show. Legacy scrollers take kScrollerWidth beside the clip view;
    // overlay ones lie over its right and bottom edges and take nothing.
    bool hasVerticalScroller() const { return m_vertical; }
    void setHasVerticalScroller(bool on);
    bool hasHorizontalScroller() const { return m_horizontal; }
    void setHasHorizontalScroller(bool on);
    ScrollerStyle scrollerStyle() const { return m_style; }
    void setScrollerStyle(ScrollerStyle style);
    // Whether a legacy scroller whose document fits goes away and gives its room to the
    // clip view (overlay scrollers never show without a knob). Off by default.
    bool autohidesScrollers() const { return m_autohides; }
    void setAutohidesScrollers(bool on);
    // The scrollers, always there (hidden when not shown); owned as subviews. Skin them
    // through their images.
    Scroller& verticalScroller() const { return *m_vScroller; }
    Scroller& horizontalScroller() const { return *m_hScroller; }

    BorderType borderType() const { return m_border; }
    void setBorderType(BorderType type);

    // ---- Background ------------------------------------------------------------------
    // Filled over the bounds beneath the border, the clip view and the document while
    // drawsBackground is on (off by default: what lies behind the scroll view shows
    // through wherever the document draws nothing). Each setter redisplays on change.
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color color);
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool on);
    // Points of border on each side: 0 without a border, 1 for a line, 2 otherwise.
    double borderWidth() const;

    // The clip view's size for this frame, border and scrollers.
    Size contentSize() const;
    // The shown part of the document, in the document's coordinates.
    Rect documentVisibleRect() const { return m_clip->documentVisibleRect(); }

    // Brings the scroll position and the scrollers up to date with the clip view after the
    // document or the clip view moved or changed size: re-constrains the origin (an
    // animated scroll goes on). Counted, so tests can see it happen.
    void reflectScrolledClipView(ClipView* clip);
    int64_t reflectCount() const { return m_reflects; }

    // ---- Scrolling -------------------------------------------------------------------
    // Points one wheel line scrolls (default 10); a notch scrolls the system's lines per
    // notch (platform::wheelScrollLines(), usually 3) of these.
    double verticalLineScroll() const { return m_lineScroll.height; }
    double horizontalLineScroll() const { return m_lineScroll.width; }
    void setVerticalLineScroll(double points);
    void setHorizontalLineScroll(double points);
    void setLineScroll(double points) {
        setVerticalLineScroll(points);
        setHorizontalLineScroll(points);
    }
    // Points of the old page still shown after a page scroll (default 10).
    double verticalPageScroll() const { return m_pageScroll; }
    void setVerticalPageScroll(double points);
    // Page Up/Down and Home/End: a page towards the top or bottom, or all the way. Each
    // answers whether the document moved.
    bool scrollPageUp();
    bool scrollPageDown();
    bool scrollToBeginningOfDocument();
    bool scrollToEndOfDocument();

    // ---- Layout, drawing and events --------------------------------------------------
    // Own coordinates: the clip view placed inside the border and beside the legacy
    // scrollers, the scrollers along the right and bottom edges.
    void tile();
    void setFrameSize(Size size) override;
    // The background, then the border: a grey line, or a bevel (dark above and left, light
    // below and right).
    void drawRect(Rect dirty) override;
    // The wheel scrolls by lines (lines per notch × the line scroll), a touchpad's precise
    // deltas by points; positive deltaY shows content above. A wheel event that moves
    // nothing (the document fits, or is at its end) goes on up the responder chain, so an
    // enclosing scroll view takes it.
    void scrollWheel(const Event& e) override;
    // Page Up, Page Down, Home and End that the first responder inside the document did not
    // take; keys that move nothing go on up the chain.
    void keyDown(const Event& e) override;

private:
    friend class ClipView;
    // Called by the clip view whenever its origin changed.
    void clipViewDidScroll();
    void followWithHeader();
    void updateScrollers();
    // Which scrollers show: the ones asked for, less those that autohide with nothing to do.
    std::pair<bool, bool> shownScrollers() const;
    void scrollerMoved(Scroller& scroller);
    // Scrolls the clip view to origin (clip coordinates); whether it moved.
    bool scrollClipTo(Point origin);
    // Moves by points towards the document's top (negative: bottom); whether it moved.
    bool scrollVerticallyBy(double towardsTop);

    std::shared_ptr<ClipView> m_clip;
    std::shared_ptr<ClipView> m_headerClip; // only while there is a header view
    std::shared_ptr<Scroller> m_vScroller;
    std::shared_ptr<Scroller> m_hScroller;
    bool m_vertical = false;
    bool m_horizontal = false;
    bool m_autohides = false;
    ScrollerStyle m_style = ScrollerStyle::Legacy;
    BorderType m_border = BorderType::NoBorder;
    Color m_background = Color::white();
    bool m_drawsBackground = false;
    Size m_lineScroll{10, 10};
    double m_pageScroll = 10;
    int64_t m_reflects = 0;
    bool m_tiling = false;
};

// Scrolls the nearest clip view above view so that p (view's coordinates) lies at the clip
// view's bounds origin, animated or at once. False when no clip view encloses the view.
bool scrollPoint(View& view, Point p, bool animated = false);
// The nearest clip view above view, or nullptr.
ClipView* enclosingClipView(const View& view);

} // namespace platform
