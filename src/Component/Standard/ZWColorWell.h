// The skinnable colour well: the toolkit's colour well with a skin name, whose click can be
// handed to the host instead of opening the shared colour panel.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/ColorWell.h"

class ZWColorWell : public platform::ColorWell, public ZWComponent {
public:
    // frame: superview coordinates.
    explicit ZWColorWell(platform::Rect frame = {}) : platform::ColorWell(frame) {}

    // When true, a click (or Space, Return) does not activate the well: it sends the
    // action, when there is one, for the host to pick a colour its own way. Plain store.
    bool isCustomAction() const { return m_isCustomAction; }
    void setIsCustomAction(bool on) { m_isCustomAction = on; }

    void performClick() override;
    // The base deactivation, then the shared colour panel is ordered out.
    void deactivate() override;
    // Calls deactivate: after the host changed the colour behind the well's back, say.
    void refreshState() { deactivate(); }

private:
    bool m_isCustomAction = false;
};
