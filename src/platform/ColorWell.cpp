// The colour well: activation (one well at a time holds the panel), following the panel's
// changes, and its bezel.
#include "platform/ColorWell.h"

#include "platform/ColorPanel.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"

namespace platform {

namespace {
// Passes the shared colour panel from well to well and draws the well. A click or key goes through
// performClick to activate or deactivate, which keep m_active, g_activeWell and the panel
// subscription in step. While that subscription stands, a panel change reaches panelChanged, which
// stores the colour and then sends the action. The pointer here owns nothing, so the destructor
// has to clear it.
ColorWell* g_activeWell = nullptr;
}

ColorWell::ColorWell(Rect frame) : Control(frame) {}

ColorWell::~ColorWell() {
    if (g_activeWell == this) g_activeWell = nullptr;
}

ColorWell* ColorWell::activeWell() {
    return g_activeWell;
}

void ColorWell::setColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    setNeedsDisplay();
}

void ColorWell::activate() {
    if (m_active || !isEnabled()) return;
    // Deactivating the other well or bringing up the panel may run code that drops this one; the
    // reference holds it until the call ends.
    auto keep = weak_from_this().lock();
    if (g_activeWell && g_activeWell != this) g_activeWell->deactivate();
    m_active = true;
    g_activeWell = this;
    setNeedsDisplay();
    ColorPanel& panel = ColorPanel::shared();
    // The panel takes the well's colour before the well listens: that is not a pick.
    panel.setColor(m_color);
    m_panelChanges = NotificationCenter::defaultCenter().addObserver(
        kColorPanelColorDidChangeNotification, &panel,
        [this](const Notification&) { panelChanged(); });
    panel.orderFront();
}

void ColorWell::deactivate() {
    if (!m_active) return;
    m_active = false;
    // Dropping the subscription is what stops later picks from reaching this well.
    m_panelChanges.reset();
    if (g_activeWell == this) g_activeWell = nullptr;
    setNeedsDisplay();
}

void ColorWell::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled && m_active) deactivate();
}

void ColorWell::panelChanged() {
    // The subscription dies with the well, so this is alive; the action may drop it.
    auto keep = weak_from_this().lock();
    // Stored before the action goes out, so a handler reading color() gets the new pick. The
    // action is sent even when the colour is the same.
    setColor(ColorPanel::shared().color());
    sendAction();
}

void ColorWell::performClick() {
    if (!isEnabled()) return;
    if (m_active)
        deactivate();
    else
        activate();
}

void ColorWell::mouseDown(const Event&) {
    if (isEnabled()) performClick();
}

void ColorWell::keyDown(const Event& e) {
    if (e.keyCode == keycode::kSpace || e.keyCode == keycode::kReturn) {
        performClick();
        return;
    }
    Control::keyDown(e);
}

bool ColorWell::acceptsFirstResponder() const {
    return isEnabled() && !refusesFirstResponder() && controlsTakeKeyboardFocus();
}

void ColorWell::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty()) return;
    g->setFillColor(m_active ? Color(0.55, 0.55, 0.58) : Color(0.82, 0.82, 0.84));
    g->fillRect(b);
    g->setStrokeColor(Color(0.35, 0.35, 0.38));
    g->strokePath(BezierPath::withRect(b.insetBy(0.5, 0.5)));
    Rect inner = b.insetBy(5, 5);
    if (inner.isEmpty()) return;
    if (m_color.alpha < 1) {
        g->setFillColor(Color::white());
        g->fillRect(inner);
        g->setFillColor(Color(0.75, 0.75, 0.75));
        double half = inner.height() / 2;
        // Two diagonal quarters in grey over the white make the chequer. For an inner rect of 34
        // by 13 at (5, 5), half is 6.5 and the quarters, 17 by 6.5, start at (5, 5) and (22,
        // 11.5).
        g->fillRect({inner.x(), inner.y(), inner.width() / 2, half});
        g->fillRect({inner.midX(), inner.y() + half, inner.width() / 2, half});
    }
    g->setFillColor(m_color);
    g->fillRect(inner, CompositingOperation::SourceOver);
    if (!isEnabled()) {
        g->setFillColor(Color::white(0.5));
        g->fillRect(b, CompositingOperation::SourceOver);
    }
}

} // namespace platform
