// The step panel: which step is shown, and the delegate's say over each change.
#include "ElseObj/ZWSetpPanelObj.h"

#include "Component/Standard/ZWButton.h"

#include <limits>

// Runs a stepper whose tab clicks, direct selection and stepping all end in ChangeSelecte, which
// asks the delegate, swaps the visible step, records it and then reports it. Buttons and boxes sit
// in parallel arrays indexed by step number minus one. firstSetp alone also hides steps and clears
// the current number itself.
std::shared_ptr<ZWSetpPanelObj> ZWSetpPanelObj::create() {
    return std::make_shared<ZWSetpPanelObj>(Key{});
}

void ZWSetpPanelObj::addItem(const std::shared_ptr<ZWButton>& button,
                             const platform::ViewPtr& box) {
    if (m_count == std::numeric_limits<int>::max()) return;
    ++m_count;
    if (button) {
        std::weak_ptr<ZWSetpPanelObj> weak = weak_from_this();
        button->setAction([weak](platform::Control& sender) {
            if (auto panel = weak.lock()) panel->tabBtnSelected(sender);
        });
        button->setIsCanChecked(true);
        button->setTag(m_count);
        button->setChecked(false);
    }
    if (box) box->setHidden(true);
    // Null entries are pushed too, so both arrays grow with m_count: a second step without a
    // button leaves m_buttons[1] empty and step 3 still finds slot 2.
    m_buttons.push_back(button);
    m_boxes.push_back(box);
}

void ZWSetpPanelObj::addItem(const platform::ViewPtr& box) {
    addItem(nullptr, box);
}

void ZWSetpPanelObj::tabBtnSelected(platform::View& sender) {
    selectindex(sender.tag());
}

void ZWSetpPanelObj::selectindex(int k) {
    if (k == 0)
        resetSetp();
    else if (k >= 1 && k <= m_count && k != m_currentSetp)
        ChangeSelecte(k);
}

void ZWSetpPanelObj::showStep(int k, bool shown) {
    if (k < 1 || k > m_count) return;
    size_t slot = static_cast<size_t>(k - 1);
    if (m_boxes[slot]) m_boxes[slot]->setHidden(!shown);
    if (m_buttons[slot]) m_buttons[slot]->setChecked(shown);
}

void ZWSetpPanelObj::ChangeSelecte(int k) {
    if (k < 0 || k > m_count) return;
    // The delegate may drop the last owner of the panel.
    auto keep = weak_from_this().lock();
    int old = m_currentSetp;
    if (auto d = setpDelegate()) {
        // An empty optional differs from false, so a delegate that gives no answer lets the change
        // through.
        if (d->shouldSelectIndex(k, old, *this) == false) return;
    }
    // Hiding comes first because k may equal old; the reverse order would leave that step hidden.
    if (old != 0) showStep(old, false);
    if (k != 0) showStep(k, true);
    // Stored before onSelectIndex, so the delegate reads the new step from currentSetp().
    m_currentSetp = k;
    if (k != 0) {
        if (auto d = setpDelegate()) d->onSelectIndex(k, old, *this);
    }
}

void ZWSetpPanelObj::firstSetp() {
    if (m_count <= 0) return;
    // Every step is hidden first, step 1 too, so that a refusal of step 1 leaves nothing
    // shown while the current step is 0.
    for (int k = 1; k <= m_count; ++k)
        showStep(k, false);
    // Restarting from step 3 therefore asks the delegate about 1 from 0, not 1 from 3.
    m_currentSetp = 0;
    nextSetp();
}

void ZWSetpPanelObj::nextSetp() {
    if (m_currentSetp >= 0 && m_currentSetp < m_count) ChangeSelecte(m_currentSetp + 1);
}

void ZWSetpPanelObj::setBtnEnableByIndex(int k, bool enable) {
    if (k == 0) {
        for (auto& b : m_buttons)
            if (b) b->setIsEnable(enable);
    } else if (k >= 1 && k <= m_count) {
        if (auto& b = m_buttons[static_cast<size_t>(k - 1)]) b->setIsEnable(enable);
    }
}
