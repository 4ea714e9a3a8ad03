// The colour well: a control showing a colour that, when activated (a press, or Space or
// Return with the focus), takes the shared colour panel: the panel shows the well's colour
// and each colour picked there becomes the well's and sends its action.
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/NotificationCenter.h"

namespace platform {

class ColorWell : public Control {
public:
    // frame: superview coordinates. Starts inactive, white.
    explicit ColorWell(Rect frame = {});
    // An active well that goes leaves no well active.
    ~ColorWell() override;

    // ---- Colour ------------------------------------------------------------------------
    const Color& color() const { return m_color; }
    // Stores and redisplays; the panel is not told (an active well follows the panel, not
    // the other way round).
    virtual void setColor(Color c);

    // ---- Activation --------------------------------------------------------------------
    bool isActive() const { return m_active; }
    // Makes this the active well: the active one before it is deactivated first (exclusive
    // is the only mode: one well holds the panel), then the panel takes this well's colour
    // and comes to the front. Nothing when disabled or already active.
    virtual void activate();
    // Lets the panel go: its changes no longer reach this well. Nothing when inactive.
    virtual void deactivate();
    // Disabling an active well lets the panel go.
    void setEnabled(bool enabled) override;
    // The active well of the process, or nullptr.
    static ColorWell* activeWell();
    // What a click does: activates an inactive well and deactivates an active one.
    virtual void performClick();

    // ---- Events and drawing ------------------------------------------------------------
    // A press on an enabled well clicks it; Space or Return with the focus do the same.
    void mouseDown(const Event& e) override;
    void keyDown(const Event& e) override;
    bool acceptsFirstResponder() const override;
    // A bezel (pressed-in while active) around the colour, a chequer under a translucent one.
    void drawRect(Rect dirty) override;

private:
    void panelChanged();
    Color m_color = Color::white();
    bool m_active = false;
    Subscription m_panelChanges;
};

} // namespace platform
