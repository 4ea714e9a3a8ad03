// The skinnable colour well: the redirected click and the panel hidden on deactivation.
#include "Component/Standard/ZWColorWell.h"

#include "platform/ColorPanel.h"

void ZWColorWell::performClick() {
    if (!m_isCustomAction) {
        platform::ColorWell::performClick();
        return;
    }
    if (isEnabled()) sendAction();
}

void ZWColorWell::deactivate() {
    platform::ColorWell::deactivate();
    platform::ColorPanel::shared().orderOut();
}
