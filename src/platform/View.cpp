// The base view: hierarchy bookkeeping, coordinate maps, dirty marks, hit testing, tracking
// areas and drop-destination registration. The tree drawing is in ViewDrawing.cpp, the
// animator in ViewAnimator.cpp.
#include "platform/View.h"

#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/ViewDrawing.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The frame a view occupies in its parent given origin, size, bounds origin and whether it
// is mirrored against the parent.
AffineTransform childToParent(Point frameOrigin, Size size, Point boundsOrigin, bool mirrored) {
    AffineTransform t;
    t.tx = frameOrigin.x - boundsOrigin.x;
    if (mirrored) {
        t.d = -1;
        t.ty = frameOrigin.y + size.height + boundsOrigin.y;
    } else {
        t.ty = frameOrigin.y - boundsOrigin.y;
    }
    return t;
}

// mapRect(childToParent(frameOrigin, size, boundsOrigin, mirrored), r) for a non-empty r,
// with the same arithmetic but without the general matrix: the dirty-rect walk does this
// for every ancestor of every view that moves.
Rect rectToParent(Rect r, Point frameOrigin, Size size, Point boundsOrigin, bool mirrored) {
    double tx = frameOrigin.x - boundsOrigin.x;
    double x0 = r.origin.x + tx, x1 = (r.origin.x + r.size.width) + tx;
    double y0, y1;
    if (mirrored) {
        double ty = frameOrigin.y + size.height + boundsOrigin.y;
        y0 = ty - (r.origin.y + r.size.height);
        y1 = ty - r.origin.y;
    } else {
        double ty = frameOrigin.y - boundsOrigin.y;
        y0 = r.origin.y + ty;
        y1 = (r.origin.y + r.size.height) + ty;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

constexpr const char* kFrameOriginKey = ViewAnimator::kFrameOrigin;
constexpr const char* kFrameSizeKey = ViewAnimator::kFrameSize;
constexpr const char* kBoundsOriginKey = ViewAnimator::kBoundsOrigin;
constexpr const char* kAlphaKey = ViewAnimator::kAlpha;

// Bumped whenever a cached Placement may no longer hold; a view's cache is good while its
// stamp equals this (views start at 0).
uint64_t g_placementStamp = 1;
uint64_t g_frameChanges = 0;

// The shared animator, looked up once: every frame change asks it whether anything runs.
Animator& sharedAnimator() {
    static Animator& shared = Animator::shared();
    return shared;
}

inline void cancelAnimation(const View* view, const char* property) {
    // Direct sets are far more common than running animations: with none running there is
    // nothing to look up.
    if (sharedAnimator().runningCount() == 0) return;
    sharedAnimator().cancel(AnimationKey{view, property});
}

} // namespace

// The transforms here only translate and mirror y, so their inverse is exact.
AffineTransform inverted(const AffineTransform& t) {
    double det = t.a * t.d - t.b * t.c;
    if (det == 0 || !std::isfinite(det)) return {};
    AffineTransform r;
    r.a = t.d / det;
    r.b = -t.b / det;
    r.c = -t.c / det;
    r.d = t.a / det;
    r.tx = -(r.a * t.tx + r.c * t.ty);
    r.ty = -(r.b * t.tx + r.d * t.ty);
    return r;
}

Rect mapRect(const AffineTransform& t, Rect r) {
    Point a = t.apply(r.origin);
    Point b = t.apply(Point{r.origin.x + r.size.width, r.origin.y + r.size.height});
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

View::View(Rect frame) : m_frame(frame) {}

View::~View() {
    Animator::shared().cancelAll(this);
    if (!m_subviews.empty()) placementsChanged();
    for (auto& sub : m_subviews) {
        sub->m_superview = nullptr;
        sub->setWindowRecursive(nullptr);
    }
}

// ---- Hierarchy ----------------------------------------------------------------------

bool View::addSubview(const ViewPtr& view) {
    return addSubview(view, WindowOrderingMode::Above, nullptr);
}

bool View::addSubview(const ViewPtr& view, WindowOrderingMode place, const View* relativeTo) {
    if (!view || isDescendantOf(view.get())) return false;
    ViewPtr keep = view;
    if (view->m_superview)
        view->removeFromSuperview();
    else if (view->m_window && view->m_window->contentView() == view.get())
        view->m_window->setContentView(nullptr);
    size_t index = m_subviews.size();
    // Without relativeTo nothing is looked for: a bulk append stays linear.
    auto it = relativeTo ? std::find_if(m_subviews.begin(), m_subviews.end(),
                                        [&](const ViewPtr& s) { return s.get() == relativeTo; })
                         : m_subviews.end();
    if (place == WindowOrderingMode::Below)
        index = it == m_subviews.end() ? 0 : size_t(it - m_subviews.begin());
    else if (place == WindowOrderingMode::Above && it != m_subviews.end())
        index = size_t(it - m_subviews.begin()) + 1;
    insertSubview(view, index);
    return true;
}

void View::insertSubview(const ViewPtr& view, size_t index) {
    // Only the inserted views are placed anew: the siblings of a long list being filled keep
    // theirs (and the list its own), so each insertion stays constant in cost.
    view->forgetPlacements();
    subviewsChanged();
    if (m_window != view->m_window) view->viewWillMoveToWindow(m_window);
    m_subviews.insert(m_subviews.begin() + std::ptrdiff_t(index), view);
    view->m_superview = this;
    view->setWindowRecursive(m_window);
    view->viewDidMoveToSuperview();
    didAddSubview(view.get());
    if (m_window) {
        view->invalidateInWindow(view->bounds());
        m_window->viewGeometryChanged(*view);
    }
}

void View::removeFromSuperview() {
    View* parent = m_superview;
    if (!parent) return;
    ViewPtr self = weak_from_this().lock();
    parent->willRemoveSubview(this);
    if (m_window) {
        invalidateInWindow(bounds());
        viewWillMoveToWindow(nullptr);
        m_window->viewWillLeave(*this);
    }
    placementsChanged();
    parent->subviewsChanged();
    auto& subs = parent->m_subviews;
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [this](const ViewPtr& s) { return s.get() == this; }),
               subs.end());
    m_superview = nullptr;
    Window* oldWindow = m_window;
    setWindowRecursive(nullptr);
    viewDidMoveToSuperview();
    if (oldWindow) oldWindow->viewGeometryChanged(*parent);
}

