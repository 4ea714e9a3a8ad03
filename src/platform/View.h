// The base view: a node of the view tree with its geometry, drawing, events, tracking
// areas, cursor rects, animator and drop-destination hooks.
#pragma once

#include "platform/Cursor.h"
#include "platform/DraggingInfo.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "platform/Responder.h"
#include "platform/SubviewIndex.h"
#include "platform/TrackingArea.h"
#include "platform/ViewAnimator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Image;
class View;
class Window;

using ViewPtr = std::shared_ptr<View>;

enum class WindowOrderingMode { Below = -1, Out = 0, Above = 1 };

// Whether the toolkit draws a focus ring around a view that has the keyboard focus.
enum class FocusRingType { Default, None };

// Autoresizing masks, numbered as the classic desktop toolkit numbers them.
inline constexpr uint32_t kViewNotSizable = 0;
inline constexpr uint32_t kViewMinXMargin = 1;
inline constexpr uint32_t kViewWidthSizable = 2;
inline constexpr uint32_t kViewMaxXMargin = 4;
inline constexpr uint32_t kViewMinYMargin = 8;
inline constexpr uint32_t kViewHeightSizable = 16;
inline constexpr uint32_t kViewMaxYMargin = 32;

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    // frame: superview coordinates.
    explicit View(Rect frame = {});
    ~View() override;
    template <class T = View, class... Args> static std::shared_ptr<T> create(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // ---- Hierarchy -------------------------------------------------------------------
    // The superview keeps its subviews alive; the back link is not owning. Adding a view
    // that has a superview moves it; adding an ancestor of this view, or the view itself,
    // is refused (returns false).
    bool addSubview(const ViewPtr& view);
    bool addSubview(const ViewPtr& view, WindowOrderingMode place, const View* relativeTo);
    // Safe to call on a view whose last owner is its superview: it stays alive until the
    // call returns.
    void removeFromSuperview();
    void replaceSubview(const ViewPtr& oldView, const ViewPtr& newView);
    // Back to front: the last subview is drawn last and hit first.
    const std::vector<ViewPtr>& subviews() const { return m_subviews; }
    View* superview() const { return m_superview; }
    // The window of the tree, nullptr when it is in none.
    Window* window() const { return m_window; }
    // True for the view itself too.
    bool isDescendantOf(const View* other) const;
    // The subviews whose frames meet rect, or hold p (own coordinates), back to front,
    // hidden ones included. A view with many subviews answers from an index of their
    // frames (made when asked again after a change), so a list of thousands finds the few
    // on screen without walking the rest.
    void subviewsInRect(Rect rect, std::vector<View*>& out) const;
    void subviewsInRect(Rect rect, std::vector<ViewPtr>& out) const;
    void subviewsAtPoint(Point p, std::vector<View*>& out) const;
    // Called after the view (or an ancestor) joins or leaves a superview or window.
    virtual void viewDidMoveToSuperview() {}
    virtual void viewDidMoveToWindow() {}
    virtual void viewWillMoveToWindow(Window* newWindow) {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}
    // A view that is a window's content view answers that window.
    Responder* nextResponder() const override;

    // ---- Geometry --------------------------------------------------------------------
    // Superview coordinates (window coordinates for the content view).
    Rect frame() const { return m_frame; }
    // Size changes go through setFrameSize and origin changes through setFrameOrigin, so a
    // subclass overriding those sees every change. Cancels a running animation of the frame.
    void setFrame(Rect frame);
    virtual void setFrameOrigin(Point origin);
    virtual void setFrameSize(Size size);
    // The view's own coordinates. The bounds size follows the frame size (no scaling); the
    // origin may be anything: the point shown at the view's bottom-left (top-left when
    // flipped). setBounds sets the origin and, through setFrameSize, the size.
    Rect bounds() const { return {m_boundsOrigin, m_frame.size}; }
    void setBounds(Rect bounds);
    virtual void setBoundsOrigin(Point origin);
    // y grows downwards in the view's own coordinates when true.
    virtual bool isFlipped() const { return false; }

    // Autoresizing: when the superview's size changes, which of the view's margins and
    // sizes (superview coordinates) take up the change (kView… masks). None by default.
    uint32_t autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(uint32_t mask) { m_autoresizingMask = mask; }
    // Whether a size change of this view resizes its subviews by their masks (default yes).
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    virtual void resizeSubviewsWithOldSize(Size oldSize);
    virtual void resizeWithOldSuperviewSize(Size oldSize);

    // Conversions between this view's coordinates and another view's in the same window
    // (or the same tree), through any chain of flipped and unflipped views; nullptr means
    // window coordinates. Rects come back normalised (positive size).
    Point convertPointFromView(Point p, const View* from) const;
    Point convertPointToView(Point p, const View* to) const;
    Rect convertRectFromView(Rect r, const View* from) const;
    Rect convertRectToView(Rect r, const View* to) const;
    // The classic spellings.
    Point convertPoint(Point p, const View* from) const { return convertPointFromView(p, from); }
    Rect convertRect(Rect r, const View* from) const { return convertRectFromView(r, from); }
    // The map from this view's coordinates to window (tree root) coordinates.
    AffineTransform transformToWindow() const;
    // Goes up with every change of any view's frame: whoever placed views can tell that
    // none of them has been moved since.
    static uint64_t frameChangeCount();

    // For a layout pass that moves many leaves of one view (a long list): while a batch on
    // parent lives, a frame change of one of parent's subviews that has no subviews of its
    // own stores the frame, counts, and lets the view replace its tracking areas, as always;
    // the redraw of its old and new places and the pointer-tracking update wait for the
    // batch's end, which asks for one redraw over all of them (parent coordinates) and
    // schedules one tracking update. Batches on the same parent nest; one on another parent
    // leaves the outer batch's views to it.
    class FrameChangeBatch {
    public:
        explicit FrameChangeBatch(View& parent);
        ~FrameChangeBatch();
        FrameChangeBatch(const FrameChangeBatch&) = delete;
        FrameChangeBatch& operator=(const FrameChangeBatch&) = delete;

    private:
        friend class View;
        void addDirty(Rect r);
        std::weak_ptr<View> m_parent;
        View* m_parentView;
        FrameChangeBatch* m_outer;
        // The union of the dirty places, parent coordinates (none while minX > maxX).
        double m_minX = 1, m_minY = 1, m_maxX = 0, m_maxY = 0;
        bool m_moved = false;
    };

    // The part of the bounds not clipped away by the ancestors (own coordinates); empty
    // when the view or an ancestor is hidden.
    Rect visibleRect() const;

    // Hidden views are not drawn, get no events and do not hit; their subviews neither.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // Told after this view's own hidden flag changed (not an ancestor's).
    virtual void viewDidHide() {}
    virtual void viewDidUnhide() {}
    bool isHiddenOrHasHiddenAncestor() const;
    // Opacity 0..1 of the view and its subviews when drawn (NaN counts as 1).
    double alphaValue() const { return m_alpha; }
    void setAlphaValue(double alpha);

    // −1 until set. Virtual so that a control keeping a second number in step with the tag
    // (the one its tips carry) sees every setTag, also through a View&.
    virtual int tag() const { return m_tag; }
    virtual void setTag(int tag) { m_tag = tag; }
    // The first view with this tag in a depth-first walk from this one, or nullptr.
    View* viewWithTag(int tag);

    // ---- Drawing ---------------------------------------------------------------------
    // Marks the whole bounds (or rect, own coordinates) for the next draw pass; false
    // clears the mark. Observable through needsDisplay() until the pass has drawn it.
    void setNeedsDisplay(bool flag = true);
    void setNeedsDisplayInRect(Rect rect);
    bool needsDisplay() const { return m_needsDisplay; }
    // The dirty part, own coordinates (empty when not dirty).
    Rect dirtyRect() const { return m_needsDisplay ? m_dirty : Rect{}; }
    // Draws the view; dirty is the part to redraw (own coordinates). Graphics::current()
    // is set up with the view's coordinates and clipped to dirty. Called only by a draw
    // pass, display() or renderToImage(). The default draws nothing.
    virtual void drawRect(Rect dirty) {}
    // Opaque views promise to fill their bounds (the pass may skip what is beneath).
    virtual bool isOpaque() const { return false; }
    // Draws the view and its subviews now through its window (nothing without a window).
    void display();
    // The view rendered into a new image of its bounds size, alone or with its subviews,
    // transparent where nothing was drawn; nullptr for an empty view. How drag images are
    // made.
    std::shared_ptr<Image> renderToImage(bool includeSubviews = true);

    // ---- Events ----------------------------------------------------------------------
    // Hooks are the Responder ones; their default passes the event to nextResponder().
    // The deepest visible view under p (superview coordinates) whose shape holds it, or
    // nullptr; subviews last in the list are tried first. A point the view's shape refuses
    // goes to what lies beneath it, its subviews included.
    View* hitTest(Point p);
    // The view's shape: whether p (own coordinates) is part of the view. Hit testing asks
    // it for points inside the frame, converted once; press tracking asks it as the pointer
    // moves. The default is the bounds; a shaped control refuses its transparent pixels.
    virtual bool containsPoint(Point p) const { return bounds().contains(p); }
    // Whether a click that activates the window is also delivered to the view.
    virtual bool acceptsFirstMouse(const Event& e) const { return false; }
    // Key downs with command or control are offered to every visible view of the window
    // (front to back, depth first) before the first responder sees them; true takes it.
    virtual bool performKeyEquivalent(const Event& e);
    // The key-view loop: Tab and Shift-Tab that no responder handles move the first
    // responder along it. Not owning.
    View* nextKeyView() const { return m_nextKeyView.lock().get(); }
    void setNextKeyView(const ViewPtr& next);
    View* previousKeyView() const { return m_previousKeyView.lock().get(); }
    // The next (previous) view along the loop that can become a key view and is visible,
    // or nullptr. A window whose views link no loop walks the automatic one
    // (KeyboardFocus.h).
    View* nextValidKeyView() const;
    View* previousValidKeyView() const;
    // Runs callback(args...) keeping this view alive to its end (the callback may drop the
    // view's last owner, removing it from its window, say) and on a copy of the callback
    // (it may replace itself). False when it is empty. Every action and delegate call a
    // control makes from its own event handling goes through here.
    template <class Callback, class... Args>
    bool runKeepingAlive(const Callback& callback, Args&&... args) {
        if (!callback) return false;
        auto keep = weak_from_this().lock();
        Callback run = callback;
        run(std::forward<Args>(args)...);
        return true;
    }
    // Whether Tab stops at the view: by default when it accepts first responder. A view
    // that takes the focus only when given it (an item of a list) answers false.
    virtual bool canBecomeKeyView() const { return acceptsFirstResponder(); }
    // While the view is first responder of the key window and the focus is shown, the
    // toolkit draws a ring just outside this rect (own coordinates), over the view and its
    // subviews and clipped by the superview; the view draws nothing for it. The bounds by
    // default.
    virtual Rect focusRingRect() const { return bounds(); }
    FocusRingType focusRingType() const { return m_focusRingType; }
    void setFocusRingType(FocusRingType type);
    // Event::locationInWindow in this view's coordinates.
    Point locationOf(const Event& e) const {
        return convertPointFromView(e.locationInWindow, nullptr);
    }

    // ---- Tracking areas and cursors --------------------------------------------------
    void addTrackingArea(const TrackingAreaPtr& area);
    void removeTrackingArea(const TrackingAreaPtr& area);
    const std::vector<TrackingAreaPtr>& trackingAreas() const { return m_trackingAreas; }
    // Called when the visible rect may have changed (moved, resized, joined a window): the
    // place to replace tracking areas.
    virtual void updateTrackingAreas() {}
    // The older form: an entered/exited area over rect (own coordinates), always active,
    // reporting to owner (this view when empty) with userData. Returns a tag (> 0) for
    // removeTrackingRect.
    int64_t addTrackingRect(Rect rect, std::weak_ptr<View> owner, void* userData,
                            bool assumeInside);
    void removeTrackingRect(int64_t tag);
    // Cursor rects (own coordinates): the cursor shown while the pointer is over the rect.
    // Rebuilt by the window through resetCursorRects whenever geometry changes; add them
    // there.
    void addCursorRect(Rect rect, const Cursor& cursor);
    void discardCursorRects();
    virtual void resetCursorRects() {}
    struct CursorRect {
        Rect rect;
        Cursor cursor;
    };
    const std::vector<CursorRect>& cursorRects() const { return m_cursorRects; }

    // ---- Animation -------------------------------------------------------------------
    ViewAnimator animator() { return ViewAnimator(weak_from_this()); }

    // ---- Drag and drop (destination) -------------------------------------------------
    void registerForDraggedTypes(std::vector<std::string> types);
    void unregisterDraggedTypes() { m_draggedTypes.clear(); }
    const std::vector<std::string>& registeredDraggedTypes() const { return m_draggedTypes; }
    // Answers: the operation the drop would do (kDragOperation… masks), whether to go on.
    virtual uint64_t draggingEntered(DraggingInfo& info) { return kDragOperationNone; }
    virtual uint64_t draggingUpdated(DraggingInfo& info) { return draggingEntered(info); }
    virtual void draggingExited(DraggingInfo& info) {}
    virtual bool prepareForDragOperation(DraggingInfo& info) { return true; }
    virtual bool performDragOperation(DraggingInfo& info) { return false; }
    virtual void concludeDragOperation(DraggingInfo& info) {}
    virtual void draggingEnded(DraggingInfo& info) {}

private:
    friend class Window;
    friend class PointerTracker;
    friend class ViewAnimator;
    friend struct ViewDrawing;
    void setWindowRecursive(Window* window);
    void insertSubview(const ViewPtr& view, size_t index);
    void geometryChanged(bool sizeChanged);
    void applyFrameOrigin(Point origin);
    void applyFrameSize(Size size);
    // The map from this view's coordinates to its superview's.
    AffineTransform transformToSuperview() const;
    void invalidateInWindow(Rect rectInView);
    // After a frame change: the old place (oldFrame) and the new one.
    void invalidateFrameChange(Rect oldFrame);
    // Adds a and b (superview coordinates; empty ones are skipped) to the window's dirty
    // region, clipped by every ancestor.
    void invalidateAbove(Rect a, Rect b) const;

    // Where the view is in its window: the map to window coordinates and the visible rect
    // (own coordinates). Kept until a view that holds others changes its geometry, a tree
    // changes, a view is hidden or shown, or a window draws (what views answer about their
    // flippedness is read again then): the siblings of a long list move without each
    // walking up to the window.
    struct Placement {
        uint64_t stamp = 0;
        AffineTransform toWindow;
        Rect visible;
    };
    const Placement& placement() const;
    static void placementsChanged();
    // True when the current batch takes this view's redraw and tracking update (see
    // FrameChangeBatch); old is the frame before the change.
    bool batchFrameChange(Rect old);
    // Drops the cached placements of this view and its subviews only (a view inserted
    // somewhere new); every other view's placement stays valid.
    void forgetPlacements();
    void geometryOfSubviewsChanged() {
        if (!m_subviews.empty()) placementsChanged();
    }

    template <class Fn> void forSubviewsInRect(Rect rect, Fn&& fn) const;
    // The frontmost visible subview whose frame and shape hold p (own coordinates), with p
    // in its coordinates in inner; nullptr when none.
    View* frontmostSubviewAt(Point p, Point& inner) const;
    // The index of the subviews' frames, dropped whenever they change.
    const SubviewIndex* subviewIndex() const;
    void subviewsChanged() {
        m_subviewIndex.reset();
        m_subviewQueries = 0;
    }
    mutable std::unique_ptr<SubviewIndex> m_subviewIndex;
    mutable int m_subviewQueries = 0;

    View* m_superview = nullptr;
    Window* m_window = nullptr;
    std::vector<ViewPtr> m_subviews;
    Rect m_frame;
    Point m_boundsOrigin;
    bool m_hidden = false;
    double m_alpha = 1;
    int m_tag = -1;
    uint32_t m_autoresizingMask = kViewNotSizable;
    bool m_autoresizesSubviews = true;
    bool m_needsDisplay = false;
    Rect m_dirty;
    std::vector<TrackingAreaPtr> m_trackingAreas;
    // Areas removed while the pointer was in them: a replacement takes over their state,
    // the others report an exit.
    std::vector<TrackingAreaPtr> m_removedInside;
    std::vector<std::pair<int64_t, TrackingAreaPtr>> m_trackingRects;
    std::vector<CursorRect> m_cursorRects;
    std::vector<std::string> m_draggedTypes;
    std::weak_ptr<View> m_nextKeyView;
    std::weak_ptr<View> m_previousKeyView;
    FocusRingType m_focusRingType = FocusRingType::Default;
    // Set while an animation step applies a value, so the direct setters do not cancel it.
    int m_animationDepth = 0;
    mutable Placement m_placement;
    // What isFlipped answered when the view last asked for redisplay and was drawn: a flag
    // setter that only stores and redisplays moves the view's tracking areas with it.
    bool m_flippedWhenDrawn = false;
};

} // namespace platform
