// The lap menu section: body placement, folding, the check box and the frame line.
#include "Component/ZWLapMenu/ZWLapMenuView.h"

#include "Component/ZWLapMenu/ZWLapMenuController.h"
#include "platform/Control.h"
#include "platform/Graphics.h"

using platform::Rect;

// Keeps a header and an optional body together as one section whose size follows the fold state.
// Header clicks and check box changes arrive through the delegate methods and end in setExpanded,
// which sizes the section, hides or shows the body, sets the triangle and has the stack arranged
// again. The header must exist before a body is set, because the body is placed by the header's
// height.
std::shared_ptr<ZWLapMenuView> ZWLapMenuView::create(Rect frame) {
    return make<ZWLapMenuView>(frame);
}

ZWLapMenuView::ZWLapMenuView(Key key, Rect frame) : ZWLapMenuBaseView(key, frame) {}

void ZWLapMenuView::setupView() {
    if (m_header) return;
    m_header = ZWLapMenuHeaderView::create();
    // The header starts as wide as the section and stretches with it.
    m_header->setFrame({0, 0, bounds().width(), ZWLapMenuHeaderView::kHeight});
    m_header->setAutoresizingMask(platform::kViewWidthSizable);
    m_header->setDelegate(std::static_pointer_cast<ZWLapMenuView>(shared_from_this()));
    m_hasEndDashLine = true;
    addSubview(m_header);
    // m_expanded starts as false, so this call passes the no-change test in setExpanded and gives
    // the section its header's height.
    setExpanded(true);
}

void ZWLapMenuView::setBody(platform::ViewPtr b) {
    if (m_body && m_body != b) m_body->removeFromSuperview();
    m_body = std::move(b);
    if (m_body) {
        Rect bb = m_body->bounds();
        // With a header 25 high the body starts at y 26; its size is taken from its own bounds.
        m_body->setFrame({bb.x(), m_header->frame().height() + 1, bb.width(), bb.height()});
        addSubview(m_body);
    }
    // A new section is open, so its first body folds it. A later setExpanded(true) is then a real
    // change and takes in the new body's size; on a section still open it would return at once.
    setExpanded(!m_expanded);
}

void ZWLapMenuView::setBodyHidden(bool hidden, bool animated) {
    if (!m_body) return;
    if (animated)
        m_body->animator().setHidden(hidden);
    else
        m_body->setHidden(hidden);
}

void ZWLapMenuView::setExpanded(bool expanded) {
    if (expanded == m_expanded || !m_header) return;
    m_expanded = expanded;
    // Arranging the stack may reach host code (the scroll view's observers).
    auto keep = shared_from_this();
    auto stack = container();
    bool animated = stack && stack->isAnim();
    Rect f = frame();
    if (expanded) {
        // Without a body the section keeps its width and is as high as its header.
        double w = m_body ? m_body->bounds().width() : f.width();
        double h = (m_body ? m_body->bounds().height() : 0) + m_header->frame().height();
        f.size = {w, h};
        setBodyHidden(false, animated);
        m_header->setState(1);
        if (stack) stack->arrangeViews();
    } else {
        f.size = m_header->frame().size;
        setBodyHidden(true, animated);
        m_header->setState(0);
    }
    setFrame(f);
    setNeedsDisplay(true);
    // The stack's height and the places of the sections below depend on this section's height, so
    // they are worked out again once the new frame is set.
    if (stack) stack->arrangeViews();
}

void ZWLapMenuView::setChecked(bool checked) {
    m_checked = checked;
    if (m_header)
        m_header->checkBox()->setState(checked ? platform::CellStateValue::On
                                               : platform::CellStateValue::Off);
}

void ZWLapMenuView::setEnabled(bool enabled) {
    // The loop does not go down into the header, so the check box stays usable for ticking a
    // disabled section again.
    for (const auto& v : subviews())
        if (auto* c = dynamic_cast<platform::Control*>(v.get())) c->setEnabled(enabled);
    m_enabled = enabled;
}

void ZWLapMenuView::setHasEndDashLine(bool v) {
    if (v == m_hasEndDashLine) return;
    m_hasEndDashLine = v;
    setNeedsDisplay(true);
}

void ZWLapMenuView::setName(const std::string& name) {
    if (m_header) m_header->setTitle(name);
}

std::string ZWLapMenuView::description() const {
    return "ZWLapMenuView \"" + name() + "\", expanded: " + (m_expanded ? "YES" : "NO");
}

int ZWLapMenuView::compare(const ZWLapMenuView& other) const {
    // Compared, not subtracted, since the difference of two 64-bit indexes can overflow.
    if (m_index < other.m_index) return -1;
    return m_index > other.m_index ? 1 : 0;
}

void ZWLapMenuView::headerClicked(ZWLapMenuHeaderView&) {
    setExpanded(!m_expanded);
}

void ZWLapMenuView::OnChangeChecked(bool checked) {
    auto keep = shared_from_this();
    if (auto d = std::dynamic_pointer_cast<ZWLapMenuViewDelegate>(imgDelegate())) {
        // An empty optional is not equal to false, so a delegate that gives no answer lets the
        // change through.
        if (d->LapWillChangeChecked(*this, checked) == false) {
            // Refused: the box shows the state that still holds.
            setChecked(m_checked);
            return;
        }
    }
    setExpanded(checked);
    setEnabled(checked);
    // The box already shows the new state after the user's click; only the stored value has to
    // catch up.
    m_checked = checked;
}

void ZWLapMenuView::drawRect(Rect) {
    if (!m_expanded || !m_hasEndDashLine || !m_header) return;
    Rect b = bounds();
    auto line = platform::BezierPath::withRect({b.x() - 1, b.y(), b.width() + 2, b.height()});
    line.setLineWidth(1);
    if (auto* g = platform::Graphics::current()) {
        g->setStrokeColor(m_header->dashColor());
        g->strokePath(line);
    }
}

void ZWLapMenuView::setFrameSize(platform::Size size) {
    ZWLapMenuBaseView::setFrameSize(size);
    // The width written here is the one setExpanded later reads back from the body when the
    // section opens.
    if (m_body) {
        Rect bf = m_body->frame();
        m_body->setFrame({bf.x(), bf.y(), size.width, bf.height()});
    }
}