void View::replaceSubview(const ViewPtr& oldView, const ViewPtr& newView) {
    if (!oldView || oldView->m_superview != this || !newView || isDescendantOf(newView.get()))
        return;
    ViewPtr keepOld = oldView;
    if (newView->m_superview) newView->removeFromSuperview();
    auto it = std::find(m_subviews.begin(), m_subviews.end(), oldView);
    size_t index = size_t(it - m_subviews.begin());
    oldView->removeFromSuperview();
    insertSubview(newView, std::min(index, m_subviews.size()));
}

namespace {
// Below this many subviews a walk is as quick as the index.
constexpr size_t kIndexedSubviews = 128;
} // namespace

const SubviewIndex* View::subviewIndex() const {
    if (m_subviews.size() < kIndexedSubviews) return nullptr;
    if (!m_subviewIndex) {
        // A one-off question after a change (a layout step, an animation frame) walks; the
        // index pays from the second.
        if (++m_subviewQueries < 2) return nullptr;
        std::vector<Rect> frames;
        frames.reserve(m_subviews.size());
        for (const auto& s : m_subviews)
            frames.push_back(s->m_frame);
        m_subviewIndex = std::make_unique<SubviewIndex>(frames);
    }
    return m_subviewIndex.get();
}

template <class Fn> void View::forSubviewsInRect(Rect rect, Fn&& fn) const {
    // A rect over much of the view (a full redraw) walks: the index would list nearly all.
    const Rect b = bounds();
    const bool large = 4 * rect.width() * rect.height() >= b.width() * b.height();
    std::vector<uint32_t> found;
    if (const SubviewIndex* index = large ? nullptr : subviewIndex();
        index && index->candidates(rect, found)) {
        for (uint32_t i : found)
            if (i < m_subviews.size() && m_subviews[i]->m_frame.intersects(rect)) fn(m_subviews[i]);
        return;
    }
    for (const auto& s : m_subviews)
        if (s->m_frame.intersects(rect)) fn(s);
}

void View::subviewsInRect(Rect rect, std::vector<View*>& out) const {
    out.clear();
    forSubviewsInRect(rect, [&](const ViewPtr& s) { out.push_back(s.get()); });
}

