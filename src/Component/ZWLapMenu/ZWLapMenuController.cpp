// The lap menu stack: membership, ordering and the stack arithmetic.
#include "Component/ZWLapMenu/ZWLapMenuController.h"

#include "platform/ScrollView.h"

#include <algorithm>

using platform::Rect;

// Stacks sections from top to bottom and sizes itself to hold them, taking its width from the clip
// view when it sits in one. Adding, removing and resizing all lead to arrangeViews, which sorts by
// index, calls updateBounds and then places each section below the previous one. The section list
// and each section's container link change together, which keeps a section in one stack at a time.
std::shared_ptr<ZWLapMenuController> ZWLapMenuController::create(Rect frame) {
    return make<ZWLapMenuController>(frame);
}

ZWLapMenuController::ZWLapMenuController(Key key, Rect frame) : ZWLapMenuBaseView(key, frame) {}

void ZWLapMenuController::addInspectorView(const std::shared_ptr<ZWLapMenuView>& section,
                                           bool expanded) {
    if (!section || std::find(m_sections.begin(), m_sections.end(), section) != m_sections.end())
        return;
    auto self = std::static_pointer_cast<ZWLapMenuController>(shared_from_this());
    // Must come before the new link is set, because the other stack's removal clears m_container.
    if (auto other = section->container(); other && other != self)
        other->removeInspectorView(section);
    section->m_container = self;
    m_sections.push_back(section);
    addSubview(section);
    arrangeViews();
    section->setExpanded(expanded);
}

void ZWLapMenuController::addInspectorView(const std::shared_ptr<ZWLapMenuView>& section,
                                           int64_t index, bool expanded) {
    if (!section) return;
    // Set before the add, whose arrangeViews sorts by it.
    section->setIndex(index);
    addInspectorView(section, expanded);
}

void ZWLapMenuController::removeInspectorView(const std::shared_ptr<ZWLapMenuView>& section) {
    auto it = std::find(m_sections.begin(), m_sections.end(), section);
    if (it == m_sections.end()) return;
    // Keeps the section alive once the list and the superview have let go of it.
    auto keep = section;
    m_sections.erase(it);
    section->m_container.reset();
    section->removeFromSuperview();
    arrangeViews();
}

void ZWLapMenuController::arrangeViews() {
    // Stable, so sections with equal indexes keep their order and a new one goes after them.
    std::stable_sort(m_sections.begin(), m_sections.end(),
                     [](const auto& a, const auto& b) { return a->index() < b->index(); });
    // Comes before the width is read, since it may change it to the clip view's.
    updateBounds();
    double w = bounds().width();
    double y = 0;
    bool previousFolded = false;
    // A copy: moving a section may reach code that changes the stack.
    auto sections = m_sections;
    for (const auto& s : sections) {
        // A section after a folded one overlaps it by one point: below a folded section of height
        // 30 at y 0, the next starts at 29.
        if (previousFolded) y -= 1;
        double h = s->frame().height();
        Rect f{0, y, w, h};
        if (m_isAnim)
            s->animator().setFrame(f);
        else
            s->setFrame(f);
        y += h;
        previousFolded = !s->expanded();
    }
}

void ZWLapMenuController::updateBounds() {
    double h = 0;
    for (const auto& s : m_sections)
        h += s->frame().height();
    auto* clip = dynamic_cast<platform::ClipView*>(superview());
    double w = clip ? clip->bounds().width() : bounds().width();
    // The base setter: a size set here arranges nothing again.
    ZWLapMenuBaseView::setFrameSize({w, h});
    // A fold may leave the clip view scrolled past the shorter document's end.
    if (clip) clip->reconstrain();
}

void ZWLapMenuController::setFrameSize(platform::Size size) {
    if (size == frame().size) return;
    ZWLapMenuBaseView::setFrameSize(size);
    // Runs updateBounds, so the height passed in is replaced by the sum of the section heights.
    arrangeViews();
}
