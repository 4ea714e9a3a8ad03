// Keyboard navigation: the application-wide focus setting, the automatic key-view loop and
// key-equivalent matching.
#include "platform/KeyboardFocus.h"

#include "platform/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Flattens a view tree into keyboard order and steps through it, rebuilding the list on each call,
// so changes to the tree need no invalidation. Siblings are ordered by window position, level by
// level, and the next-view lookup finds its place in that list and wraps at both ends. The focus
// flag and key-equivalent matching work independently of that list.
bool g_controlsTakeKeyboardFocus = true;

struct Placed {
    View* view;
    Rect inWindow;
    // Sort keys; a frame that is not a number sorts last rather than breaking the order.
    double top, left;
};

double orderKey(double v, double fallback) {
    return std::isnan(v) ? fallback : v;
}

void collect(View& v, std::vector<View*>& out) {
    std::vector<Placed> subs;
    subs.reserve(v.subviews().size());
    for (const ViewPtr& s : v.subviews())
        if (s && !s->isHidden()) {
            Rect r = s->convertRectToView(s->bounds(), nullptr);
            subs.push_back(
                {s.get(), r, orderKey(r.maxY(), -HUGE_VAL), orderKey(r.minX(), HUGE_VAL)});
        }
    // Top to bottom (window coordinates grow upwards), then rows left to right.
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Placed& a, const Placed& b) { return a.top > b.top; });
    // A row is measured against its topmost view, not its latest member: with an anchor spanning
    // 100 to 120, a view at 96 to 116 (middle 106) joins, while one at 70 to 90 starts the next
    // row.
    for (size_t start = 0; start < subs.size();) {
        const Rect anchor = subs[start].inWindow;
        size_t end = start + 1;
        while (end < subs.size()) {
            double mid = subs[end].inWindow.midY();
            // Negated so that a NaN middle also ends the row.
            if (!(mid >= anchor.minY() && mid <= anchor.maxY())) break;
            ++end;
        }
        std::stable_sort(subs.begin() + start, subs.begin() + end,
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        start = end;
    }
    for (const Placed& p : subs) {
        // A view that takes focus stands for its whole subtree; its descendants are not visited.
        if (p.view->canBecomeKeyView())
            out.push_back(p.view);
        else
            collect(*p.view, out);
    }
}

} // namespace

bool controlsTakeKeyboardFocus() {
    return g_controlsTakeKeyboardFocus;
}

void setControlsTakeKeyboardFocus(bool on) {
    g_controlsTakeKeyboardFocus = on;
}

std::vector<View*> automaticKeyViewLoop(View& root) {
    std::vector<View*> out;
    if (!root.isHidden()) collect(root, out);
    return out;
}

View* automaticNextKeyView(View& root, const View* from, bool forward) {
    std::vector<View*> loop = automaticKeyViewLoop(root);
    if (loop.empty()) return nullptr;
    auto at = std::find_if(loop.begin(), loop.end(),
                           [&](View* v) { return from && from->isDescendantOf(v); });
    if (at == loop.end()) return forward ? loop.front() : loop.back();
    // A lone entry has no neighbour, but it is still a move when from lies inside it.
    if (loop.size() == 1) return *at == from ? nullptr : *at;
    size_t i = size_t(at - loop.begin());
    size_t n = loop.size();
    // Adding n first keeps the unsigned index from underflowing: i = 0, n = 3 backward gives 2.
    return loop[forward ? (i + 1) % n : (i + n - 1) % n];
}

bool keyEquivalentMatches(const Event& e, std::string_view equivalent, uint64_t modifiers) {
    if (e.type != EventType::KeyDown || equivalent.empty()) return false;
    // Modifiers must match exactly within the mask; bits outside it are ignored on both sides.
    if ((e.modifierFlags & kKeyEquivalentModifierMask) != (modifiers & kKeyEquivalentModifierMask))
        return false;
    // Return and Escape by the key, whatever text the keyboard layout gives them.
    if (equivalent == kKeyEquivalentReturn)
        return e.keyCode == keycode::kReturn || e.keyCode == keycode::kKeypadEnter;
    if (equivalent == kKeyEquivalentEscape) return e.keyCode == keycode::kEscape;
    return e.charactersIgnoringModifiers == equivalent;
}

} // namespace platform