void View::subviewsInRect(Rect rect, std::vector<ViewPtr>& out) const {
    out.clear();
    // Room for all at once: growing a list of thousands by doubling costs more than it.
    if (m_subviews.size() < kIndexedSubviews) out.reserve(m_subviews.size());
    forSubviewsInRect(rect, [&](const ViewPtr& s) {
        if (out.size() == out.capacity()) out.reserve(m_subviews.size());
        out.push_back(s);
    });
}

void View::subviewsAtPoint(Point p, std::vector<View*>& out) const {
    out.clear();
    if (const SubviewIndex* index = subviewIndex()) {
        std::vector<uint32_t> found;
        index->candidates(p, found);
        for (uint32_t i : found)
            if (i < m_subviews.size() && m_subviews[i]->m_frame.contains(p))
                out.push_back(m_subviews[i].get());
        return;
    }
    for (const auto& s : m_subviews)
        if (s->m_frame.contains(p)) out.push_back(s.get());
}

bool View::isDescendantOf(const View* other) const {
    if (!other) return false;
    for (const View* v = this; v; v = v->m_superview)
        if (v == other) return true;
    return false;
}

void View::setWindowRecursive(Window* window) {
    bool changed = m_window != window;
    if (changed) m_placement.stamp = 0; // the subviews forget theirs below
    m_window = window;
    for (auto& sub : m_subviews) {
        if (sub->m_window != window) sub->viewWillMoveToWindow(window);
        sub->setWindowRecursive(window);
    }
    if (changed) {
        // A mark made outside the window is drawn by the window's next pass.
        if (window && m_needsDisplay) window->noteDirtyView(*this);
        viewDidMoveToWindow();
        if (window) updateTrackingAreas();
    }
}

Responder* View::nextResponder() const {
    if (Responder* next = Responder::nextResponder()) return next;
    if (m_superview) return m_superview;
    if (m_window && m_window->contentView() == this) return m_window;
    return nullptr;
}

// ---- Geometry -----------------------------------------------------------------------

void View::setFrame(Rect frame) {
    // The common case of a layout pass: the view is where it should be and nothing animates.
    if (frame == m_frame && sharedAnimator().runningCount() == 0) return;
    if (m_animationDepth == 0) {
        cancelAnimation(this, kFrameOriginKey);
        cancelAnimation(this, kFrameSizeKey);
    }
    if (!(frame.size == m_frame.size)) setFrameSize(frame.size);
    if (!(frame.origin == m_frame.origin)) setFrameOrigin(frame.origin);
}

void View::setFrameOrigin(Point origin) {
    if (m_animationDepth == 0) cancelAnimation(this, kFrameOriginKey);
    applyFrameOrigin(origin);
}

void View::setFrameSize(Size size) {
    if (m_animationDepth == 0) cancelAnimation(this, kFrameSizeKey);
    applyFrameSize(size);
}

void View::applyFrameOrigin(Point origin) {
    if (origin == m_frame.origin) return;
    Rect old = m_frame;
    m_frame.origin = origin;
    ++g_frameChanges;
    if (m_superview) m_superview->subviewsChanged();
    if (batchFrameChange(old)) return;
    geometryOfSubviewsChanged();
    invalidateFrameChange(old);
    geometryChanged(false);
}

namespace {
View::FrameChangeBatch* g_frameBatch = nullptr;
}

View::FrameChangeBatch::FrameChangeBatch(View& parent)
    : m_parent(parent.weak_from_this()), m_parentView(&parent), m_outer(g_frameBatch) {
    g_frameBatch = this;
}

View::FrameChangeBatch::~FrameChangeBatch() {
    g_frameBatch = m_outer;
    if (!m_moved) return;
    if (m_outer && m_outer->m_parentView == m_parentView) {
        if (m_minX <= m_maxX)
            m_outer->addDirty(Rect{m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY});
        m_outer->m_moved = true;
        return;
    }
    // The parent may have gone during the pass (a hook dropped it): nothing left to redraw.
    auto parent = m_parent.lock();
    if (!parent || !parent->m_window) return;
    if (m_minX <= m_maxX)
        parent->invalidateInWindow(Rect{m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY});
    if (parent->m_window) parent->m_window->viewGeometryChanged(*parent);
}

