// Scrolling: a clip view that shows part of its document view through its bounds origin,
// and a scroll view that frames a clip view with a border and room for scrollers.
#pragma once

#include "platform/View.h"

#include <string_view>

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
    static constexpr double kScrollerWidth = 16;

    explicit ScrollView(Rect frame = {});

    // The clip view, always present and owned as a subview.
    ClipView* contentView() const { return m_clip.get(); }
    const std::shared_ptr<ClipView>& contentViewPtr() const { return m_clip; }
    View* documentView() const { return m_clip->documentView(); }
    void setDocumentView(ViewPtr view) { m_clip->setDocumentView(std::move(view)); }

    // Room kept for scrollers (kScrollerWidth points each) beside the clip view.
    bool hasVerticalScroller() const { return m_vertical; }
    void setHasVerticalScroller(bool on);
    bool hasHorizontalScroller() const { return m_horizontal; }
    void setHasHorizontalScroller(bool on);
    BorderType borderType() const { return m_border; }
    void setBorderType(BorderType type);
    // Points of border on each side: 0 without a border, 1 for a line, 2 otherwise.
    double borderWidth() const;

    // The clip view's size for this frame, border and scrollers.
    Size contentSize() const;
    // The shown part of the document, in the document's coordinates.
    Rect documentVisibleRect() const { return m_clip->documentVisibleRect(); }

    // Brings the scroll position up to date with the clip view after the document or the
    // clip view moved: re-constrains the origin (an animated scroll goes on). Counted, so
    // tests can see it happen.
    void reflectScrolledClipView(ClipView* clip);
    int64_t reflectCount() const { return m_reflects; }

    // Own coordinates, the clip view placed inside the border and beside the scrollers.
    void tile();
    void setFrameSize(Size size) override;
    // The border: a grey line, or a bevel (dark above and left, light below and right).
    void drawRect(Rect dirty) override;
    // Wheel deltas scroll the document: positive deltaY shows content above.
    void scrollWheel(const Event& e) override;

private:
    std::shared_ptr<ClipView> m_clip;
    bool m_vertical = false;
    bool m_horizontal = false;
    BorderType m_border = BorderType::NoBorder;
    int64_t m_reflects = 0;
};

// Scrolls the nearest clip view above view so that p (view's coordinates) lies at the clip
// view's bounds origin, animated or at once. False when no clip view encloses the view.
bool scrollPoint(View& view, Point p, bool animated = false);
// The nearest clip view above view, or nullptr.
ClipView* enclosingClipView(const View& view);

} // namespace platform
