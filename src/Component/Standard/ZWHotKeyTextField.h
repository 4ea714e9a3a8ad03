// The field that records a keyboard shortcut: a click starts recording, held modifiers
// show at once, a key is proposed to a target that accepts or refuses it, and the field
// shows the shortcut as modifier glyphs and the key's text.
#pragma once

#include "Component/Standard/ZWTextField.h"
#include "DealWith/ZWHotKey.h"

#include <memory>
#include <optional>
#include <string>

// Asked about each shortcut recorded.
struct ZWHotKeyTarget {
    virtual ~ZWHotKeyTarget() = default;
    // The shortcut already holds the proposed key and flags: true accepts, false refuses
    // (it gets its old ones back and recording goes on). nullopt, the default, does not
    // answer: the key is only shown and the shortcut left alone.
    virtual std::optional<bool> hotkeyShouldChange(ZWHotKey& key) { return std::nullopt; }
    // After an accepted change.
    virtual void hotkeyDidChange(ZWHotKey& key) {}
};

class ZWHotKeyTextField : public ZWTextField {
public:
    // The flag bits shown, in this order: control, option, command, shift.
    static constexpr int kControlBit = 0x40000;
    static constexpr int kOptionBit = 0x80000;
    static constexpr int kCommandBit = 0x100000;
    static constexpr int kShiftBit = 0x20000;
    // The code startEditPro shows: the table's empty row.
    static constexpr int kEmptyKeyCode = 255;

    // What a shortcut of these flags and code reads as: ⌃ ⌥ ⌘ ⇧ for the bits set, then the
    // key's text (the table's "Unkown" for a code without a row).
    static std::string keyFlagString(int modifierFlags, int keyCode);

    // frame: superview coordinates.
    explicit ZWHotKeyTextField(platform::Rect frame = {});

    // The shortcut shown and edited (shared with the host). Setting another one shows it.
    const std::shared_ptr<ZWHotKey>& selKey() const { return m_selKey; }
    void setSelKey(std::shared_ptr<ZWHotKey> key);
    // Shows the shortcut again after the host changed it.
    void refreshData();
    // Shown now; setting them does not redisplay.
    int keyCode() const { return m_keyCode; }
    void setKeyCode(int code) { m_keyCode = code; }
    int modifyFalgs() const { return m_modifyFalgs; }
    void setModifyFalgs(int flags) { m_modifyFalgs = flags; }
    bool isEditing() const { return m_isEditing; }
    // Not owned: held weakly (it is usually the field's owner, which holds the field).
    std::shared_ptr<ZWHotKeyTarget> hotKeytarget() const { return m_target.lock(); }
    void setHotKeytarget(std::weak_ptr<ZWHotKeyTarget> target) { m_target = std::move(target); }
    platform::Color editingColor() const { return m_editingColor; }
    void setEditingColor(platform::Color c) { m_editingColor = c; }
    platform::Color editedColor() const { return m_editedColor; }
    void setEditedColor(platform::Color c) { m_editedColor = c; }

    std::string getKeyFlagStr() const { return keyFlagString(m_modifyFalgs, m_keyCode); }
    // The text in the recording or the resting colour.
    void displayPro();
    // Takes the focus and starts recording from an empty key and no modifiers.
    void startEditPro();
    // Stops recording and shows the shortcut (nothing without one).
    void endEdit();

    // ---- Responder -------------------------------------------------------------------
    bool acceptsFirstResponder() const override { return isEnabled(); }
    // The field itself takes the focus: no field editor, no input method.
    bool becomeFirstResponder() override { return window() != nullptr; }
    bool resignFirstResponder() override;
    // While recording, every key comes here first (no key equivalents, no Tab moves).
    bool capturesKeyEvents() const override { return m_isEditing; }
    void mouseDown(const platform::Event& e) override;
    void keyDown(const platform::Event& e) override;
    void flagsChanged(const platform::Event& e) override;

private:
    std::shared_ptr<ZWHotKey> m_selKey;
    int m_keyCode = 0;
    int m_modifyFalgs = 0;
    bool m_isEditing = false;
    std::weak_ptr<ZWHotKeyTarget> m_target;
    platform::Color m_editingColor = platform::Color::calibratedRGB(0.333, 0.333, 0.333, 1.0);
    platform::Color m_editedColor = platform::Color::black();
};
