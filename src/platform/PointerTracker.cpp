// PointerTracker: placing tracking areas and cursor rects, reporting the pointer's
// entries, moves and exits, and the cursor.
#include "platform/PointerTracker.h"

#include "platform/RunLoop.h"
#include "platform/View.h"
#include "platform/ViewDrawing.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Depth first, back to front, over the views that show at least in part, with their
// visible rects (own coordinates): hidden subtrees and subviews wholly outside what shows
// of their superview are skipped, as nothing in them can be under the pointer. A list of
// thousands of items scrolled in a clip view costs one frame test per item.
template <class Fn> void forEachShownView(View* root, Fn&& fn) {
    if (!root || root->isHidden()) return;
    struct Item {
        View* view;
        Rect visible;
    };
    std::vector<Item> stack{{root, root->visibleRect()}};
    std::vector<View*> shown;
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        fn(*item.view, item.visible);
        // Frames are in the superview's own coordinates, as its visible rect is.
        item.view->subviewsInRect(item.visible, shown);
        if (shown.size() >= 128) stack.reserve(stack.size() + shown.size());
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            View* sub = *it;
            if (sub->isHidden()) continue;
            Rect visible =
                sub->convertRectFromView(item.visible, item.view).intersection(sub->bounds());
            if (!visible.isEmpty()) stack.push_back({sub, visible});
        }
    }
}

// The owner is held by the caller for the call.
void report(View& owner, const Event& e) {
    switch (e.type) {
    case EventType::MouseEntered:
        owner.mouseEntered(e);
        break;
    case EventType::MouseExited:
        owner.mouseExited(e);
        break;
    default:
        owner.cursorUpdate(e);
        break;
    }
}

} // namespace

PointerTracker::PointerTracker(Window& window) : m_window(window) {}

PointerTracker::~PointerTracker() {
    if (m_timer) m_timer->invalidate();
}

void PointerTracker::scheduleUpdate() {
    m_trackingDirty = true;
    if (m_timer && m_timer->isValid()) return;
    m_timer = RunLoop::main().performAfterDelay(0, [this] {
        if (m_trackingDirty) m_window.updateTrackingAreasNow();
    });
}

void PointerTracker::cursorRectsChanged() {
    m_cursorRectsDirty = true;
    scheduleUpdate();
}

void PointerTracker::viewsMayHaveChanged() {
    m_trackingDirty = true;
    m_cursorRectsDirty = true;
}

void PointerTracker::viewWillLeave(View& view) {
    std::vector<View*> stack{&view};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        for (auto& area : v->m_trackingAreas) {
            area->m_inside = hasOption(area->options(), TrackingOptions::AssumeInside);
            area->m_fresh = true;
        }
        v->m_removedInside.clear();
        for (auto& s : v->m_subviews)
            stack.push_back(s.get());
    }
    cursorRectsChanged();
}

std::vector<TrackingAreaPtr> PointerTracker::takeOverRemovedAreas(View& v) {
    // A view that replaces its areas (in updateTrackingAreas, say) while the pointer is in
    // them keeps the pointer inside: the new area with the same owner, options and user
    // info inherits the state, so nothing is reported twice and nothing is lost.
    std::vector<TrackingAreaPtr> removed = std::move(v.m_removedInside);
    v.m_removedInside.clear();
    // Those that already exited while the view was out of sight are done with.
    std::erase_if(removed, [](const TrackingAreaPtr& r) { return !r->m_inside; });
    for (auto& area : v.m_trackingAreas) {
        auto same = std::find_if(removed.begin(), removed.end(), [&](const TrackingAreaPtr& r) {
            return r == area || (area->m_fresh && r->options() == area->options() &&
                                 r->userInfo() == area->userInfo() && r->owner() == area->owner());
        });
        if (same == removed.end()) continue;
        if (*same != area) {
            area->m_inside = true;
            area->m_fresh = false;
        }
        removed.erase(same);
    }
    return removed; // gone for good: they exit
}