void View::FrameChangeBatch::addDirty(Rect r) {
    if (m_minX > m_maxX) {
        m_minX = r.minX(), m_minY = r.minY(), m_maxX = r.maxX(), m_maxY = r.maxY();
        return;
    }
    m_minX = std::min(m_minX, r.minX());
    m_minY = std::min(m_minY, r.minY());
    m_maxX = std::max(m_maxX, r.maxX());
    m_maxY = std::max(m_maxY, r.maxY());
}

bool View::batchFrameChange(Rect old) {
    FrameChangeBatch* batch = g_frameBatch;
    if (!batch || m_superview != batch->m_parentView || !m_subviews.empty() || !m_window)
        return false;
    // A leaf: no placements below it to forget, nothing to resize. Its old and new places
    // (its whole bounds, in the parent's coordinates: the frames) are redrawn at the end.
    if (!m_hidden) {
        if (!old.isEmpty()) batch->addDirty(old);
        if (!m_frame.isEmpty()) batch->addDirty(m_frame);
    }
    updateTrackingAreas();
    batch->m_moved = true; // the tracking update is owed even when nothing shows
    return true;
}

void View::applyFrameSize(Size size) {
    if (size == m_frame.size) return;
    Rect old = m_frame;
    m_frame.size = size;
    ++g_frameChanges;
    if (m_superview) m_superview->subviewsChanged();
    if (batchFrameChange(old)) return;
    geometryOfSubviewsChanged();
    invalidateFrameChange(old);
    if (m_autoresizesSubviews) resizeSubviewsWithOldSize(old.size);
    geometryChanged(true);
}

void View::resizeSubviewsWithOldSize(Size oldSize) {
    std::vector<ViewPtr> subs = m_subviews;
    for (auto& s : subs)
        s->resizeWithOldSuperviewSize(oldSize);
}

namespace {
// Shares delta between the flexible parts of one axis (margin before, size, margin after),
// in proportion to their current lengths, or equally when those are all zero.
void distribute(double delta, bool flexBefore, bool flexSize, bool flexAfter, double before,
                double& origin, double& length, double after) {
    double parts[3] = {flexBefore ? std::max(before, 0.0) : 0, flexSize ? std::max(length, 0.0) : 0,
                       flexAfter ? std::max(after, 0.0) : 0};
    int flexible = int(flexBefore) + int(flexSize) + int(flexAfter);
    if (flexible == 0 || delta == 0) return;
    double total = parts[0] + parts[1] + parts[2];
    auto share = [&](int i, bool flex) {
        if (!flex) return 0.0;
        return total > 0 ? delta * parts[i] / total : delta / flexible;
    };
    origin += share(0, flexBefore);
    length += share(1, flexSize);
}
} // namespace

void View::resizeWithOldSuperviewSize(Size oldSize) {
    if (m_autoresizingMask == kViewNotSizable || !m_superview) return;
    Size now = m_superview->bounds().size;
    Rect f = m_frame;
    uint32_t m = m_autoresizingMask;
    distribute(now.width - oldSize.width, m & kViewMinXMargin, m & kViewWidthSizable,
               m & kViewMaxXMargin, f.x(), f.origin.x, f.size.width,
               oldSize.width - f.x() - f.width());
    distribute(now.height - oldSize.height, m & kViewMinYMargin, m & kViewHeightSizable,
               m & kViewMaxYMargin, f.y(), f.origin.y, f.size.height,
               oldSize.height - f.y() - f.height());
    setFrame(f);
}

void View::setBounds(Rect bounds) {
    setBoundsOrigin(bounds.origin);
    if (!(bounds.size == m_frame.size)) setFrameSize(bounds.size);
}

void View::setBoundsOrigin(Point origin) {
    if (m_animationDepth == 0) cancelAnimation(this, kBoundsOriginKey);
    if (origin == m_boundsOrigin) return;
    m_boundsOrigin = origin;
    geometryOfSubviewsChanged();
    invalidateInWindow(bounds());
    geometryChanged(false);
}

void View::geometryChanged(bool sizeChanged) {
    if (!m_window) return;
    // Everything below moved on the screen: let each view replace its areas.
    if (m_subviews.empty()) {
        // A leaf (an item of a long list, say): no walk to set up.
        updateTrackingAreas();
        if (m_window) m_window->viewGeometryChanged(*this);
        return;
    }
    std::vector<View*> stack{this};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        v->updateTrackingAreas();
        // Grown once for a long list (doubling would copy it over and over).
        if (v->m_subviews.size() >= kIndexedSubviews)
            stack.reserve(stack.size() + v->m_subviews.size());
        for (auto& s : v->m_subviews)
            stack.push_back(s.get());
    }
    if (m_window) m_window->viewGeometryChanged(*this); // an area update may have moved it out
}

