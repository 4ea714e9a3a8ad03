// Recording a shortcut: the display text, the states, and the keys while recording.
#include "Component/Standard/ZWHotKeyTextField.h"

#include "DealWith/ZWKey.h"
#include "platform/Event.h"
#include "platform/Window.h"

std::string ZWHotKeyTextField::keyFlagString(int flags, int keyCode) {
    std::string s;
    if (flags & kControlBit) s += "\u2303";
    if (flags & kOptionBit) s += "\u2325";
    if (flags & kCommandBit) s += "\u2318";
    if (flags & kShiftBit) s += "\u21E7";
    s += ZWKey::getDesStrByKeycode(keyCode).value_or(ZWKey::getDesStrByKeycode(-1).value_or(""));
    return s;
}

ZWHotKeyTextField::ZWHotKeyTextField(platform::Rect frame) : ZWTextField(frame) {
    setEditable(false);
    setTextColor(m_editedColor);
}

void ZWHotKeyTextField::setSelKey(std::shared_ptr<ZWHotKey> key) {
    if (key == m_selKey) return;
    m_selKey = std::move(key);
    refreshData();
}

void ZWHotKeyTextField::refreshData() {
    if (m_selKey) {
        m_keyCode = m_selKey->keyCode();
        m_modifyFalgs = m_selKey->modifierFlags();
    } else {
        m_keyCode = kEmptyKeyCode;
        m_modifyFalgs = 0;
    }
    displayPro();
}

void ZWHotKeyTextField::displayPro() {
    setTextColor(m_isEditing ? m_editingColor : m_editedColor);
    setStringValue(getKeyFlagStr());
}

void ZWHotKeyTextField::startEditPro() {
    if (platform::Window* w = window()) w->makeFirstResponder(this);
    m_keyCode = kEmptyKeyCode;
    m_modifyFalgs = 0;
    m_isEditing = true;
    displayPro();
}

void ZWHotKeyTextField::endEdit() {
    m_isEditing = false;
    // Without a shortcut there is nothing to show (not the key of code 0).
    refreshData();
}

bool ZWHotKeyTextField::resignFirstResponder() {
    endEdit();
    return true;
}

void ZWHotKeyTextField::mouseDown(const platform::Event&) {
    if (!isEnabled()) return;
    startEditPro();
}

void ZWHotKeyTextField::keyDown(const platform::Event& e) {
    if (!m_isEditing) {
        // From the keyboard, Space or Return starts recording as a click does.
        if (isEnabled() &&
            (e.keyCode == platform::keycode::kSpace || e.keyCode == platform::keycode::kReturn))
            return startEditPro();
        return ZWTextField::keyDown(e);
    }
    auto keep = weak_from_this().lock();
    const int c = e.keyCode;
    if (c == platform::keycode::kUnknown) return; // no key to name: nothing to propose
    if (c == platform::keycode::kEscape) {
        endEdit();
        if (platform::Window* w = window()) w->makeFirstResponder(nullptr);
        return;
    }
    m_keyCode = c;
    // The key's own event carries the modifiers held with it.
    m_modifyFalgs = int(e.modifierFlags & 0xFFFFFFFFu);
    auto target = hotKeytarget();
    if (m_selKey && target) {
        const int oldFlags = m_selKey->modifierFlags();
        const int oldCode = m_selKey->keyCode();
        m_selKey->setModifierFlags(m_modifyFalgs);
        m_selKey->setKeyCode(m_keyCode);
        auto key = m_selKey; // the target may set another shortcut meanwhile
        // Refused, or not answered: the shortcut keeps what it had.
        if (!target->hotkeyShouldChange(*key).value_or(false)) {
            key->setModifierFlags(oldFlags);
            key->setKeyCode(oldCode);
        } else {
            endEdit();
            if (platform::Window* w = window()) w->makeFirstResponder(nullptr);
            target->hotkeyDidChange(*key);
            return;
        }
    }
    displayPro();
}

void ZWHotKeyTextField::flagsChanged(const platform::Event& e) {
    if (!m_isEditing) return ZWTextField::flagsChanged(e);
    m_modifyFalgs = int(e.modifierFlags & 0xFFFFFFFFu);
    displayPro();
}
