// A step panel: a row of tab buttons and one content box per step, of which exactly one
// step is shown at a time (its box visible, its button checked), with a delegate that may
// refuse a change of step.
#pragma once

#include "platform/View.h"

#include <memory>
#include <optional>
#include <vector>

class ZWButton;
class ZWSetpPanelObj;

// Both messages are optional; the defaults do not answer.
struct ZWSetpPanelObjDelegate {
    virtual ~ZWSetpPanelObjDelegate() = default;
    // Asked before every change of step, a change to 0 (no step) included: false keeps
    // the current step.
    virtual std::optional<bool> shouldSelectIndex(int newIndex, int oldIndex,
                                                  ZWSetpPanelObj& sender) {
        return std::nullopt;
    }
    // Told after a change to a step other than 0.
    virtual void onSelectIndex(int newIndex, int oldIndex, ZWSetpPanelObj& sender) {}
};

// Steps are numbered from 1 in the order they were added; 0 means no step is shown. Step k
// always owns slot k − 1 of both arrays; a step added without a button or a box leaves
// that slot empty (nullptr). The panel draws nothing and lives in a shared_ptr: its
// buttons (which it owns) reach it through a weak link.
class ZWSetpPanelObj : public std::enable_shared_from_this<ZWSetpPanelObj> {
    struct Key {
        explicit Key() = default;
    };

public:
    // An empty panel.
    static std::shared_ptr<ZWSetpPanelObj> create();
    explicit ZWSetpPanelObj(Key) {}

    // ---- Steps ---------------------------------------------------------------------------
    // Adds a step; either may be null. The button becomes a checkable button tagged with the
    // step's number whose click selects the step; the box is hidden, the button unchecked.
    void addItem(const std::shared_ptr<ZWButton>& button, const platform::ViewPtr& box);
    // Adds a step that has a box but no button.
    void addItem(const platform::ViewPtr& box);
    // The content boxes and the tab buttons, slot k − 1 for step k.
    const std::vector<platform::ViewPtr>& setpBoxArr() const { return m_boxes; }
    const std::vector<std::shared_ptr<ZWButton>>& tabBtnArr() const { return m_buttons; }
    int Count() const { return m_count; }
    // The visible step, 1..Count, or 0 for none.
    int currentSetp() const { return m_currentSetp; }

    // ---- Changing step -------------------------------------------------------------------
    // The action of every tab button: selectindex with the sender's tag.
    void tabBtnSelected(platform::View& sender);
    // 0 hides the current step; a step in 1..Count other than the current one is shown;
    // anything else is ignored.
    void selectindex(int k);
    // Changes to step k (0..Count; other numbers are ignored), subject to the delegate.
    void ChangeSelecte(int k);
    // Hides every step and shows step 1 (subject to the delegate); nothing without steps.
    void firstSetp();
    // From step 0..Count − 1 to the next one.
    void nextSetp();
    // Hides the current step (subject to the delegate).
    void resetSetp() { ChangeSelecte(0); }
    // Enables or disables step k's button (1..Count; steps without a button are skipped);
    // 0 applies the flag to every button; other numbers are ignored.
    void setBtnEnableByIndex(int k, bool enable);
    // The right-click action hosts may give the buttons: does nothing.
    void buttonRightAction(platform::View& sender) {}

    // ---- Delegate ------------------------------------------------------------------------
    // Not owned.
    std::shared_ptr<ZWSetpPanelObjDelegate> setpDelegate() const { return m_delegate.lock(); }
    void setSetpDelegate(std::weak_ptr<ZWSetpPanelObjDelegate> d) { m_delegate = std::move(d); }
    // Kept for the host; the panel does not use it.
    const std::shared_ptr<ZWButton>& prevBtn() const { return m_prevBtn; }
    void setPrevBtn(std::shared_ptr<ZWButton> b) { m_prevBtn = std::move(b); }

private:
    void showStep(int k, bool shown);

    std::vector<platform::ViewPtr> m_boxes;
    std::vector<std::shared_ptr<ZWButton>> m_buttons;
    int m_count = 0;
    int m_currentSetp = 0;
    std::weak_ptr<ZWSetpPanelObjDelegate> m_delegate;
    std::shared_ptr<ZWButton> m_prevBtn;
};