AffineTransform View::transformToSuperview() const {
    bool parentFlipped = m_superview && m_superview->isFlipped();
    return childToParent(m_frame.origin, m_frame.size, m_boundsOrigin,
                         isFlipped() != parentFlipped);
}

AffineTransform View::transformToWindow() const {
    AffineTransform t;
    for (const View* v = this; v; v = v->m_superview)
        t = v->transformToSuperview().concatenated(t);
    return t;
}

Point View::convertPointFromView(Point p, const View* from) const {
    Point inWindow = from ? from->transformToWindow().apply(p) : p;
    if (from && from->m_window && m_window && from->m_window != m_window)
        inWindow = m_window->convertPointFromScreen(from->m_window->convertPointToScreen(inWindow));
    return inverted(transformToWindow()).apply(inWindow);
}

Point View::convertPointToView(Point p, const View* to) const {
    Point inWindow = transformToWindow().apply(p);
    if (!to) return inWindow;
    if (to->m_window && m_window && to->m_window != m_window)
        inWindow = to->m_window->convertPointFromScreen(m_window->convertPointToScreen(inWindow));
    return inverted(to->transformToWindow()).apply(inWindow);
}

Rect View::convertRectFromView(Rect r, const View* from) const {
    Rect inWindow = from ? mapRect(from->transformToWindow(), r) : mapRect({}, r);
    if (from && from->m_window && m_window && from->m_window != m_window)
        inWindow = m_window->convertRectFromScreen(from->m_window->convertRectToScreen(inWindow));
    return mapRect(inverted(transformToWindow()), inWindow);
}

Rect View::convertRectToView(Rect r, const View* to) const {
    Rect inWindow = mapRect(transformToWindow(), r);
    if (!to) return inWindow;
    if (to->m_window && m_window && to->m_window != m_window)
        inWindow = to->m_window->convertRectFromScreen(m_window->convertRectToScreen(inWindow));
    return mapRect(inverted(to->transformToWindow()), inWindow);
}

Rect View::visibleRect() const {
    if (isHiddenOrHasHiddenAncestor()) return {};
    AffineTransform toWindow = transformToWindow();
    Rect r = mapRect(toWindow, bounds());
    for (const View* v = m_superview; v && !r.isEmpty(); v = v->m_superview)
        r = r.intersection(mapRect(v->transformToWindow(), v->bounds()));
    if (r.isEmpty()) return {};
    return mapRect(inverted(toWindow), r);
}

void View::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    if (hidden) invalidateInWindow(bounds());
    m_hidden = hidden;
    placementsChanged();
    if (!hidden) invalidateInWindow(bounds());
    if (m_window) {
        if (hidden) m_window->viewWasHidden(*this);
        m_window->viewGeometryChanged(*this);
    }
    if (hidden)
        viewDidHide();
    else
        viewDidUnhide();
}

bool View::isHiddenOrHasHiddenAncestor() const {
    for (const View* v = this; v; v = v->m_superview)
        if (v->m_hidden) return true;
    return false;
}

void View::setAlphaValue(double alpha) {
    if (m_animationDepth == 0) cancelAnimation(this, kAlphaKey);
    if (std::isnan(alpha)) alpha = 1;
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    invalidateInWindow(bounds());
}

View* View::viewWithTag(int tag) {
    if (this->tag() == tag) return this;
    for (auto& s : m_subviews)
        if (View* found = s->viewWithTag(tag)) return found;
    return nullptr;
}

// ---- Drawing ------------------------------------------------------------------------

void View::setNeedsDisplay(bool flag) {
    if (!flag) {
        m_needsDisplay = false;
        m_dirty = {};
        return;
    }
    setNeedsDisplayInRect(bounds());
}

void View::setNeedsDisplayInRect(Rect rect) {
    Rect r = rect.intersection(bounds());
    bool wasDirty = m_needsDisplay;
    m_dirty = wasDirty ? m_dirty.united(r) : r;
    m_needsDisplay = true;
    if (m_window) {
        // Noted once per mark: a view marked again and again before a pass (or while
        // hidden, when no pass draws it) is listed once.
        if (!wasDirty) m_window->noteDirtyView(*this);
        invalidateInWindow(r);
    }
}

