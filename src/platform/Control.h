// The base of controls: a view with a cell, a target/action callback, an enabled state,
// a tag and a value.
#pragma once

#include "platform/Cell.h"
#include "platform/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Control : public View {
public:
    // The action: one callback with the control as sender; empty means none. A control's
    // other actions (double click, right click, …) take the same type, so one handler
    // serves them all.
    using Action = std::function<void(Control& sender)>;

    // frame: superview coordinates. The control starts with a plain cell.
    explicit Control(Rect frame = {}, std::unique_ptr<Cell> cell = nullptr);
    ~Control() override;

    // ---- Cell ------------------------------------------------------------------------
    // Owned; never null (a null cell is replaced by a plain one). The old cell is dropped.
    Cell& cell() const { return *m_cell; }
    void setCell(std::unique_ptr<Cell> cell);

    // ---- Target and action -----------------------------------------------------------
    const Action& action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    // Runs the action with this control as sender through runKeepingAlive (the callback
    // may remove the control from its window). False when there is none.
    bool sendAction() { return runKeepingAlive(m_action, *this); }

    // ---- State -----------------------------------------------------------------------
    // A disabled control tracks no clicks and sends no actions. Redisplays on change.
    bool isEnabled() const { return m_cell->isEnabled(); }
    virtual void setEnabled(bool enabled);
    // A control that refuses takes no keyboard focus even where its kind would (a part of a
    // compound control the keys reach another way, say); it still answers clicks.
    bool refusesFirstResponder() const { return m_refusesFirstResponder; }
    void setRefusesFirstResponder(bool refuses) { m_refusesFirstResponder = refuses; }

    // ---- Value (held by the cell) ----------------------------------------------------
    double doubleValue() const { return m_cell->doubleValue(); }
    int intValue() const { return m_cell->intValue(); }
    const std::string& stringValue() const { return m_cell->stringValue(); }
    // Virtual so a control showing its value elsewhere too (a field being edited) follows.
    virtual void setDoubleValue(double v);
    void setIntValue(int v) { setDoubleValue(v); }
    virtual void setStringValue(std::string s);

    // ---- Drawing ---------------------------------------------------------------------
    // Draws the cell over the bounds.
    void drawRect(Rect dirty) override;

private:
    std::unique_ptr<Cell> m_cell;
    Action m_action;
    bool m_refusesFirstResponder = false;
};

} // namespace platform
