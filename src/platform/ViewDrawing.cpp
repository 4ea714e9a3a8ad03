// The tree drawing shared by the window's draw pass and a view's renderToImage: each view
// clipped to its part of the dirty region, translucent views composited through a layer.
#include "platform/ViewDrawing.h"

#include "platform/Image.h"

#include <cmath>

namespace platform {

void ViewDrawing::drawTree(Graphics& g, View& v, const AffineTransform& toContext, Rect clip,
                           const std::vector<Rect>& region, bool includeSubviews, bool isRoot) {
    if ((v.m_hidden && !isRoot) || v.m_alpha <= 0) return;
    Rect visible = clip.intersection(mapRect(toContext, v.bounds()));
    if (visible.isEmpty()) return;
    Rect dirty;
    size_t parts = 0;   // of the region, inside the view
    bool whole = false; // one part covers all the view shows
    for (const Rect& r : region) {
        Rect part = r.intersection(visible);
        if (part.isEmpty()) continue;
        ++parts;
        dirty = dirty.united(part);
        whole = whole || part == visible;
    }
    if (dirty.isEmpty()) return;
    // The other parts lie inside that one: a rectangle clips as they all do, and far faster
    // than their outline as a path.
    if (whole) parts = 1;
    // The view is told the bounding box of its parts but draws only inside them: between
    // them lie views that are not drawn again in this pass, and painting over them would
    // leave them covered.
    auto clipToParts = [&] {
        if (parts == 1) {
            g.clipToRect(dirty);
            return;
        }
        // The view's own edges clip as a rectangle, as in a full pass; the outline of the
        // parts reaches a little past them, so only the edges between parts come from it.
        g.clipToRect(visible);
        const Rect around = visible.insetBy(-1, -1);
        BezierPath path; // the non-zero rule keeps overlapping parts
        path.setWindingRule(WindingRule::NonZero);
        for (const Rect& r : region)
            if (r.intersects(visible)) path.appendRect(r.intersection(around));
        g.clipToPath(path);
    };

    ViewPtr keep = v.weak_from_this().lock();
    if (v.m_alpha < 1) {
        // The view and its subviews composited at its opacity: drawn apart into an image
        // of the dirty part, then blended.
        Rect px = dirty.integral();
        auto layer = Image::createWithSize(px.size);
        auto lg = layer ? makeImageGraphics(*layer) : nullptr;
        if (lg) {
            AffineTransform shift;
            shift.tx = -px.x();
            shift.ty = -px.y();
            double alpha = v.m_alpha;
            v.m_alpha = 1;
            drawTree(*lg, v, shift.concatenated(toContext), visible.offsetBy(-px.x(), -px.y()),
                     {dirty.offsetBy(-px.x(), -px.y())}, includeSubviews, true);
            v.m_alpha = alpha;
            lg.reset();
            g.saveState();
            clipToParts();
            g.drawImage(*layer, px, {}, CompositingOperation::SourceOver, alpha);
            g.restoreState();
        }
        return;
    }

    const Rect ownDirty = mapRect(inverted(toContext), dirty); // in v's coordinates
    g.saveState();
    clipToParts();
    g.concat(toContext);
    {
        Graphics::CurrentGuard current(&g);
        v.drawRect(ownDirty);
    }
    g.restoreState();

    if (!includeSubviews || v.m_subviews.empty()) return;
    // A subtree draws only inside its root's bounds, so only the subviews whose frames meet
    // the part being drawn (mapped back into this view's coordinates once, a little
    // generously) are visited; a view with thousands of subviews finds those through the
    // index of their frames, so a tall document costs what shows. drawRect may change the
    // tree, hence the copy.
    std::vector<ViewPtr> subs;
    Rect shown = ownDirty.insetBy(-1, -1);
    const double det = toContext.a * toContext.d - toContext.b * toContext.c;
    const bool cull = det != 0 && std::isfinite(det) && std::isfinite(shown.x()) &&
                      std::isfinite(shown.y()) && std::isfinite(shown.width()) &&
                      std::isfinite(shown.height());
    if (cull)
        v.subviewsInRect(shown, subs);
    else
        subs = v.m_subviews;
    for (auto& s : subs) {
        if (s->m_superview != &v) continue;
        drawTree(g, *s, toContext.concatenated(s->transformToSuperview()), visible, region, true,
                 false);
    }
}

} // namespace platform