void PointerTracker::rebuild(std::vector<Change>& exits) {
    std::vector<TrackedArea> previous = std::move(m_trackedAreas);
    m_trackedAreas.clear();
    m_cursorCacheValid = false;
    std::vector<const View*> visited;
    forEachShownView(m_window.contentView(), [&](View& v, Rect visible) {
        if (!v.m_removedInside.empty()) {
            for (const auto& removed : takeOverRemovedAreas(v))
                exits.push_back({removed->owner() ? removed->owner() : v.weak_from_this().lock(),
                                 removed, false});
        }
        visited.push_back(&v);
        if (v.m_trackingAreas.empty()) return;
        AffineTransform toWindow = v.transformToWindow();
        std::weak_ptr<View> self = v.weak_from_this();
        for (auto& area : v.m_trackingAreas) {
            TrackingOptions o = area->options();
            bool always = hasOption(o, TrackingOptions::ActiveAlways) ||
                          hasOption(o, TrackingOptions::ActiveInActiveApp);
            bool key = hasOption(o, TrackingOptions::ActiveInKeyWindow);
            bool first = hasOption(o, TrackingOptions::ActiveWhenFirstResponder);
            bool active = always || (key && m_window.isKeyWindow()) ||
                          (first && m_window.firstResponder() == &v) || (!always && !key && !first);
            Rect r = hasOption(o, TrackingOptions::InVisibleRect)
                         ? visible
                         : area->rect().intersection(visible);
            auto owner = area->owner();
            m_trackedAreas.push_back({owner ? std::weak_ptr<View>(owner) : self, area,
                                      mapRect(toWindow, r), active, &v});
        }
    });
    // Areas of views that went out of sight (hidden, scrolled or clipped away, or gone)
    // while the pointer was in them exit. Views that were walked dealt with their own.
    for (const TrackedArea& t : previous) {
        if (!t.area->m_inside) continue;
        if (std::find(visited.begin(), visited.end(), t.holder) != visited.end()) continue;
        exits.push_back({t.owner.lock(), t.area, false});
    }
    placeInGrid();
}

void PointerTracker::placeInGrid() {
    m_grid.clear();
    m_everywhere.clear();
    m_insideAreas.clear();
    Rect frame = m_window.frame();
    m_gridOrigin = {0, 0};
    m_columns = std::clamp(int(std::ceil(frame.width() / kCell)), 1, 256);
    m_rows = std::clamp(int(std::ceil(frame.height() / kCell)), 1, 256);
    m_grid.resize(size_t(m_columns) * size_t(m_rows));
    const double width = m_columns * kCell, height = m_rows * kCell;
    for (size_t i = 0; i < m_trackedAreas.size(); ++i) {
        const uint32_t index = uint32_t(i);
        if (m_trackedAreas[i].area->m_inside) m_insideAreas.push_back(index);
        const Rect& r = m_trackedAreas[i].rect;
        if (r.isEmpty()) continue; // contains no point
        // Outside the grid (a view beyond the window's edges) or over many squares: kept
        // apart and looked at on every move.
        if (!(r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= width && r.maxY() <= height)) {
            m_everywhere.push_back(index);
            continue;
        }
        const int c0 = int(r.minX() / kCell), c1 = std::min(m_columns - 1, int(r.maxX() / kCell));
        const int r0 = int(r.minY() / kCell), r1 = std::min(m_rows - 1, int(r.maxY() / kCell));
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > 16) {
            m_everywhere.push_back(index);
            continue;
        }
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                m_grid[size_t(row) * size_t(m_columns) + size_t(col)].push_back(index);
    }
}