void View::invalidateInWindow(Rect rectInView) {
    if (!m_window || m_hidden) return;
    Rect r = rectInView.intersection(bounds());
    if (r.isEmpty()) return;
    bool parentFlipped = m_superview && m_superview->isFlipped();
    invalidateAbove(
        rectToParent(r, m_frame.origin, m_frame.size, m_boundsOrigin, isFlipped() != parentFlipped),
        {});
}

void View::invalidateFrameChange(Rect oldFrame) {
    // The old place and the new one, each as the whole bounds, as two separate dirty rects.
    if (!m_window || m_hidden) return;
    bool parentFlipped = m_superview && m_superview->isFlipped();
    bool mirrored = isFlipped() != parentFlipped;
    Rect was{m_boundsOrigin, oldFrame.size}, now = bounds();
    invalidateAbove(
        was.isEmpty() ? Rect{}
                      : rectToParent(was, oldFrame.origin, oldFrame.size, m_boundsOrigin, mirrored),
        now.isEmpty() ? Rect{}
                      : rectToParent(now, m_frame.origin, m_frame.size, m_boundsOrigin, mirrored));
}

void View::invalidateAbove(Rect a, Rect b) const {
    // The superview's visible rect clips them; its map takes them to the window.
    if (const View* parent = m_superview) {
        const Placement& place = parent->placement();
        a = a.intersection(place.visible);
        b = b.intersection(place.visible);
        if (!a.isEmpty()) m_window->invalidateRect(mapRect(place.toWindow, a));
        if (!b.isEmpty()) m_window->invalidateRect(mapRect(place.toWindow, b));
        return;
    }
    // The content view: its superview's coordinates are the window's.
    if (!a.isEmpty()) m_window->invalidateRect(a);
    if (!b.isEmpty()) m_window->invalidateRect(b);
}

const View::Placement& View::placement() const {
    if (m_placement.stamp != g_placementStamp) {
        m_placement.toWindow = transformToWindow();
        m_placement.visible = visibleRect();
        m_placement.stamp = g_placementStamp;
    }
    return m_placement;
}

uint64_t View::frameChangeCount() {
    return g_frameChanges;
}

void View::placementsChanged() {
    ++g_placementStamp;
}

void View::forgetPlacements() {
    std::vector<View*> pending{this};
    while (!pending.empty()) {
        View* v = pending.back();
        pending.pop_back();
        v->m_placement.stamp = 0;
        for (const ViewPtr& s : v->m_subviews)
            pending.push_back(s.get());
    }
}

void View::display() {
    if (!m_window) return;
    invalidateInWindow(bounds());
    m_window->displayIfNeeded();
}

std::shared_ptr<Image> View::renderToImage(bool includeSubviews) {
    Rect b = bounds();
    if (b.isEmpty()) return nullptr;
    auto image = Image::createWithSize(b.size);
    if (!image) return nullptr;
    auto g = makeImageGraphics(*image);
    if (!g) return nullptr;
    // Own coordinates → the image's (origin bottom-left, y up).
    AffineTransform toImage = childToParent({0, 0}, m_frame.size, m_boundsOrigin, isFlipped());
    Rect whole{0, 0, b.width(), b.height()};
    ViewDrawing::drawTree(*g, *this, toImage, whole, {whole}, includeSubviews, true);
    return image;
}

// ---- Events -------------------------------------------------------------------------

View* View::hitTest(Point p) {
    if (m_hidden || !m_frame.contains(p)) return nullptr;
    Point local = inverted(transformToSuperview()).apply(p);
    if (!containsPoint(local)) return nullptr;
    View* hit = this;
    // Down the tree without recursion: at each level the frontmost subview that holds the
    // point (superview coordinates) and whose shape holds it (its own).
    for (View* next; (next = hit->frontmostSubviewAt(local, local));)
        hit = next;
    return hit;
}

View* View::frontmostSubviewAt(Point p, Point& inner) const {
    auto accepts = [&](View* v) {
        if (v->m_hidden || !v->m_frame.contains(p)) return false;
        Point local = inverted(v->transformToSuperview()).apply(p);
        if (!v->containsPoint(local)) return false;
        inner = local;
        return true;
    };
    if (m_subviews.size() < kIndexedSubviews) {
        for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
            if (accepts(it->get())) return it->get();
        return nullptr;
    }
    // A long list asks its index for the few frames under the point.
    const SubviewIndex* index = subviewIndex();
    if (index && index->unbounded().empty()) {
        // The frames of the cell under the point, front to back, copied nowhere.
        auto [first, last] = index->cellAt(p);
        for (const uint32_t* it = last; it != first;) {
            uint32_t i = *--it;
            if (i < m_subviews.size() && accepts(m_subviews[i].get())) return m_subviews[i].get();
        }
        return nullptr;
    }
    std::vector<View*> under;
    subviewsAtPoint(p, under);
    for (auto it = under.rbegin(); it != under.rend(); ++it)
        if (accepts(*it)) return *it;
    return nullptr;
}

bool View::performKeyEquivalent(const Event& e) {
    std::vector<ViewPtr> subs = m_subviews;
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (!(*it)->isHidden() && (*it)->m_superview == this && (*it)->performKeyEquivalent(e))
            return true;
    return false;
}

void View::setNextKeyView(const ViewPtr& next) {
    if (auto old = m_nextKeyView.lock())
        if (old->m_previousKeyView.lock().get() == this) old->m_previousKeyView.reset();
    m_nextKeyView = next;
    if (next) next->m_previousKeyView = weak_from_this();
}

namespace {
bool validKeyView(const View* v) {
    return v && v->canBecomeKeyView() && !v->isHiddenOrHasHiddenAncestor() && v->window();
}
} // namespace

void View::setFocusRingType(FocusRingType type) {
    if (m_focusRingType == type) return;
    m_focusRingType = type;
    if (m_window) m_window->focusRingMayHaveChanged();
}

View* View::nextValidKeyView() const {
    // Bounded by a full loop: the chain may close on itself anywhere.
    View* v = nextKeyView();
    for (int steps = 0; v && v != this && steps < 10000; ++steps, v = v->nextKeyView())
        if (validKeyView(v)) return v;
    return nullptr;
}

View* View::previousValidKeyView() const {
    View* v = previousKeyView();
    for (int steps = 0; v && v != this && steps < 10000; ++steps, v = v->previousKeyView())
        if (validKeyView(v)) return v;
    return nullptr;
}

// ---- Tracking areas and cursors -----------------------------------------------------

void View::addTrackingArea(const TrackingAreaPtr& area) {
    if (!area ||
        std::find(m_trackingAreas.begin(), m_trackingAreas.end(), area) != m_trackingAreas.end())
        return;
    m_trackingAreas.push_back(area);
    if (m_window) m_window->viewGeometryChanged(*this);
}

void View::removeTrackingArea(const TrackingAreaPtr& area) {
    auto it = std::find(m_trackingAreas.begin(), m_trackingAreas.end(), area);
    if (it == m_trackingAreas.end()) return;
    m_trackingAreas.erase(it);
    if (!m_window) return;
    if (area->m_inside && !area->m_fresh) m_removedInside.push_back(area);
    m_window->scheduleTrackingUpdate();
}

int64_t View::addTrackingRect(Rect rect, std::weak_ptr<View> owner, void* userData,
                              bool assumeInside) {
    static int64_t nextTag = 0;
    TrackingOptions options =
        TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways;
    if (assumeInside) options = options | TrackingOptions::AssumeInside;
    auto area = std::make_shared<TrackingArea>(rect, options, std::move(owner), userData);
    m_trackingRects.emplace_back(++nextTag, area);
    addTrackingArea(area);
    return nextTag;
}

void View::removeTrackingRect(int64_t tag) {
    auto it = std::find_if(m_trackingRects.begin(), m_trackingRects.end(),
                           [&](const auto& entry) { return entry.first == tag; });
    if (it == m_trackingRects.end()) return;
    removeTrackingArea(it->second);
    m_trackingRects.erase(it);
}

void View::addCursorRect(Rect rect, const Cursor& cursor) {
    if (rect.isEmpty()) return;
    m_cursorRects.push_back({rect, cursor});
}

void View::discardCursorRects() {
    m_cursorRects.clear();
}

// ---- Drag and drop ------------------------------------------------------------------

void View::registerForDraggedTypes(std::vector<std::string> types) {
    for (auto& t : types)
        if (std::find(m_draggedTypes.begin(), m_draggedTypes.end(), t) == m_draggedTypes.end())
            m_draggedTypes.push_back(std::move(t));
}

} // namespace platform