void PointerTracker::candidates(std::optional<Point> pointer, bool all,
                                std::vector<uint32_t>& out) const {
    out.clear();
    if (all) {
        out.resize(m_trackedAreas.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = uint32_t(i);
        return;
    }
    out = m_insideAreas;
    out.insert(out.end(), m_everywhere.begin(), m_everywhere.end());
    if (pointer && pointer->x >= 0 && pointer->y >= 0 && std::isfinite(pointer->x) &&
        std::isfinite(pointer->y)) {
        const double col = pointer->x / kCell, row = pointer->y / kCell;
        if (col < m_columns && row < m_rows) {
            const auto& cell = m_grid[size_t(row) * size_t(m_columns) + size_t(col)];
            out.insert(out.end(), cell.begin(), cell.end());
        }
    }
    // In placing order, each once, as a walk over every area would report them.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PointerTracker::track(std::optional<Point> pointer, const Event* source, bool buttonsPressed) {
    std::vector<Change> changes;
    // Geometry, hierarchy, key state or first responder changed: place the areas anew.
    // Plain pointer motion only compares the pointer with the placed rectangles.
    const bool all = m_trackingDirty || buttonsPressed != m_lastButtonsPressed;
    if (m_trackingDirty) rebuild(changes);
    m_trackingDirty = false;
    m_lastButtonsPressed = buttonsPressed;
    std::vector<uint32_t> look;
    candidates(pointer, all, look);
    std::vector<Change> moved;
    std::vector<uint32_t> inside;
    for (uint32_t i : look) {
        TrackedArea& t = m_trackedAreas[i];
        TrackingOptions o = t.area->options();
        if (buttonsPressed && !hasOption(o, TrackingOptions::EnabledDuringMouseDrag)) {
            if (t.area->m_inside) inside.push_back(i); // frozen until the release
            continue;
        }
        t.area->m_fresh = false;
        bool in = t.active && pointer && t.rect.contains(*pointer);
        if (in || t.area->m_inside) inside.push_back(i);
        if (in == t.area->m_inside && !(in && hasOption(o, TrackingOptions::MouseMoved))) continue;
        auto owner = t.owner.lock();
        if (in != t.area->m_inside) changes.push_back({owner, t.area, in});
        if (in && hasOption(o, TrackingOptions::MouseMoved)) moved.push_back({owner, t.area, true});
    }
    m_insideAreas = std::move(inside);

    Event base;
    base.locationInWindow = pointer ? *pointer : (source ? source->locationInWindow : Point{});
    base.timestamp = source ? source->timestamp : RunLoop::main().now();
    base.modifierFlags = source ? source->modifierFlags : 0;
    base.window = &m_window;
    // Exits first, so a pointer crossing from one area to the next leaves before it enters.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& c : changes) {
            if (c.entered != (pass == 1)) continue;
            c.area->m_inside = c.entered;
            if (!c.owner) continue;
            TrackingOptions o = c.area->options();
            Event ev = base;
            ev.trackingArea = c.area.get();
            ev.userData = c.area->userInfo();
            if (hasOption(o, TrackingOptions::MouseEnteredAndExited)) {
                ev.type = c.entered ? EventType::MouseEntered : EventType::MouseExited;
                report(*c.owner, ev);
            }
            if (c.entered && hasOption(o, TrackingOptions::CursorUpdate)) {
                ev.type = EventType::CursorUpdate;
                report(*c.owner, ev);
            }
        }
    }
    if (source && source->type == EventType::MouseMoved) {
        for (auto& m : moved)
            if (m.owner && m.area->m_inside) m.owner->mouseMoved(*source);
    }
    updateCursor(pointer);
}

void PointerTracker::updateCursor(std::optional<Point> pointer) {
    if (m_cursorRectsDirty) {
        m_cursorRectsDirty = false;
        m_cursorCacheValid = false;
        // Views out of sight place none; they are asked again when they come into sight
        // (a geometry change marks the rects again).
        forEachShownView(m_window.contentView(), [](View& v, Rect) {
            v.discardCursorRects();
            v.resetCursorRects();
        });
    }
    if (!m_cursorCacheValid) {
        m_cursorCacheValid = true;
        m_placedCursorRects.clear();
        forEachShownView(m_window.contentView(), [&](View& v, Rect visible) {
            if (v.m_cursorRects.empty()) return;
            AffineTransform toWindow = v.transformToWindow();
            for (auto& cr : v.m_cursorRects)
                m_placedCursorRects.push_back(
                    {mapRect(toWindow, cr.rect.intersection(visible)), cr.cursor});
        });
    }
    std::optional<Cursor> match;
    if (pointer)
        for (const auto& placed : m_placedCursorRects)
            if (placed.rect.contains(*pointer)) match = placed.cursor; // later views are in front
    if (match == m_shownCursor) return;
    if (match)
        match->set();
    else if (m_shownCursor)
        Cursor::arrow().set();
    m_shownCursor = match;
}

} // namespace platform
